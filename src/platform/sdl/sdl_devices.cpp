/*
 * Brings up a windowed run in order: SDL, then the window, then sound and films. `open` hands the
 * session and window to the private constructor, and a failure on the way drops what was already
 * made. After that `draw` fills one picture, reused from frame to frame, and presents it.
 */
#include "platform/sdl/sdl_devices.h"

#include <SDL.h>

#include "platform/content/content.h"
#include "platform/drawing/debug_overlay.h"

namespace engine {

SdlSession::SdlSession() : ok_(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {}

SdlSession::~SdlSession() { SDL_Quit(); }

std::unique_ptr<SdlDevices> SdlDevices::open(const Settings& settings, const Content* content, std::string& error,
                                             Log* libraryLog, bool replay) {
  auto session = std::make_unique<SdlSession>();
  if (!session->ok()) {
    error = std::string("cannot start SDL's video: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; a game nobody sees would never end.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Either driver is accepted when SDL_VIDEODRIVER is set and not empty, since drawing nowhere was
  // then asked for.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    error = "there is no display to open a window on";
    return nullptr;
  }
  auto window = SdlWindow::open(settings, error);
  if (!window) return nullptr;
  return std::unique_ptr<SdlDevices>(new SdlDevices(std::move(session), std::move(window), content, libraryLog, replay));
}

SdlDevices::SdlDevices(std::unique_ptr<SdlSession> session, std::unique_ptr<SdlWindow> window, const Content* content,
                       Log* libraryLog, bool replay)
    : session_(std::move(session)),
      window_(std::move(window)),
      audio_(content, libraryLog),
      film_(FilmOptions{content ? content->directory() : std::string(), 5, replay}) {}

void SdlDevices::draw(World& world) {
  drawPicture(world, picture_);
  // Drawn into the picture itself, so `lastPicture` includes the overlay too.
  if (debugOverlay_) drawDebugOverlay(world, picture_);
  window_->present(picture_);
}

bool openableURL(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  // Unsigned, so that bytes above 0x7f do not turn negative and count as control characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool SdlDevices::applyPlayerSettings(std::string& error) {
  // Switches only on a difference, so applying other settings leaves the window's mode alone.
  if (window_->fullscreen() != playerSettings().fullscreen) window_->setFullscreen(playerSettings().fullscreen);
  return Devices::applyPlayerSettings(error);
}

// SDL hands the address to xdg-open as a single argument, without a shell.
bool SdlDevices::openURL(const std::string& url) { return openableURL(url) && SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine
