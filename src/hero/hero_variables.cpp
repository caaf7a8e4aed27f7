/*
 * Keeps the hero's progress in memory and moves it to and from the key-value store. Three tables
 * pair record keys with member flags: starting a new game zeroes those keys, saving writes 1 for
 * the flags that are set, and continuing rebuilds abilities and the life count from what was
 * stored. Finds change memory alone and reach the record through savePosition. Each frame the
 * update steers the music, while a coroutine counts play time by the minute and stores it apart
 * from the saves.
 */
#include "hero/hero_variables.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/known_objects.h"
#include "game/scene_names.h"
#include "hero/music_table.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "rooms/level_details.h"

namespace game {
namespace {

// A flag of the saved record and its key. Save writes them in this order.
struct RecordFlag {
  // Records are read back by this string, so changing a key loses the flag stored under it. Some
  // keys differ from the member's name, as droidBoss does for droidBossDefeated.
  const char* key;
  // Applied as this->*entry.flag, so one constant table serves whichever object runs the code.
  bool HeroVariables::*flag;
};

constexpr std::array<RecordFlag, 4> kAbilityKeys{{
    {"foundMap", &HeroVariables::gameMap},
    {"foundKnife", &HeroVariables::knifeShoot},
    {"doubleJump", &HeroVariables::doubleJump},
    {"wallSlide", &HeroVariables::wallSlide},
}};

// Kept apart from the abilities because ContinueGame also raises the maximum number of lives for
// each flag set here.
constexpr std::array<RecordFlag, 3> kExtraLifeKeys{{
    {"firstExtraLive", &HeroVariables::firstExtraLife},
    {"secondExtraLive", &HeroVariables::secondExtraLife},
    {"thirdExtraLive", &HeroVariables::thirdExtraLife},
}};

// ContinueGame does not clear the cutscene flags before reading these keys, but it does clear the
// doors, oceanView, firstTriggerActive and the two boss flags.
constexpr std::array<RecordFlag, 22> kStoryKeys{{
    {"cutscene01", &HeroVariables::cutscene01},
    {"cutscene02", &HeroVariables::cutscene02},
    {"cutscene03", &HeroVariables::cutscene03},
    {"cutscene04", &HeroVariables::cutscene04},
    {"cutscene05", &HeroVariables::cutscene05},
    {"cutscene06", &HeroVariables::cutscene06},
    {"cutscene07", &HeroVariables::cutscene07},
    {"cutscene08", &HeroVariables::cutscene08},
    {"cutscene09", &HeroVariables::cutscene09},
    {"cutscene10", &HeroVariables::cutscene10},
    {"cutscene11", &HeroVariables::cutscene11},
    {"cutscene12", &HeroVariables::cutscene12},
    {"cutscene13", &HeroVariables::cutscene13},
    {"cutscene14", &HeroVariables::cutscene14},
    {"cutscene15", &HeroVariables::cutscene15},
    {"cutscene16", &HeroVariables::cutscene16},
    {"door01", &HeroVariables::door01},
    {"door02", &HeroVariables::door02},
    {"oceanView", &HeroVariables::oceanView},
    {"firstTrigger", &HeroVariables::firstTriggerActive},
    {"droidBoss", &HeroVariables::droidBossDefeated},
    {"beeBoss", &HeroVariables::beeBossDefeated},
}};

// Title, credits and cutscene time is not play time.
constexpr std::array<std::string_view, 6> kUntimedRooms{
    scenes::kCredits,     scenes::kCreditsFromTitle, scenes::kTitle,
    scenes::kTitleReturn, scenes::kCutscene1,        scenes::kCutscene2,
};

// Visits all 29 record flags (4 + 3 + 22). Clearing and saving both go through here, so an entry
// added to a table is covered by both. ContinueGame walks the tables itself because an extra life
// needs more than its flag set.
template <class Fn>
void forEachRecordFlag(Fn fn) {
  for (const auto& entry : kAbilityKeys) fn(entry);
  for (const auto& entry : kExtraLifeKeys) fn(entry);
  for (const auto& entry : kStoryKeys) fn(entry);
}

// Flags count only when stored as exactly 1.
bool storedAsSet(const engine::KeyValueStore& store, const char* key) { return store.getInt(key) == 1; }

}  // namespace

// Binds text names to members and operations. A name may differ from the C++ one, as max_lives
// does for maxLives, so renaming a member should leave its string alone. Protected and private
// values go through state, public ones through field.
void HeroVariables::describe(engine::Describe<HeroVariables>& d) {
  d.field("run", &HeroVariables::run);
  d.field("gameMap", &HeroVariables::gameMap);
  d.field("knifeShoot", &HeroVariables::knifeShoot);
  d.field("doubleJump", &HeroVariables::doubleJump);
  d.field("wallSlide", &HeroVariables::wallSlide);
  d.field("firstExtraLive", &HeroVariables::firstExtraLife);
  d.field("secondExtraLive", &HeroVariables::secondExtraLife);
  d.field("thirdExtraLive", &HeroVariables::thirdExtraLife);
  d.field("savedGame", &HeroVariables::savedGame);
  d.state("damageDelay", &HeroVariables::damageDelay);
  d.state("lastDamageTime", &HeroVariables::lastDamageTime);
  d.field("lives", &HeroVariables::lives);
  d.field("max_lives", &HeroVariables::maxLives);
  d.field("player", &HeroVariables::player);
  d.field("explosion", &HeroVariables::explosion);
  d.field("restart", &HeroVariables::restart);
  d.field("cutscene01", &HeroVariables::cutscene01);
  d.field("cutscene02", &HeroVariables::cutscene02);
  d.field("cutscene03", &HeroVariables::cutscene03);
  d.field("cutscene04", &HeroVariables::cutscene04);
  d.field("cutscene05", &HeroVariables::cutscene05);
  d.field("cutscene06", &HeroVariables::cutscene06);
  d.field("cutscene07", &HeroVariables::cutscene07);
  d.field("cutscene08", &HeroVariables::cutscene08);
  d.field("cutscene09", &HeroVariables::cutscene09);
  d.field("cutscene10", &HeroVariables::cutscene10);
  d.field("cutscene11", &HeroVariables::cutscene11);
  d.field("cutscene12", &HeroVariables::cutscene12);
  d.field("cutscene13", &HeroVariables::cutscene13);
  d.field("cutscene14", &HeroVariables::cutscene14);
  d.field("cutscene15", &HeroVariables::cutscene15);
  d.field("cutscene16", &HeroVariables::cutscene16);
  d.field("cutscene_fin", &HeroVariables::cutsceneFinal);
  d.field("door01", &HeroVariables::door01);
  d.field("door02", &HeroVariables::door02);
  d.field("oceanView", &HeroVariables::oceanView);
  d.field("droidBossDefeated", &HeroVariables::droidBossDefeated);
  d.field("beeBossDefeated", &HeroVariables::beeBossDefeated);
  d.field("mutantBossDefeated", &HeroVariables::mutantBossDefeated);
  d.field("firstTriggerActive", &HeroVariables::firstTriggerActive);
  d.field("audio", &HeroVariables::audio);
  d.field("audio2", &HeroVariables::audio2);
  d.field("save", &HeroVariables::save);
  d.field("deploy", &HeroVariables::deploy);
  d.field("damage", &HeroVariables::damage);
  d.field("death", &HeroVariables::death);
  d.field("jump", &HeroVariables::jump);
  d.field("spottedFX", &HeroVariables::spottedFX);
  d.field("backgroundMusic", &HeroVariables::backgroundMusic);
  d.field("bg01", &HeroVariables::bg01);
  d.field("bossBattle01", &HeroVariables::bossBattle01);
  d.field("bg02", &HeroVariables::bg02);
  d.field("bg03", &HeroVariables::bg03);
  d.field("bg04", &HeroVariables::bg04);
  d.field("bossDroidTheme", &HeroVariables::bossDroidTheme);
  d.field("bossBeeTheme", &HeroVariables::bossBeeTheme);
  d.field("bossMutantTheme", &HeroVariables::bossMutantTheme);
  d.field("bgPlaying", &HeroVariables::bgPlaying);
  d.field("soundActive", &HeroVariables::soundActive);
  d.field("fxActive", &HeroVariables::fxActive);
  d.state("hours", &HeroVariables::hours);
  d.state("minutes", &HeroVariables::minutes);
  d.op("StartNewGame", &HeroVariables::StartNewGame);
  d.op("ContinueGame", &HeroVariables::ContinueGame);
  d.op("savePosition", &HeroVariables::savePosition);
  d.op("restoreLives", &HeroVariables::restoreLives);
  d.op("restoreSavedGameFlag", &HeroVariables::restoreSavedGameFlag);
  d.op("setRoomID", &HeroVariables::setRoomID);
  d.op("firstCutscene", &HeroVariables::firstCutscene);
  d.op("mapFound", &HeroVariables::mapFound);
  d.op("knifeFound", &HeroVariables::knifeFound);
  d.op("doubleJumpFound", &HeroVariables::doubleJumpFound);
  d.op("wallSlideFound", &HeroVariables::wallSlideFound);
  d.op("extraLifeFound", &HeroVariables::extraLifeFound);
  d.op("secondExtraLifeFound", &HeroVariables::secondExtraLifeFound);
  d.op("thirdExtraLifeFound", &HeroVariables::thirdExtraLifeFound);
  d.op("decreaseLives", &HeroVariables::decreaseLives);
  d.op("addLives", &HeroVariables::addLives);
  d.op("bgFadeIn", &HeroVariables::bgFadeIn);
  d.op("bgFadeOut", &HeroVariables::bgFadeOut);
  d.op("bossDroidBattle", &HeroVariables::bossDroidBattle);
  d.op("bossBeeBattle", &HeroVariables::bossBeeBattle);
  d.op("soundSave", &HeroVariables::soundSave);
  d.op("soundDeploy", &HeroVariables::soundDeploy);
  d.op("soundDamage", &HeroVariables::soundDamage);
  d.op("soundDeath", &HeroVariables::soundDeath);
  d.op("soundJump", &HeroVariables::soundJump);
  d.op("spottedFx", &HeroVariables::spottedFx);
}

void HeroVariables::awake() {
  // The game state outlives rooms, so a scene that brings its own copy (the title, entered
  // again) must not replace it: the copy that was there first stays.
  auto* first = world().find(objects::kHeroVariables);
  // The lookup by name may return this very object, hence the comparison. A namesake without this
  // component does not count as an earlier copy.
  if (first && first != &gameObject() && first->getComponent<HeroVariables>()) {
    setEnabled(false);
    world().destroy(gameObject());
    return;
  }
  gameObject().markPersistent();
  playFourthTrack();
}

void HeroVariables::update() {
  objects::findIfEmpty(player, world(), objects::kPlayer);
  auto* level = objects::find<LevelDetails>(world(), objects::kLevelDetails);
  // With the sound off the track keeps playing while its volume sinks by deltaTime * 0.5 a frame,
  // from 1 to 0 in about 2 s. Room music is skipped meanwhile, as its fades could raise the volume
  // again.
  if (!soundActive) bgFadeOut();
  // Fades are steps per frame: a fadeSteps of 2 calls bgFadeIn twice, so a full fade takes 1 s
  // instead of 2, and -1 calls bgFadeOut once.
  if (level && player && soundActive) applyRoomMusic(roomMusic(level->currentSceneName, *this));
  // In a room Escape belongs to the pause menu, which offers quitting.
  if (world().input().getKeyDown("escape") && !objects::inRoom(world())) world().quit();
}

// Clears the record at once, without waiting for a save, and then the members that mirror it.
void HeroVariables::StartNewGame() {
  auto& store = world().store();
  world().log().info("Data cleared", gameObject().name());
  store.setInt("killCount", 0);
  store.setInt("deathCount", 0);
  player = world().find(objects::kPlayer);
  store.setInt("roomID", 0);
  store.setInt("knifeShoot", 0);  // an old key nothing reads; cleared all the same
  store.setString("scene", "");
  store.setInt("savedGame", 0);
  // The zeros must be written here because savePosition never writes one: an old doubleJump of 1
  // would otherwise return with the next ContinueGame.
  forEachRecordFlag([&](const RecordFlag& entry) { store.setInt(entry.key, 0); });

  run = gameMap = knifeShoot = doubleJump = wallSlide = false;
  firstExtraLife = secondExtraLife = thirdExtraLife = false;
  firstTriggerActive = beeBossDefeated = mutantBossDefeated = false;
  lives = 1;
  maxLives = 1;
  door01 = door02 = oceanView = droidBossDefeated = false;

  store.setInt("roomID", 0);
  hours = 0;
  minutes = 0;
  store.setInt("hours", 0);
  store.setInt("minutes", 0);
  // Comes after the reset because the counter adds to hours and minutes. It also retires a counter
  // still waiting from the previous game.
  startGameTimer();
}

// Abilities and lives are cleared before the record is read, so a find made since the last save is
// dropped.
void HeroVariables::ContinueGame() {
  auto& store = world().store();
  door01 = door02 = oceanView = droidBossDefeated = false;
  run = gameMap = knifeShoot = doubleJump = wallSlide = false;
  firstExtraLife = secondExtraLife = thirdExtraLife = false;
  lives = 1;
  maxLives = 1;
  firstTriggerActive = false;
  // startBossTheme does nothing while its flag is set, so clearing the flags lets a fight start
  // its theme again.
  bossDroidTheme = bossBeeTheme = bossMutantTheme = false;
  beeBossDefeated = false;

  store.setInt("roomID", 0);
  if (storedAsSet(store, "savedGame")) savedGame = true;
  for (const auto& entry : kAbilityKeys)
    if (storedAsSet(store, entry.key)) this->*entry.flag = true;
  // The life count is not stored but derived from these flags. With the first and third set,
  // maxLives goes from 1 to 2 to 3 and lives ends at 3, so continuing also refills the lives.
  for (const auto& entry : kExtraLifeKeys) {
    if (!storedAsSet(store, entry.key)) continue;
    this->*entry.flag = true;
    ++maxLives;
    lives = maxLives;
  }
  // Story flags seen in this run stay seen even where the record says otherwise.
  for (const auto& entry : kStoryKeys)
    if (storedAsSet(store, entry.key)) this->*entry.flag = true;

  // Loaded before the counter starts, since it goes on from these values.
  hours = store.getInt("hours");
  minutes = store.getInt("minutes");
  startGameTimer();
}

// Records where to continue and which flags are set. Neither lives nor play time is written here:
// lives follow from the extra-life flags, and the counter stores the time itself.
void HeroVariables::savePosition(const std::string& scene) {
  auto& store = world().store();
  world().log().info("calling function/ Save Game position at scene: " + scene, gameObject().name());
  store.setString("scene", scene);
  store.setInt("savedGame", 1);
  // A clear flag is never written: what an earlier save stored stays.
  forEachRecordFlag([&](const RecordFlag& entry) {
    if (this->*entry.flag) store.setInt(entry.key, 1);
  });
  soundSave();
}

void HeroVariables::restoreLives() {
  world().log().info("calling function/ Lives restored", gameObject().name());
  lives = maxLives;
}

// Takes over the mark that savePosition left in the store. It can set the member but never clears
// it.
void HeroVariables::restoreSavedGameFlag() {
  world().log().info("calling function/ Saved Game flag restored!", gameObject().name());
  if (storedAsSet(world().store(), "savedGame")) savedGame = true;
}

// Goes straight to the store, with no member holding it. Starting or continuing a game puts it
// back to 0.
void HeroVariables::setRoomID(int number) {
  world().log().info("calling function/ Giving number = " + std::to_string(number), gameObject().name());
  world().store().setInt("roomID", number);
}

void HeroVariables::firstCutscene() { cutscene01 = true; }

void HeroVariables::mapFound() {
  world().log().info("calling function/ Map found", gameObject().name());
  gameMap = true;
}

void HeroVariables::knifeFound() {
  world().log().info("calling function/ Knife found", gameObject().name());
  knifeShoot = true;
}

void HeroVariables::doubleJumpFound() {
  world().log().info("calling function/ Double jump found", gameObject().name());
  doubleJump = true;
}

void HeroVariables::wallSlideFound() {
  world().log().info("calling function/ Hurray! I learned wall slide! All skills unlocked!", gameObject().name());
  wallSlide = true;
}

void HeroVariables::extraLifeFound() {
  world().log().info("calling function/ Extra life found", gameObject().name());
  firstExtraLife = true;
  // The raised maximum is also the new count, so a find refills the lives: 1 of 2 becomes 3 of 3.
  // Once saved, the flag above lets ContinueGame add this life again.
  lives = ++maxLives;
}

void HeroVariables::secondExtraLifeFound() {
  world().log().info("calling function/ Second extra life found", gameObject().name());
  secondExtraLife = true;
  lives = ++maxLives;
}

void HeroVariables::thirdExtraLifeFound() {
  world().log().info("calling function/ Third extra life found", gameObject().name());
  thirdExtraLife = true;
  lives = ++maxLives;
}

// One play-time counter at a time: every new game and continue restarts it, so a minute is
// never counted twice.
void HeroVariables::startGameTimer() { startSequence(gameTimer(++timerRun_)); }

// Runs until a later start moves timerRun_ past its own number. Only whole minutes count; one
// under way at that moment is dropped.
engine::Sequence HeroVariables::gameTimer(int counter) {
  for (;;) {
    // The minute belongs to the room it began in.
    auto* level = objects::find<LevelDetails>(world(), objects::kLevelDetails);
    // A copy of the name, because the room may have changed by the time the wait ends.
    const std::string room = level ? level->currentSceneName : std::string();
    co_await engine::waitSeconds(60);
    // Checked after the wait and before the totals change: an older counter can sleep up to 60 s
    // past a restart and must not add its minute to the new count.
    if (counter != timerRun_) co_return;
    // Drops this minute only; the loop goes on and looks up the room afresh.
    if (std::find(kUntimedRooms.begin(), kUntimedRooms.end(), room) != kUntimedRooms.end()) continue;
    // A stored count may start anywhere in the int range.
    minutes = engine::addSaturated(minutes, 1);
    // 59 + 1 gives 60, which becomes 0 minutes and one more hour.
    if (minutes >= 60 || minutes < 0) {
      minutes = 0;
      hours = engine::addSaturated(hours, 1);
    }
    // Written at each counted minute, so play time lasts even without a save.
    world().store().setInt("minutes", minutes);
    world().store().setInt("hours", hours);
  }
}

}  // namespace game
