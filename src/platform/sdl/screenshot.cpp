/*
 * Moves pictures between memory and PNG files by way of temporary SDL surfaces, reporting failure
 * through the return value and `error` and freeing each surface it makes.
 */
#include "platform/sdl/screenshot.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

// `picture.pixels` must hold width times height entries, because the surface borrows that memory
// with a row stride of width * 4 bytes: 320 pixels give 1280.
bool savePng(const Picture& picture, const std::string& path, std::string& error) {
  if (picture.width <= 0 || picture.height <= 0) {
    error = "there is no picture to write";
    return false;
  }
  // SDL only reads the pixels here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels.data()), picture.width,
                                                            picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = SDL_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

std::optional<Picture> loadPng(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  Picture picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL may pad its rows: the pitch can exceed the width * 4 bytes a row
  // takes in `pixels`, which has no gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * rgba->w], static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

}  // namespace engine
