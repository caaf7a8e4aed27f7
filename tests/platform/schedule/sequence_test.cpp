// Timed sequences and delayed calls: when they resume, when they end, and that every coroutine
// frame started is freed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/test_world.h"

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using testing_support::TestWorld;

namespace {

// One lives in every coroutine frame that takes it by value: counts the frames not yet freed.
struct FrameCount {
  // Points at a counter owned by the test, so that counter has to outlive the last copy. Tests
  // therefore declare it before the world, whose destruction may still free waiting frames.
  int* alive;
  explicit FrameCount(int& count) : alive(&count) { ++*alive; }
  // Copies count as well, and with no move constructor declared a move comes here too. Temporaries
  // made on the way into a coroutine frame add one and take it off again, leaving one per living
  // frame.
  FrameCount(const FrameCount& other) : alive(other.alive) { ++*alive; }
  FrameCount& operator=(const FrameCount&) = delete;
  ~FrameCount() { --*alive; }
};

// Pauses for each wait in turn (negative: one frame) and notes the frame it resumed in.
Sequence pauses(FrameCount, engine::World* world, std::vector<float> waits, std::vector<long>* resumed) {
  // The vector is a by-value parameter, so it lives in the coroutine frame and stays valid across
  // pauses. World and result list are plain pointers and must outlive the sequence.
  for (float seconds : waits) {
    if (seconds < 0)
      co_await engine::nextFrame();
    else
      co_await engine::waitSeconds(seconds);
    resumed->push_back(world->frameCount());
  }
}

// Lets a test run code inside a chosen frame's update, which is how sequences get started
// mid-frame rather than between frames.
struct Host : Component {
  static void describe(engine::Describe<Host>&) {}
  std::function<void(Host&)> onUpdate;
  void update() override {
    if (onUpdate) onUpdate(*this);
  }
};

void run(TestWorld& t, const std::vector<float>& frameTimes, int frames) {
  // Picks the duration by the world's own frame number, so frame n lasts frameTimes[n % size] even
  // if frames ran before this call. The list must not be empty.
  for (int i = 0; i < frames; ++i) t->frame(frameTimes[static_cast<std::size_t>(t->frameCount()) % frameTimes.size()]);
}

}  // namespace

TEST(Sequences, StartingRunsAtOnceToTheFirstPause) {
  TestWorld t;
  auto& host = t->createObject("host").addComponent<Host>();
  std::vector<std::string> steps;
  auto body = [](std::vector<std::string>* steps) -> Sequence {
    steps->push_back("before");
    co_await engine::waitSeconds(1);
    steps->push_back("after");
  };
  host.startSequence(body(&steps));
  // No frame has run yet, so "before" can only come from startSequence itself running the body up
  // to its first pause.
  EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
  EXPECT_EQ(t->runningSequences(), 1u);
}

