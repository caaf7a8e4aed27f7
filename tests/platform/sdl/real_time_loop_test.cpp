#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/real_time_loop.h"
#include "platform/sdl/sdl_devices.h"
#include "support/test_world.h"

namespace {

void pushFocus(Uint8 change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = change;
  SDL_PushEvent(&e);
}

// On SDL's dummy video driver: the focus changes are pushed as the window system would send them.
TEST(RealTimeLoop, LosingFocusStopsTheGameUnlessItRunsInTheBackgroundAndTimeResumesWithoutAJump) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (bool background : {false, true}) {
    testing_support::TestWorld t;
    std::string error;
    auto devices = engine::SdlDevices::open(t.settings(), nullptr, error);
    ASSERT_TRUE(devices) << error;
    t->setRunInBackground(background);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> starts;
    std::vector<float> frameTimes;  // [i]: the frame time of frame i - 1
    std::thread away;
    engine::playInWindow(t.world(), *devices,
                         {[&] {
                            starts.push_back(Clock::now());
                            frameTimes.push_back(t->deltaTime());
                            if (starts.size() != 5) return;
                            pushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
                            away = std::thread([] {
                              std::this_thread::sleep_for(std::chrono::milliseconds(300));
                              pushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
                            });
                          },
                          [&] { return t->frameCount() >= 20; }});
    away.join();
    double longestGap = 0;
    std::size_t afterGap = 0;
    for (std::size_t i = 1; i + 1 < starts.size(); ++i) {
      const double gap = std::chrono::duration<double>(starts[i] - starts[i - 1]).count();
      if (gap > longestGap) longestGap = gap, afterGap = i;
    }
    if (background) {
      EXPECT_LT(longestGap, 0.2) << "frames go on in the background";
    } else {
      EXPECT_GT(longestGap, 0.25) << "no frames while the window is away";
      EXPECT_LT(frameTimes[afterGap + 1], 0.05f) << "the first frame back is a normal one: no game time passed away";
    }
  }
}

}  // namespace
