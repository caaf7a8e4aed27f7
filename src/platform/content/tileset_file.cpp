/*
 * Looks the tileset up, then writes the picture first and the Tiled description second, so a
 * failure at the second step leaves the .png in place.
 */
#include "platform/content/tileset_file.h"

#include <filesystem>
#include <fstream>

#include "platform/content/content.h"
#include "platform/content/tileset_export.h"
#include "platform/sdl/screenshot.h"

namespace engine {

bool exportTileset(const Content& content, const std::string& name, const std::string& pngFile, std::string& error) {
  auto* tileset = static_cast<const Tileset*>(content.findAsset(AssetKind<Tileset>::name, name));
  if (!tileset) {
    error = "no tileset named \"" + name + "\" in tilesets/";
    return false;
  }
  const std::filesystem::path png(pngFile);
  if (png.extension() != ".png") {
    error = "--export-tileset: the picture's file name must end in .png, got \"" + pngFile + "\"";
    return false;
  }
  if (!savePng(tilesetPicture(*tileset), pngFile, error)) {
    // The right side is built before the assignment, so the reason savePng left in error is kept
    // at the end.
    error = "cannot write \"" + pngFile + "\": " + error;
    return false;
  }
  std::filesystem::path tsj = png;
  tsj.replace_extension(".tsj");
  std::ofstream out(tsj, std::ios::trunc);
  out << tiledTileset(*tileset, png.filename().string()).dump(1) << '\n';
  // Closing flushes the buffered text, so a write that fails only then still shows in fail().
  out.close();
  if (out.fail()) {
    error = "cannot write \"" + tsj.string() + "\"";
    return false;
  }
  return true;
}

}  // namespace engine
