// The frame loop's promises: call order, start calls, activity, removal and lookups.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/hook_mask.h"
#include "platform/core/log.h"
#include "support/test_world.h"

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// Writes every call it gets as "<frame> <object>.<call>".
struct Recorder : Component {
  // Null until recorder() sets it, and note() follows it unchecked, so it must be set before the
  // first hook runs. The tests declare the Trace before the TestWorld, so it outlives the
  // recorders that write to it.
  Trace* trace = nullptr;
  static void describe(engine::Describe<Recorder>& d) { d.op("Ping", &Recorder::Ping); }
  // The frame number and one space go in front; framesOf() relies on exactly that form to pick out
  // a frame and strip the prefix.
  void note(const std::string& call) {
    trace->push_back(std::to_string(world().frameCount()) + " " + gameObject().name() + "." + call);
  }
  void awake() override { note("awake"); }
  // Begins one sequence and one delayed call, so that a trace also shows where in a frame those
  // two are served. With 0.05 s frames both fall in the frame after the start.
  void start() override {
    note("start");
    startSequence(resumeNextFrame());
    invoke("Ping", 0.05f);
  }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void Ping() { note("ping"); }
  Sequence resumeNextFrame() {
    co_await engine::nextFrame();
    note("resume");
  }
};

// Counts its calls, for tests that only care how often.
struct Counter : Component {
  int starts = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0, enables = 0, disables = 0;
  // Frame 0 is a real frame, so -1 stands for "not yet".
  long firstUpdateFrame = -1, startFrame = -1;
  static void describe(engine::Describe<Counter>&) {}
  void start() override {
    ++starts;
    startFrame = world().frameCount();
  }
  void update() override {
    // The post-increment compares the count before this call, so the frame is stored at the first
    // update and left alone by later ones.
    if (updates++ == 0) firstUpdateFrame = world().frameCount();
  }
  void fixedUpdate() override { ++fixedUpdates; }
  void lateUpdate() override { ++lateUpdates; }
  void onEnable() override { ++enables; }
  void onDisable() override { ++disables; }
};

// The object is made dormant so that the trace pointer is in place before awake() and onEnable()
// write through it; awaken() then lets those calls happen. Adding the component to a live object
// would run awake() with a null trace.
Recorder& recorder(TestWorld& t, Trace& trace, const std::string& name, GameObject* parent = nullptr) {
  auto& o = t->createObjectDormant(name, parent);
  auto& r = o.addComponent<Recorder>();
  r.trace = &trace;
  t->awaken(o);
  return r;
}

void registerTestTypes(engine::Registry& r) { r.add<Recorder>("Recorder"); }

Trace framesOf(const Trace& trace, long frame) {
  Trace out;
  // The trailing space belongs to the prefix: without it, asking for frame 1 would also match
  // lines of frame 10.
  std::string prefix = std::to_string(frame) + " ";
  for (auto& line : trace)
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

}  // namespace

// ---- order within a frame ----

TEST(FrameOrder, PhasesRunInOrderAndComponentsInCreationOrder) {
  Trace trace;
  TestWorld t({}, registerTestTypes);
  recorder(t, trace, "a");
  recorder(t, trace, "b");
  // The creation calls come from inside recorder(), before any frame has run. Each object is
  // finished before the next is made, so awake and enable alternate instead of forming two groups.
  EXPECT_EQ(trace, (Trace{"0 a.awake", "0 a.enable", "0 b.awake", "0 b.enable"}));
  trace.clear();

  t.frames(2, 0.05f);  // 0.05 s frames at 0.02 s steps: two steps, then three (0.01 carried over)
  // Both starts come before the first physics step. There is no resume or ping yet: the sequence
  // waits for the next frame and the delayed call for 0.05 s of game time.
  EXPECT_EQ(framesOf(trace, 0), (Trace{"a.start", "b.start", "a.fixed", "b.fixed", "a.fixed", "b.fixed",
                                       "a.update", "b.update", "a.late", "b.late"}));
  // Frame 1 begins at game time 0.05, so the delayed call is due. Resumed sequences run after the
  // last update, delayed calls after them, and the late updates see the results of both.
  EXPECT_EQ(framesOf(trace, 1),
            (Trace{"a.fixed", "b.fixed", "a.fixed", "b.fixed", "a.fixed", "b.fixed", "a.update", "b.update",
                   "a.resume", "b.resume", "a.ping", "b.ping", "a.late", "b.late"}));
}

// Every call sees game time and frame time as the frame loop defines them.
struct Clock : Component {
  std::vector<std::pair<float, float>> fixedSeen, updateSeen;  // (time, frame time)
  static void describe(engine::Describe<Clock>&) {}
  // Within a step, time() is the end of that step and deltaTime() the fixed step length; in
  // update() they are the frame's own values. The same two calls are therefore recorded in
  // separate lists.
  void fixedUpdate() override {
    EXPECT_TRUE(world().insidePhysicsStep());
    fixedSeen.push_back({time(), deltaTime()});
  }
  void update() override {
    EXPECT_FALSE(world().insidePhysicsStep());
    updateSeen.push_back({time(), deltaTime()});
  }
};

