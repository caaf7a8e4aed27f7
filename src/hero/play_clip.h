#pragma once
// Playing a clip on a source: set the clip, then start it, cutting off what it was playing.
#include "platform/assets.h"
#include "platform/audio_source.h"
#include "platform/ref.h"

namespace game {

inline void playClip(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip* clip) {
  if (!source) return;
  source->setClip(clip);
  source->play();
}

}  // namespace game