TEST(Sequences, WaitResumesInTheFirstFrameWhoseTimeHasReachedTheEnd) {
  struct Case {
    const char* name;
    std::vector<float> frameTimes;  // repeated
    long startFrame;                // started in that frame's update; -1: before the first frame
    std::vector<float> waits;       // negative: one frame
    std::vector<long> resumedIn;
  };
  // The frame's duration is added after it, so frame 0 is at time 0. With variable frames 1 to 5
  // are at 0.02, 0.52, 0.54, 0.56 and 0.86: started in frame 1, 0.3 s ends at 0.32 (frame 2), 0.01
  // s at 0.53 (frame 3), 0.3 s at 0.84 (frame 5). Rounding matters in the first case: three times
  // 0.1f is, taken exactly, a little less than 0.3f, yet frame 3 is expected.
  const Case cases[] = {
      {"0.3 s in frames of 0.1 s", {0.1f}, 0, {0.3f}, {3}},
      {"1.1 s in frames of 0.1 s", {0.1f}, 0, {1.1f}, {11}},
      {"0.5 s at 60 frames a second", {1.0f / 60}, 0, {0.5f}, {30}},
      {"a long frame passes the end", {0.05f, 0.3f, 0.01f}, 0, {0.2f}, {2}},
      {"the pause starts at its frame's time", {0.1f}, 2, {0.25f}, {5}},
      {"consecutive pauses count from each resumption", {0.1f}, 0, {0.1f, 0.2f, 0.05f}, {1, 3, 4}},
      {"variable frames", {0.02f, 0.5f, 0.02f, 0.02f, 0.3f}, 1, {0.3f, 0.01f, 0.3f}, {2, 3, 5}},
      {"0 s and one frame resume in the next frame", {0.1f}, 1, {0.0f, -1, 0.0f}, {2, 3, 4}},
      {"also while time stands still", {0.0f}, 0, {-1, 0.0f, -1}, {1, 2, 3}},
      {"started before the first frame", {0.1f}, -1, {-1, 0.0f, 0.2f}, {0, 1, 3}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int alive = 0;
    std::vector<long> resumed;
    // Declared after the counter and the result list, so it is destroyed before them and frames it
    // still holds can write to both.
    TestWorld t;
    auto& host = t->createObject("host").addComponent<Host>();
    auto start = [&](Host& h) { h.startSequence(pauses(FrameCount(alive), &t.world(), c.waits, &resumed)); };
    if (c.startFrame < 0) start(host);
    host.onUpdate = [&](Host& h) {
      // A start frame of -1 never matches here, so that case starts just once, through the direct
      // call above.
      if (t->frameCount() == c.startFrame) start(h);
    };
    // Three frames beyond the last expected resumption would expose a surplus one. Frame numbers
    // begin at 0, so a last entry of 3 runs frames 0 to 5.
    run(t, c.frameTimes, static_cast<int>(c.resumedIn.back()) + 3);
    EXPECT_EQ(resumed, c.resumedIn);
    // The world is still alive here, so the frames must have been freed on finishing, not by the
    // world's teardown.
    EXPECT_EQ(alive, 0);
  }
}

TEST(Sequences, StartedBetweenFramesResumeInTheNextFrame) {
  int alive = 0;
  std::vector<long> resumed;
  TestWorld t;
  auto& host = t->createObject("host").addComponent<Host>();
  t.frames(3, 0.1f);
  // Frames 0 to 2 have run, so the next is frame 3 at 0.3 s. The one-frame pause ends there, and
  // 0.2 s more gives 0.5 s, which is frame 5.
  host.startSequence(pauses(FrameCount(alive), &t.world(), {-1, 0.2f}, &resumed));
  t.frames(4, 0.1f);
  EXPECT_EQ(resumed, (std::vector<long>{3, 5}));
}

// How a running sequence can end; every way frees every frame.
TEST(Sequences, EverySequenceStartedIsFreedHoweverItEnds) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&, GameObject& parent, GameObject& host)> end;
    bool resumesAfter;  // the pause ended while it was still running
  };
  // Deactivation, direct or through a parent, ends sequences for good: reactivating at once does
  // not bring them back. Disabling just the component leaves them running, hence true in the last
  // case.
  const Case cases[] = {
      {"runs to its end", [](TestWorld&, GameObject&, GameObject&) {}, true},
      {"its object is removed", [](TestWorld& t, GameObject&, GameObject& h) { t->destroy(h); }, false},
      {"its parent is removed", [](TestWorld& t, GameObject& p, GameObject&) { t->destroy(p); }, false},
      {"its object is deactivated", [](TestWorld&, GameObject&, GameObject& h) { h.setActive(false); }, false},
      {"its parent is deactivated", [](TestWorld&, GameObject& p, GameObject&) { p.setActive(false); }, false},
      {"deactivated and at once reactivated",
       [](TestWorld&, GameObject&, GameObject& h) { h.setActive(false), h.setActive(true); }, false},
      {"moved under an inactive parent",
       [](TestWorld& t, GameObject&, GameObject& h) {
         auto& off = t->createObject("off");
         // Made inactive before the move, so that the change of parent alone takes the host out of
         // play.
         off.setActive(false);
         h.setParent(&off);
       },
       false},
      {"its component stops them",
       [](TestWorld&, GameObject&, GameObject& h) { h.getComponent<Host>()->stopAllSequences(); }, false},
      {"its component is disabled", [](TestWorld&, GameObject&, GameObject& h) { h.getComponent<Host>()->setEnabled(false); },
       true},
  };
  constexpr int kStarted = 3;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    int alive = 0;
    std::vector<long> resumed;
    TestWorld t;
    auto& parent = t->createObject("parent");
    auto& hostObject = t->createObject("host", &parent);
    auto& host = hostObject.addComponent<Host>();
    // Started at time 0, the first pause ends at 0.15 s: frame 1 is at 0.1 s, too early, and frame
    // 2 at 0.2 s resumes. The second pause then lasts until 1.2 s, so each sequence has resumed
    // once when the size is checked.
    for (int i = 0; i < kStarted; ++i) host.startSequence(pauses(FrameCount(alive), &t.world(), {0.15f, 1.0f}, &resumed));
    EXPECT_EQ(alive, kStarted);
    t.frames(1, 0.1f);
    c.end(t, parent, hostObject);
    t.frames(2, 0.1f);  // the first pause ends in the second of these
    EXPECT_EQ(resumed.size(), c.resumesAfter ? std::size_t{kStarted} : 0u);
    // Runs frames 3 to 22, well past frame 12, where the surviving sequences finish.
    t.frames(20, 0.1f);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(t->runningSequences(), 0u);
  }
}