TEST(FrameOrder, PhysicsStepsFollowTheAccumulatedFrameTime) {
  TestWorld t;
  auto& clock = t->createObject("clock").addComponent<Clock>();
  // The final frame has no length. It adds no physics step but still gets an update, which is why
  // updateSeen must hold five entries.
  const std::vector<float> frameTimes = {0.015f, 0.05f, 0.01f, 0.03f, 0.0f};
  for (float dt : frameTimes) t->frame(dt);

  // Steps end at multiples of 0.02 s: none, three (0.065 held), none, two (0.075 + 0.03), none.
  std::vector<float> stepTimes;
  for (auto [time, dt] : clock.fixedSeen) {
    stepTimes.push_back(time);
    EXPECT_FLOAT_EQ(dt, 0.02f);
  }
  std::vector<float> expectedSteps = {0.02f, 0.04f, 0.06f, 0.08f, 0.10f};
  // A fatal check, because the loop below indexes both lists by the same number.
  ASSERT_EQ(stepTimes.size(), expectedSteps.size());
  for (std::size_t i = 0; i < stepTimes.size(); ++i) EXPECT_NEAR(stepTimes[i], expectedSteps[i], 1e-6) << i;

  // A frame's time is the sum of the frame times before it.
  std::vector<float> expectedFrames = {0, 0.015f, 0.065f, 0.075f, 0.105f};
  ASSERT_EQ(clock.updateSeen.size(), frameTimes.size());
  for (std::size_t i = 0; i < frameTimes.size(); ++i) {
    EXPECT_NEAR(clock.updateSeen[i].first, expectedFrames[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(clock.updateSeen[i].second, frameTimes[i]) << i;
  }
}

TEST(FrameOrder, StepsBeyondTheBoundAreDroppedAndReportedOnce) {
  // Sets the step to 1/8 s and the bound to three steps a frame, so that a single long frame is
  // enough to exceed it.
  TestWorld t([](engine::Settings& s) {
    s.fixedStep = 0.125f;  // times in whole binary fractions, free of rounding
    s.maxPhysicsSteps = 3;
  });
  auto& clock = t->createObject("clock").addComponent<Clock>();
  // Seven and a half steps' time in one frame: three run, four go (their time passes
  // unsimulated), the half step stays. Then normal frames, and another backlog.
  for (float dt : {0.9375f, 0.0625f, 0.125f, 1.0f}) t->frame(dt);

  std::vector<float> stepTimes;
  for (auto [time, dt] : clock.fixedSeen) stepTimes.push_back(time);
  // Frame 0 runs steps to 0.375, drops four (0.5 s) and keeps 0.0625, which puts the physics clock
  // at 0.875. Frame 1 fills the half step and ends one at 1.0, frame 2 one at 1.125. Frame 3
  // brings eight steps: three run to 1.5 and five are dropped.
  const std::vector<float> expected = {0.125f, 0.25f, 0.375f, 1.0f, 1.125f, 1.25f, 1.375f, 1.5f};
  ASSERT_EQ(stepTimes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(stepTimes[i], expected[i], 1e-6) << i << ": the steps keep to the game's clock";

  std::vector<std::string> warnings;
  for (auto& line : t.log().lines())
    if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
  // Two frames overran, yet one warning is expected. Its figure is that of the first overrun, 4 x
  // 125 ms = 500 ms; the second would have given 625 ms.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "physics fell behind: 500 ms dropped beyond 3 steps in one frame (reported once)");
}

// ---- start calls ----

// Makes a Counter on a new object in the call it is told to.
struct Spawner : Component {
  // Selects the one hook that may spawn. The hooks each pass their own value to spawn(), which
  // ignores those that don't match.
  enum When { InStart, InFixedUpdate, InUpdate, InLateUpdate, InSequence, InDestroy } when = InUpdate;
  // Kept by the test and not by the component, because in the InDestroy case the spawner is gone
  // by the time the results are read.
  struct Made {
    Counter* counter = nullptr;
    long inFrame = -1;
  }* made = nullptr;
  static void describe(engine::Describe<Spawner>&) {}
  void spawn(When now) {
    // The hooks run again and again, so a counter already recorded stops further spawns. The hook
    // is compared first, so made is followed only when the chosen hook runs.
    if (now != when || made->counter) return;
    made->counter = &world().createObject("made").addComponent<Counter>();
    made->inFrame = world().frameCount();
  }
  void start() override {
    spawn(InStart);
    if (when == InSequence) startSequence(spawnLater());
  }
  void fixedUpdate() override { spawn(InFixedUpdate); }
  void update() override { spawn(InUpdate); }
  void lateUpdate() override { spawn(InLateUpdate); }
  void onDestroy() override { spawn(InDestroy); }
  Sequence spawnLater() {
    co_await engine::nextFrame();
    spawn(InSequence);
  }
};

TEST(StartCalls, ComponentsMadeDuringAFrameStartInTheNext) {
  for (auto when : {Spawner::InStart, Spawner::InFixedUpdate, Spawner::InUpdate, Spawner::InLateUpdate,
                    Spawner::InSequence, Spawner::InDestroy}) {
    SCOPED_TRACE(when);
    TestWorld t;
    auto& host = t->createObject("host");
    Spawner::Made made;
    auto& spawner = host.addComponent<Spawner>();
    // Setting the fields after addComponent() is early enough: start() is the earliest hook that
    // can spawn, and it waits for the first frame.
    spawner.when = when;
    spawner.made = &made;
    t.frames(2, 0.05f);
    // Asked between frames 1 and 2, the removal happens at the end of frame 2, so onDestroy()
    // spawns in frame 2 and the counter starts in frame 3.
    if (when == Spawner::InDestroy) t->destroy(host);
    t.frames(3, 0.05f);
    ASSERT_NE(made.counter, nullptr);
    EXPECT_EQ(made.counter->starts, 1);
    EXPECT_EQ(made.counter->startFrame, made.inFrame + 1);
    EXPECT_EQ(made.counter->firstUpdateFrame, made.inFrame + 1);
    // Five frames run, numbered 0 to 4, and updates begin in the one after the spawn. Made in
    // frame 0 gives 4 updates, made by the sequence in frame 1 gives 3, made by the removal in
    // frame 2 gives 2.
    EXPECT_EQ(made.counter->updates, 4 - made.inFrame);
  }
}

TEST(StartCalls, StartRunsOnceBeforeTheFirstUpdateHoweverTheComponentToggles) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&, GameObject&, Counter&)> before;  // before the first frame
    // The frame in which both start and the first update must fall. The cases that run two frames
    // themselves use up frames 0 and 1, so theirs is 2.
    long startFrame;
  };
  const Case cases[] = {
      {"untouched", [](TestWorld&, GameObject&, Counter&) {}, 0},
      {"object off and on again", [](TestWorld&, GameObject& o, Counter&) { o.setActive(false), o.setActive(true); }, 0},
      {"component off and on again", [](TestWorld&, GameObject&, Counter& c) { c.setEnabled(false), c.setEnabled(true); }, 0},
      {"object off for two frames",
       [](TestWorld& t, GameObject& o, Counter&) {
         o.setActive(false);
         t.frames(2);
         o.setActive(true);
       },
       2},
      {"component off for two frames, toggled meanwhile",
       [](TestWorld& t, GameObject& o, Counter& c) {
         c.setEnabled(false);
         t.frames(1);
         // Toggling the object brings it back into play while the component is still disabled;
         // that must not trigger the start, which has to wait for setEnabled(true) a frame later.
         o.setActive(false), o.setActive(true);
         t.frames(1);
         c.setEnabled(true);
       },
       2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    auto& o = t->createObject("o");
    auto& counter = o.addComponent<Counter>();
    c.before(t, o, counter);
    t.frames(3);
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.startFrame, c.startFrame);
    EXPECT_EQ(counter.firstUpdateFrame, c.startFrame);
  }
}

