// The game finds its content beside its executable: installed under share/, or through the
// build tree's link; nothing of the build machine's paths is compiled in.
#include "platform/app/content_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ContentLocationTest, InstalledShareFirstThenTheBuildTreesLinkElseWhereAnInstallWouldHaveIt) {
  const fs::path root = fs::temp_directory_path() / ("driftblade_location_" + std::to_string(getpid()));
  auto project = [&](const fs::path& dir) {
    fs::create_directories(root / dir);
    std::ofstream(root / dir / "project.json") << "{}";
  };
  project("prefix/share/driftblade/content");
  project("prefix/bin/content");  // both: the installed place wins
  project("build/content");
  fs::create_directories(root / "bare/bin");

  EXPECT_EQ(fs::path(contentDirBeside((root / "prefix/bin/driftblade").string())),
            root / "prefix/share/driftblade/content");
  EXPECT_EQ(fs::path(contentDirBeside((root / "build/driftblade").string())), root / "build/content");
  EXPECT_EQ(fs::path(contentDirBeside((root / "bare/bin/driftblade").string())), root / "bare/share/driftblade/content");
  fs::remove_all(root);
}

TEST(ContentLocationTest, TheExecutableIsTheRunningProgram) {
  EXPECT_EQ(fs::path(executablePath("ignored")).filename(), "driftblade_tests");
}

}  // namespace
}  // namespace engine
