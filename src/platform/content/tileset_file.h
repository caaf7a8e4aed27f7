#pragma once
// Writes a tileset for the Tiled editor: FILE.png (the tiles in rows) and FILE.tsj beside it.
#include <string>

namespace engine {

class Content;

// False with `error` set for an unknown tileset or a file that cannot be written.
bool exportTileset(const Content& content, const std::string& name, const std::string& pngFile, std::string& error);

}  // namespace engine
