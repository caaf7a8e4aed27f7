#pragma once
// The film device, on FFmpeg: opens an http or https address or a packaged film, decodes it
// on a worker thread into a small bounded queue of pictures and a ring of sound, and shows
// the picture due at the film's clock, which runs on game time. A slow or stalled source never
// holds up a frame: network reads give up after the time-out and stop at once when the film
// is stopped or the player goes.
#include <memory>
#include <string>

#include "platform/app/devices.h"
#include "platform/content/assets.h"

namespace engine {

struct FilmOptions {
  std::string contentDir;       // packaged films are the files of its "videos" folder
  double networkTimeout = 5;    // seconds a network read may take before the film fails
  // Headless runs: each step of the clock waits for the packaged film's pictures it needs, so
  // a run shows the same pictures however fast the machine is. Addresses are never waited for.
  bool waitForPackagedFrames = false;
};

// Where a source string leads: a packaged film's file inside the content folder, or an
// http/https address. Empty for anything else.
struct FilmLocation {
  std::string path;
  bool network = false;
};
FilmLocation locateFilm(const std::string& source, const std::string& contentDir);

class FilmPlayer : public VideoDevice {
 public:
  explicit FilmPlayer(FilmOptions options);
  ~FilmPlayer() override;
  FilmPlayer(const FilmPlayer&) = delete;
  FilmPlayer& operator=(const FilmPlayer&) = delete;

  void open(const std::string& source) override;
  bool prepared() const override;
  void play() override;
  void stop() override;
  bool playing() const override;
  double time() const override;
  void advance(double seconds) override;
  const Sprite* picture() const override;
  std::shared_ptr<SoundStream> sound() override;

  // Whether a worker is still running (it ends with the film, its failure or a stop).
  bool decoding() const;

  struct Film;  // shared with the worker

 private:
  void takeDuePictures();

  FilmOptions options_;
  std::shared_ptr<Film> film_;
  bool playRequested_ = false;
  double clock_ = 0;
  Sprite shown_;         // the picture due now
  double shownEnd_ = 0;  // when it is over
};

}  // namespace engine