TEST(StartCalls, AnObjectMadeInactiveStartsWhenItComesIntoPlay) {
  Trace trace;
  TestWorld t({}, registerTestTypes);
  auto& parent = t->createObject("parent");
  parent.setActive(false);
  // awaken() inside recorder() gives no calls here, because the inactive parent keeps the child
  // out of play. The creation call is held back, not lost.
  recorder(t, trace, "child", &parent);
  t.frames(2);
  EXPECT_TRUE(trace.empty());  // not even its creation call
  parent.setActive(true);
  t.frames(1);
  // Frames 0 and 1 passed without the child, so even awake and enable carry the number 2. From
  // there the order is the same as for an object made in play.
  EXPECT_EQ(trace, (Trace{"2 child.awake", "2 child.enable", "2 child.start", "2 child.fixed", "2 child.update",
                          "2 child.late"}));
}

// ---- enabled and in play ----

TEST(Activity, DisabledComponentsAndObjectsOutOfPlayGetNoFrameCalls) {
  TestWorld t;
  auto& parent = t->createObject("parent");
  auto& child = t->createObject("child", &parent);
  auto& onParent = parent.addComponent<Counter>();
  auto& onChild = child.addComponent<Counter>();
  // At the 0.02 s step, 0.04 s leaves nothing carried over, so fixed updates stay at exactly twice
  // the number of frames reached.
  t.frames(1, 0.04f);  // two physics steps a frame
  // The number given is the running total of frames in which the component was reached, not the
  // frames since the last check.
  auto expectCalls = [](const Counter& c, int frames) {
    EXPECT_EQ(c.updates, frames);
    EXPECT_EQ(c.fixedUpdates, 2 * frames);
    EXPECT_EQ(c.lateUpdates, frames);
  };

  onParent.setEnabled(false);
  EXPECT_FALSE(onParent.isActiveAndEnabled());
  t.frames(2, 0.04f);
  expectCalls(onParent, 1);
  expectCalls(onChild, 3);  // a disabled component does not take its object out of play

  parent.setActive(false);  // the child leaves play with its parent
  EXPECT_FALSE(child.inPlay());
  // activeSelf() is the object's own switch and stays on; inPlay() also depends on the parents.
  // The child can therefore come back by itself once the parent does.
  EXPECT_TRUE(child.activeSelf());
  t.frames(2, 0.04f);
  expectCalls(onChild, 3);
  EXPECT_EQ(onChild.disables, 1);
  EXPECT_EQ(onParent.disables, 1);  // not again: it was already out

  onParent.setEnabled(true);  // still out of play: no calls yet
  // The one enable so far came at creation. Enabling a component whose object is out of play gives
  // no onEnable(); the call comes when the parent is activated below, making two.
  EXPECT_EQ(onParent.enables, 1);
  parent.setActive(true);
  t.frames(1, 0.04f);
  expectCalls(onParent, 2);
  expectCalls(onChild, 4);
  EXPECT_EQ(onParent.enables, 2);
  EXPECT_EQ(onChild.enables, 2);
  // Coming back into play repeats onEnable() but not start().
  EXPECT_EQ(onParent.starts, 1);
  EXPECT_EQ(onChild.starts, 1);
}

