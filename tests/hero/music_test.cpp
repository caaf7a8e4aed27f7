#include <gtest/gtest.h>

#include <string>

#include "hero/hero_variables.h"
#include "hero_world.h"

namespace {

using game::HeroVariables;
using hero_test::HeroWorld;

constexpr float kDt = 1.0f / 8.0f;        // one fade step is 1/16: exact in floats
constexpr float kStep = kDt * 0.5f;

struct RoomCase {
  const char* room;
  const char* playing;  // the track before the frame
  float volume;         // and its volume
  const char* track;    // the track after one frame
  float expected;       // and its volume
  bool restarted;       // the track was started again
  void (*flags)(HeroVariables&) = nullptr;
};

void oceanSeen(HeroVariables& h) { h.oceanView = true; }
void droidThemeOn(HeroVariables& h) { h.bossDroidTheme = true; }
void droidBeaten(HeroVariables& h) { h.bossDroidTheme = h.droidBossDefeated = true; }
void droidBeatenNoTheme(HeroVariables& h) { h.droidBossDefeated = true; }
void beeThemeOn(HeroVariables& h) { h.bossBeeTheme = true; }
void beeBeaten(HeroVariables& h) { h.bossBeeTheme = h.beeBossDefeated = true; }

class MusicRoomTable : public ::testing::TestWithParam<RoomCase> {};

TEST_P(MusicRoomTable, SteersTheTrackAndVolume) {
  const auto c = GetParam();
  HeroWorld w(c.room);
  auto& h = w.hero();
  if (c.flags) c.flags(h);
  auto& music = w.music();
  music.setClip(w.clip(c.playing));
  music.play();
  music.setVolume(c.volume);
  const int starts = w.musicStarts();
  w.t.frames(1, kDt);

  EXPECT_EQ(music.clip(), w.clip(c.track));
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.volume(), c.expected);
  EXPECT_EQ(w.musicStarts() - starts, c.restarted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Music, MusicRoomTable,
    ::testing::Values(
        RoomCase{"scene_enter", "bg01", 0.5f, "bg04", 0.5f + kStep, true},
        RoomCase{"scene_enter_double", "bg04", 0.5f, "bg04", 0.5f + kStep, false},
        RoomCase{"scene_04", "bg01", 1.0f, "bg01", 1.0f, false},
        RoomCase{"scene_07", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_08", "bg01", 0.25f, "bg02", 0.25f + kStep, true},  // from scene_05: no jump in volume
        RoomCase{"scene_16", "bg02", 0.5f, "bg02", 0.5f + kStep, false},
        RoomCase{"scene_17", "bg02", 0.0f, "bg02", 0.0f, false},
        RoomCase{"scene_18", "bg02", 0.5f, "bg01", 0.5f + kStep, true},
        RoomCase{"scene_25", "bg03", 0.5f, "bg01", 0.5f + kStep, true},
        RoomCase{"scene_26", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_34", "bg01", 0.5f, "bg03", 0.5f + kStep, true},
        RoomCase{"scene_38", "bg01", 0.5f, "bg03", 0.5f + kStep, true},
        RoomCase{"scene_38", "bg03", 0.5f, "bg01", 0.5f + kStep, true, oceanSeen},
        RoomCase{"scene_39", "bg03", 0.5f, "bg03", 0.5f - kStep, false},
        RoomCase{"scene_43", "bg03", 0.5f, "bg01", 0.5f + kStep, true},
        RoomCase{"scene_44", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_48", "bg01", 0.5f, "bg04", 0.5f + kStep, true},
        RoomCase{"scene_49", "bg04", 0.5f, "bg04", 0.5f - kStep, false},
        RoomCase{"scene_51", "bg04", 0.5f, "bg01", 0.5f, true},
        RoomCase{"scene_58", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_59", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_62", "bg01", 0.25f, "bg04", 1.0f, true},
        RoomCase{"scene_62", "bg04", 0.25f, "bg04", 0.25f, false},
        // Boss rooms: the room music fades before the fight, the theme is left alone during it,
        // and fades after the win (twice as fast where the theme never started).
        RoomCase{"scene_06", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_06", "boss", 0.5f, "boss", 0.5f, false, droidThemeOn},
        RoomCase{"scene_06", "boss", 0.5f, "boss", 0.5f - kStep, false, droidBeaten},
        RoomCase{"scene_06", "bg01", 0.5f, "bg01", 0.5f - 2 * kStep, false, droidBeatenNoTheme},
        RoomCase{"scene_19", "bg01", 0.5f, "bg01", 0.5f - kStep, false},
        RoomCase{"scene_19", "boss", 0.5f, "boss", 0.5f, false, beeThemeOn},
        RoomCase{"scene_19", "boss", 0.5f, "boss", 0.5f - kStep, false, beeBeaten},
        // A room the table does not name: the music carries on.
        RoomCase{"scene_02", "bg03", 0.5f, "bg03", 0.5f, false}));

TEST(Music, TitleTrackStartsAtFullVolumeOnCreation) {
  HeroWorld w("scene_99");
  auto& h = w.hero();
  EXPECT_TRUE(h.bgPlaying);
  EXPECT_TRUE(w.t->find("HeroVariables")->persistent());
  w.t.frames(1, kDt);
  EXPECT_EQ(w.music().clip(), w.clip("bg04"));
  EXPECT_TRUE(w.music().isPlaying());
  EXPECT_FLOAT_EQ(w.music().volume(), 1.0f);
}

// A room that fades the track away leaves it running; the next room with the same track
// brings it back where it was, without a restart.
TEST(Music, SameTrackReturnsWithoutARestartAcrossRooms) {
  HeroWorld w("scene_05");
  w.t.frames(1, kDt);
  ASSERT_EQ(w.music().clip(), w.clip("bg01"));
  const int starts = w.musicStarts();
  w.enter("scene_07");
  w.t.frames(16, kDt);  // 2 s: silent
  EXPECT_FLOAT_EQ(w.music().volume(), 0.0f);
  EXPECT_TRUE(w.music().isPlaying());
  w.enter("scene_21");
  w.t.frames(4, kDt);
  EXPECT_FLOAT_EQ(w.music().volume(), 4 * kStep);
  EXPECT_EQ(w.musicStarts(), starts);
  EXPECT_FLOAT_EQ(w.music().playbackTime(), 21 * kDt);
}

TEST(Music, RoomTableNeedsTheHeroAndTheRoomIdentity) {
  for (bool withHero : {false, true}) {
    HeroWorld w("scene_99");
    w.t.frames(1, kDt);
    w.music().setVolume(0.5f);
    w.enter("scene_07", withHero, !withHero);
    w.t.frames(1, kDt);
    EXPECT_FLOAT_EQ(w.music().volume(), 0.5f) << withHero;
  }
}

TEST(Music, SwitchingMusicOffFadesAndSuspendsTheTableOnResumesIt) {
  HeroWorld w("scene_05");
  auto& h = w.hero();
  w.t.frames(1, kDt);
  ASSERT_EQ(w.music().clip(), w.clip("bg01"));
  h.soundActive = false;
  w.enter("scene_08");
  w.t.frames(8, kDt);
  EXPECT_FLOAT_EQ(w.music().volume(), 0.5f);
  EXPECT_EQ(w.music().clip(), w.clip("bg01"));  // the table waits
  w.t.frames(8, kDt);
  EXPECT_FLOAT_EQ(w.music().volume(), 0.0f);
  h.soundActive = true;
  w.t.frames(2, kDt);
  EXPECT_EQ(w.music().clip(), w.clip("bg02"));
  EXPECT_FLOAT_EQ(w.music().volume(), 2 * kStep);
}

TEST(Music, BossThemeStartsOnceAtFullVolumeAndFadesAfterTheWin) {
  HeroWorld w("scene_06");
  auto& h = w.hero();
  w.t.frames(16, kDt);  // the title track fades away before the fight
  EXPECT_FLOAT_EQ(w.music().volume(), 0.0f);

  h.bossDroidBattle();
  EXPECT_TRUE(h.bossDroidTheme);
  EXPECT_EQ(w.music().clip(), w.clip("boss"));
  EXPECT_FLOAT_EQ(w.music().volume(), 1.0f);
  const int starts = w.musicStarts();
  w.t.frames(8, kDt);
  h.bossDroidBattle();  // the fight asks again: no restart
  EXPECT_EQ(w.musicStarts(), starts);
  EXPECT_FLOAT_EQ(w.music().volume(), 1.0f);

  h.droidBossDefeated = true;
  w.t.frames(16, kDt);
  EXPECT_FLOAT_EQ(w.music().volume(), 0.0f);
}

TEST(Music, EitherBossThemeUsesTheBattleTrackAndContinueClearsTheThemes) {
  HeroWorld w("scene_19");
  auto& h = w.hero();
  w.t.frames(1, kDt);
  h.bossBeeBattle();
  EXPECT_TRUE(h.bossBeeTheme);
  EXPECT_FALSE(h.bossDroidTheme);
  EXPECT_EQ(w.music().clip(), w.clip("boss"));
  h.StartNewGame();
  EXPECT_TRUE(h.bossBeeTheme);
  h.ContinueGame();
  EXPECT_FALSE(h.bossBeeTheme);
}

// With the music switched off a fight does not bring it back at full volume.
TEST(Music, BossThemeKeepsTheMusicSilentWhileSwitchedOff) {
  HeroWorld w("scene_06");
  auto& h = w.hero();
  h.soundActive = false;
  w.t.frames(16, kDt);
  h.bossDroidBattle();
  EXPECT_EQ(w.music().clip(), w.clip("boss"));
  EXPECT_FLOAT_EQ(w.music().volume(), 0.0f);
}

// Escape quits where the hero is not (the titles); in a room it belongs to the pause menu.
TEST(Music, EscapeQuitsOnlyWhereTheHeroIsNot) {
  for (bool withHero : {false, true}) {
    HeroWorld w("scene_05");
    w.enter("scene_enter", withHero, true);
    w.t.frames(2, kDt);
    w.t.press("escape");
    w.t.frames(1, kDt);
    EXPECT_EQ(w.t->quitRequested(), !withHero) << withHero;
  }
}

}  // namespace
