#pragma once
// Plays a film from a web address or a packaged clip through the video device, with its sound
// routed to an audio source and its picture shown by a raw image that names `kVideoTexture`.
#include <span>
#include <string>

#include "platform/sound/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {

enum class VideoSource { VideoClip, Url };
std::span<const EnumName<VideoSource>> enumNames(VideoSource);

class VideoPlayer : public Component {
 public:
  static constexpr const char* kVideoTexture = "video";

  VideoSource source = VideoSource::VideoClip;
  std::string url;
  std::string clip;               // name of a packaged film
  bool playOnAwake = true;        // plays whenever it comes into play with a film set
  Ref<AudioSource> audioTarget;   // where the film's sound goes

  static void describe(Describe<VideoPlayer>& d);
  void onEnable() override;
  void update() override;     // the film's clock runs on game time
  void onDestroy() override;  // the film lets go of its source (and its worker) with the player

  // Opens the film now (again when the source changed since).
  void prepare();
  bool isPrepared() const;
  // Prepares if needed, then starts; the device starts once the film is ready. The film's
  // sound goes to `audioTarget`'s voice.
  void play();
  void stop();
  bool isPlaying() const;
  double time() const;  // seconds played
  // What a raw image names to show this player's picture.
  std::string texture() const { return kVideoTexture; }
  // What the device opens: the address, or "clip:" and the packaged film's name.
  std::string location() const;

 private:
  bool hasFilm() const;
  std::string opened_;
};

}  // namespace engine
