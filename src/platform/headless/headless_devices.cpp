/*
 * Stands in for sound output by keeping each voice's state in a table and moving time on only when
 * advance is called. Calls on an unknown voice do nothing, except play, which creates its entry.
 */
#include "platform/headless/headless_devices.h"

#include "platform/content/assets.h"

namespace engine {

// Destroying a voice does not give its number back, so an old handle does not come to mean a newer
// voice.
AudioDevice::Voice HeadlessAudio::createVoice() {
  Voice v = next_++;
  voices_[v] = {};
  return v;
}

void HeadlessAudio::destroyVoice(Voice voice) { voices_.erase(voice); }

void HeadlessAudio::setGroup(Voice voice, AudioGroup group) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.group = group;
}

void HeadlessAudio::setGroupVolume(AudioGroup group, float volume) {
  (group == AudioGroup::Music ? musicVolume_ : effectsVolume_) = volume;
}

void HeadlessAudio::stream(Voice voice, std::shared_ptr<SoundStream> sound) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stream = std::move(sound);
}

// Starts from the beginning and drops any stream, so a stream has to be attached after play. The
// clip is kept by pointer and read again in advance, so it must outlive its use here.
void HeadlessAudio::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
  auto& v = voices_[voice];
  v.clip = &clip;
  v.loop = loop;
  v.volume = volume;
  v.playing = true;
  v.paused = false;
  v.position = 0;
  v.stream = nullptr;
  ++v.plays;
}

void HeadlessAudio::stop(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.playing = it->second.paused = false;
    it->second.stream = nullptr;
  }
}

// Only a playing voice can be paused, and resume needs that mark, so a stopped voice stays
// stopped.
void HeadlessAudio::pause(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.playing) {
    it->second.playing = false;
    it->second.paused = true;
  }
}

void HeadlessAudio::resume(Voice voice) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.paused) {
    it->second.playing = true;
    it->second.paused = false;
  }
}

void HeadlessAudio::setVolume(Voice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudio::isPlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

void HeadlessAudio::advance(float seconds) {
  for (auto& [id, v] : voices_) {
    if (!v.playing || !v.clip) continue;
    v.position += seconds;
    // A clip with no length never ends by itself, and a looping one plays on with its position
    // still growing: 5 seconds into a 2 second loop it reads 5.
    if (!v.loop && v.clip->length > 0 && v.position >= v.clip->length) v.playing = false;
  }
}

const HeadlessAudio::VoiceState* HeadlessAudio::voice(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