// ---- hooks ----

namespace {
// These types differ just in which hooks they override, and hookMaskOf() derives its bits from
// that at compile time.
struct DeclaresNothing : Component {};
struct DeclaresUpdate : Component {
  void update() override {}
};
// Overrides taken over from a base count too: the mask must hold update from DeclaresUpdate as
// well as its own start.
struct InheritsUpdateAddsStart : DeclaresUpdate {
  void start() override {}
};
// Enable and disable share one bit, so overriding either of them is enough to set it.
struct DeclaresOnlyDisable : Component {
  void onDisable() override {}
};
// One trigger hook and one collision hook are enough to set the bit for their whole group.
struct DeclaresContacts : Component {
  void onTriggerExit(engine::Collider2D&) override {}
  void onCollisionEnter(const engine::Collision2D&) override {}
  void onDestroy() override {}
};
}  // namespace

TEST(Hooks, OnlyTheHooksATypeDeclaresAreCalled) {
  using namespace engine;
  // Checked while compiling, so a wrong mask stops the build before any test can run.
  static_assert(hookMaskOf<DeclaresNothing>() == 0);
  static_assert(hookMaskOf<DeclaresUpdate>() == kUpdate);
  static_assert(hookMaskOf<InheritsUpdateAddsStart>() == (kUpdate | kStart));
  static_assert(hookMaskOf<DeclaresOnlyDisable>() == kEnableDisable);
  static_assert(hookMaskOf<DeclaresContacts>() == (kTrigger | kCollision | kDestroy));
  static_assert(hookMaskOf<Recorder>() ==
                (kAwake | kStart | kUpdate | kFixedUpdate | kLateUpdate | kEnableDisable | kDestroy));
  // A registered type carries the same mask, so content-made components get the same calls.
  TestWorld t({}, registerTestTypes);
  EXPECT_EQ(t.registry().find("Recorder")->hooks, hookMaskOf<Recorder>());
}

// ---- removal ----

namespace {
// Removes its target in its update and reports what the target still answers afterwards.
struct Remover : Component {
  GameObject* target = nullptr;
  bool codeAfterRan = false, stillFound = false, stillPending = false;
  engine::Vec3 positionAfter;
  static void describe(engine::Describe<Remover>&) {}
  void update() override {
    // Acts in frame 1 alone, after frame 0 has dealt with the start calls. The check also keeps
    // the component from touching the target in frame 2, when it has been removed.
    if (!target || world().frameCount() != 1) return;
    // This only marks the target. The lines after it read position, name and lookup from an object
    // that must stay whole until the frame ends.
    world().destroy(*target);
    codeAfterRan = true;
    positionAfter = target->position();
    stillFound = world().find(target->name()) == target;
    stillPending = target->removalPending();
  }
};
}  // namespace