TEST(Sequences, NeverStartOnAnObjectOutOfPlay) {
  int alive = 0;
  bool ran = false;
  TestWorld t;
  auto& parent = t->createObject("parent");
  auto& host = t->createObject("host", &parent).addComponent<Host>();
  // The host's own flag stays untouched; being under an inactive parent is enough to refuse the
  // start.
  parent.setActive(false);
  auto body = [](FrameCount, bool* ran) -> Sequence {
    *ran = true;
    co_await engine::nextFrame();
  };
  // Calling the body only builds its frame, since the flag set in its first statement stays false.
  // startSequence then has to free that frame itself, as nothing will ever resume it.
  host.startSequence(body(FrameCount(alive), &ran));
  EXPECT_FALSE(ran);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(t->runningSequences(), 0u);
}

TEST(Sequences, AWorldGoingFreesTheFramesStillWaiting) {
  int alive = 0;
  {
    std::vector<long> resumed;
    TestWorld t;
    auto& host = t->createObject("host").addComponent<Host>();
    for (int i = 0; i < 4; ++i) host.startSequence(pauses(FrameCount(alive), &t.world(), {10}, &resumed));
    t.frames(2);
    EXPECT_EQ(alive, 4);
  }
  // Read after the inner scope has destroyed the world, with all four sequences still in their
  // pause.
  EXPECT_EQ(alive, 0);
}

namespace {
// Its sequence holds a guard that reads the component when the sequence's frame goes.
struct Guarded : Component {
  // Both flags live in the test, so they can be read once the component is gone. They must be set
  // before the component is destroyed, as the destructor writes through this pointer unchecked.
  bool* gone = nullptr;       // set when this component is destroyed
  bool* sawOwnerGone = nullptr;
  static void describe(engine::Describe<Guarded>&) {}
  ~Guarded() override { *gone = true; }
  struct Guard {
    Guarded* owner;
    // Goes through the owner, so the component must still exist when the coroutine frame is freed.
    // Freeing it from a base class destructor would be too late: ~Guarded has by then set the
    // flag, and true would be recorded.
    ~Guard() { *owner->sawOwnerGone = *owner->gone; }
  };
  Sequence guarded() {
    // A local of the coroutine, so it exists once the body has started and is destroyed with the
    // frame, even if the pause never ends.
    Guard guard{this};
    co_await engine::waitSeconds(100);
  }
  Sequence deactivatesItself() {
    Guard guard{this};
    co_await engine::nextFrame();
    // The coroutine is running at this point, and destroying one that is not suspended is
    // undefined behaviour. Its frame can therefore go no earlier than the next pause, from which
    // it must not be resumed.
    gameObject().setActive(false);
    co_await engine::nextFrame();
    ADD_FAILURE() << "resumed on an object out of play";
  }
};
}  // namespace

TEST(Sequences, FramesGoBeforeTheComponentThatRanThem) {
  for (bool removeParent : {false, true}) {
    // sawOwnerGone starts as true so that the test also fails if the guard never runs; only a
    // guard destroyed in time sets it to false.
    bool gone = false, sawOwnerGone = true;
    TestWorld t;
    auto& parent = t->createObject("parent");
    auto& object = t->createObject("host", &parent);
    auto& g = object.addComponent<Guarded>();
    g.gone = &gone;
    g.sawOwnerGone = &sawOwnerGone;
    g.startSequence(g.guarded());
    t.frames(1);
    t->destroy(removeParent ? parent : object);
    // The checks wait for one more frame, so they don't depend on destroy taking effect within the
    // call.
    t.frames(1);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(sawOwnerGone);
  }
}

