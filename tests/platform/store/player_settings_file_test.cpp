#include "platform/store/player_settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "settings.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(path) << text; }
  std::string read(const std::string& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
  }

  fs::path dir;
  std::string path;
};

// What is saved loads back whole; no temporary file stays behind; no file means the defaults.
TEST_F(PlayerSettingsFile, RoundTripAndDefaults) {
  EXPECT_EQ(loadPlayerSettings(path).settings, PlayerSettings{});
  EXPECT_EQ(loadPlayerSettings(path).problem, "");

  PlayerSettings chosen;
  chosen.musicVolume = 0.25f;
  chosen.effectsVolume = 0;
  chosen.fullscreen = true;
  chosen.keys = {{"Jump", {"z"}}, {"Horizontal+", {"d", "right"}}};
  std::string error;
  ASSERT_TRUE(savePlayerSettings(chosen, path, error)) << error;
  const PlayerSettingsLoad back = loadPlayerSettings(path);
  EXPECT_EQ(back.problem, "");
  EXPECT_EQ(back.settings, chosen);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only settings.json";
}

// A damaged file is reported, kept aside for the player to look at, and replaced by the
// defaults, which load cleanly next time.
TEST_F(PlayerSettingsFile, ADamagedFileIsReportedAndReplacedByDefaults) {
  const struct {
    const char* text;
    const char* problem;  // a part of the report
  } cases[] = {
      {"{\"musicVolume\": 0.5,", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {"{\"musicVolume\": 2}", "musicVolume"},
      {"{\"fullscreen\": \"yes\"}", "fullscreen"},
      {"{\"keys\": {\"Jump\": [\"warp\"]}}", "warp"},
      {"{\"volume\": 1}", "unknown setting \"volume\""},
      {"{\"musicVolume\": 1e400}", "not JSON"},
      {"{\"keys\": {\"Jump\": [\"z\", \"z\", \"z\", \"z\", \"z\", \"z\", \"z\", \"z\", \"z\", \"z\", \"z\", \"z\", "
       "\"z\", \"z\", \"z\", \"z\", \"z\"]}}",
       "more than 16 keys"},
      {"{\"keys\": {\"\": [\"z\"]}}", "binding name \"\" of 0 characters"},
      {"{\"keys\": {\"Jump\": [\"\\u001b[2J\"]}}", "does not know: \"\\u001b[2J\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    const PlayerSettingsLoad load = loadPlayerSettings(path);
    EXPECT_NE(load.problem.find(c.problem), std::string::npos) << load.problem;
    EXPECT_EQ(load.settings, PlayerSettings{});
    EXPECT_EQ(read(path + ".damaged"), c.text);
    const PlayerSettingsLoad again = loadPlayerSettings(path);
    EXPECT_EQ(again.problem, "");
    EXPECT_EQ(again.settings, PlayerSettings{});
  }
}

// Too large a file is damage, read no further than the bound.
TEST_F(PlayerSettingsFile, AnOversizedFileIsDamage) {
  write("{\"keys\": {}}" + std::string(70 * 1024, ' '));
  const PlayerSettingsLoad load = loadPlayerSettings(path);
  EXPECT_NE(load.problem.find("larger than 64 KiB"), std::string::npos) << load.problem;
  EXPECT_TRUE(fs::exists(path + ".damaged"));
}

// A FIFO at the settings' path is not read (it would block), moved aside or written over.
TEST_F(PlayerSettingsFile, WhatIsNotARegularFileIsLeftAsItIs) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const PlayerSettingsLoad load = loadPlayerSettings(path);
  EXPECT_NE(load.problem.find("is not a regular file"), std::string::npos) << load.problem;
  EXPECT_EQ(load.settings, PlayerSettings{});
  EXPECT_TRUE(fs::is_fifo(path));
  EXPECT_FALSE(fs::exists(path + ".damaged"));
  std::string error;
  EXPECT_FALSE(savePlayerSettings({}, path, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(path));
}

// A folder that cannot be written reports why and leaves nothing half written.
TEST_F(PlayerSettingsFile, AFailedWriteSaysWhy) {
  std::string error;
  EXPECT_FALSE(savePlayerSettings({}, (dir / "missing" / "settings.json").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace engine
