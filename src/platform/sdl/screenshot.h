#pragma once
// Pictures to and from PNG files through SDL_image; needs no display and no SDL start-up.
#include <optional>
#include <string>

#include "platform/drawing/picture.h"

namespace engine {

// False with `error` set when the file cannot be written.
bool savePng(const Picture& picture, const std::string& path, std::string& error);
// Nothing, with `error` set, for a file that is not a readable picture.
std::optional<Picture> loadPng(const std::string& path, std::string& error);

}  // namespace engine
