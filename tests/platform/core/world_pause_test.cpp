// A paused world: only objects marked to run while paused get calls; physics, sequences,
// delayed calls and game time stand still, and resuming carries on where they stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// Writes every call it gets as "<object>.<call>"; its sequence waits 0.1 s, its delayed call 0.1 s.
struct PauseRecorder : Component {
  Trace* trace = nullptr;
  static void describe(engine::Describe<PauseRecorder>& d) { d.op("Ping", &PauseRecorder::Ping); }
  void note(const std::string& call) { trace->push_back(gameObject().name() + "." + call); }
  void start() override {
    note("start");
    startSequence(waitAWhile());
    invoke("Ping", 0.1f);
  }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void Ping() { note("ping@" + std::to_string(static_cast<int>(time() * 100 + 0.5))); }
  Sequence waitAWhile() {
    co_await engine::waitSeconds(0.1f);
    note("resume@" + std::to_string(static_cast<int>(time() * 100 + 0.5)));
  }
};

PauseRecorder& recorder(TestWorld& t, Trace& trace, const std::string& name, GameObject* parent = nullptr) {
  auto& r = t->createObject(name, parent).addComponent<PauseRecorder>();
  r.trace = &trace;
  return r;
}

Trace framed(TestWorld& t, Trace& trace, float dt = 0.05f) {
  trace.clear();
  t->frame(dt);
  return trace;
}

}  // namespace

TEST(WorldPause, OnlyMarkedObjectsRunAndTheGameStandsStill) {
  Trace trace;
  TestWorld t({}, [](engine::Registry& r) { r.add<PauseRecorder>("PauseRecorder"); });
  auto& body = t->createObject("rock");
  body.addComponent<engine::Rigidbody2D>();
  recorder(t, trace, "room");
  auto& menu = t->createObject("menu");
  menu.setRunsWhilePaused(true);
  recorder(t, trace, "item", &menu);  // marked through its parent
  t.frames(1, 0.05f);
  const float fallen = body.position().y;

  // Asked during a frame it holds from the next one; asked between frames, from the coming one.
  t->setPaused(true);
  EXPECT_TRUE(t->paused());
  recorder(t, trace, "madeWhilePaused");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(framed(t, trace), (Trace{"item.update", "item.late"})) << i;
  EXPECT_FLOAT_EQ(t->time(), 0.05f);
  EXPECT_NEAR(t->runTime(), 0.25, 1e-6);
  EXPECT_FLOAT_EQ(body.position().y, fallen);

  t->setPaused(false);
  const Trace resumed = framed(t, trace);
  EXPECT_EQ(resumed.front(), "madeWhilePaused.start");
  EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "room.fixed"), 3);  // 0.01 carried from before the pause
  EXPECT_LT(body.position().y, fallen);
  EXPECT_FLOAT_EQ(t->time(), 0.1f);
  // Due 0.1 s after the start in game time: the pause did not count.
  EXPECT_EQ(framed(t, trace), (Trace{"room.fixed", "item.fixed", "madeWhilePaused.fixed", "room.fixed", "item.fixed",
                                     "madeWhilePaused.fixed", "room.update", "item.update", "madeWhilePaused.update",
                                     "room.resume@10", "item.resume@10", "room.ping@10", "item.ping@10",
                                     "room.late", "item.late", "madeWhilePaused.late"}));
}

// Pausing and resuming from inside a frame: the rest of that frame runs as it began.
struct PauseSwitch : Component {
  static void describe(engine::Describe<PauseSwitch>&) {}
  int updates = 0;
  void update() override {
    ++updates;
    world().setPaused(!world().paused());
  }
};

TEST(WorldPause, AskedDuringAFrameHoldsFromTheNext) {
  TestWorld t;
  auto& menu = t->createObject("menu");
  menu.setRunsWhilePaused(true);
  auto& toggle = menu.addComponent<PauseSwitch>();
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    t->frame(0.05f);
    seen.push_back(t->paused());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(toggle.updates, 4);
  EXPECT_NEAR(t->time(), 0.1, 1e-6);  // the two paused frames added nothing
}
