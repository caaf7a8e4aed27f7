/*
 * Declares one public method per clip, with no arguments, so that each can be registered as an
 * operation and called by name. They all go through the private `playEffect`, which holds the
 * single check of the effects switch.
 */
#pragma once
// The hero's own sound effects, played only while effects are on in "HeroVariables".
#include "platform/content/assets.h"
#include "platform/sound/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerSounds : public engine::Component {
 public:
  // Found in `start`, and looked for again before an effect if still empty.
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::AudioSource> audio;
  // A second source lets a hit or a thud sound over an effect on `audio`.
  engine::Ref<engine::AudioSource> audio2;
  const engine::AudioClip* thud = nullptr;
  const engine::AudioClip* sign = nullptr;
  const engine::AudioClip* reveal = nullptr;
  const engine::AudioClip* ability = nullptr;
  const engine::AudioClip* dagger = nullptr;
  const engine::AudioClip* damage = nullptr;
  const engine::AudioClip* death = nullptr;
  const engine::AudioClip* powerup = nullptr;
  const engine::AudioClip* call = nullptr;
  const engine::AudioClip* footLeft = nullptr;
  const engine::AudioClip* footRight = nullptr;

  static void describe(engine::Describe<PlayerSounds>& d);
  void start() override;

  void soundFootLeft();
  void soundFootRight();
  void soundThud();
  void soundSign();
  void soundReveal();
  void soundAbility();
  void soundDagger();
  void soundDamage();
  void soundDeath();
  void soundPowerup();
  void soundMessage();

 private:
  // New effects should go through here too; calling `playClip` directly would bypass the effects
  // switch.
  void playEffect(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip* clip);
};

}  // namespace game
