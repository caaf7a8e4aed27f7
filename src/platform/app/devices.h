#pragma once
// The devices behind the engine's interfaces: drawing, sound, video, the host page and the
// desktop's web opener. Headless runs use recording stand-ins (headless/); the window uses SDL2.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/player_settings_file.h"

namespace engine {

class World;
struct AudioClip;
struct Sprite;

// Sound that arrives while it plays, such as a film's: 16-bit stereo frames at `kRate`, read
// by the audio device's own thread. A read fills what has arrived and leaves the rest silent.
class SoundStream {
 public:
  static constexpr int kRate = 44100;
  virtual ~SoundStream() = default;
  virtual void read(std::int16_t* stereo, std::size_t frames) = 0;
};

// Music and effects have a volume each, set by the player, on top of every voice's own.
enum class AudioGroup { Effects, Music };

// One voice per audio source. Volumes arrive already held within 0..1.
class AudioDevice {
 public:
  using Voice = int;
  virtual ~AudioDevice() = default;
  virtual Voice createVoice() = 0;
  virtual void destroyVoice(Voice voice) = 0;
  virtual void play(Voice voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void pause(Voice voice) = 0;
  virtual void resume(Voice voice) = 0;
  virtual void setVolume(Voice voice, float volume) = 0;
  virtual bool isPlaying(Voice voice) const = 0;
  // A voice plays in the effects group until it is put in another.
  virtual void setGroup(Voice voice, AudioGroup group) = 0;
  virtual void setGroupVolume(AudioGroup group, float volume) = 0;
  // The voice sounds `sound` from now on, at its own volume, until it is stopped or given
  // another clip; null ends it.
  virtual void stream(Voice voice, std::shared_ptr<SoundStream> sound) = 0;
  // Game time passes (headless voices end when a clip that does not loop has run its length).
  virtual void advance(float seconds) = 0;
};

// Playback of a film from a web address or "clip:" and a packaged film's name. The film's
// clock runs on game time: `advance` moves it while the film plays.
class VideoDevice {
 public:
  virtual ~VideoDevice() = default;
  virtual void open(const std::string& source) = 0;
  virtual bool prepared() const = 0;
  // Playing starts once the film is ready; until then, and until it has ended or failed,
  // the film counts as playing.
  virtual void play() = 0;
  // Ends the film and lets go of its source.
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual double time() const = 0;
  virtual void advance(double seconds) = 0;
  // The frame due now, or null before the first one.
  virtual const Sprite* picture() const = 0;
  // The film's sound, for an audio voice; null when it has none.
  virtual std::shared_ptr<SoundStream> sound() = 0;
};

// The host web page, in the web edition only.
class PageBridge {
 public:
  virtual ~PageBridge() = default;
  virtual bool available() const = 0;
  virtual void evaluate(const std::string& script) = 0;
  virtual void call(const std::string& function, const std::vector<std::string>& arguments) = 0;
  // The page calls back `operation` on the object named `objectName` with one text argument.
  using Callback = std::function<void(const std::string& objectName, const std::string& operation, const std::string& argument)>;
  virtual void onCallback(Callback callback) = 0;
};

class Devices {
 public:
  virtual ~Devices() = default;
  // Draws the frame (step 7 of the frame); nothing in headless runs.
  virtual void draw(World& world) = 0;
  virtual AudioDevice& audio() = 0;
  virtual VideoDevice& video() = 0;
  virtual PageBridge& page() = 0;
  // Opens an http or https address in the desktop's browser; false when it could not.
  virtual bool openURL(const std::string& url) = 0;

  // The player's settings. After a change, `applyPlayerSettings` sets the volumes (and, in a
  // window, full screen) and keeps them in the settings file, if the run has one; false with
  // `error` when the file could not be written.
  PlayerSettings& playerSettings() { return playerSettings_; }
  void keepPlayerSettingsIn(std::string path) { playerSettingsPath_ = std::move(path); }
  virtual bool applyPlayerSettings(std::string& error);

 private:
  PlayerSettings playerSettings_;
  std::string playerSettingsPath_;
};

}  // namespace engine
