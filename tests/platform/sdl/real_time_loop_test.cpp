// The window loop on SDL's dummy drivers and a fake clock: the test says how much time passes
// between steps, so nothing here waits on the wall clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/hook_mask.h"
#include "platform/sdl/real_time_loop.h"
#include "platform/sdl/sdl_devices.h"
#include "support/test_world.h"

namespace {

using engine::RealTimeLoop;
using State = RealTimeLoop::State;

// Each frame's time and the physics steps run in it.
struct FrameLog : engine::Component {
  std::vector<float> frameTimes;
  std::vector<int> stepsPerFrame;
  int steps = 0;
  void fixedUpdate() override { ++steps; }
  void update() override {
    frameTimes.push_back(deltaTime());
    stepsPerFrame.push_back(steps);
    steps = 0;
  }
};

struct FakeClock {
  double now = 0;
  std::vector<double> sleeps;
  engine::LoopClock clock() {
    return {[this] { return now; },
            [this](double s) {
              sleeps.push_back(s);
              now += s;
            }};
  }
};

void push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  SDL_PushEvent(&e);
}

class RealTimeLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    devices = engine::SdlDevices::open(t.settings(), nullptr, error);
    ASSERT_TRUE(devices) << error;
    auto& o = t->createObject("Log");
    log = &o.addComponent<FrameLog>();
  }
  RealTimeLoop loop(engine::RealTimeHooks hooks = {}) { return RealTimeLoop(t.world(), *devices, fake.clock(), hooks); }
  // An input script replayed in the window, at the headless frame time.
  RealTimeLoop replay() { return RealTimeLoop(t.world(), *devices, fake.clock(), {}, kReplayFrame); }
  static constexpr float kReplayFrame = 1.0f / 60;

  testing_support::TestWorld t;  // fixed step 0.02 s, frames clamped to 0.1 s
  std::unique_ptr<engine::SdlDevices> devices;
  FakeClock fake;
  FrameLog* log = nullptr;
};

TEST_F(RealTimeLoopTest, FrameTimesAreTheClocksClampedAndThePhysicsKeepsItsRate) {
  auto l = loop();
  // Time passed before each step: the first frame comes at once, then two 0.05 s frames (two
  // physics steps and 0.01 s carried over, then three), a 2 s stall, a short frame.
  const std::vector<double> gaps = {0, 0.05, 0.05, 2.0, 0.01};
  for (double gap : gaps) {
    fake.now += gap;
    ASSERT_EQ(l.step(), State::Playing);
  }
  ASSERT_EQ(log->frameTimes.size(), gaps.size());
  const std::vector<float> times = {0, 0.05f, 0.05f, 0.1f, 0.01f};
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(log->frameTimes[i], times[i], 1e-6) << "frame " << i;
  EXPECT_EQ(log->stepsPerFrame, (std::vector<int>{0, 2, 3, 5, 0})) << "a stall costs at most the clamp's steps";
  EXPECT_NEAR(t->preciseTime(), 0.21, 1e-6);
}

TEST_F(RealTimeLoopTest, LosingFocusStandsStillUnlessRunningInTheBackgroundAndResumesWithoutAJump) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "standing still");
    t->setRunInBackground(background);
    auto l = loop();
    fake.now += 0.02;
    ASSERT_EQ(l.step(), State::Playing);
    const double before = t->preciseTime();
    const std::size_t framesBefore = log->frameTimes.size();

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    for (int i = 0; i < 30; ++i) {  // half a minute away, a second between steps
      fake.now += 1.0;
      EXPECT_EQ(l.step(), background ? State::Playing : State::StandingStill);
    }
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    fake.now += 0.5;  // the focus came back just before this step
    ASSERT_EQ(l.step(), State::Playing);
    fake.now += 0.02;
    ASSERT_EQ(l.step(), State::Playing);

    if (background) {
      EXPECT_EQ(log->frameTimes.size(), framesBefore + 32);
    } else {
      EXPECT_EQ(log->frameTimes.size(), framesBefore + 2) << "no frames while the window is away";
      EXPECT_NEAR(t->preciseTime() - before, 0.02, 1e-6) << "the time away is no game time";
    }
  }
}

TEST_F(RealTimeLoopTest, EndsWhenTheWindowClosesTheGameQuitsOrTheRunIsOver) {
  {
    auto l = loop();
    engine::SdlAudio& audio = devices->sdlAudio();
    const engine::AudioClip music{"music", 1, false, std::vector<std::int16_t>(22050, 3000)};
    const auto voice = audio.createVoice();
    audio.play(voice, music, true, 1);
    push(SDL_QUIT);
    EXPECT_EQ(l.step(), State::Over);
    EXPECT_FALSE(audio.isPlaying(voice)) << "the sound stops with the game, not when the mixer closes";
    EXPECT_EQ(l.step(), State::Over);
    EXPECT_TRUE(log->frameTimes.empty()) << "no frame after the window closed";
  }
  {
    auto l = loop({{}, [&] { return t->frameCount() >= 3; }});
    EXPECT_EQ(l.step(), State::Playing);
    EXPECT_EQ(l.step(), State::Playing);
    EXPECT_EQ(l.step(), State::Over);
  }
  {
    auto l = loop();
    t->quit();
    EXPECT_EQ(l.step(), State::Over);
  }
}

