// HeroVariables: the music source steered by the rooms, and the general sound effects.
#include "hero/hero_variables.h"
#include "hero/music_table.h"
#include "hero/play_clip.h"

namespace game {
namespace {
constexpr float kFadePerSecond = 0.5f;  // a full fade takes 2 s
}

void HeroVariables::playFourthTrack() {
  bgPlaying = true;
  if (backgroundMusic) backgroundMusic->setVolume(1);
  playClip(backgroundMusic, bg04);
}

void HeroVariables::bgFadeIn() {
  if (backgroundMusic && backgroundMusic->volume() < 1)
    backgroundMusic->setVolume(backgroundMusic->volume() + deltaTime() * kFadePerSecond);
}

void HeroVariables::bgFadeOut() {
  if (backgroundMusic && backgroundMusic->volume() > 0)
    backgroundMusic->setVolume(backgroundMusic->volume() - deltaTime() * kFadePerSecond);
}

// The same track carries on (also at volume 0); only another one restarts the music.
void HeroVariables::ensureTrack(const engine::AudioClip* track) {
  if (!backgroundMusic || backgroundMusic->clip() == track) return;
  bgPlaying = true;
  backgroundMusic->stop();
  playClip(backgroundMusic, track);
}

void HeroVariables::ensureTrackAtFullVolume(const engine::AudioClip* track) {
  if (!backgroundMusic || backgroundMusic->clip() == track) return;
  bgPlaying = true;
  backgroundMusic->stop();
  backgroundMusic->setVolume(1);
  playClip(backgroundMusic, track);
}

void HeroVariables::applyRoomMusic(const RoomMusic& music) {
  if (music.track) {
    if (music.atFullVolume)
      ensureTrackAtFullVolume(music.track);
    else
      ensureTrack(music.track);
  }
  for (int step = 0; step < music.fadeSteps; ++step) bgFadeIn();
  for (int step = 0; step > music.fadeSteps; --step) bgFadeOut();
}

void HeroVariables::bossDroidBattle() { startBossTheme(bossDroidTheme); }
void HeroVariables::bossBeeBattle() { startBossTheme(bossBeeTheme); }

// A fight starts its theme once. It comes in at full volume even after the room faded the
// music away, unless the music is switched off.
void HeroVariables::startBossTheme(bool& themeFlag) {
  if (themeFlag) return;
  themeFlag = true;
  bgPlaying = true;
  if (!backgroundMusic) return;
  backgroundMusic->stop();
  if (soundActive) backgroundMusic->setVolume(1);
  playClip(backgroundMusic, bossBattle01);
}

void HeroVariables::soundSave() {
  if (fxActive) playClip(audio, save);
}
void HeroVariables::soundDeploy() {
  if (fxActive) playClip(audio, deploy);
}
void HeroVariables::soundDamage() {
  if (fxActive) playClip(audio, damage);
}
void HeroVariables::soundDeath() {
  if (fxActive) playClip(audio, death);
}
void HeroVariables::soundJump() {
  if (fxActive) playClip(audio, jump);
}
void HeroVariables::spottedFx() {
  if (fxActive) playClip(audio2, spottedFX);
}

}  // namespace game
