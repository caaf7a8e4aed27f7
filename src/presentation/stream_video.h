#pragma once
// The intro film: sets up a video player and an audio output on its object, plays the film
// into `image` and loads the title when the film no longer plays. The film is streamed from
// the film server of the "introFilmServer" setting; a build without one plays the packaged
// clip `videoToPlay`.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/ui_widgets.h"
#include "platform/ui/video_player.h"

namespace game {

class StreamVideo : public engine::Component {
 public:
  static constexpr const char* kFilmServerSetting = "introFilmServer";
  static constexpr const char* kFilmPath = "/intro/648x432_v1.m4v";
  static constexpr float kPreparingWait = 1.0f;

  engine::Ref<engine::RawImage> image;
  std::string videoToPlay;  // a packaged film's name

  static void describe(engine::Describe<StreamVideo>& d);
  void start() override;
  // The film's address on `server` ("scheme://host[:port]"), or empty without a server.
  static std::string filmAddress(std::string server);

 private:
  engine::Sequence playVideo();

  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
