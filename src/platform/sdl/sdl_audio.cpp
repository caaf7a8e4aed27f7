/*
 * Maps voices to SDL_mixer channels and keeps both in step. `channels_` gives a voice its channel,
 * and `levels_` its volume and group, from which `scaled` works out the level for the mixer.
 * `play` halts the channel and starts a chunk cached per clip; `stream` halts it and loops silence
 * under an effect that pulls from the sound stream. `suspended_` lists the channels that `suspend`
 * paused, and play, stop, pause, stream and destroyVoice take theirs off it. If the mixer did not
 * open, voices still get numbers and levels.
 */
#include "platform/sdl/sdl_audio.h"

#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/content/assets.h"
#include "platform/content/content.h"
#include "platform/sound/synth.h"

namespace engine {

namespace {

constexpr int kMixRate = 44100;
constexpr int kMixBuffer = 1024;  // samples: short enough for effects to answer at once

// A successful SDL_InitSubSystem is undone when opening the mixer then fails, so a false result
// leaves nothing for the destructor to close.
bool openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, kMixBuffer) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // No sound hardware: the dummy driver plays to nowhere, so the rest runs the same.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, kMixBuffer) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Low byte first, as WAV wants whatever the host's byte order: 0x1234 goes out as 34 12.
void put16(std::vector<Uint8>& out, Uint16 v) {
  out.push_back(static_cast<Uint8>(v & 0xff));
  out.push_back(static_cast<Uint8>(v >> 8));
}
void put32(std::vector<Uint8>& out, Uint32 v) {
  put16(out, static_cast<Uint16>(v & 0xffff));
  put16(out, static_cast<Uint16>(v >> 16));
}

// A mono 16-bit WAV in memory, so the mixer converts it to its own format.
std::vector<Uint8> wav(const std::vector<std::int16_t>& samples) {
  const Uint32 bytes = static_cast<Uint32>(samples.size() * 2);
  std::vector<Uint8> out;
  out.reserve(44 + bytes);
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the
  // data chunk's header. 100 samples give 200 bytes, so 236 here and 244 for the whole file.
  put32(out, 36 + bytes);
  tag("WAVE");
  tag("fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kClipSampleRate);
  put32(out, kClipSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  tag("data");
  put32(out, bytes);
  for (std::int16_t s : samples) put16(out, static_cast<Uint16>(s));
  return out;
}

// The clip's own samples win over its synthesis parameters. An empty result means the clip has no
// sound, which `chunk` stores as null.
std::vector<std::int16_t> clipSamples(const AudioClip& clip, const Content* content) {
  if (!clip.samples.empty() || !content) return clip.samples;
  const nlohmann::json* description = content->clipDescription(clip.name);
  if (!description || !description->contains("synth")) return {};
  std::string error;
  auto synth = parseSynth((*description)["synth"], error);  // checked when the content loaded
  return synth ? synthesize(*synth, clip.length) : std::vector<std::int16_t>{};
}

// A film's sound, written by a mixer effect over the silent loop of its channel. The mixer
// deletes it when the channel stops or the effect is removed.
struct StreamEffect {
  std::shared_ptr<SoundStream> sound;
};

// The mixer calls this while mixing, on its audio thread. A stereo 16-bit frame takes 4 bytes, so
// a buffer of 4096 bytes asks the stream for 1024 frames.
void writeStream(int, void* buffer, int bytes, void* data) {
  static_cast<StreamEffect*>(data)->sound->read(static_cast<std::int16_t*>(buffer), static_cast<std::size_t>(bytes) / 4);
}

void endStream(int, void* data) { delete static_cast<StreamEffect*>(data); }

// The mixer runs in the format streams arrive in (it may have been given another).
bool mixerTakesStreams() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&rate, &format, &channels) && rate == SoundStream::kRate && format == AUDIO_S16SYS &&
         channels == 2;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(const Content* content, Log* libraryLog)
    : content_(content), alsaMessages_(libraryLog), open_(openMixer()) {
  alsaMessages_.stopLogging();
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  silence();
  for (auto& [clip, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  if (silentLoop_) Mix_FreeChunk(silentLoop_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Channels of destroyed voices are used again before new ones are allocated, but voice numbers
// only count up, so an old number does not reach a channel's next owner.
AudioDevice::Voice SdlAudio::createVoice() {
  int c;
  if (!freeChannels_.empty()) {
    c = freeChannels_.back();
    freeChannels_.pop_back();
  } else {
    c = channelCount_++;
    if (open_) Mix_AllocateChannels(channelCount_);
  }
  channels_[next_] = c;
  levels_[next_] = {};
  return next_++;
}

void SdlAudio::destroyVoice(Voice voice) {
  const int c = channel(voice);
  if (c < 0) return;
  if (open_) Mix_HaltChannel(c);
  std::erase(suspended_, c);
  channels_.erase(voice);
  levels_.erase(voice);
  freeChannels_.push_back(c);
}

int SdlAudio::channel(Voice voice) const {
  auto it = channels_.find(voice);
  return it == channels_.end() ? -1 : it->second;
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
  if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
  Mix_Chunk* made = nullptr;
  const auto samples = clipSamples(clip, content_);
  if (!samples.empty()) {
    const auto file = wav(samples);
    // The final 1 has the mixer close the SDL_RWops. The chunk holds its own converted samples, so
    // `file` may go out of scope afterwards.
    made = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  }
  chunks_[&clip] = made;  // a clip that cannot sound is not tried again
  return made;
}

void SdlAudio::play(Voice voice, const AudioClip& clip, bool loop, float volume) {
  const int c = channel(voice);
  if (!open_ || c < 0) return;
  std::erase(suspended_, c);
  Mix_HaltChannel(c);
  levels_[voice].volume = volume;
  Mix_Volume(c, scaled(voice));
  if (Mix_Chunk* sound = chunk(clip)) Mix_PlayChannel(c, sound, loop ? -1 : 0);
}

void SdlAudio::stop(Voice voice) {
  const int c = channel(voice);
  if (!open_ || c < 0) return;
  std::erase(suspended_, c);
  Mix_HaltChannel(c);
}

void SdlAudio::pause(Voice voice) {
  const int c = channel(voice);
  if (!open_ || c < 0) return;
  std::erase(suspended_, c);  // paused by the game: focus coming back does not resume it
  Mix_Pause(c);
}

void SdlAudio::resume(Voice voice) {
  const int c = channel(voice);
  if (open_ && c >= 0) Mix_Resume(c);
}

void SdlAudio::setVolume(Voice voice, float volume) {
  const int c = channel(voice);
  if (c < 0) return;
  // Kept even without a mixer, and apart from the group's volume, so a later group change scales
  // the voice's own level and not an already scaled one.
  levels_[voice].volume = volume;
  if (open_) Mix_Volume(c, scaled(voice));
}

void SdlAudio::setGroup(Voice voice, AudioGroup group) {
  const int c = channel(voice);
  if (c < 0) return;
  levels_[voice].group = group;
  if (open_) Mix_Volume(c, scaled(voice));
}

void SdlAudio::setGroupVolume(AudioGroup group, float volume) {
  groupVolumes_[static_cast<int>(group)] = clamp01(volume);
  if (!open_) return;
  for (const auto& [voice, c] : channels_) Mix_Volume(c, scaled(voice));
}

int SdlAudio::scaled(Voice voice) const {
  auto it = levels_.find(voice);
  const Level level = it == levels_.end() ? Level{} : it->second;
  // The two volumes multiply before rounding: a voice at 0.5 in a group at 0.5 gives 0.25, which
  // is 32 of the mixer's 128.
  return mixerVolume(level.volume * groupVolumes_[static_cast<int>(level.group)]);
}

void SdlAudio::stream(Voice voice, std::shared_ptr<SoundStream> sound) {
  const int c = channel(voice);
  if (!open_ || c < 0) return;
  std::erase(suspended_, c);
  Mix_HaltChannel(c);  // ends an earlier stream's effect too
  if (!sound || !mixerTakesStreams()) return;
  if (!silentLoop_) {
    // Mix_QuickLoad_RAW points at this memory without copying it, so the vector must not be
    // resized or freed while the chunk is in use.
    silentSamples_.assign(kMixBuffer * 4, 0);
    silentLoop_ = Mix_QuickLoad_RAW(silentSamples_.data(), static_cast<Uint32>(silentSamples_.size()));
    if (!silentLoop_) return;
  }
  auto* effect = new StreamEffect{std::move(sound)};
  // Registered after the halt, which would have removed it, and before playing starts, so the
  // first block mixed already carries the stream.
  if (!Mix_RegisterEffect(c, writeStream, endStream, effect)) {
    delete effect;
    return;
  }
  Mix_Volume(c, scaled(voice));
  // If the channel does not start, unregistering runs `endStream`, which deletes the effect; a
  // delete here as well would free it twice.
  if (Mix_PlayChannel(c, silentLoop_, -1) < 0) Mix_UnregisterAllEffects(c);
}

bool SdlAudio::isPlaying(Voice voice) const {
  const int c = channel(voice);
  // Mix_Playing also counts paused channels, hence the second test.
  return open_ && c >= 0 && Mix_Playing(c) && !Mix_Paused(c);
}

void SdlAudio::suspend() {
  if (!open_) return;
  for (auto& [voice, c] : channels_)
    if (Mix_Playing(c) && !Mix_Paused(c)) {
      Mix_Pause(c);
      suspended_.push_back(c);
    }
}

void SdlAudio::silence() {
  suspended_.clear();
  if (!open_) return;
  // -1 means all channels; halting them also ends their stream effects, which lets go of the
  // sounds they held.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

void SdlAudio::resumeSuspended() {
  if (!open_) return;
  for (int c : suspended_) Mix_Resume(c);
  suspended_.clear();
}

}  // namespace engine
