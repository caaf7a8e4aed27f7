/*
 * Turns the component's source settings into one location string and drives the world's video
 * device with it. `opened_` keeps the string last handed to the device and is empty while this
 * player has nothing open. The queries and the per-frame clock test it first, so a player that
 * opened nothing leaves the device alone. play() goes through prepare(), and stop() clears the
 * string so that the next prepare() opens again.
 */
#include "platform/ui/video_player.h"

#include "platform/core/world.h"

namespace engine {

std::span<const EnumName<VideoSource>> enumNames(VideoSource) {
  static constexpr EnumName<VideoSource> names[] = {{"VideoClip", VideoSource::VideoClip}, {"Url", VideoSource::Url}};
  return names;
}

void VideoPlayer::describe(Describe<VideoPlayer>& d) {
  d.field("source", &VideoPlayer::source);
  d.field("url", &VideoPlayer::url);
  d.field("clip", &VideoPlayer::clip);
  d.field("playOnAwake", &VideoPlayer::playOnAwake);
  d.field("audioTarget", &VideoPlayer::audioTarget);
  d.state("opened", &VideoPlayer::opened_);
  d.op("prepare", &VideoPlayer::prepare);
  d.op("play", &VideoPlayer::play);
  d.op("stop", &VideoPlayer::stop);
}

void VideoPlayer::onEnable() {
  if (playOnAwake && hasFilm()) play();
}

void VideoPlayer::update() {
  if (!opened_.empty()) world().devices().video().advance(world().deltaTime());
}

void VideoPlayer::onDestroy() { stop(); }

std::string VideoPlayer::location() const { return source == VideoSource::Url ? url : "clip:" + clip; }

bool VideoPlayer::hasFilm() const { return source == VideoSource::Url ? !url.empty() : !clip.empty(); }

void VideoPlayer::prepare() {
  if (!hasFilm()) return;
  std::string film = location();
  // The same film is not reopened, so play() after prepare() keeps what has already loaded.
  if (film == opened_) return;
  world().devices().video().open(film);
  opened_ = std::move(film);
}

bool VideoPlayer::isPrepared() const {
  // Changing the source after opening makes this false until prepare() runs again.
  return !opened_.empty() && opened_ == location() && world().devices().video().prepared();
}

void VideoPlayer::play() {
  prepare();
  if (opened_.empty()) return;
  auto& video = world().devices().video();
  video.play();
  if (AudioSource* speaker = audioTarget.get())
    if (auto sound = video.sound()) world().devices().audio().stream(speaker->voice(), std::move(sound));
}

void VideoPlayer::stop() {
  if (opened_.empty()) return;
  world().devices().video().stop();
  opened_.clear();
}

bool VideoPlayer::isPlaying() const { return !opened_.empty() && world().devices().video().playing(); }

double VideoPlayer::time() const { return opened_.empty() ? 0 : world().devices().video().time(); }

}  // namespace engine
