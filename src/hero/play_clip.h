#pragma once
// Playing a clip on a source: set the clip, then start it, cutting off what it was playing.
#include "platform/content/assets.h"
#include "platform/sound/audio_source.h"
#include "platform/core/ref.h"

namespace game {

inline void playClip(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip* clip) {
  if (!source) return;
  source->setClip(clip);
  source->play();
}

}  // namespace game
