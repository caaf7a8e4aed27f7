/*
 * Drives one device voice for a component and keeps its own clock of how far the clip has played.
 * The position is playedBefore_ plus the world time since startedAt_: pause() folds the running
 * stretch into playedBefore_, and unPause() begins a new stretch. The voice is made on first need
 * and given back in onDestroy().
 */
#include "platform/sound/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/core/world_observer.h"

namespace engine {

void AudioSource::describe(Describe<AudioSource>& d) {
  d.field("clip", &AudioSource::clip_);
  d.field("volume", &AudioSource::volume_);
  d.field("loop", &AudioSource::loop);
  d.field("playOnAwake", &AudioSource::playOnAwake);
  d.field("music", &AudioSource::music);
  d.state("playing", &AudioSource::playing_);
  d.state("paused", &AudioSource::paused_);
  d.op("play", &AudioSource::play);
  d.op("stop", &AudioSource::stop);
  d.op("pause", &AudioSource::pause);
  d.op("unPause", &AudioSource::unPause);
}

void AudioSource::awake() { ensureVoice(); }

// Also from play(): a sibling's creation call may start this source before its own awake.
void AudioSource::ensureVoice() {
  if (hasVoice_) return;
  volume_ = clamp01(volume_);  // content may give any number
  voice_ = world().devices().audio().createVoice();
  // The flag is read only here, so it must be set before the voice is made.
  if (music) world().devices().audio().setGroup(voice_, AudioGroup::Music);
  hasVoice_ = true;
}

AudioDevice::Voice AudioSource::voice() {
  ensureVoice();
  return voice_;
}

void AudioSource::onEnable() {
  if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

// A clip that has run its length ends here, on game time, so every backend agrees.
void AudioSource::update() {
  if (playing_ && ranOut()) {
    playing_ = false;
    // Goes straight to the device, so the observer hears no soundStopped for a clip that ends by
    // itself.
    world().devices().audio().stop(voice_);
  }
}

void AudioSource::onDestroy() {
  if (!hasVoice_) return;
  world().devices().audio().destroyVoice(voice_);
  hasVoice_ = false;
}

void AudioSource::setClip(const AudioClip* clip) {
  if (clip == clip_) return;
  // Must come before the clip changes, as stop() reports the old clip's name to the observer.
  if (playing_ || paused_) stop();
  clip_ = clip;
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  if (hasVoice_) world().devices().audio().setVolume(voice_, volume_);
}

void AudioSource::play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  ensureVoice();
  world().devices().audio().play(voice_, *clip_, loop || clip_->loop, volume_);
  if (WorldObserver* observer = world().observer()) observer->soundStarted(*this, clip_->name);
  paused_ = false;
  playedBefore_ = 0;
  startedAt_ = world().preciseTime();
  playing_ = true;
}

void AudioSource::stop() {
  // A source that is neither playing nor paused skips this, so a second stop() is not reported
  // again.
  if (hasVoice_ && (playing_ || paused_)) {
    world().devices().audio().stop(voice_);
    if (WorldObserver* observer = world().observer()) observer->soundStopped(*this, clip_ ? clip_->name : "");
  }
  paused_ = false;
  playedBefore_ = 0;
  playing_ = false;
}

void AudioSource::pause() {
  if (!isPlaying()) return;
  // Read while playing_ is still true, or the current stretch would be left out: 3 seconds from
  // before and 2 running give 5.
  playedBefore_ = playbackTime();
  paused_ = true;
  playing_ = false;
  world().devices().audio().pause(voice_);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  startedAt_ = world().preciseTime();
  playing_ = true;
  world().devices().audio().resume(voice_);
}

// A clip may run out between two updates while playing_ is still set; ranOut() makes the answer
// right at once.
bool AudioSource::isPlaying() const { return playing_ && !ranOut(); }

float AudioSource::playbackTime() const {
  double t = playedBefore_;
  if (playing_) t += world().preciseTime() - startedAt_;
  // At 10 seconds, a 4 second clip stands at 2 when it loops and at 4 when it does not.
  if (clip_ && clip_->length > 0) t = (loop || clip_->loop) ? std::fmod(t, clip_->length) : std::min<double>(t, clip_->length);
  return static_cast<float>(t);
}

// Means something only while playing_ is set, since startedAt_ belongs to the running stretch;
// both callers test that first.
bool AudioSource::ranOut() const {
  if (!clip_ || loop || clip_->loop || clip_->length <= 0) return false;
  return playedBefore_ + (world().preciseTime() - startedAt_) >= clip_->length;
}

}  // namespace engine
