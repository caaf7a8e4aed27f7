/*
 * Checks how the hero's state outlives scenes and the objects that hold it. "HeroVariables"
 * survives a scene load, HeroAbilities copies its values each frame, and a second "HeroVariables"
 * from a later scene gives way to the first.
 */
#include <gtest/gtest.h>

#include "hero/hero_abilities.h"
#include "hero_world.h"

namespace {

using hero_test::HeroWorld;
using nlohmann::json;

TEST(HeroAbilitiesCopies, FollowHeroVariablesEveryFrameAndKeepTheLastWithoutIt) {
  HeroWorld w("scene_05");
  // The scene names the component "HeroAbilityes", while the class behind it is HeroAbilities.
  w.t.loadScene("scene_08", {{"objects", {{{"name", "Player"}, {"components", {{{"type", "HeroAbilityes"}}}}}}}});
  auto& copies = *w.t->find("Player")->getComponent<game::HeroAbilities>();
  auto& h = w.hero();
  h.run = h.doubleJump = h.wallSlide = h.knifeShoot = h.gameMap = true;
  h.lives = 3;
  w.t.frames(1);
  EXPECT_TRUE(copies.run && copies.doubleJump && copies.wallSlide && copies.knifeShoot && copies.gameMap);
  EXPECT_EQ(copies.lives, 3);

  // Changing values downward shows that the copy follows both ways and does not merely collect
  // abilities.
  h.doubleJump = false;
  h.lives = 2;
  w.t.frames(1);
  EXPECT_FALSE(copies.doubleJump);
  EXPECT_EQ(copies.lives, 2);

  // With the source gone the copies are neither cleared nor reset, so the last values, 2 lives
  // among them, remain.
  w.t->destroy(*w.t->find("HeroVariables"));
  w.t.frames(2);
  EXPECT_TRUE(copies.run);
  EXPECT_EQ(copies.lives, 2);
}

TEST(HeroDontDestroy, KeepsItsObjectAcrossSceneLoads) {
  HeroWorld w("scene_05");
  w.t.loadScene("scene_07", {{"objects", {{{"name", "Keeper"}, {"components", {{{"type", "DontDestroy"}}}}},
                                          {{"name", "Plain"}}}}});
  w.enter("scene_08");
  w.t.frames(1);
  EXPECT_NE(w.t->find("Keeper"), nullptr);
  EXPECT_EQ(w.t->find("Plain"), nullptr);
  EXPECT_NE(w.t->find("HeroVariables"), nullptr);
}

// Entering a scene that holds its own "HeroVariables" again (the title) keeps the game state
// that was there first, and its music.
TEST(HeroVariablesLifetime, ASecondCopyFromALaterSceneRemovesItself) {
  HeroWorld w("scene_05");
  auto& first = w.hero();
  first.gameMap = true;
  w.t.loadScene("scene_enter", {{"objects", {hero_test::heroVariablesObject(), hero_test::levelDetails("scene_enter")}}});
  w.t.frames(2);

  int copies = 0;
  for (auto* o : w.t->objects())
    if (o->name() == "HeroVariables") ++copies;
  EXPECT_EQ(copies, 1);
  // The address is compared as well, since a count of one would also fit a newcomer that had
  // replaced the first.
  EXPECT_EQ(&w.hero(), &first);
  EXPECT_TRUE(w.hero().gameMap);
  EXPECT_EQ(first.backgroundMusic->clip(), w.clip("bg04"));
  EXPECT_TRUE(first.backgroundMusic->isPlaying());
}

}  // namespace