TEST_F(RealTimeLoopTest, PacingSleepsTheRestOfTheDisplayPeriodOnTheGivenClock) {
  auto l = loop();
  const double period = 1.0 / devices->window().refreshRate();
  ASSERT_EQ(l.step(), State::Playing);
  fake.now += period / 4;  // the frame's work; presenting returned at once, vsync or not
  l.pace();
  ASSERT_EQ(fake.sleeps.size(), 1u);
  EXPECT_NEAR(fake.sleeps[0], period * 3 / 4, 1e-9);
  fake.now += 0.001;
  ASSERT_EQ(l.step(), State::Playing);
  EXPECT_NEAR(log->frameTimes.back(), period + 0.001, 1e-6) << "the sleep is part of the next frame's time";
  fake.now += period * 2;  // a slow frame: nothing to sleep
  fake.sleeps.clear();
  l.pace();
  EXPECT_TRUE(fake.sleeps.empty());
}

// A replay runs the frames of a headless run however the real frames come: each frame gets the
// fixed frame time, so the physics steps and the game time match frame for frame.
TEST_F(RealTimeLoopTest, AReplayRunsTheHeadlessFramesWhateverTheClockSays) {
  testing_support::TestWorld headless;
  auto& o = headless->createObject("Log");
  FrameLog& headlessLog = o.addComponent<FrameLog>();
  auto l = replay();
  const std::vector<double> gaps = {0, 0.005, 0.03, 0.016, 2.0, 0.0, 0.017, 0.1, 0.001};
  for (double gap : gaps) {
    fake.now += gap;
    ASSERT_EQ(l.step(), State::Playing);
    headless->frame(kReplayFrame);
  }
  EXPECT_EQ(log->frameTimes, headlessLog.frameTimes);
  EXPECT_EQ(log->stepsPerFrame, headlessLog.stepsPerFrame);
  EXPECT_EQ(t->preciseTime(), headless->preciseTime());
  EXPECT_EQ(t->frameCount(), headless->frameCount());
}

// Paced, a replay keeps real time: frame k starts k frame times after the first, though every
// sleep oversleeps a little (the errors do not add up); after a stall it takes up a new beat
// rather than running the missed frames at once.
TEST_F(RealTimeLoopTest, AReplayIsPacedToRealTimeOnItsOwnBeat) {
  auto l = replay();
  const double start = fake.now;
  std::vector<double> frameStarts;
  for (int k = 0; k < 120; ++k) {
    frameStarts.push_back(fake.now - start);
    ASSERT_EQ(l.step(), State::Playing);
    fake.now += (k % 3) * 0.004;  // the frame's work
    l.pace();
    fake.now += 0.0007;  // each sleep wakes late
  }
  for (int k = 0; k < 120; ++k) EXPECT_NEAR(frameStarts[k], k * kReplayFrame, 0.001) << "frame " << k;

  fake.now += 2.0;  // a stall
  ASSERT_EQ(l.step(), State::Playing);
  fake.sleeps.clear();
  l.pace();
  ASSERT_EQ(fake.sleeps.size(), 1u) << "no burst of frames after the stall";
  EXPECT_NEAR(fake.sleeps[0], kReplayFrame, 1e-6);
}

// The player's keys do not reach the game during a replay (they would change what is
// replayed); in play they do. Losing the focus lets go of the player's keys, never of those the
// script holds down.
TEST_F(RealTimeLoopTest, AReplayKeepsThePlayersInputFromTheGameAndTheScriptsKeysThroughAFocusLoss) {
  for (bool replaying : {false, true}) {
    SCOPED_TRACE(replaying ? "replay" : "play");
    auto l = replaying ? replay() : loop();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&e);
    fake.now += 0.02;
    ASSERT_EQ(l.step(), State::Playing);
    EXPECT_EQ(t->input().getKey("space"), !replaying);
    t->input().releaseAll();

    t->input().keyEvent("right", true);  // as a script's "key right down" enters
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    fake.now += 0.02;
    EXPECT_EQ(l.step(), State::StandingStill);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    fake.now += 0.02;
    ASSERT_EQ(l.step(), State::Playing);
    EXPECT_EQ(t->input().getKey("right"), replaying);
    t->input().releaseAll();
  }
}

TEST(RealTimePacing, RestOfPeriod) {
  struct Row {
    double spent;
    bool vsync;
    double rest;
  };
  const double period = 0.02;
  const Row rows[] = {
      {0.005, false, 0.015},  // without vsync, the rest is slept
      {0.012, true, 0},       // the present waited for the display
      {0.005, true, 0.015},   // a hidden window's present returns at once
      {0.0195, false, 0},     // less than a millisecond left
      {0.05, false, 0},       // a slow frame
  };
  for (const Row& r : rows)
    EXPECT_NEAR(engine::restOfPeriod(period, r.spent, r.vsync), r.rest, 1e-12) << r.spent << " " << r.vsync;
}

}  // namespace
