/*
 * Follows the hero's progress between two places: the fields of HeroVariables in memory and the
 * integer record in the store. Finding something changes memory only, savePosition writes the set
 * flags to the record, ContinueGame reads them back, and StartNewGame writes zeros over them. A
 * flag counts as stored only when its key holds exactly 1. Cutscene flags are the exception
 * throughout, as neither a new game nor a continue turns them off in memory. The table of keys and
 * fields drives most of the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/hero_variables.h"
#include "hero_world.h"
#include "platform/core/registry.h"

namespace {

using game::HeroVariables;
using hero_test::HeroWorld;

// Every flag key of the record with its field, in the record's order.
struct FlagKey {
  const char* key;
  // A pointer to member, so one table row serves any HeroVariables object through h.*f.flag.
  bool HeroVariables::*flag;
};
// Keys and fields often differ in name: "foundKnife" belongs to knifeShoot, while a key called
// "knifeShoot" also exists and is cleared separately. A flag missing from this table is not
// covered by the loops below.
const std::vector<FlagKey> kFlagKeys = {
    {"foundMap", &HeroVariables::gameMap},
    {"foundKnife", &HeroVariables::knifeShoot},
    {"doubleJump", &HeroVariables::doubleJump},
    {"wallSlide", &HeroVariables::wallSlide},
    {"firstExtraLive", &HeroVariables::firstExtraLife},
    {"secondExtraLive", &HeroVariables::secondExtraLife},
    {"thirdExtraLive", &HeroVariables::thirdExtraLife},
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
};

// Matches the numbered cutscenes by prefix. The final cutscene has no row in the table, so the
// tests check it by itself.
bool isCutscene(const FlagKey& f) { return std::string(f.key).starts_with("cutscene"); }

void setAllFlags(HeroVariables& h, bool value) {
  for (const auto& f : kFlagKeys) h.*f.flag = value;
}

TEST(HeroNewGame, ClearsTheWholeRecordButKeepsCutscenesSeenThisRun) {
  HeroWorld w;
  auto& store = w.store();
  // Everything starts as set, in the store and in memory, so each zero found afterwards must have
  // been written by the new game.
  for (const auto& f : kFlagKeys) store.setInt(f.key, 1);
  for (const char* key : {"savedGame", "roomID", "knifeShoot", "killCount", "deathCount", "hours", "minutes"})
    store.setInt(key, 7);
  store.setString("scene", "scene_12");
  auto& h = w.hero();
  setAllFlags(h, true);
  h.run = h.mutantBossDefeated = h.savedGame = h.cutsceneFinal = h.bossBeeTheme = true;
  h.lives = h.maxLives = 4;

  h.StartNewGame();

  EXPECT_TRUE(w.logged("Data cleared"));
  for (const auto& f : kFlagKeys) {
    // The keys are overwritten with 0, not deleted. That is why both the presence and the value
    // are checked.
    EXPECT_TRUE(store.hasKey(f.key)) << f.key;
    EXPECT_EQ(store.getInt(f.key), 0) << f.key;
    // Memory and record part ways here: a cutscene stays true in the field although its key now
    // holds 0.
    EXPECT_EQ(h.*f.flag, isCutscene(f)) << f.key;
  }
  for (const char* key : {"savedGame", "roomID", "knifeShoot", "killCount", "deathCount", "hours", "minutes"})
    EXPECT_EQ(store.getInt(key), 0) << key;
  EXPECT_TRUE(store.hasKey("scene"));
  EXPECT_EQ(store.getString("scene"), "");
  EXPECT_FALSE(h.run);
  EXPECT_FALSE(h.mutantBossDefeated);
  EXPECT_EQ(h.lives, 1);
  EXPECT_EQ(h.maxLives, 1);
  // Left alone: the resume flag, the final cutscene and the boss themes.
  EXPECT_TRUE(h.savedGame);
  EXPECT_TRUE(h.cutsceneFinal);
  EXPECT_TRUE(h.bossBeeTheme);
  // After a new game the player reference points at the hero of the current scene.
  EXPECT_EQ(h.player.get(), w.t->find("Player"));
}

struct ExtraLivesCase {
  // The values to store under the three keys; they need not be 0 or 1.
  int first, second, third;
  int lives;
};

class HeroContinueExtraLives : public ::testing::TestWithParam<ExtraLivesCase> {};

// Only a stored 1 counts; the lives and their maximum both become 1 plus the extra lives.
TEST_P(HeroContinueExtraLives, SumIntoMaxLives) {
  const auto c = GetParam();
  HeroWorld w;
  w.store().setInt("firstExtraLive", c.first);
  w.store().setInt("secondExtraLive", c.second);
  w.store().setInt("thirdExtraLive", c.third);
  auto& h = w.hero();
  // Deliberately wrong starting values: 0 lives and a maximum of 9 must both be replaced, not
  // added to. With 1, 0, 1 stored, the result is 1 + 2 = 3 for each.
  h.lives = 0;
  h.maxLives = 9;
  h.ContinueGame();
  EXPECT_EQ(h.maxLives, c.lives);
  EXPECT_EQ(h.lives, c.lives);
  // For the case 2, 1, -1 only the second flag is set, which gives 1 + 1 = 2 lives.
  EXPECT_EQ(h.firstExtraLife, c.first == 1);
  EXPECT_EQ(h.secondExtraLife, c.second == 1);
  EXPECT_EQ(h.thirdExtraLife, c.third == 1);
}

INSTANTIATE_TEST_SUITE_P(Hero, HeroContinueExtraLives,
                         ::testing::Values(ExtraLivesCase{1, 0, 1, 3}, ExtraLivesCase{0, 0, 0, 1},
                                           ExtraLivesCase{1, 1, 1, 4}, ExtraLivesCase{2, 1, -1, 2}));

TEST(HeroContinue, ReadsBackEveryFlagStoredAsOne) {
  HeroWorld w;
  auto& store = w.store();
  for (const auto& f : kFlagKeys) store.setInt(f.key, 1);
  store.setInt("savedGame", 1);
  store.setInt("roomID", 5);
  store.setInt("hours", 3);
  store.setInt("minutes", 59);
  auto& h = w.hero();
  // These have no key in the table, and a continue switches them off instead of reading them back.
  h.run = h.bossDroidTheme = h.bossBeeTheme = h.bossMutantTheme = true;

  h.ContinueGame();

  for (const auto& f : kFlagKeys) EXPECT_TRUE(h.*f.flag) << f.key;
  EXPECT_TRUE(h.savedGame);
  EXPECT_FALSE(h.run);
  EXPECT_FALSE(h.bossDroidTheme || h.bossBeeTheme || h.bossMutantTheme);
  // All three extra lives are stored as 1, so the maximum is 1 + 3 = 4.
  EXPECT_EQ(h.maxLives, 4);
  // The room id was 5 before; continuing resets it in the store.
  EXPECT_EQ(store.getInt("roomID"), 0);
  w.t.frames(1);
  EXPECT_EQ(store.getInt("hours"), 3);  // read back, not rewritten before a minute has passed
}

TEST(HeroContinue, AKeyHoldingTwoIsNotSetAndOnlyStoryFlagsSurviveAZero) {
  HeroWorld w;
  auto& store = w.store();
  // A 2 is neither the 1 of a set flag nor the 0 of a cleared one, so a plain test for non-zero
  // would fail here.
  for (const auto& f : kFlagKeys) store.setInt(f.key, 2);
  store.setInt("savedGame", 2);
  auto& h = w.hero();
  // Set in memory first, to tell the flags that are overwritten from the record apart from those
  // that can only be turned on.
  setAllFlags(h, true);
  h.mutantBossDefeated = true;

  h.ContinueGame();

  // Abilities, lives and the progress of the last save come back from the record; the
  // cutscenes seen in this run and the mutant's defeat stay.
  for (const auto& f : kFlagKeys) EXPECT_EQ(h.*f.flag, isCutscene(f)) << f.key;
  EXPECT_TRUE(h.mutantBossDefeated);
  EXPECT_FALSE(h.savedGame);
  EXPECT_EQ(h.lives, 1);
}

TEST(HeroSave, WritesSetFlagsAsOneAndNeverWritesZero) {
  HeroWorld w;
  auto& store = w.store();
  // The field door01 stays false in memory, so this key shows that saving leaves an earlier 1
  // alone.
  store.setInt("door01", 1);  // from an earlier save
  store.setInt("hours", 2);
  auto& h = w.hero();
  h.gameMap = h.cutscene16 = h.beeBossDefeated = true;

  h.savePosition("scene_05");

  EXPECT_TRUE(w.logged("calling function/ Save Game position at scene: scene_05"));
  EXPECT_EQ(store.getString("scene"), "scene_05");
  EXPECT_EQ(store.getInt("savedGame"), 1);
  for (const auto& f : kFlagKeys) {
    // Expected in the store are the flags set in memory and the one already there. Any other key
    // must be absent, not merely 0.
    const bool written = h.*f.flag || std::string(f.key) == "door01";
    EXPECT_EQ(store.hasKey(f.key), written) << f.key;
    if (written) {
      EXPECT_EQ(store.getInt(f.key), 1) << f.key;
    }
  }
  // The play time is left as it was, and no counter is created by a save.
  EXPECT_EQ(store.getInt("hours"), 2);
  EXPECT_FALSE(store.hasKey("killCount"));
  // The save sound, on the first effect source.
  EXPECT_EQ(h.audio->clip(), w.clip("save"));
  EXPECT_TRUE(h.audio->isPlaying());
}

TEST(HeroSave, TwoSavesInDifferentRoomsKeepEveryFlagOfEither) {
  HeroWorld w;
  auto& h = w.hero();
  h.gameMap = true;
  h.savePosition("scene_05");
  w.t.frames(1);
  w.enter("scene_08");
  // Reads foundMap back as 1 from the first save, so the second save starts from that state.
  h.ContinueGame();  // as after a death: the map comes back, the finds since are lost
  h.knifeShoot = true;
  h.savePosition("scene_08");
  w.t.frames(1);

  auto& store = w.store();
  EXPECT_EQ(store.getString("scene"), "scene_08");
  EXPECT_EQ(store.getInt("foundMap"), 1);
  // The second save adds its key to the record without dropping those of the first.
  EXPECT_EQ(store.getInt("foundKnife"), 1);
}

// What is found reaches the record only with the next save.
TEST(HeroSave, FindsSurviveAContinueOnlyOnceSaved) {
  HeroWorld w;
  auto& h = w.hero();
  h.doubleJumpFound();
  h.extraLifeFound();
  EXPECT_EQ(h.maxLives, 2);
  EXPECT_EQ(h.lives, 2);
  h.savePosition("scene_05");
  // Found after the save, so these two exist in memory only: the lives go to 3 here and fall back
  // below.
  h.wallSlideFound();
  h.secondExtraLifeFound();
  EXPECT_EQ(h.lives, 3);
  h.lives = 0;

  h.ContinueGame();

  EXPECT_TRUE(h.doubleJump);
  EXPECT_TRUE(h.firstExtraLife);
  EXPECT_FALSE(h.wallSlide);
  EXPECT_FALSE(h.secondExtraLife);
  // Only the first extra life was saved, so 1 + 1 = 2, and the lives are refilled from 0 to that.
  EXPECT_EQ(h.maxLives, 2);
  EXPECT_EQ(h.lives, 2);
  EXPECT_TRUE(h.savedGame);
}

struct FoundCase {
  const char* operation;
  // The field the operation must set; the test reads it through the pointer to member.
  bool HeroVariables::*flag;
  const char* log;  // empty: any announcement will do; null: no line
  int maxLives;
};

class HeroFound : public ::testing::TestWithParam<FoundCase> {};

// Callable by name (pickups, events), each sets its flag and stores nothing.
TEST_P(HeroFound, SetsItsFlagInMemoryOnly) {
  const auto c = GetParam();
  HeroWorld w;
  auto& h = w.hero();
  // The world may already have logged lines, so the test compares with this count instead of
  // expecting an empty log.
  const auto before = w.t.log().lines().size();
  ASSERT_TRUE(engine::callOperation(h, c.operation));
  EXPECT_TRUE(h.*c.flag);
  EXPECT_EQ(h.maxLives, c.maxLives);
  // Finding an extra life raises the maximum and the lives together; the other finds leave both at
  // 1.
  EXPECT_EQ(h.lives, c.maxLives);
  ASSERT_EQ(w.t.log().lines().size(), before + (c.log ? 1 : 0));
  // The null check has to come first, as the second half reads the first character of the text.
  if (c.log && *c.log) {
    EXPECT_EQ(w.t.log().lines().back().text, c.log);
  }
  EXPECT_TRUE(w.store().entries().empty());
}

// Each case gets a new world, so every extra life alone gives 2 and the three do not add up.
INSTANTIATE_TEST_SUITE_P(
    Hero, HeroFound,
    ::testing::Values(FoundCase{"mapFound", &HeroVariables::gameMap, "calling function/ Map found", 1},
                      FoundCase{"knifeFound", &HeroVariables::knifeShoot, "calling function/ Knife found", 1},
                      FoundCase{"doubleJumpFound", &HeroVariables::doubleJump, "", 1},
                      FoundCase{"wallSlideFound", &HeroVariables::wallSlide,
                                "calling function/ Hurray! I learned wall slide! All skills unlocked!", 1},
                      FoundCase{"extraLifeFound", &HeroVariables::firstExtraLife, "", 2},
                      FoundCase{"secondExtraLifeFound", &HeroVariables::secondExtraLife, "", 2},
                      FoundCase{"thirdExtraLifeFound", &HeroVariables::thirdExtraLife, "", 2},
                      FoundCase{"firstCutscene", &HeroVariables::cutscene01, nullptr, 1}));

TEST(HeroVariablesOperations, RoomIdSavedFlagAndLivesByName) {
  HeroWorld w;
  auto& h = w.hero();
  auto& store = w.store();

  ASSERT_TRUE(engine::callOperation(h, "setRoomID", "7"));
  EXPECT_EQ(store.getInt("roomID"), 7);
  EXPECT_TRUE(w.logged("calling function/ Giving number = 7"));
  // The text argument is converted to a number; if that fails, the call reports false and the
  // stored 7 stays.
  EXPECT_FALSE(engine::callOperation(h, "setRoomID", "seven"));
  EXPECT_EQ(store.getInt("roomID"), 7);

  store.setInt("savedGame", 2);
  // Takes the flag from the store by the same rule as the others: 2 gives false and 1 gives true.
  h.restoreSavedGameFlag();
  EXPECT_FALSE(h.savedGame);
  EXPECT_TRUE(w.logged("calling function/ Saved Game flag restored!"));
  store.setInt("savedGame", 1);
  h.restoreSavedGameFlag();
  EXPECT_TRUE(h.savedGame);

  h.maxLives = 3;
  h.lives = 1;
  // Refills to the maximum, from 1 to 3, without changing the maximum.
  h.restoreLives();
  EXPECT_EQ(h.lives, 3);

  ASSERT_TRUE(engine::callOperation(h, "savePosition", "scene_09"));
  EXPECT_EQ(store.getString("scene"), "scene_09");
}

// A save is committed with its frame, and a new game reads as no saved game at all.
TEST(HeroVariablesStore, NewGameAfterASaveLeavesNoSavedRoom) {
  HeroWorld w;
  auto& h = w.hero();
  h.gameMap = true;
  h.savePosition("scene_05");
  // A frame runs between the save and the new game, so the new game has to overwrite a save
  // already committed.
  w.t.frames(1);
  h.StartNewGame();
  w.t.frames(1);
  // The key of the map now holds 0, so continuing leaves gameMap false although it was saved
  // earlier.
  h.ContinueGame();
  EXPECT_EQ(w.store().getString("scene"), "");
  EXPECT_EQ(w.store().getInt("savedGame"), 0);
  EXPECT_FALSE(h.gameMap);
}

}  // namespace
