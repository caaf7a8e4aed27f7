#include "presentation/stream_video.h"

#include <cmath>

#include "game/scene_names.h"
#include "platform/app/devices.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/content/settings.h"
#include "platform/core/world.h"

namespace game {

std::string StreamVideo::filmAddress(std::string server) {
  while (!server.empty() && server.back() == '/') server.pop_back();
  return server.empty() ? std::string() : server + kFilmPath;
}

void StreamVideo::describe(engine::Describe<StreamVideo>& d) {
  d.field("image", &StreamVideo::image);
  d.field("videoToPlay", &StreamVideo::videoToPlay);
  d.state("videoPlayer", &StreamVideo::videoPlayer);
  d.state("audioSource", &StreamVideo::audioSource);
}

void StreamVideo::start() {
  // The film and its sound go on while the window is in the background.
  world().setRunInBackground(true);
  startSequence(playVideo());
}

engine::Sequence StreamVideo::playVideo() {
  auto& player = gameObject().addComponent<engine::VideoPlayer>();
  auto& speaker = gameObject().addComponent<engine::AudioSource>();
  // Neither starts by itself; the audio output sounds only what the film streams into it.
  player.playOnAwake = false;
  speaker.playOnAwake = false;
  videoPlayer = &player;
  audioSource = &speaker;

  player.source = engine::VideoSource::Url;
  player.url = filmAddress(world().settings().value(kFilmServerSetting));
  player.audioTarget = &speaker;
  player.clip = videoToPlay;
  // A build without a film server plays the packaged clip.
  if (player.url.empty()) player.source = engine::VideoSource::VideoClip;

  player.prepare();
  if (!player.isPrepared()) {
    world().log().info("Preparing Video", gameObject().name());
    co_await engine::waitSeconds(kPreparingWait);
  }

  world().log().info("Done Preparing Video", gameObject().name());
  if (image) image->texture = player.texture();
  if (videoPlayer) videoPlayer->play();  // its sound starts streaming into the audio output
  world().log().info("Playing Video", gameObject().name());

  while (videoPlayer && videoPlayer->isPlaying()) {
    world().log().warning("Video Time: " + std::to_string(static_cast<long long>(std::floor(videoPlayer->time()))),
                          gameObject().name());
    co_await engine::nextFrame();
  }
  world().log().info("Done Playing Video", gameObject().name());
  world().loadScene(std::string(scenes::kTitle));
}

}  // namespace game