TEST(Removal, TakesEffectAtTheEndOfTheFrameWithTheChildren) {
  Trace trace;
  TestWorld t({}, registerTestTypes);
  // Made before the target, so its update runs first. The target's late call in the same frame
  // thus comes after the removal was asked for.
  auto& remover = t->createObject("remover").addComponent<Remover>();
  auto& target = recorder(t, trace, "target").gameObject();
  target.setPosition({10, 20});
  recorder(t, trace, "child", &target).gameObject().setLocalPosition({1, 0});
  recorder(t, trace, "bystander");
  engine::Ref<GameObject> ref(&target);
  remover.target = &target;
  t.frames(1);
  trace.clear();

  t.frames(1);
  EXPECT_TRUE(remover.codeAfterRan);
  EXPECT_EQ(remover.positionAfter, (engine::Vec3{10, 20}));
  EXPECT_TRUE(remover.stillFound);
  EXPECT_TRUE(remover.stillPending);
  // The target still had its late call that frame; it and its child went after it.
  auto frame = framesOf(trace, 1);
  auto late = std::find(frame.begin(), frame.end(), "target.late");
  auto gone = std::find(frame.begin(), frame.end(), "target.destroy");
  ASSERT_NE(late, frame.end());
  ASSERT_NE(gone, frame.end());
  EXPECT_LT(late, gone);
  EXPECT_NE(std::find(frame.begin(), frame.end(), "child.destroy"), frame.end());
  EXPECT_EQ(std::find(frame.begin(), frame.end(), "bystander.destroy"), frame.end());

  EXPECT_FALSE(ref);
  EXPECT_EQ(t->find("target"), nullptr);
  EXPECT_EQ(t->find("child"), nullptr);
  // The remover and the bystander are left.
  EXPECT_EQ(t->objects().size(), 2u);
  trace.clear();
  t.frames(1);
  EXPECT_EQ(framesOf(trace, 2), (Trace{"bystander.fixed", "bystander.update", "bystander.late"}));
}

TEST(Removal, RemovalCallsRunInCreationOrder) {
  // However the objects sit in memory, a frame's removals go in the order the objects were made.
  Trace trace;
  TestWorld t({}, registerTestTypes);
  std::vector<GameObject*> made;
  for (int i = 0; i < 20; ++i) made.push_back(&recorder(t, trace, "o" + std::to_string(i)).gameObject());
  trace.clear();
  // Marked in the reverse of creation order, so a world that removed objects in the order they
  // were marked would fail.
  for (auto it = made.rbegin(); it != made.rend(); ++it) t->destroy(**it);
  t.frames(1);
  Trace expected;
  for (int i = 0; i < 20; ++i) expected.push_back("o" + std::to_string(i) + ".destroy");
  Trace destroyed;
  // The objects were marked before frame 0 and still get their start, step and update calls in it,
  // so those lines are filtered out first.
  for (auto& line : framesOf(trace, 0))
    if (line.ends_with(".destroy")) destroyed.push_back(line);
  EXPECT_EQ(destroyed, expected);
}

namespace {
// Marks objects for removal in its own last call, as an exploding object takes others along.
struct TakesAlong : Component {
  Trace* trace = nullptr;
  std::vector<GameObject*> others;
  static void describe(engine::Describe<TakesAlong>&) {}
  void onDestroy() override {
    trace->push_back(gameObject().name());
    for (auto* o : others) world().destroy(*o);
  }
};
}  // namespace

TEST(Removal, ObjectsMarkedByLastCallsGoInCreationOrderAmongThoseLeft) {
  // o0..o9, marked in a scattered order; o4's last call marks o1 (made earlier, not yet marked),
  // o8 (already marked) and o9 (made later); o6's marks o5, which has gone by then.
  Trace trace;
  TestWorld t;
  std::vector<GameObject*> o;
  std::vector<TakesAlong*> takers;
  for (int i = 0; i < 10; ++i) {
    o.push_back(&t->createObject("o" + std::to_string(i)));
    takers.push_back(&o.back()->addComponent<TakesAlong>());
    takers.back()->trace = &trace;
  }
  takers[4]->others = {o[1], o[8], o[9]};
  takers[6]->others = {o[5]};
  for (int i : {8, 0, 6, 4, 2, 5}) t->destroy(*o[i]);
  t.frames(1);
  // The first marks stand as o0, o2, o4, o5, o6, o8. When o4 adds o1 and o9, o1 is the earliest of
  // those left and goes next, before o5. Marking o8 twice still gives it one last call.
  EXPECT_EQ(trace, (Trace{"o0", "o2", "o4", "o1", "o5", "o6", "o8", "o9"}));
  EXPECT_EQ(t->objects(), (std::vector<GameObject*>{o[3], o[7]}));
}

TEST(Removal, AReferenceToARemovedObjectNeverSeesTheObjectThatReusesItsMemory) {
  TestWorld t;
  auto& doomed = t->createObject("doomed");
  doomed.addComponent<Counter>();
  // A bare address kept for comparison; it is not followed after the removal.
  const void* where = &doomed;
  engine::Ref<GameObject> ref(&doomed);
  engine::Ref<Counter> counter(doomed.getComponent<Counter>());
  t->destroy(doomed);
  t.frames(2);
  ASSERT_FALSE(ref);
  ASSERT_FALSE(counter);
  // While a reference holds the removed object's memory, no new object is given it.
  std::vector<GameObject*> made;
  // Many objects are made, so that memory given out too early has a chance to show up among them.
  for (int i = 0; i < 50; ++i) made.push_back(&t->createObject("spawn"));
  EXPECT_EQ(std::find(made.begin(), made.end(), where), made.end());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(counter);
  // Once the last reference lets go, the next object made reuses it.
  ref.reset();
  counter.reset();
  // The two references were the last hold on that memory, so the next object made lands at the old
  // address, past the fifty made meanwhile.
  EXPECT_EQ(&t->createObject("next"), where);
}