TEST(Sequences, ASequenceThatTakesItsOwnObjectOutOfPlayEndsThere) {
  bool gone = false, sawOwnerGone = true;
  TestWorld t;
  auto& g = t->createObject("host").addComponent<Guarded>();
  g.gone = &gone;
  g.sawOwnerGone = &sawOwnerGone;
  g.startSequence(g.deactivatesItself());
  t.frames(4);
  EXPECT_FALSE(sawOwnerGone);  // its frame went, with the component still there
  EXPECT_FALSE(gone);
  EXPECT_EQ(t->runningSequences(), 0u);
}

// ---- delayed and repeating calls ----

namespace {
struct Pinged : Component {
  std::vector<long> pings, pongs;
  // A second record outside the component, for calls made after the test can no longer read its
  // own list.
  std::vector<long>* pingsElsewhere = nullptr;
  bool again = false;
  static void describe(engine::Describe<Pinged>& d) {
    // These strings are the names invoke and its relatives take; a method not described here can't
    // be reached by name.
    d.op("Ping", &Pinged::Ping);
    d.op("Pong", &Pinged::Pong);
  }
  void Ping() {
    pings.push_back(world().frameCount());
    if (pingsElsewhere) pingsElsewhere->push_back(world().frameCount());
    // Sets a new call from within the running one, with no delay.
    if (again) invoke("Ping", 0);
  }
  void Pong() { pongs.push_back(world().frameCount()); }
};
void registerPinged(engine::Registry& r) { r.add<Pinged>("Pinged"); }
}  // namespace

