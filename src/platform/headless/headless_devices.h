/*
 * Stands in for sound, film, page and drawing when a run has no window. HeadlessDevices owns one
 * object for each of sound, film and page and hands it out through the Devices interface, so
 * engine code calls it as it would real hardware. The page keeps scripts and calls in lists, and
 * opened addresses are listed too, which a test can read back afterwards. Film and page report
 * themselves as not ready or not available, so callers take their fallback paths.
 */
#pragma once
// Devices for headless runs and tests: they record what they are asked and show nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/devices.h"

namespace engine {

class HeadlessAudio : public AudioDevice {
 public:
  struct VoiceState {
    // A plain pointer that does not keep the clip alive, unlike the shared stream below.
    const AudioClip* clip = nullptr;
    bool loop = false, playing = false, paused = false;
    float volume = 1, position = 0;
    int plays = 0;  // how often a clip was started on this voice
    AudioGroup group = AudioGroup::Effects;
    std::shared_ptr<SoundStream> stream;  // what the voice sounds instead of a clip
  };
  Voice createVoice() override;
  void destroyVoice(Voice voice) override;
  void play(Voice voice, const AudioClip& clip, bool loop, float volume) override;
  void stop(Voice voice) override;
  void pause(Voice voice) override;
  void resume(Voice voice) override;
  void setVolume(Voice voice, float volume) override;
  bool isPlaying(Voice voice) const override;
  void setGroup(Voice voice, AudioGroup group) override;
  void setGroupVolume(AudioGroup group, float volume) override;
  void stream(Voice voice, std::shared_ptr<SoundStream> sound) override;
  void advance(float seconds) override;
  const VoiceState* voice(Voice voice) const;
  // Every group other than Music reads the effects volume.
  float groupVolume(AudioGroup group) const { return group == AudioGroup::Music ? musicVolume_ : effectsVolume_; }

 private:
  std::map<Voice, VoiceState> voices_;
  Voice next_ = 1;
  float musicVolume_ = 1, effectsVolume_ = 1;
};

// A film that never becomes ready.
class HeadlessVideo : public VideoDevice {
 public:
  void open(const std::string& source) override { source_ = source; }
  bool prepared() const override { return false; }
  void play() override {}
  void stop() override {}
  bool playing() const override { return false; }
  double time() const override { return 0; }
  void advance(double) override {}
  // Always null, so a caller must check before it draws the film.
  const Sprite* picture() const override { return nullptr; }
  std::shared_ptr<SoundStream> sound() override { return nullptr; }
  const std::string& source() const { return source_; }

 private:
  std::string source_;
};

// A page that is not there and never calls back.
class HeadlessPage : public PageBridge {
 public:
  bool available() const override { return false; }
  // Recorded even though available() is false. Scripts and calls go to separate lists, so the
  // order between the two kinds is not kept.
  void evaluate(const std::string& script) override { scripts.push_back(script); }
  void call(const std::string& function, const std::vector<std::string>& arguments) override {
    calls.push_back({function, arguments});
  }
  void onCallback(Callback) override {}
  struct Call {
    std::string function;
    std::vector<std::string> arguments;
  };
  std::vector<std::string> scripts;
  std::vector<Call> calls;
};

class HeadlessDevices : public Devices {
 public:
  // `video` plays the films; without one they never become ready.
  explicit HeadlessDevices(std::unique_ptr<VideoDevice> video = std::make_unique<HeadlessVideo>())
      : video_(std::move(video)) {}
  void draw(World&) override {}
  AudioDevice& audio() override { return audio_; }
  // Dereferenced without a check: a caller that passes its own video must not pass null.
  VideoDevice& video() override { return *video_; }
  PageBridge& page() override { return page_; }
  bool openURL(const std::string& url) override {
    openedURLs.push_back(url);
    // Reports success, so the caller goes on as if the page had opened.
    return true;
  }
  HeadlessAudio& headlessAudio() { return audio_; }
  HeadlessPage& headlessPage() { return page_; }
  std::vector<std::string> openedURLs;

 private:
  HeadlessAudio audio_;
  std::unique_ptr<VideoDevice> video_;
  HeadlessPage page_;
};

}  // namespace engine
