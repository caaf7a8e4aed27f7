#pragma once
// Audio sources played through SDL2_mixer: one mixer channel per voice. Clips sound from their
// own samples or, made once on first play, from their synthesis parameters. Without sound
// hardware the mixer runs on SDL's dummy driver, silently; without even that, voices only keep
// their book.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/app/devices.h"
#include "platform/sdl/alsa_messages.h"

struct Mix_Chunk;

namespace engine {

class Content;
class Log;

class SdlAudio : public AudioDevice {
 public:
  // `content` gives the synthesis parameters of clips without samples (may be null). What the
  // sound libraries say while the mixer opens goes to `libraryLog`, or nowhere when null.
  explicit SdlAudio(const Content* content, Log* libraryLog = nullptr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  Voice createVoice() override;
  void destroyVoice(Voice voice) override;
  void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
  void stop(Voice voice) override;
  void pause(Voice voice) override;
  void resume(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) const override;
  // Sounds through the voice's channel: a silent loop plays there, and a mixer effect writes
  // the stream over it, so the channel's volume, pause and stop hold for it.
  void stream(Voice voice, std::shared_ptr<SoundStream> sound) override;
  void setGroup(Voice voice, AudioGroup group) override;
  void setGroupVolume(AudioGroup group, float volume) override;
  void advance(float) override {}  // the mixer keeps its own time

  // While the game is paused (the window lost focus): what plays holds still, and only that
  // comes back.
  void suspend();
  void resumeSuspended();
  // Every voice stops now (the game quit): nothing is left to fade or play out while the
  // mixer closes.
  void silence();
  bool open() const { return open_; }

 private:
  int channel(Voice voice) const;  // -1 for an unknown voice
  Mix_Chunk* chunk(const AudioClip& clip);

  const Content* content_;
  AlsaMessages alsaMessages_;  // before the mixer opens, after it closes
  bool open_ = false;
  std::map<Voice, int> channels_;
  struct Level {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
  };
  std::map<Voice, Level> levels_;
  float groupVolumes_[2] = {1, 1};
  int scaled(Voice voice) const;
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
  Voice next_ = 1;
  std::map<const AudioClip*, Mix_Chunk*> chunks_;  // clips outlive the run
  std::vector<int> suspended_;
  std::vector<std::uint8_t> silentSamples_;
  Mix_Chunk* silentLoop_ = nullptr;  // what a streaming channel plays under its stream
};

}  // namespace engine
