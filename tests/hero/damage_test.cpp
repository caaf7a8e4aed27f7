/*
 * Runs the damage path of the hero in a small physics world: a deadly contact costs a life, throws
 * the hero back and tints him, and the last life bursts him into pieces and brings up the restart
 * buttons. DamageRoom builds the scene from JSON, and its touchAt moves the hazards onto the hero
 * for a single step at a chosen time. The tests then read lives, velocity, colour, sounds, the
 * store and the scene name. Touch times must rise within a room, since touchAt can only step
 * forward. The life meter and the raising of the maximum lives are checked on the same room.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "hero/hero_variables.h"
#include "hero/life_meter.h"
#include "hero/restart_game.h"
#include "platform/sound/audio_source.h"
#include "platform/store/key_value_store.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;

// Frames of exactly one physics step, in binary fractions, so hurt times are exact.
constexpr float kStep = 1.0f / 64;
// The pause also counts from game time 0, so the first hurt comes later than that.
constexpr double kFirstHurt = 2.0;

// The nested braces matter: a list of name and value pairs becomes a JSON object, and the extra
// pair around it makes "components" an array holding that one object.
json audioChild(const std::string& name) { return {{"name", name}, {"components", {{{"type", "AudioSource"}}}}}; }

// Starts inactive, so nothing touches the hero until touchAt switches it on. The box of 40 by 40
// covers the hero's 8 by 8 box when both share a centre.
json hazard(const std::string& name, const std::string& tag, bool trigger) {
  return {{"name", name},
          {"tag", tag},
          {"active", false},
          {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", trigger}, {"size", {40, 40}}}}}}}};
}

// A room with "HeroVariables", the hero (no gravity, so only the knock-back moves it), hazards
// that touch it while active, the restart interface and the touch controls.
struct DamageRoom {
  testing_support::TestWorld t{[](engine::Settings& s) {
    // Both the hazards here and the Lava of the later room carry this tag, so it is added to the
    // settings the world is made from.
    s.tags.push_back("Deadly");
    s.gravity = {0, 0};
    s.fixedStep = kStep;
  }};

  // The lives given are also the maximum. The facing goes into the hero's x scale, so -1 mirrors
  // him, and the knock-back test relies on that sign.
  explicit DamageRoom(int lives, float facing = 1, bool withRestartGui = true) {
    // These names are what the fields "damage", "death" and "bg04" in the scene below refer to.
    for (const char* name : {"hurt", "death", "bg04"}) {
      engine::AudioClip c;
      c.name = name;
      c.length = 5;
      t.content().addClip(std::move(c));
    }
    // Each piece needs its own Rigidbody2D, because the death test reads the pushes back as
    // velocities.
    t.content().addTemplate("Piece", {{"name", "Piece"},
                                      {"components",
                                       {{{"type", "SpriteRenderer"}}, {{"type", "Rigidbody2D"}}, {{"type", "BodyParts"}}}}});
    t.content().addTemplate("Flash", {{"name", "Flash"}});
    json objects = json::array();
    // The audio fields name child objects by path, so "HeroVariables/Fx" must match the child
    // called Fx at the end of this entry.
    objects.push_back({{"name", "HeroVariables"},
                       {"components",
                        {{{"type", "HeroVariables"},
                          {"fields",
                           {{"lives", lives}, {"max_lives", lives}, {"explosion", "Flash"}, {"audio", "HeroVariables/Fx"},
                            {"backgroundMusic", "HeroVariables/Music"}, {"death", "death"}, {"bg04", "bg04"}}}}}},
                       {"children", {audioChild("Fx"), audioChild("Music")}}});
    // The colour has a different value in each channel, all exact in binary, so the tint test can
    // compare whole colours and notice a change to the wrong channel.
    objects.push_back(
        {{"name", "Player"},
         {"tag", "Player"},
         {"position", {10, 20, 0}},
         {"scale", {facing, 1, 1}},
         {"components",
          {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
           {{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 8}}}}},
           {{"type", "SpriteRenderer"}, {"fields", {{"color", {1, 0.5, 0.25, 1}}}}},
           {{"type", "PlayerExplode"}, {"fields", {{"playerParts", "Piece"}}}},
           {{"type", "PlayerSounds"}, {"fields", {{"audio2", "Player/Fx2"}, {"damage", "hurt"}}}}}},
         {"children", {audioChild("Fx2")}}});
    // The hazards hang under one parent, so moving the parent brings them all to the hero. Sign is
    // the counter-example: the same trigger box without the deadly tag.
    objects.push_back({{"name", "Hazards"},
                       {"position", {10, 20, 0}},
                       {"children",
                        {hazard("Spikes", "Deadly", true), hazard("Saw", "Deadly", true), hazard("Crusher", "Deadly", false),
                         hazard("Sign", "Untagged", true)}}});
    // Buttons starts inactive, so finding it active later proves that the death switched it on.
    if (withRestartGui)
      objects.push_back({{"name", "RestartGUI"},
                         {"components", {{{"type", "RestartGame"}, {"fields", {{"buttons", "RestartGUI/Buttons"}}}}}},
                         {"children", {{{"name", "Buttons"}, {"active", false}}}}});
    objects.push_back({{"name", "MobileGUI"}});
    // Empty targets for the restart and quit operations, which the tests recognise by scene name
    // alone.
    t.content().addScene("scene_enter_restart", {{"objects", json::array()}});
    t.content().addScene("scene_enter_double", {{"objects", json::array()}});
    t.loadScene("scene_05", {{"objects", objects}});
  }

  // Looked up anew on each call and dereferenced without a check, so "HeroVariables" must exist.
  game::HeroVariables& state() { return *t->find("HeroVariables")->getComponent<game::HeroVariables>(); }
  // Null once the hero has burst, which is how the tests see a death. The body and sprite helpers
  // below may only be called while he is alive.
  engine::GameObject* hero() { return t->find("Player"); }
  engine::Rigidbody2D& heroBody() { return *hero()->getComponent<engine::Rigidbody2D>(); }
  engine::SpriteRenderer& heroSprite() { return *hero()->getComponent<engine::SpriteRenderer>(); }
  engine::GameObject& child(const std::string& root, const std::string& name) { return *t->find(root)->findChild(name); }
  // Skips empty slots and objects already marked for removal, so only those that remain are
  // counted.
  int count(const std::string& name) {
    int n = 0;
    for (auto* o : t->objects())
      if (o && o->name() == name && !o->removalPending()) ++n;
    return n;
  }

  // Steps to the first physics step at or after game time `when`, brings the hazards into touch
  // with the hero (wherever its knock-backs took it) for that step, and takes them away again.
  void touchAt(double when, std::initializer_list<const char*> hazards = {"Spikes"}) {
    while (t->preciseTime() + kStep < when - 1e-9) t.frames(1, kStep);
    // A throw of 200 upward can carry the hero about 120 units in 0.6 s, out of reach of a hazard
    // of 40 units left at its old place. With the hero gone there is nothing to follow, and the
    // hazards stay where they are.
    if (hero()) t->find("Hazards")->setPosition(hero()->position());
    for (const char* name : hazards) child("Hazards", name).setActive(true);
    t.frames(1, kStep);
    for (const char* name : hazards) child("Hazards", name).setActive(false);
  }
};

// livesLost is also the number of explosions expected, as each counted hurt shows one.
struct PauseCase {
  std::vector<double> hurts;  // seconds after the first
  int livesLost;
};

TEST(DamagePause, AtMostOneLifePerSecondCountedFromTheLastCountedHurt) {
  const PauseCase cases[] = {
      {{0, 0.6, 1.2}, 2},  // the second is ignored; the third is 1.2 s after the first counted one
      {{0, 0.5, 1.0}, 1},  // exactly one second later is still inside the pause
      {{0, 1.5, 3.0}, 3},
  };
  for (const auto& c : cases) {
    // A new room for each case, so no pause carries over. Five lives outlast the three hurts of
    // the longest case, which keeps the death count at zero.
    DamageRoom room(5);
    // Steps fall on multiples of 1/64 s, so an offset of 0.6 is reached at 167/64 = 2.609 s and
    // 1.2 at 205/64 = 3.203 s. The offsets 0.5 and 1.0 fall exactly on a step, which the boundary
    // case needs.
    for (double offset : c.hurts) room.touchAt(kFirstHurt + offset);
    EXPECT_EQ(room.state().lives, 5 - c.livesLost) << "hurts " << c.hurts.size() << ", last at " << c.hurts.back();
    // Each counted hurt shows one explosion at the hero.
    EXPECT_EQ(room.count("Flash"), c.livesLost);
    EXPECT_EQ(room.t.store().getInt("deathCount"), 0);
  }
}

TEST(DamageContacts, OnlyDeadlyContactsHurtAndOneStepCostsOneLife) {
  struct Case {
    // An initializer_list only points at its array. That array lives as long as cases because the
    // braces initialise the member in place; a list assigned later would point at an array already
    // gone.
    std::initializer_list<const char*> hazards;
    int livesLost;
  } cases[] = {
      {{"Spikes"}, 1},         // trigger contact
      {{"Crusher"}, 1},        // collision contact
      {{"Spikes", "Saw"}, 1},  // two at once
      {{"Spikes", "Crusher"}, 1},
      {{"Sign"}, 0},
  };
  for (const auto& c : cases) {
    DamageRoom room(3);
    room.touchAt(kFirstHurt, c.hazards);
    EXPECT_EQ(room.state().lives, 3 - c.livesLost) << *c.hazards.begin() << " and " << c.hazards.size() - 1 << " more";
  }
}

TEST(DamageKnockBack, ThrowsTheHeroAwayFromWhereItFacesAndUpOnEveryDeadlyTouch) {
  struct Case {
    float facing;
    engine::Vec2 velocity;
  } cases[] = {{1, {-50, 200}}, {-1, {50, 200}}};
  for (const auto& c : cases) {
    DamageRoom room(3, c.facing);
    room.touchAt(kFirstHurt);
    room.t.frames(1, kStep);  // the throw comes with the next physics step
    // Facing 1 gives -50 sideways and facing -1 gives 50, while the upward 200 is the same for
    // both.
    EXPECT_EQ(room.heroBody().velocity(), c.velocity) << "facing " << c.facing;
    // A touch inside the pause costs nothing but throws all the same.
    room.heroBody().setVelocity({0, 0});
    // Half a second after the counted hurt. The velocity was set to zero just before, so what is
    // read next can only come from this touch.
    room.touchAt(kFirstHurt + 0.5);
    room.t.frames(1, kStep);
    EXPECT_EQ(room.heroBody().velocity(), c.velocity) << "facing " << c.facing;
    EXPECT_EQ(room.state().lives, 2);
    // An untagged touch does not throw.
    room.heroBody().setVelocity({0, 0});
    room.touchAt(kFirstHurt + 0.7, {"Sign"});
    room.t.frames(1, kStep);
    EXPECT_EQ(room.heroBody().velocity(), (engine::Vec2{0, 0}));
  }
}

TEST(DamageCooldown, HeroShowsHalfTransparentForOneSecondAfterACountedHurt) {
  DamageRoom room(3);
  EXPECT_EQ(room.heroSprite().materialColor().a, 1.0f);
  room.touchAt(kFirstHurt);
  room.t.frames(1, kStep);
  // Only alpha changes, from 1 to 0.5; the other three channels keep the values from the scene.
  EXPECT_EQ(room.heroSprite().materialColor(), (engine::Color{1, 0.5f, 0.25f, 0.5f}));
  // One frame has already passed since the touch, so 1 + 63 = 64 steps of 1/64 s make exactly one
  // second.
  room.t.frames(63, kStep);  // exactly one second on: still within it
  EXPECT_EQ(room.heroSprite().materialColor().a, 0.5f);
  room.t.frames(2, kStep);  // cleared after the tint of the step past the second, shown in the next
  EXPECT_EQ(room.heroSprite().materialColor(), (engine::Color{1, 0.5f, 0.25f, 1}));
}

TEST(DamageDeath, LastLifeBurstsTheHeroCountsTheDeathAndShowsTheRestartButtons) {
  DamageRoom room(2);
  room.touchAt(kFirstHurt);
  ASSERT_NE(room.hero(), nullptr);
  EXPECT_EQ(room.t.store().getInt("deathCount"), 0);  // a hurt is not a death
  // The hurt sound plays on the source named by the "audio2" field of PlayerSounds, not on the one
  // of "HeroVariables".
  EXPECT_EQ(room.hero()->findChild("Fx2")->getComponent<engine::AudioSource>()->clip()->name, "hurt");

  // The pieces take their pushes from the world's draws, sideways then up, in this order.
  room.t->random().seed(7);
  // A second generator with the same seed repeats the world's draws. This works only while nothing
  // else draws from the world's generator between the seeding and the burst.
  engine::Random draws(7);
  // Past the one-second pause, so this touch counts and takes the second and last life.
  room.touchAt(kFirstHurt + 1.5);
  EXPECT_EQ(room.hero(), nullptr);
  EXPECT_EQ(room.state().lives, 0);
  EXPECT_EQ(room.t.store().getInt("deathCount"), 1);
  EXPECT_TRUE(room.child("RestartGUI", "Buttons").activeSelf());
  EXPECT_EQ(room.t->find("MobileGUI"), nullptr);
  auto& variables = *room.t->find("HeroVariables");
  EXPECT_EQ(variables.findChild("Music")->getComponent<engine::AudioSource>()->volume(), 0.0f);
  EXPECT_EQ(variables.findChild("Fx")->getComponent<engine::AudioSource>()->clip()->name, "death");

  room.t.frames(1, kStep);  // the pushes act over the next step
  // Collected in the order of the world's object list, which has to match the order of the draws
  // for the comparison below.
  std::vector<engine::GameObject*> pieces;
  for (auto* o : room.t->objects())
    if (o && o->name() == "Piece") pieces.push_back(o);
  ASSERT_EQ(pieces.size(), 8u);
  for (auto* piece : pieces) {
    // Two separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated either way round.
    const float sideways = static_cast<float>(draws.range(-300, 800));
    const float upward = static_cast<float>(draws.range(600, 5000));
    const engine::Vec2 v = piece->getComponent<engine::Rigidbody2D>()->velocity();
    // The push acts as a force over one step, so a draw of 640 should leave a speed of 640 / 64 =
    // 10.
    EXPECT_NEAR(v.x, sideways * kStep, 1e-3);
    EXPECT_NEAR(v.y, upward * kStep, 1e-3);
  }

  // A later death in another room counts once more.
  room.t.loadScene("scene_06", {{"objects",
                                 {{{"name", "Player"},
                                   {"tag", "Player"},
                                   {"components",
                                    {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                                     {{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 8}}}}},
                                     {{"type", "PlayerExplode"}}}}},
                                  {{"name", "Lava"},
                                   {"tag", "Deadly"},
                                   {"position", {100, 100}},
                                   {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}}}}}}}}}});
  // "HeroVariables" outlived the scene change with 0 lives, so the new hero needs one to lose.
  room.state().lives = 1;
  // Lets the pause after the fatal hurt run out; a touch inside it would cost nothing.
  room.t.seconds(1.5, kStep);
  // The new hero has no position in the scene and stands at the origin, so the Lava comes to him.
  // He also has no pieces and no restart interface, and his death still counts.
  room.t->find("Lava")->setPosition({0, 0, 0});
  room.t.frames(1, kStep);
  EXPECT_EQ(room.hero(), nullptr);
  EXPECT_EQ(room.t.store().getInt("deathCount"), 2);
}

TEST(DamageDeath, WithoutTheRestartInterfaceTheHeroStillBursts) {
  DamageRoom room(1, 1, false);
  room.touchAt(kFirstHurt);
  EXPECT_EQ(room.hero(), nullptr);
  EXPECT_EQ(room.count("Piece"), 8);
  EXPECT_EQ(room.t.store().getInt("deathCount"), 1);
  // The touch controls go only when the restart interface is there to take their place, and
  // without it the key does nothing either.
  EXPECT_NE(room.t->find("MobileGUI"), nullptr);
  room.t.press("r");
  room.t.frames(1, kStep);
  EXPECT_EQ(room.t->sceneName(), "scene_05");
}

TEST(RestartButtons, LoadTheRestartSceneOrTheTitle) {
  struct Case {
    const char* how;
    bool dead;
    const char* scene;
  } cases[] = {
      {"restartGame", true, "scene_enter_restart"},
      {"quitToMain", true, "scene_enter_double"},
      {"r", true, "scene_enter_restart"},
      {"r", false, "scene_05"},  // the key waits for the buttons
  };
  for (const auto& c : cases) {
    DamageRoom room(1);
    // One life, so a single touch is enough to bring up the buttons.
    if (c.dead) room.touchAt(kFirstHurt);
    auto& gui = *room.t->find("RestartGUI");
    // The key goes through the input, while the other cases call the operation by its registered
    // name.
    if (std::string(c.how) == "r")
      room.t.press("r");
    else
      ASSERT_TRUE(engine::callOperation(*gui.getComponent<game::RestartGame>(), c.how));
    room.t.frames(1, kStep);
    EXPECT_EQ(room.t->sceneName(), c.scene) << c.how;
  }
}

TEST(LifeMeter, ShowsThePictureForTheCurrentLivesAndKeepsItOutsideTheList) {
  DamageRoom room(3);
  std::vector<std::string> names;
  // Sprite i is named after the lives it stands for, so a name read from the image tells which
  // index was chosen.
  for (int i = 0; i < 5; ++i) {
    engine::Sprite s;
    s.name = "lives" + std::to_string(i);
    names.push_back(s.name);
    room.t.content().addSprite(s);
  }
  room.t.content().addTemplate("Meter", {{"name", "Meter"},
                                         {"components",
                                          {{{"type", "Image"}}, {{"type", "LiveMeter"}, {"fields", {{"sprites", names}}}}}}});
  auto& meter = *room.t->instantiate(*room.t.content().findTemplate("Meter"), {});
  auto& image = *meter.getComponent<engine::Image>();
  // The picture is chosen in the meter's first frame, not when it is created.
  EXPECT_EQ(image.sprite, nullptr);
  room.t.frames(1, kStep);
  EXPECT_EQ(image.sprite->name, "lives3");

  struct Case {
    int lives;
    // The list has indexes 0 to 4, so 5 and -1 both fall back to entry 0. The last case shows that
    // the meter recovers from that.
    const char* shown;
  } cases[] = {{4, "lives4"}, {0, "lives0"}, {5, "lives0"}, {-1, "lives0"}, {1, "lives1"}};
  for (const auto& c : cases) {
    room.state().lives = c.lives;
    room.t.frames(1, kStep);
    EXPECT_EQ(image.sprite->name, c.shown) << "lives " << c.lives;
    // The meter's own copy is not clamped: it holds 5 or -1 even while the picture is that of 0.
    EXPECT_EQ(meter.getComponent<game::LifeMeter>()->lives, c.lives);
  }
  // A hurt shows at once.
  room.touchAt(kFirstHurt);
  // The last case left one life, so this hurt takes it to 0, and the picture follows within the
  // frame of the touch.
  EXPECT_EQ(image.sprite->name, "lives0");
}

TEST(HeroLives, AddLivesRaisesTheMaximumAndRefills) {
  DamageRoom room(3);
  room.state().lives = 1;
  ASSERT_TRUE(engine::callOperation(room.state(), "addLives"));
  // The maximum goes from 3 to 4, and the lives jump from 1 to that new maximum rather than to 2.
  EXPECT_EQ(room.state().maxLives, 4);
  EXPECT_EQ(room.state().lives, 4);
}

}  // namespace
