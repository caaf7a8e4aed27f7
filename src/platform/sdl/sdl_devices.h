#pragma once
// The devices of a windowed run: the window that shows each frame's picture, sound through
// SDL2_mixer, films through FFmpeg, and the desktop's web opener. There is no host page.
#include <memory>
#include <string>

#include "platform/app/devices.h"
#include "platform/headless/headless_devices.h"
#include "platform/drawing/picture.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/video/film_player.h"

namespace engine {

class Content;
class Log;
struct Settings;

// SDL itself, from before the window opens to after the mixer has closed.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

class SdlDevices : public Devices {
 public:
  // Null with `error` set when SDL or the window cannot start (no display). The sound
  // libraries' own messages go to `libraryLog` (--log), or nowhere when null. A `replay` (an
  // input script played in the window) waits for each packaged film picture it shows, as a
  // headless run does, so the film ends on the same frame.
  static std::unique_ptr<SdlDevices> open(const Settings& settings, const Content* content, std::string& error,
                                          Log* libraryLog = nullptr, bool replay = false);

  void draw(World& world) override;
  AudioDevice& audio() override { return audio_; }
  VideoDevice& video() override { return film_; }
  PageBridge& page() override { return page_; }
  // http and https only, given to the desktop's opener as one argument (no shell).
  bool openURL(const std::string& url) override;
  // Also switches the window to full screen or back.
  bool applyPlayerSettings(std::string& error) override;

  SdlWindow& window() { return *window_; }
  SdlAudio& sdlAudio() { return audio_; }
  const Picture& lastPicture() const { return picture_; }
  // The debug overlay over each picture (F3 switches it).
  void setDebugOverlay(bool shown) { debugOverlay_ = shown; }
  void toggleDebugOverlay() { debugOverlay_ = !debugOverlay_; }

 private:
  SdlDevices(std::unique_ptr<SdlSession> session, std::unique_ptr<SdlWindow> window, const Content* content,
             Log* libraryLog, bool replay);
  std::unique_ptr<SdlSession> session_;  // first made, last gone
  std::unique_ptr<SdlWindow> window_;
  SdlAudio audio_;
  FilmPlayer film_;
  HeadlessPage page_;    // only the web edition has a host page
  Picture picture_;
  bool debugOverlay_ = false;
};

// Whether `url` may be opened: http or https, no spaces or control characters.
bool openableURL(const std::string& url);

}  // namespace engine
