/*
 * Checks which source and clip an effect uses and when the effects switch silences it. Three
 * players are covered: HeroVariables itself, PlayerSounds on the hero and GameSounds in a room.
 * The latter two depend on fxActive of the persistent HeroVariables, which survives the load of a
 * further room, so the tests set it through HeroWorld. PlayerSounds reads it at every call, while
 * GameSounds keeps the value it started with. Effects are mostly called by operation name, so the
 * tables can list them as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/game_sounds.h"
#include "hero/player_sounds.h"
#include "hero_world.h"
#include "platform/core/registry.h"

namespace {

using hero_test::HeroWorld;
using nlohmann::json;

// One row per effect of HeroVariables; the operation is looked up by its text, so a renamed
// operation fails the ASSERT_TRUE on callOperation.
struct EffectCase {
  const char* operation;
  const char* source;  // the child of "HeroVariables" it plays on
  const char* clip;
};

class HeroSoundEffects : public ::testing::TestWithParam<EffectCase> {};

// Each pass builds a new world, so the source has never had a clip when effects are off. Expecting
// nullptr there shows that a silenced effect does not even set its clip. The first frame matters
// for the music: it moves from the title track to "bg01", the track of scene_05.
TEST_P(HeroSoundEffects, PlayOnlyWhileEffectsAreOn) {
  const auto c = GetParam();
  for (bool fxOn : {true, false}) {
    HeroWorld w("scene_05");
    w.t.frames(1);
    auto& h = w.hero();
    h.fxActive = fxOn;
    auto& source = *w.t->find("HeroVariables")->findChild(c.source)->getComponent<engine::AudioSource>();
    ASSERT_TRUE(engine::callOperation(h, c.operation));
    EXPECT_EQ(source.isPlaying(), fxOn) << c.operation;
    EXPECT_EQ(source.clip(), fxOn ? w.clip(c.clip) : nullptr) << c.operation;
    // The music does not hear the effects switch.
    EXPECT_TRUE(w.music().isPlaying());
    EXPECT_EQ(w.music().clip(), w.clip("bg01"));
  }
}

INSTANTIATE_TEST_SUITE_P(Hero, HeroSoundEffects,
                         ::testing::Values(EffectCase{"soundSave", "Fx", "save"}, EffectCase{"soundDeploy", "Fx", "deploy"},
                                           EffectCase{"soundDamage", "Fx", "damage"},
                                           EffectCase{"soundDeath", "Fx", "death"}, EffectCase{"soundJump", "Fx", "jump"},
                                           EffectCase{"spottedFx", "Fx2", "spotted"}));

// A new effect on a busy source cuts the old one off and starts from the beginning.
TEST(HeroSoundEffectsSource, ANewEffectReplacesTheOneSounding) {
  HeroWorld w("scene_05");
  auto& h = w.hero();
  h.soundJump();
  // 6/32 s is 0.1875 s, well inside the 0.5 s clip, so the first jump is still sounding when the
  // second cuts it off. No frame runs after that, hence a playback time of exactly 0.
  w.t.frames(6, 1.0f / 32);
  h.soundJump();
  EXPECT_EQ(h.audio->playbackTime(), 0.0f);
  h.soundDeath();
  EXPECT_EQ(h.audio->clip(), w.clip("death"));
  EXPECT_TRUE(h.audio->isPlaying());
}

// Leaves out "damage" and "death", which HeroWorld adds itself; a bare TestWorld has to add those
// two as well.
void addPlayerClips(testing_support::TestWorld& t) {
  for (const char* clip : {"thud", "sign", "reveal", "ability", "dagger", "powerup", "call", "footLeft", "footRight"}) {
    engine::AudioClip a;
    a.name = clip;
    a.length = 0.5f;
    t.content().addClip(a);
  }
}

// The hero with its own source, a second one as a child, and every clip set.
json heroWithSounds() {
  // Each clip field has the same name as its clip, so one list fills them all. The field "audio"
  // is left unset on purpose: the component has to find the source on its own object.
  json fields = {{"audio2", "Player/Voice"}};
  for (const char* clip : {"thud", "sign", "reveal", "ability", "dagger", "damage", "death", "powerup", "call",
                           "footLeft", "footRight"})
    fields[clip] = clip;
  return {{"name", "Player"},
          {"tag", "Player"},
          {"components", {{{"type", "AudioSource"}}, {{"type", "PlayerSounds"}, {"fields", fields}}}},
          {"children", {{{"name", "Voice"}, {"components", {{{"type", "AudioSource"}}}}}}}};
}

// One row per effect of PlayerSounds; onSecond picks the child "Voice" over the hero's own source,
// and the other source must then stay quiet.
struct PlayerEffectCase {
  const char* operation;
  bool onSecond;  // plays on `audio2`
  const char* clip;
};

class PlayerSoundsEffects : public ::testing::TestWithParam<PlayerEffectCase> {};

// The switch is read at each call: turning effects off silences the very next one.
TEST_P(PlayerSoundsEffects, PlayOnTheirSourceWhileEffectsAreOn) {
  const auto c = GetParam();
  HeroWorld w("scene_05");
  addPlayerClips(w.t);
  // Replaces the room and its plain hero, while the persistent "HeroVariables" carries on, so
  // w.hero() still reaches the switch that PlayerSounds reads.
  w.t.loadScene("scene_08", {{"objects", {heroWithSounds()}}});
  w.t.frames(1);
  auto* hero = w.t->find("Player");
  auto& sounds = *hero->getComponent<game::PlayerSounds>();
  auto& own = *hero->getComponent<engine::AudioSource>();
  auto& second = *hero->findChild("Voice")->getComponent<engine::AudioSource>();
  auto& played = c.onSecond ? second : own;
  auto& quiet = c.onSecond ? own : second;
  EXPECT_EQ(sounds.audio.get(), &own);

  // Off is tried first, while neither source has sounded. The other way round, the effect just
  // started would still be playing and hide whether the second call was silenced.
  w.hero().fxActive = false;
  ASSERT_TRUE(engine::callOperation(sounds, c.operation));
  EXPECT_FALSE(played.isPlaying());
  w.hero().fxActive = true;
  ASSERT_TRUE(engine::callOperation(sounds, c.operation));
  EXPECT_TRUE(played.isPlaying());
  EXPECT_EQ(played.clip(), w.clip(c.clip));
  EXPECT_FALSE(quiet.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Hero, PlayerSoundsEffects,
    ::testing::Values(PlayerEffectCase{"soundFootLeft", false, "footLeft"},
                      PlayerEffectCase{"soundFootRight", false, "footRight"},
                      PlayerEffectCase{"soundThud", true, "thud"}, PlayerEffectCase{"soundSign", false, "sign"},
                      PlayerEffectCase{"soundReveal", false, "reveal"},
                      PlayerEffectCase{"soundAbility", false, "ability"},
                      PlayerEffectCase{"soundDagger", false, "dagger"}, PlayerEffectCase{"soundDamage", true, "damage"},
                      PlayerEffectCase{"soundDeath", false, "death"}, PlayerEffectCase{"soundPowerup", true, "powerup"},
                      PlayerEffectCase{"soundMessage", true, "call"}));

// Without "HeroVariables" there is no switch to read; the call must return normally and play
// nothing, even though the clip and the source are set.
TEST(PlayerSoundsWithoutHeroVariables, StaySilent) {
  testing_support::TestWorld t;
  addPlayerClips(t);
  for (const char* clip : {"damage", "death"}) {
    engine::AudioClip a;
    a.name = clip;
    t.content().addClip(a);
  }
  t.loadScene("scene_08", {{"objects", {heroWithSounds()}}});
  t.frames(1);
  auto* hero = t->find("Player");
  hero->getComponent<game::PlayerSounds>()->soundAbility();
  EXPECT_FALSE(hero->getComponent<engine::AudioSource>()->isPlaying());
}

// The room's effect player takes the switch once, before its first frame.
TEST(GameSoundsSpotted, KeepsTheEffectsSwitchItStartedWith) {
  // The switch is flipped after the first frame, so the outcome must follow the old value: on then
  // off still plays, off then on stays silent.
  for (bool fxAtStart : {true, false}) {
    HeroWorld w("scene_05");
    // Must be set before the load below, since the room's player takes its copy as it starts.
    w.hero().fxActive = fxAtStart;
    w.t.loadScene("scene_08", {{"objects",
                                {{{"name", "Sounds"},
                                  {"components",
                                   {{{"type", "AudioSource"}}, {{"type", "GameSounds"}, {"fields", {{"spottedFX", "spotted"}}}}}}}}}});
    w.t.frames(1);
    w.hero().fxActive = !fxAtStart;
    auto* object = w.t->find("Sounds");
    ASSERT_TRUE(engine::callOperation(*object->getComponent<game::GameSounds>(), "spottedFx"));
    auto& source = *object->getComponent<engine::AudioSource>();
    EXPECT_EQ(source.isPlaying(), fxAtStart);
    if (fxAtStart) {
      EXPECT_EQ(source.clip(), w.clip("spotted"));
    }
  }
}

}  // namespace
