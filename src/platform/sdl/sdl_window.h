#pragma once
// The game's window: the native picture scaled up by whole factors (letterboxed, nearest
// neighbour) through SDL's logical size, resizable, full screen on request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

struct Picture;
struct Settings;

class SdlWindow {
 public:
  // Opens the window at the largest whole scale that fits the desktop (at most 5); null with
  // `error` set when no window can be had. SDL's video must be initialised.
  static std::unique_ptr<SdlWindow> open(const Settings& settings, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the picture; one the same as the last shown is not uploaded again.
  void present(const Picture& picture);
  // The renderer lost its textures (a reset device): the next picture goes up whatever it is.
  void textureLost();
  long uploads() const { return uploads_; }  // pictures uploaded so far
  void toggleFullscreen();
  void setFullscreen(bool full);
  bool fullscreen() const;
  // Off the screen at once, while the rest of the game closes behind it.
  void hide();
  // Presenting waits for the display (a renderer with vsync); otherwise the loop paces itself.
  bool vsync() const { return vsync_; }
  double refreshRate() const;  // of the display the window is on, in frames per second

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> uploaded_;  // the texture's pixels
  long uploads_ = 0;
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
};

}  // namespace engine
