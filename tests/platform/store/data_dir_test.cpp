/*
 * Checks where the save database and the settings file go by default, depending on HOME and the
 * XDG variables. Each test points those variables into a temporary root, asks for the path and
 * expects its parent folder to exist afterwards. The environment belongs to the whole process, so
 * the fixture saves it before each test and puts it back after.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before the assertion below can end SetUp: TearDown runs even then, and would otherwise
    // unset the variables.
    savedHome = saved("HOME");
    savedXdg = saved("XDG_DATA_HOME");
    savedConfig = saved("XDG_CONFIG_HOME");
    std::string pattern = (fs::temp_directory_path() / "datadir-XXXXXX").string();
    // mkdtemp replaces the X's in place, so root is taken from the pattern only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    restore("HOME", savedHome);
    restore("XDG_DATA_HOME", savedXdg);
    restore("XDG_CONFIG_HOME", savedConfig);
    fs::remove_all(root);
  }

  static std::optional<std::string> saved(const char* name) {
    // getenv gives null for an unset variable, which differs from one set to nothing. The optional
    // keeps the two apart, and its copy outlives later changes to the environment.
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  fs::path root;
  std::optional<std::string> savedHome, savedXdg, savedConfig;
};

TEST_F(DataDirTest, FollowsTheXdgRulesAndCreatesTheDirectory) {
  const fs::path home = root / "home";
  const fs::path xdg = root / "xdg";
  const fs::path fromHome = home / ".local" / "share" / "driftblade" / "save.db";
  struct Case {
    const char* name;
    std::optional<std::string> xdgValue;
    fs::path expected;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", xdg.string(), xdg / "driftblade" / "save.db"},
      {"unset", std::nullopt, fromHome},
      {"empty", std::string(), fromHome},
      {"relative, which the rules ignore", std::string("relative/data"), fromHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("HOME", home.c_str(), 1);
    restore("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(defaultStorePath(), c.expected.string());
    // Nothing in the test creates home or xdg, so the folder comes from defaultStorePath, in this
    // round or an earlier one.
    EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
  }
}

// The player's settings go to the configuration folder by the same rules.
TEST_F(DataDirTest, SettingsFollowTheConfigurationFolderRules) {
  const fs::path home = root / "home";
  const fs::path fromHome = home / ".config" / "driftblade" / "settings.json";
  const std::pair<std::optional<std::string>, fs::path> cases[] = {
      {(root / "cfg").string(), root / "cfg" / "driftblade" / "settings.json"},
      {std::nullopt, fromHome},
      {std::string("relative/cfg"), fromHome},
  };
  for (const auto& [xdgValue, expected] : cases) {
    SCOPED_TRACE(expected.string());
    setenv("HOME", home.c_str(), 1);
    restore("XDG_CONFIG_HOME", xdgValue);
    EXPECT_EQ(defaultSettingsPath(), expected.string());
    EXPECT_TRUE(fs::is_directory(expected.parent_path()));
  }
}

}  // namespace
}  // namespace engine