// Like a removal call made by a sequence that waited that long: the object goes at the end of the
// first frame whose game time has reached the delay.
TEST(Removal, TimedRemovalGoesAtTheEndOfTheFrameThatReachesIt) {
  struct Case {
    std::vector<float> frameTimes;
    float after;
    long lastFrameInPlay;
  };
  // A frame's time is the sum of the frame lengths before it. For 0.1 s frames and a delay of 0.25
  // s, frame 2 is at 0.2 and frame 3 at 0.3, so the object goes in frame 3. With 0.05, 0.5, 0.05
  // and a delay of 0.1, frame 2 is at 0.55 and is the first to reach it.
  const Case cases[] = {
      {{0.1f}, 0.3f, 3},
      {{0.1f}, 0.25f, 3},
      {{0.05f, 0.5f, 0.05f}, 0.1f, 2},
      {{1.0f / 60}, 0.5f, 30},
      {{0.1f}, 0.0f, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.after);
    TestWorld t;
    auto& o = t->createObject("doomed");
    engine::Ref<GameObject> ref(&o);
    t->destroyAfter(o, c.after);
    // The index wraps round, so a short list of frame times repeats. The limit of 100 frames ends
    // the loop if the object does not go.
    std::size_t frame = 0;
    while (ref && frame < 100) t->frame(c.frameTimes[frame++ % c.frameTimes.size()]);
    // The count has already moved past the frame just run, hence the -1: with no delay one frame
    // runs, the count is 1 and the last frame in play is 0.
    EXPECT_EQ(t->frameCount() - 1, c.lastFrameInPlay);
  }
}

// ---- lookups ----

TEST(Lookup, FindSeesOnlyObjectsInPlayAndTheEarliestMadeWins) {
  TestWorld t;
  auto& first = t->createObject("twin");
  auto& second = t->createObject("twin");
  auto& parent = t->createObject("parent");
  auto& child = t->createObject("twin", &parent);
  // The same three objects share a name and a tag, so each step can expect one answer from both
  // lookups.
  for (auto* o : {&first, &second, &child}) o->setTag("Player");

  struct Step {
    const char* what;
    std::function<void()> change;
    GameObject* expected;
  };
  // The steps build on each other and must keep their order. The second twin stays inactive from
  // the third step on, which is why bringing the parent back finds the child and not the second.
  const Step steps[] = {
      {"all in play", [] {}, &first},
      {"earliest out of play", [&] { first.setActive(false); }, &second},
      {"the next one out of play too", [&] { second.setActive(false); }, &child},
      {"a parent out of play hides its child", [&] { parent.setActive(false); }, nullptr},
      {"the earliest back in play", [&] { first.setActive(true); }, &first},
      {"renamed away", [&] { first.setName("other"), first.setTag("Untagged"); }, nullptr},
      {"a later one back", [&] { parent.setActive(true); }, &child},
      {"renamed back", [&] { first.setName("twin"), first.setTag("Player"); }, &first},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(t->find("twin"), s.expected);
    EXPECT_EQ(t->findWithTag("Player"), s.expected);
  }
  // The second twin is still out of play at this point; the others come in creation order.
  EXPECT_EQ(t->findAllWithTag("Player"), (std::vector<GameObject*>{&first, &child}));
  EXPECT_EQ(t->find("nobody"), nullptr);
}

TEST(Lookup, RemovedObjectsAreFoundUntilTheEndOfTheFrameOnly) {
  TestWorld t;
  auto& first = t->createObject("twin");
  auto& second = t->createObject("twin");
  t->destroy(first);
  EXPECT_EQ(t->find("twin"), &first);
  t.frames(1);
  EXPECT_EQ(t->find("twin"), &second);
  t->destroy(second);
  t.frames(1);
  EXPECT_EQ(t->find("twin"), nullptr);
  EXPECT_EQ(t->findWithTag("Untagged"), nullptr);
}

