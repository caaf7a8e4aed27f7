// The files the Tiled editor reads: every tileset's exported picture and .tsj match the tileset
// files, and Tiled itself opens every room map of content/ and reads it as the game does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/content/content_files.h"
#include "platform/content/tile_map.h"
#include "platform/content/tileset_export.h"
#include "platform/sdl/screenshot.h"
#include "support/test_world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Lists the files directly inside one content folder, without going into subfolders. The extension
// must carry its dot, as ".json". Directory order is unspecified, so the sort keeps runs and their
// failure traces in the same order.
std::vector<fs::path> filesIn(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(fs::path(testing_support::TestWorld::defaultContentDir()) / folder))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(TiledFiles, ExportedTilesetsMatchTheirTilesetFiles) {
  auto t = testing_support::TestWorld::fromContent();
  const auto tilesets = filesIn("tilesets", ".json");
  ASSERT_FALSE(tilesets.empty());
  for (auto& file : tilesets) {
    const std::string name = file.stem().string();
    SCOPED_TRACE(name + " (run scripts/export-tilesets.sh after changing a tileset)");
    // The file's stem is the lookup key, so an asset loaded under another name gives null here.
    // The cast is right only because the kind name asked for is that of Tileset.
    auto* set = static_cast<const Tileset*>(t->content().findAsset(AssetKind<Tileset>::name, name));
    ASSERT_NE(set, nullptr);
    std::string error;
    // replace_extension changes the path it is called on, hence the temporary copy.
    auto png = loadPng(fs::path(file).replace_extension(".png").string(), error);
    ASSERT_TRUE(png) << error;
    const Picture expected = tilesetPicture(*set);
    EXPECT_EQ(png->width, expected.width);
    EXPECT_EQ(png->height, expected.height);
    // Compared inside EXPECT_TRUE so that a mismatch does not print both pixel lists.
    EXPECT_TRUE(png->pixels == expected.pixels);
    EXPECT_EQ(readJsonFile(fs::path(file).replace_extension(".tsj")), tiledTileset(*set, name + ".png"));
  }
}

bool tiledInstalled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }

TEST(TiledFiles, TiledOpensEveryRoomAndReadsItAsTheGameDoes) {
  if (!tiledInstalled()) GTEST_SKIP() << "the Tiled map editor is not installed (scripts/install-deps.sh installs it)";
  auto t = testing_support::TestWorld::fromContent();
  // The process id keeps test runs going on at the same time from writing over each other's
  // export. Within a run the maps share this one file.
  const fs::path out = fs::temp_directory_path() / ("driftblade-tiled-" + std::to_string(getpid()) + ".tmj");
  const auto maps = filesIn("scenes", ".tmj");
  ASSERT_FALSE(maps.empty());
  for (auto& map : maps) {
    SCOPED_TRACE(map.filename().string());
    // Offscreen: no display needed. Embedding the tilesets shows whether Tiled found them.
    const std::string command = "QT_QPA_PLATFORM=offscreen tiled --embed-tilesets --export-map json '" + map.string() +
                                "' '" + out.string() + "' >/dev/null 2>&1";
    // Stops at the first failed export: going on could read the previous room's file and compare
    // it with this map.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Json exported = readJsonFile(out);
    // A missing "tilecount" counts as 0 and fails too.
    for (auto& tileset : exported["tilesets"]) EXPECT_GT(tileset.value("tilecount", 0), 0) << tileset.dump();
    // Compares the scenes built from both files, not their JSON, so differences the game's reader
    // ignores do not matter.
    EXPECT_EQ(sceneFromTileMap(exported, t->content()), sceneFromTileMap(readJsonFile(map), t->content()));
  }
  fs::remove(out);
}

}  // namespace
}  // namespace engine
