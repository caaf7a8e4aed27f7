/*
 * Checks the window's sizing and frame-time arithmetic, then the path of a picture to disk. The
 * first two tests call small functions directly with fixed values. The last one runs the whole
 * program through runMain, once headless and once in a window, and reads back the PNG each run
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "game/component_list.h"
#include "platform/app/runner.h"
#include "platform/sdl/real_time_loop.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/window_scale.h"
#include "support/test_world.h"

namespace {

TEST(Window, StartsAtTheLargestWholeScaleThatFitsTheDesktop) {
  struct Case {
    int width, height, scale;
  } cases[] = {
      {1920, 1080, 5},  // 7 would fit across, 7 down too: at most 5
      {1366, 728, 5},   // 728 / 144 = 5.05
      {1280, 720, 5},   // exactly five times as high
      {1280, 719, 4},
      {1024, 600, 4},
      {800, 430, 2},    // 430 / 144 = 2.98: the height decides
      {479, 1000, 2},   // 479 / 160 = 2.99: the width decides
      {100, 100, 1},    // smaller than the picture: still a window
  };
  for (auto& c : cases)
    EXPECT_EQ(engine::wholeWindowScale(c.width, c.height, 160, 144), c.scale) << c.width << " x " << c.height;
  // The comparisons are exact because the result is either the limit itself or the given time
  // narrowed to float.
  EXPECT_EQ(engine::clampedFrameTime(0.75, 0.1f), 0.1f) << "a stall counts as the longest frame";
  EXPECT_EQ(engine::clampedFrameTime(0.016, 0.1f), 0.016f);
}

TEST(Screenshot, PngKeepsEveryPixel) {
  engine::Picture picture;
  picture.width = 3;
  picture.height = 2;
  // All six pixels differ and the picture is not square, so swapped channels, rows or sides would
  // show up in the comparison.
  picture.pixels = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0x123456ff, 0xffffffff, 0x000000ff};
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const auto path = (std::filesystem::temp_directory_path() / ("driftblade_png_test_" + std::to_string(getpid()) + ".png")).string();
  std::string error;
  ASSERT_TRUE(engine::savePng(picture, path, error)) << error;
  auto back = engine::loadPng(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, picture.pixels);
  std::filesystem::remove(path);
  // A folder that does not exist makes saving report failure through its return value.
  EXPECT_FALSE(engine::savePng(picture, "/nonexistent-dir/shot.png", error));
}

// The run's screenshot, headless and in a window on SDL's dummy video driver (no display).
TEST(Screenshot, RunsWriteTheLastFrameAtNativeResolution) {
  const auto dir = std::filesystem::temp_directory_path() / ("driftblade_screenshot_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const engine::GameSetup game{game::registerComponents, testing_support::TestWorld::defaultContentDir()};
  for (bool headless : {true, false}) {
    const std::string shot = (dir / (headless ? "headless.png" : "window.png")).string();
    std::vector<std::string> args = {"driftblade", "--frames", "5", "--store", ":memory:", "--screenshot", shot};
    // The flag goes right after the program name; otherwise both runs get the same arguments apart
    // from the output path.
    if (headless) args.insert(args.begin() + 1, "--headless");
    // These pointers refer to the strings inside args, so they are collected only after the
    // insertion, which may move them.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ASSERT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), game, out, err), 0) << err.str();
    std::string error;
    auto picture = engine::loadPng(shot, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 160);
    EXPECT_EQ(picture->height, 144);
    // A blank picture would hold a single colour, so more than four distinct values show that
    // something was drawn.
    EXPECT_GT(std::set<std::uint32_t>(picture->pixels.begin(), picture->pixels.end()).size(), 4u)
        << (headless ? "headless" : "window") << ": the room is drawn";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
