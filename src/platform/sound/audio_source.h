#pragma once
// A sound source: one voice on the audio device. Playback time is kept on game time, so a
// clip that does not loop ends after its length in headless runs and in the window alike.
#include "platform/core/component.h"
#include "platform/app/devices.h"
#include "platform/core/fields.h"

namespace engine {

class AudioSource : public Component {
 public:
  bool loop = false;        // a clip marked as looping loops too
  bool playOnAwake = true;  // starts its clip whenever it comes into play
  bool music = false;       // plays at the player's music volume, not the effects volume

  static void describe(Describe<AudioSource>& d);
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

  // Setting another clip stops the current playback.
  void setClip(const AudioClip* clip);
  const AudioClip* clip() const { return clip_; }
  // Held within 0..1.
  void setVolume(float volume);
  float volume() const { return volume_; }

  // Starts the clip from its beginning; nothing while the source is out of play or disabled.
  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;
  float playbackTime() const;  // seconds into the clip
  // The device's voice, for sound that arrives while it plays (a film's).
  AudioDevice::Voice voice();

 private:
  bool ranOut() const;
  void ensureVoice();

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;     // game time the current stretch of playback began
  double playedBefore_ = 0;  // seconds played before the last pause
  AudioDevice::Voice voice_ = 0;
  bool hasVoice_ = false;
};

}  // namespace engine