TEST(Lookup, ChildLookupSeesInactiveChildren) {
  TestWorld t;
  auto& root = t->createObject("root");
  auto& arm = t->createObject("arm", &root);
  auto& hand = t->createObject("hand", &arm);
  // Takes arm and, through it, hand out of play. World lookups then miss them, while findChild(),
  // which follows a path one level per part, still reaches both.
  arm.setActive(false);
  EXPECT_EQ(root.findChild("arm"), &arm);
  EXPECT_EQ(root.findChild("arm/hand"), &hand);
  EXPECT_EQ(arm.findChild("hand"), &hand);
  EXPECT_EQ(root.findChild("hand"), nullptr);  // children only, not grandchildren by bare name
  EXPECT_EQ(root.findChild("arm/leg"), nullptr);
  // An empty path finds nothing; it does not stand for the object itself.
  EXPECT_EQ(root.findChild(""), nullptr);
  EXPECT_EQ(t->find("hand"), nullptr);
}

// ---- scene loads ----

namespace {
// Looks up an object by name in its creation call.
struct Seeker : Component {
  std::string lookFor;
  bool found = false;
  static void describe(engine::Describe<Seeker>& d) { d.field("lookFor", &Seeker::lookFor); }
  void awake() override { found = world().find(lookFor) != nullptr; }
};
// Counts how often a description holding it is built, dry runs included.
struct Built : Component {
  // Shared by all instances and carried from one test world to the next, so it has to be set to 0
  // before each measurement.
  static inline int count = 0;
  Built() { ++count; }
  static void describe(engine::Describe<Built>&) {}
};
// Marks the objects it names for removal in its creation call.
struct Sweeper : Component {
  std::vector<std::string> targets;
  static void describe(engine::Describe<Sweeper>& d) { d.field("targets", &Sweeper::targets); }
  // The marks are made while the scene is being built. Names that find nothing are skipped.
  void awake() override {
    for (auto& name : targets)
      if (auto* o = world().find(name)) world().destroy(*o);
  }
};
// The names given here are the ones the scene descriptions below use as "type".
void registerSceneTypes(engine::Registry& r) {
  r.add<Counter>("Counter");
  r.add<Sweeper>("Sweeper");
  r.add<Seeker>("Seeker");
  r.add<Built>("Built");
}
}  // namespace

TEST(Scenes, ALoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  TestWorld t({}, registerSceneTypes);
  t.content().addScene("second", nlohmann::json::parse(R"({"objects": [
      {"name": "Gate", "components": [{"type": "Counter"}]}]})"));
  t.loadScene("first", nlohmann::json::parse(R"({"objects": [
      {"name": "Hero", "persistent": true, "tag": "Player", "components": [{"type": "Counter"}],
       "children": [{"name": "Sword", "active": false}]},
      {"name": "Door", "components": [{"type": "Counter"}]}]})"));
  t.frames(2);
  GameObject* hero = t->find("Hero");
  ASSERT_NE(hero, nullptr);
  auto& heroCounter = *hero->getComponent<Counter>();
  engine::Ref<GameObject> door(t->find("Door"));

  // Called on the world, this only asks for the load, which waits for the end of the frame. The
  // helper t.loadScene() used above takes a description and has its objects in place when it
  // returns.
  t->loadScene("second");
  EXPECT_TRUE(t->sceneLoadPending());
  EXPECT_EQ(t->find("Door"), door.get());  // the old scene stays for the rest of the frame
  t.frames(1);
  EXPECT_FALSE(door);
  EXPECT_EQ(t->sceneName(), "second");
  EXPECT_EQ(t->find("Hero"), hero);
  EXPECT_EQ(t->findWithTag("Player"), hero);
  // Sword is inactive, so world lookups would miss it; asking its parent shows that it came along
  // with the persistent Hero.
  EXPECT_NE(hero->findChild("Sword"), nullptr);
  GameObject* gate = t->find("Gate");
  ASSERT_NE(gate, nullptr);
  auto& gateCounter = *gate->getComponent<Counter>();
  // Gate was made at the end of frame 2, after that frame's start calls, so its own start waits
  // for frame 3.
  EXPECT_EQ(gateCounter.starts, 0);

  t.frames(1);  // the new scene's first frame
  EXPECT_EQ(gateCounter.startFrame, 3);
  EXPECT_EQ(gateCounter.firstUpdateFrame, 3);
  EXPECT_EQ(heroCounter.starts, 1);  // a persistent object goes on as it was
  // One update in each of the frames 0 to 3, with no gap or restart at the scene change.
  EXPECT_EQ(heroCounter.updates, 4);
  // Hero, its child Sword and the new Gate.
  EXPECT_EQ(t->objects().size(), 3u);
}

