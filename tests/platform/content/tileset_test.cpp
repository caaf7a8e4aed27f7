/*
 * Loads small tilesets from temporary content folders, then checks the errors for faulty tiles and
 * the files written for a good set. A shared text template holds one valid tile and takes a second
 * from the test, so a case differs from the others only in that tile. Content has to load before
 * an export, because the exporter looks the tileset up there by name.
 */
#include "platform/content/tileset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/content.h"
#include "platform/content/content_files.h"
#include "platform/content/tileset_file.h"
#include "platform/sdl/screenshot.h"
#include "support/content_folder.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::ContentFolder;

// A set of 2 x 1 tiles over a two-colour palette, with one tile to spoil.
std::string tileset(const std::string& spoiled) {
  // The spoiled tile comes second, after a valid "floor". That is why a missing name is reported
  // at tiles[1], and why a second "floor" is a duplicate.
  return R"({"name": "duo", "tileSize": [2, 1], "columns": 1, "palette": {".": [0, 0, 0, 0], "a": "#ff0000"},
    "tiles": [{"name": "floor", "pixels": ["aa"], "properties": {"solid": true}}, )" + spoiled + "]}";
}

// Returns the loader's error, or an empty text when the content loads. The registry stays empty,
// as the content here has no components.
std::string loadError(const std::string& tilesetText) {
  ContentFolder folder({{"project.json", "{}"}, {"tilesets/duo.json", tilesetText}});
  Registry registry;
  Content content;
  std::string error;
  return content.load(folder.path(), registry, error) ? "" : error;
}

TEST(Tileset, FaultsNameTheFileTheTileAndTheKey) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"name": "cloud", "pixels": ["aa"], "properties": {"oneway": true}})",
       "tilesets/duo.json: tile \"cloud\".properties: unknown key \"oneway\" (did you mean \"oneWay\"?)"},
      {R"({"name": "cloud", "pixels": ["aa"], "properties": {"solid": "yes"}})",
       "tilesets/duo.json: tile \"cloud\".properties.solid: expected true or false"},
      {R"({"name": "cloud", "pixels": ["ab"]})",
       "tilesets/duo.json: tile \"cloud\", row 0, column 1: 'b' is not in the palette"},
      {R"({"name": "cloud", "pixels": ["aaa"]})",
       "tilesets/duo.json: tile \"cloud\".pixels: 3 x 1 pixels, the tileset's tiles are 2 x 1"},
      {R"({"name": "cloud", "pixels": ["aa"], "properties": {"solid": true, "oneWay": true}})",
       "tile \"cloud\".properties: a tile is either \"solid\" or \"oneWay\""},
      {R"({"name": "floor", "pixels": ["aa"]})", "tilesets/duo.json: tile \"floor\" is defined twice"},
      {R"({"pixels": ["aa"]})", "tilesets/duo.json: tiles[1].name: expected a name"},
  };
  // A failure prints the tile's JSON through the trace, which tells the cases apart.
  for (auto& [tile, message] : cases) {
    SCOPED_TRACE(tile);
    const std::string error = loadError(tileset(tile));
    // Looks for the message as a part of the error, so a case may leave out the leading file name,
    // as the one with both "solid" and "oneWay" does.
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  // The counterpart to the faults: the same template loads when the tile is valid, with a
  // transparent pixel, one-way alone and a tag.
  EXPECT_EQ(loadError(tileset(R"({"name": "cloud", "pixels": [".a"], "properties": {"oneWay": true, "tag": "Deadly"}})")), "");
}

TEST(Tileset, ExportWritesTheSheetAndATiledTilesetBesideIt) {
  ContentFolder folder({{"project.json", "{}"},
                        {"tilesets/duo.json", tileset(R"({"name": "cloud", "pixels": [".a"], "properties": {"oneWay": true}})")}});
  Registry registry;
  Content content;
  std::string error;
  ASSERT_TRUE(content.load(folder.path(), registry, error)) << error;
  const std::string png = folder.path() + "/duo.png";
  // Only the picture's path is given; the .tsj goes beside it under the same stem.
  ASSERT_TRUE(exportTileset(content, "duo", png, error)) << error;

  auto sheet = loadPng(png, error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->width, 2);  // one column of two tiles
  EXPECT_EQ(sheet->height, 2);
  // Pixels run row by row from the top: "aa" of the floor gives two red ones, then ".a" of the
  // cloud gives a transparent and a red one.
  EXPECT_EQ(sheet->pixels, (std::vector<std::uint32_t>{0xff0000ff, 0xff0000ff, 0x00000000, 0xff0000ff}));
  const auto tsj = readJsonFile(folder.path() + "/duo.tsj");
  // The picture is named without its folder, so the pair can be moved together.
  EXPECT_EQ(tsj["image"], "duo.png");
  EXPECT_EQ(tsj["tilecount"], 2);
  // Tile 1 is the cloud. The check relies on the order of the written properties, with oneWay at
  // index 1.
  EXPECT_EQ(tsj["tiles"][1]["properties"][1], (nlohmann::json{{"name", "oneWay"}, {"type", "bool"}, {"value", true}}));

  // Three refusals: an unknown tileset, a picture path that does not end in .png, and a folder
  // that does not exist.
  EXPECT_FALSE(exportTileset(content, "trio", png, error));
  EXPECT_EQ(error, "no tileset named \"trio\" in tilesets/");
  EXPECT_FALSE(exportTileset(content, "duo", folder.path() + "/duo.bmp", error));
  EXPECT_FALSE(exportTileset(content, "duo", "/nonexistent/folder/duo.png", error));
}

}  // namespace
}  // namespace engine
