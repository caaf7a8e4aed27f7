#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "hero_world.h"
#include "rooms/level_details.h"

namespace {

using hero_test::HeroWorld;

constexpr float kDt = 0.25f;  // 240 frames a minute, exact in floats

struct MinuteCase {
  const char* room;       // where the minute begins; empty: a room without "LevelDetails"
  const char* laterRoom;  // the room name half a minute in
  bool counted;
};

class HeroPlayTime : public ::testing::TestWithParam<MinuteCase> {};

// 59 minutes and one more make an hour; the minute belongs to the room it began in.
TEST_P(HeroPlayTime, CountsAMinuteByTheRoomItBeganIn) {
  const auto c = GetParam();
  HeroWorld w("scene_05");
  const std::string room = c.room;
  if (room.empty()) w.enter("scene_05", true, false);
  else w.enter(room);
  w.store().setInt("hours", 2);
  w.store().setInt("minutes", 59);
  w.hero().ContinueGame();
  w.t.seconds(30, kDt);
  if (auto* level = w.t->find("LevelDetails")) level->getComponent<game::LevelDetails>()->currentSceneName = c.laterRoom;
  w.t.seconds(29.5, kDt);
  EXPECT_EQ(w.store().getInt("minutes"), 59);  // not before the minute is full
  w.t.seconds(1, kDt);
  EXPECT_EQ(w.store().getInt("hours"), c.counted ? 3 : 2);
  EXPECT_EQ(w.store().getInt("minutes"), c.counted ? 0 : 59);
}

INSTANTIATE_TEST_SUITE_P(Hero, HeroPlayTime,
                         ::testing::Values(MinuteCase{"scene_05", "scene_credits", true},
                                           MinuteCase{"", "", true},
                                           MinuteCase{"scene_credits", "scene_05", false},
                                           MinuteCase{"scene_credits_1", "scene_credits_1", false},
                                           MinuteCase{"scene_enter", "scene_enter", false},
                                           MinuteCase{"scene_enter_double", "scene_enter_double", false},
                                           MinuteCase{"scene_cutscene_1", "scene_cutscene_1", false},
                                           MinuteCase{"scene_cutscene_2", "scene_cutscene_2", false}));

// Every continue restarts the one counter: two continues half a minute apart count one minute
// a minute after the second, and the count runs on across scene loads.
TEST(HeroPlayTimeCounter, OneCounterAfterTwoContinues) {
  HeroWorld w("scene_05");
  auto& h = w.hero();
  h.ContinueGame();
  w.t.seconds(30, kDt);
  h.ContinueGame();
  w.t.seconds(45, kDt);  // the first counter's minute is over
  EXPECT_EQ(w.store().getInt("minutes"), 0);
  w.enter("scene_08");
  w.t.seconds(15.5, kDt);
  EXPECT_EQ(w.store().getInt("minutes"), 1);
  w.t.seconds(60, kDt);
  EXPECT_EQ(w.store().getInt("minutes"), 2);
  h.StartNewGame();
  w.t.seconds(59.5, kDt);
  EXPECT_EQ(w.store().getInt("minutes"), 0);
  w.t.seconds(1, kDt);
  EXPECT_EQ(w.store().getInt("minutes"), 1);
}

// A hand-edited save at the top of the int range: the next minute ends the hour and the hours
// stop at the top instead of wrapping.
TEST(HeroPlayTimeCounter, StoredCountsAtTheTopOfTheRangeDoNotOverflow) {
  HeroWorld w("scene_05");
  w.store().setInt("hours", INT_MAX);
  w.store().setInt("minutes", INT_MAX);
  w.hero().ContinueGame();
  w.t.seconds(60.5, kDt);
  EXPECT_EQ(w.store().getInt("minutes"), 0);
  EXPECT_EQ(w.store().getInt("hours"), INT_MAX);
}

}  // namespace