TEST(Scenes, ObjectsMarkedForRemovalByANewScenesCreationCallsGoAtTheEndOfItsFirstFrame) {
  // The old scene's many objects leave the world's list with gaps it closes in the same frame,
  // after the new scene's creation calls marked the persistent objects made first and last.
  TestWorld t({}, registerSceneTypes);
  t.content().addScene("next", nlohmann::json::parse(R"({"objects": [
      {"name": "Sweeper", "components": [{"type": "Sweeper", "fields": {"targets": ["Early", "Late"]}}]}]})"));
  nlohmann::json first = {{"objects", nlohmann::json::array()}};
  first["objects"].push_back({{"name", "Early"}, {"persistent", true}});
  first["objects"].push_back({{"name", "Middle"}, {"persistent", true}});
  // The crates are not persistent and lie between Middle and Late, so their leaving opens a gap of
  // twenty in front of Late.
  for (int i = 0; i < 20; ++i) first["objects"].push_back({{"name", "Crate"}});
  first["objects"].push_back({{"name", "Late"}, {"persistent", true}});
  t.loadScene("first", first);
  engine::Ref<GameObject> early(t->find("Early")), middle(t->find("Middle")), late(t->find("Late"));
  t->loadScene("next");
  t.frames(1);
  EXPECT_TRUE(early && late && t->find("Sweeper"));
  // The sweeper's creation call ran during the load at the end of frame 0. Its marks came too late
  // for that frame's removals, so both objects last through frame 1.
  EXPECT_TRUE(early->removalPending() && late->removalPending());
  t.frames(1);
  EXPECT_FALSE(early);
  EXPECT_FALSE(late);
  EXPECT_TRUE(middle);
  // Middle, which was not named as a target, and the sweeper itself.
  EXPECT_EQ(t->objects().size(), 2u);
}

TEST(Scenes, CreationCallsSeeEveryObjectOfTheirScene) {
  TestWorld t({}, registerSceneTypes);
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [
      {"name": "Early", "components": [{"type": "Seeker", "fields": {"lookFor": "Late"}}]},
      {"name": "Late", "components": [{"type": "Seeker", "fields": {"lookFor": "Early"}}]}]})"));
  // Early is listed first yet finds Late, so the scene's objects must all exist before the first
  // creation call runs.
  EXPECT_TRUE(t->find("Early")->getComponent<Seeker>()->found);
  EXPECT_TRUE(t->find("Late")->getComponent<Seeker>()->found);
}

TEST(Scenes, ASceneThatCannotLoadLeavesTheCurrentOneAsItWas) {
  TestWorld t({}, registerSceneTypes);
  // The good object comes before the one with the unknown type, so a scene built piece by piece
  // would leave Fine behind.
  t.content().addScene("broken", nlohmann::json::parse(R"({"objects": [
      {"name": "Fine"}, {"name": "Odd", "components": [{"type": "NoSuchThing"}]}]})"));
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [{"name": "Door", "components": [{"type": "Counter"}]}]})"));
  // Two ways to fail: a scene whose content can't be built, and a name that was never added.
  for (const char* name : {"broken", "nowhere"}) {
    SCOPED_TRACE(name);
    std::size_t linesBefore = t.log().lines().size();
    t->loadScene(name);
    t.frames(1);
    EXPECT_EQ(t->sceneName(), "room");
    ASSERT_NE(t->find("Door"), nullptr);
    EXPECT_EQ(t->find("Fine"), nullptr);
    EXPECT_EQ(t->objects().size(), 1u);
    // Each failed load adds exactly one line to the log, and that line has to name the scene.
    ASSERT_EQ(t.log().lines().size(), linesBefore + 1);
    auto& warning = t.log().lines().back();
    EXPECT_EQ(warning.level, engine::LogLevel::Warning);
    EXPECT_NE(warning.text.find(name), std::string::npos);
  }
  // One update for each of the two frames. A Door rebuilt after a failed load would have begun
  // again from 0.
  EXPECT_EQ(t->find("Door")->getComponent<Counter>()->updates, 2);
}

TEST(Scenes, ASceneIsCheckedOncePerLoad) {
  // One component of the counted type, so the count equals the number of times the description was
  // built.
  const char* room = R"({"objects": [{"name": "A", "components": [{"type": "Built"}]}]})";
  {
    SCOPED_TRACE("a scene made in code: one dry run before the current scene goes, one build");
    TestWorld t({}, registerSceneTypes);
    Built::count = 0;
    t.loadScene("room", nlohmann::json::parse(room));
    EXPECT_EQ(Built::count, 2);
  }
  {
    SCOPED_TRACE("a folder's scene: checked when the folder loads, then only built");
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("driftblade-world-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before the folder is loaded.
    std::ofstream(dir / "project.json") << "{}";
    std::ofstream(dir / "scenes" / "room.json") << room;
    TestWorld t({}, registerSceneTypes);
    Built::count = 0;
    std::string error;
    ASSERT_TRUE(t.content().load(dir.string(), t.registry(), error)) << error;
    // With the folder gone, the two loads below must work from what load() has kept in memory.
    fs::remove_all(dir);
    EXPECT_EQ(Built::count, 1);
    ASSERT_TRUE(t->loadSceneNow("room", &error)) << error;
    ASSERT_TRUE(t->loadSceneNow("room", &error)) << error;
    // One from the check when the folder was loaded, plus one for each of the two loads.
    EXPECT_EQ(Built::count, 3) << "each load builds the scene once, with no dry run";
  }
}