TEST(DelayedCalls, RunByNameWhenTheirTimeHasCome) {
  struct Case {
    const char* name;
    float delay, rate;  // rate 0: once
    int callBeforeFrame;
    std::vector<long> calledIn;
  };
  // Times count from the frame about to run. Set before frame 2, at 0.2 s, a delay of 0.1 s ends
  // at 0.3 s, in frame 3. A repeat of 0.2 s after 0.1 s falls at 0.1, 0.3, 0.5 and 0.7 s. Unlike a
  // pause of 0 s begun inside a frame, a call set between frames without delay runs in the very
  // next one, here frame 0.
  const Case cases[] = {
      {"once after 0.25 s", 0.25f, 0, 0, {3}},
      {"once after 0.3 s", 0.3f, 0, 0, {3}},
      {"at once", 0, 0, 0, {0}},
      {"set between frames", 0.1f, 0, 2, {3}},
      {"every 0.2 s after 0.1 s", 0.1f, 0.2f, 0, {1, 3, 5, 7}},
      {"every 0.3 s", 0.3f, 0.3f, 0, {3, 6}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t({}, registerPinged);
    auto& p = t->createObject("p").addComponent<Pinged>();
    t.frames(c.callBeforeFrame, 0.1f);
    if (c.rate > 0)
      p.invokeRepeating("Ping", c.delay, c.rate);
    else
      p.invoke("Ping", c.delay);
    EXPECT_TRUE(p.isInvoking("Ping"));
    // Brings each case to frames 0 to 7 in total, so the 0.3 s repeat is seen in 3 and 6 while its
    // next call, in 9, lies outside.
    t.frames(8 - c.callBeforeFrame, 0.1f);
    EXPECT_EQ(p.pings, c.calledIn);
  }
}

TEST(DelayedCalls, CancelByNameOrAllAndEndWithTheComponent) {
  std::vector<long> otherPings;
  TestWorld t({}, registerPinged);
  auto& object = t->createObject("p");
  auto& p = object.addComponent<Pinged>();
  p.invokeRepeating("Ping", 0, 0.1f);
  p.invokeRepeating("Pong", 0, 0.1f);
  t.frames(2, 0.1f);
  p.cancelInvoke("Ping");
  EXPECT_FALSE(p.isInvoking("Ping"));
  EXPECT_TRUE(p.isInvoking("Pong"));
  t.frames(2, 0.1f);
  // Ping ran in frames 0 and 1 before its cancellation; Pong carries on through 2 and 3, so
  // cancelling by name leaves the component's other timers alone.
  EXPECT_EQ(p.pings, (std::vector<long>{0, 1}));
  EXPECT_EQ(p.pongs, (std::vector<long>{0, 1, 2, 3}));
  p.cancelInvoke();
  EXPECT_FALSE(p.isInvoking("Pong"));

  auto& other = t->createObject("q").addComponent<Pinged>();
  other.pingsElsewhere = &otherPings;
  other.invokeRepeating("Ping", 0, 0.1f);
  // Four frames have run, so the removal is asked for before frame 4. That frame still makes one
  // call, and 5 and 6 make none.
  t->destroy(other.gameObject());
  t.frames(3, 0.1f);  // its last call in the frame it went; none after
  EXPECT_EQ(otherPings, (std::vector<long>{4}));
}

// Timers and each component's list of them are kept for reuse when components go: one made
// after others went starts with nothing of theirs, and its calls run as set.
TEST(DelayedCalls, AComponentMadeAfterOthersWentGetsOnlyItsOwnCalls) {
  TestWorld t({}, registerPinged);
  for (int generation = 0; generation < 3; ++generation) {
    SCOPED_TRACE(generation);
    auto& p = t->createObject("p").addComponent<Pinged>();
    EXPECT_FALSE(p.isInvoking(""));
    p.invokeRepeating("Ping", 0, 0.1f);
    // Only the middle generation sets Pong, so a timer left over from it would show up in the last
    // one. With 0.15 s the call comes at the third frame, 0.2 s after the start.
    if (generation == 1) p.invoke("Pong", 0.15f);
    EXPECT_EQ(p.isInvoking("Pong"), generation == 1);
    const long first = t->frameCount();
    t.frames(3, 0.1f);
    EXPECT_EQ(p.pings, (std::vector<long>{first, first + 1, first + 2}));
    EXPECT_EQ(p.pongs, generation == 1 ? std::vector<long>{first + 2} : std::vector<long>{});
    t->destroy(p.gameObject());
    // Lets the removal complete before the next component is made. Each generation thus takes four
    // frames, and first is 0, 4 and 8.
    t.frames(1, 0.1f);
  }
}

TEST(DelayedCalls, ACallThatSetsItselfAgainAtOnceRunsInTheNextFrame) {
  TestWorld t({}, registerPinged);
  auto& p = t->createObject("p").addComponent<Pinged>();
  p.again = true;
  p.invoke("Ping", 0);
  t.frames(3, 0.1f);
  // One call per frame: a call set while calls are being run must wait for the next frame, or a
  // zero delay would keep the same frame busy for ever.
  EXPECT_EQ(p.pings, (std::vector<long>{0, 1, 2}));
}

TEST(DelayedCalls, AnUnknownOperationIsReportedNotCalled) {
  TestWorld t({}, registerPinged);
  auto& p = t->createObject("pinger").addComponent<Pinged>();
  p.invoke("Pnig", 0);
  t.frames(1);
  // Has to be an ASSERT, which leaves the test, because back() on an empty list is undefined.
  ASSERT_FALSE(t.log().lines().empty());
  auto& line = t.log().lines().back();
  EXPECT_EQ(line.level, engine::LogLevel::Warning);
  EXPECT_NE(line.text.find("Pnig"), std::string::npos);
  EXPECT_EQ(line.object, "pinger");
}

namespace {
// Starts long sequences in its start call; the frames are counted where `alive` points.
struct Waits : Component {
  // Dereferenced in start without a check, so it must be set after the scene is loaded and before
  // the first frame runs.
  int* alive = nullptr;
  static void describe(engine::Describe<Waits>&) {}
  void start() override {
    for (int i = 0; i < 3; ++i) startSequence(waitLong(FrameCount(*alive)));
  }
  // Static, so the coroutine keeps no pointer to the component. The unnamed parameter is still
  // held in the frame and counts it until the frame is freed.
  static Sequence waitLong(FrameCount) { co_await engine::waitSeconds(1000); }
};
}  // namespace

TEST(Sequences, ASceneThatGoesFreesItsSequencesButNotThoseOfPersistentObjects) {
  int alive = 0;
  TestWorld t({}, [](engine::Registry& r) { r.add<Waits>("Waits"); });
  t.content().addScene("next", nlohmann::json::parse(R"({"objects": []})"));
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [
      {"name": "Hero", "persistent": true, "components": [{"type": "Waits"}]},
      {"name": "Door", "components": [{"type": "Waits"}], "children": [{"name": "Knob", "components": [{"type": "Waits"}]}]}]})"));
  // find also reaches the nested Knob by its plain name.
  for (auto* name : {"Hero", "Door", "Knob"}) t->find(name)->getComponent<Waits>()->alive = &alive;
  t.frames(1);
  // Three objects with three sequences each.
  EXPECT_EQ(alive, 9);
  t->loadScene("next");
  t.frames(1);
  // Door's three and those of its child Knob are freed with the scene; Hero is persistent and
  // keeps its own three waiting.
  EXPECT_EQ(alive, 3);
  EXPECT_EQ(t->runningSequences(), 3u);
}
