#pragma once
// The one persistent game-state object "HeroVariables": abilities found, lives, story flags,
// play time, the saved game in the key-value store, and the music and general sound effects.
#include <cstdint>
#include <string>

#include "platform/content/assets.h"
#include "platform/sound/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

struct RoomMusic;

class HeroVariables : public engine::Component {
 public:
  // Abilities and lives
  bool run = false;
  bool gameMap = false;
  bool knifeShoot = false;
  bool doubleJump = false;
  bool wallSlide = false;
  bool firstExtraLife = false;
  bool secondExtraLife = false;
  bool thirdExtraLife = false;
  bool savedGame = false;

 protected:
  float damageDelay = 1.0f;
  float lastDamageTime = 0.0f;

 public:
  std::int32_t lives = 1;
  std::int32_t maxLives = 1;
  engine::Ref<engine::GameObject> player;
  const engine::Template* explosion = nullptr;
  engine::Ref<engine::GameObject> restart;

  // Story flags
  bool cutscene01 = false;
  bool cutscene02 = false;
  bool cutscene03 = false;
  bool cutscene04 = false;
  bool cutscene05 = false;
  bool cutscene06 = false;
  bool cutscene07 = false;
  bool cutscene08 = false;
  bool cutscene09 = false;
  bool cutscene10 = false;
  bool cutscene11 = false;
  bool cutscene12 = false;
  bool cutscene13 = false;
  bool cutscene14 = false;
  bool cutscene15 = false;
  bool cutscene16 = false;
  bool cutsceneFinal = false;
  bool door01 = false;
  bool door02 = false;
  bool oceanView = false;
  bool droidBossDefeated = false;
  bool beeBossDefeated = false;
  bool mutantBossDefeated = false;
  bool firstTriggerActive = false;

  // Audio
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::AudioSource> audio2;
  const engine::AudioClip* save = nullptr;
  const engine::AudioClip* deploy = nullptr;
  const engine::AudioClip* damage = nullptr;
  const engine::AudioClip* death = nullptr;
  const engine::AudioClip* jump = nullptr;
  const engine::AudioClip* spottedFX = nullptr;
  engine::Ref<engine::AudioSource> backgroundMusic;
  const engine::AudioClip* bg01 = nullptr;
  const engine::AudioClip* bossBattle01 = nullptr;
  const engine::AudioClip* bg02 = nullptr;
  const engine::AudioClip* bg03 = nullptr;
  const engine::AudioClip* bg04 = nullptr;
  bool bossDroidTheme = false;
  bool bossBeeTheme = false;
  bool bossMutantTheme = false;
  bool bgPlaying = false;
  bool soundActive = true;
  bool fxActive = true;

  static void describe(engine::Describe<HeroVariables>& d);
  void awake() override;
  void update() override;

  // Saved progress
  void StartNewGame();
  void ContinueGame();
  void savePosition(const std::string& scene);
  void restoreLives();
  void restoreSavedGameFlag();
  void setRoomID(int number);
  void firstCutscene();

  // Finds; each lasts until the next save makes it permanent
  void mapFound();
  void knifeFound();
  void doubleJumpFound();
  void wallSlideFound();
  void extraLifeFound();
  void secondExtraLifeFound();
  void thirdExtraLifeFound();

  // Damage and death: one hurt, counted at most once per damageDelay
  void decreaseLives();

  // Music
  void bgFadeIn();
  void bgFadeOut();
  void bossDroidBattle();
  void bossBeeBattle();

  // Sound effects, each only while effects are on
  void soundSave();
  void soundDeploy();
  void soundDamage();
  void soundDeath();
  void soundJump();
  void spottedFx();

 private:
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  // Bumped by each start of the play-time counter, so an older counter ends unheard.
  int timerRun_ = 0;

  void addLives();  // no caller in the game; content may bind it
  void playFourthTrack();
  void ensureTrack(const engine::AudioClip* track);
  void ensureTrackAtFullVolume(const engine::AudioClip* track);
  void startBossTheme(bool& themeFlag);
  void applyRoomMusic(const RoomMusic& music);
  void startGameTimer();
  engine::Sequence gameTimer(int counter);
};

}  // namespace game
