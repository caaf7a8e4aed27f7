/*
 * Steps small simulated rooms frame by frame and checks how bats, frogs, scorpions and worms move,
 * get hit and die. Room builds the shared world of floor, clips, the "Boom" template and an
 * optional hero, and FrogRoom, WalkerRoom and WormRoom derive from it to add one enemy. Enemies
 * are fitted out while inactive and activated last, so their behaviours wake with their fields
 * already set. A case then places knives or walls, runs frames, and reads back positions, scales,
 * the "killCount" entry in the store and the clip a source plays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/bat_behavior.h"
#include "enemies/frog_behavior.h"
#include "enemies/scorpion_behaviour.h"
#include "enemies/scorpion_death_behavior.h"
#include "enemies/worm_behavior.h"
#include "enemies/worm_variables.h"
#include "hero/hero_variables.h"
#include "hero/player_sounds.h"
#include "platform/drawing/animator.h"
#include "platform/sound/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/store/key_value_store.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/drawing/sprite_renderer.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Used both as the physics step and as the length of a frame, so speeds turn into distances per
// frame: 40 units a second is 0.8 a frame, and 200 is 4.
constexpr float kStep = 0.02f;

// A room with a floor, "HeroVariables" (a death sound) and, unless left out, the hero "Player"
// (its damage sound); enemies, knives and explosions are made per case.
struct Room {
  // box() and throwAt() look layers up by name, so each layer they are given needs its name here.
  // "Weapon" is both a layer and a tag, and the two are set separately.
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.layers[1] = "Solid";
    s.layers[4] = "Weapon";
    s.layers[5] = "Enemy";
    s.tags.push_back("Weapon");
    s.tags.push_back("Deadly");
    s.fixedStep = kStep;
  }};
  game::HeroVariables* variables = nullptr;
  // Stays null in a room made without the hero, so such cases must not read it.
  game::PlayerSounds* heroSounds = nullptr;
  GameObject* floor = nullptr;

  // The clips are registered before anything asks clip() for them. The hero stands at x = -60,
  // well away from the enemies, which the cases place around x = 0.
  explicit Room(bool withHero = true) {
    for (const char* name : {"damage", "death"}) {
      engine::AudioClip c;
      c.name = name;
      c.length = 1;
      t.content().addClip(c);
    }
    // The object made from this template is also named "Boom", which is what lets count("Boom")
    // tell how many explosions happened.
    t.content().addTemplate("Boom", {{"name", "Boom"}});
    auto& hv = t->createObject("HeroVariables");
    variables = &hv.addComponent<game::HeroVariables>();
    variables->audio = &t->createObject("Fx", &hv).addComponent<engine::AudioSource>();
    variables->death = clip("death");
    // Centred at y = -4 and 8 tall, the floor has its top at y = 0, so a box 8 tall rests on it
    // with its centre at y = 4.
    floor = &box("Floor", "Solid", {0, -4}, {400, 8});
    if (!withHero) return;
    auto& hero = t->createObject("Player");
    hero.setPosition({-60, 8});
    heroSounds = &hero.addComponent<game::PlayerSounds>();
    heroSounds->audio2 = &hero.addComponent<engine::AudioSource>();
    heroSounds->damage = clip("damage");
  }

  // The cast is unchecked, so the kind "clip" must go with the AudioClip type. The returned
  // pointer also serves as the clip's identity in playing().
  const engine::AudioClip* clip(const std::string& name) {
    return static_cast<const engine::AudioClip*>(t.content().findAsset("clip", name));
  }
  // The object is inactive while its layer, place and collider are set, and so enters the world
  // only once complete.
  GameObject& box(const std::string& name, const std::string& layer, Vec3 at, Vec2 size, bool trigger = false) {
    auto& o = t->createObject(name);
    o.setActive(false);
    o.setLayer(t.settings().layerIndex(layer));
    o.setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider2D>();
    c.setSize(size);
    c.setTrigger(trigger);
    o.setActive(true);
    return o;
  }
  // A stand-in for a thrown knife: a body tagged "Weapon" flying at `target` from the left.
  GameObject& throwAt(Vec2 target) {
    auto& k = t->createObject("Knife");
    k.setActive(false);
    k.setTag("Weapon");
    k.setLayer(t.settings().layerIndex("Weapon"));
    k.setPosition(target - Vec2{14, 0});
    auto& body = k.addComponent<engine::Rigidbody2D>();
    // With no gravity the knife flies level at 4 units a frame. It starts 14 to the left; against
    // a target 8 wide the gap between the edges is 14 - 2 - 4 = 8 units, so it touches after about
    // 2 frames.
    body.setGravityScale(0);
    body.setVelocity({200, 0});
    k.addComponent<engine::BoxCollider2D>().setSize({4, 2});
    k.setActive(true);
    return k;
  }
  int count(const std::string& name) {
    int n = 0;
    for (auto* o : t->objects()) n += o->name() == name;
    return n;
  }
  // Compares clip pointers as well as the playing state, so a source that is busy with another
  // clip does not pass.
  bool playing(const engine::AudioSource& source, const std::string& name) {
    return source.isPlaying() && source.clip() == clip(name);
  }
  void frames(int n) { t.frames(n, kStep); }
};

TEST(Bat, WaitsAFrameAtEachPatrolPointAndFliesToPointAFirst) {
  Room r;
  auto& a = r.t->createObject("A");
  a.setPosition({10, 20});
  auto& b = r.t->createObject("B");
  b.setPosition({-10, 20});
  auto& bat = r.t->createObject("Bat");
  bat.setPosition({0, 20, 3});
  // The bat is switched off while it gets its two points, because its first destination is already
  // checked straight after activation, before a frame has run.
  auto& behaviour = [&]() -> game::BatBehavior& {
    bat.setActive(false);
    auto& bb = bat.addComponent<game::BatBehavior>();
    bb.pointA = &a;
    bb.pointB = &b;
    bat.setActive(true);
    return bb;
  }();
  EXPECT_EQ(behaviour.currentDest.get(), &a);

  r.frames(1);
  EXPECT_FLOAT_EQ(bat.position().x, 0.8f);  // 40 units/s
  // Exact equality works only if the bat lands on the point instead of stepping past it: 10 units
  // at 0.8 a frame is 12.5 frames, so the thirteenth step has to be cut short.
  ASSERT_TRUE(r.t.until([&] { return bat.position().xy() == a.position().xy(); }, 100, kStep));
  // The points lie at z = 0 and the bat at 3, so this shows that the flight changes x and y only.
  EXPECT_FLOAT_EQ(bat.position().z, 3);
  // The frame after arrival is spent switching the destination without moving; the next one makes
  // the first 0.8 step towards B, from 10 to 9.2.
  r.frames(1);
  EXPECT_EQ(bat.position().xy(), a.position().xy());
  EXPECT_EQ(behaviour.currentDest.get(), &b);
  r.frames(1);
  EXPECT_FLOAT_EQ(bat.position().x, 9.2f);

  b.setPosition(a.position());  // both points in one place: it switches every frame, still
  ASSERT_TRUE(r.t.until([&] { return bat.position().xy() == a.position().xy(); }, 100, kStep));
  for (int i = 0; i < 4; ++i) {
    const GameObject* before = behaviour.currentDest.get();
    r.frames(1);
    EXPECT_NE(behaviour.currentDest.get(), before);
    EXPECT_EQ(bat.position().xy(), a.position().xy());
  }
}

// Bats, frogs and scorpions: a collision with a "Weapon" costs a life; only the last one shows,
// with an explosion at (x, y, 0), the hero's damage sound and the enemy gone.
TEST(KnifeHits, TheLastLifeBlowsUpBatsFrogsAndScorpionsAndOnlyIt) {
  struct Case {
    const char* enemy;
    // Adds the enemy's components and returns the address of its life counter, so the loop below
    // can treat three unrelated classes alike. The address points into the component and must not
    // be read once the enemy is gone.
    std::function<std::int32_t*(GameObject&)> fit;
  };
  const Case cases[] = {
      {"bat",
       [](GameObject& o) {
         auto& b = o.addComponent<game::BatBehavior>();
         b.Explosion = nullptr;
         return &b.lives;
       }},
      {"frog",
       [](GameObject& o) {
         o.addComponent<engine::Rigidbody2D>();
         return &o.addComponent<game::FrogBehavior>().lives;
       }},
      {"scorpion", [](GameObject& o) { return &o.addComponent<game::ScorpionDeathBehavior>().lives; }},
  };
  for (const Case& c : cases) {
    Room r;
    r.floor->setTag("Weapon");  // the ground is never a hit, even so tagged (it touches only the frog)
    auto& enemy = r.box(c.enemy, "Enemy", {0, 4, 3}, {8, 8});
    // The box came out of box() active; it is switched off again so that the behaviour wakes with
    // its lives and explosion in place.
    enemy.setActive(false);
    std::int32_t* lives = c.fit(enemy);
    *lives = 2;
    const engine::Template* boom = r.t.content().findTemplate("Boom");
    // Each class has its own Explosion field, so the one component that is present is found by
    // trying the three types in turn.
    if (auto* b = enemy.getComponent<game::BatBehavior>()) b->Explosion = boom;
    if (auto* f = enemy.getComponent<game::FrogBehavior>()) f->Explosion = boom;
    if (auto* s = enemy.getComponent<game::ScorpionDeathBehavior>()) s->Explosion = boom;
    enemy.setActive(true);
    // The reference turns false when the enemy is destroyed, which a plain pointer could not show.
    engine::Ref<GameObject> alive = &enemy;
    r.frames(10);

    GameObject& first = r.throwAt({0, 4});
    r.frames(4);
    r.t->destroy(first);  // a knife ends on what it hits
    r.frames(20);  // a frog pushed by the knife comes to rest
    EXPECT_EQ(*lives, 1) << c.enemy;
    EXPECT_TRUE(alive) << c.enemy;
    EXPECT_EQ(r.count("Boom"), 0) << c.enemy;
    EXPECT_FALSE(r.heroSounds->audio2->isPlaying()) << c.enemy;

    // Aimed at where the enemy stands now, since the first knife may have pushed the frog away
    // from x = 0.
    r.throwAt(enemy.position().xy());
    Vec3 at;  // where it was last seen
    // The position is stored before each frame, so when the enemy disappears `at` holds its place
    // one frame earlier. The loop ends as soon as the reference is empty, which keeps
    // `alive->position()` valid.
    for (int i = 0; i < 6 && alive; ++i) {
      at = alive->position();
      r.frames(1);
    }
    EXPECT_FALSE(alive) << c.enemy;
    ASSERT_EQ(r.count("Boom"), 1) << c.enemy;
    const Vec3 blast = r.t->find("Boom")->position();
    EXPECT_NEAR(blast.x, at.x, 4) << c.enemy;  // the frog's last step, pushed, is not seen
    EXPECT_FLOAT_EQ(blast.y, at.y) << c.enemy;
    // The enemy was at z = 3, so a z of 0 shows that the explosion does not take over its depth.
    EXPECT_EQ(blast.z, 0) << c.enemy;
    EXPECT_TRUE(r.playing(*r.heroSounds->audio2, "damage")) << c.enemy;
    // These three enemies leave the kill counter alone; the worm tests below expect it to go up.
    EXPECT_EQ(r.t.store().getInt("killCount"), 0) << c.enemy;
  }
}

// The frog rests on the floor with the hero to one side.
struct FrogRoom : Room {
  // Initialised after the Room base, so the world, its layers and the floor already exist when
  // box() runs. At y = 4 the frog sits exactly on the floor.
  GameObject& frog = box("Frog", "Enemy", {0, 4}, {8, 8});
  game::FrogBehavior* behaviour = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  engine::Sprite rest = sprite("frog_rest"), airborne = sprite("frog_jump");

  explicit FrogRoom(std::string resource = "Sprites/Frog", bool withHero = true) : Room(withHero) {
    // The order in the set matters: the resting picture comes first and the airborne one second.
    // The set is registered under a fixed name, so a room given another resource name leaves the
    // frog without pictures.
    t.content().addSpriteSet("Sprites/Frog", {rest, airborne});
    frog.setActive(false);
    frog.addComponent<engine::Rigidbody2D>();
    renderer = &frog.addComponent<engine::SpriteRenderer>();
    behaviour = &frog.addComponent<game::FrogBehavior>();
    // Has to be set before the frog is activated again, since the tests expect the pictures to be
    // there from the first frames.
    behaviour->resourceName = std::move(resource);
    frog.setActive(true);
  }
  static engine::Sprite sprite(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = s.height = 8;
    return s;
  }
  const engine::Sprite* shown() const { return renderer->sprite; }
  // Gives "none" for a missing picture, so a failed check prints a name instead of reading through
  // a null pointer.
  std::string shownName() const { return renderer->sprite ? renderer->sprite->name : "none"; }
};

TEST(Frog, FacesTheHeroWhereverItGoes) {
  FrogRoom r;
  GameObject& hero = *r.t->find("Player");
  // The frog is at x = 0, so these are far and near places on both sides. With the hero at 30 or
  // 0.5 the x scale is -1, and at -60 or -1 it is 1.
  for (float x : {-60.0f, 30.0f, -1.0f, 0.5f}) {
    hero.setPosition({x, 8});
    r.frames(1);
    EXPECT_FLOAT_EQ(r.frog.localScale().x, x > 0 ? -1 : 1) << x;
  }
}

TEST(Frog, HopsEveryFiveSecondsShowingItsAirbornePictureUntilItLands) {
  FrogRoom r;
  r.frames(2);
  EXPECT_EQ(r.shownName(), "frog_rest");
  // Together with the 2 frames above this makes 4.94 s, just short of the hop at 5 s, so the frog
  // must still be standing at its resting height.
  r.t.seconds(4.9, kStep);
  EXPECT_TRUE(r.behaviour->standing);
  EXPECT_NEAR(r.frog.position().y, 4, 0.5);
  ASSERT_TRUE(r.t.until([&] { return !r.behaviour->standing; }, 20, kStep));
  EXPECT_GT(r.t->time(), 5.0f);
  EXPECT_EQ(r.shownName(), "frog_jump");
  ASSERT_TRUE(r.t.until([&] { return r.behaviour->standing; }, 100, kStep));
  EXPECT_EQ(r.shownName(), "frog_rest");
  EXPECT_LT(r.t->time(), 6.0f);  // 160 up under -600: about half a second in the air
}

TEST(Frog, WithoutPicturesOrWithoutTheHeroItNeverHops) {
  // Each pass takes away exactly one thing: first the pictures with the hero present, then the
  // hero with the pictures present. Eleven seconds would cover two hops if either alone were
  // enough.
  for (bool pictures : {false, true}) {
    FrogRoom r(pictures ? "Sprites/Frog" : "", !pictures);
    r.frames(1);
    const float y = r.frog.position().y;
    r.t.seconds(11, kStep);
    EXPECT_TRUE(r.behaviour->standing) << pictures;
    EXPECT_NEAR(r.frog.position().y, y, 0.5) << pictures;
    if (!pictures) {
      EXPECT_EQ(r.shown(), nullptr);
    }
  }
}

// A walker 10 units wide with its sight line from its centre to 10 units ahead, over the floor.
template <class Walker>
struct WalkerRoom : Room {
  GameObject& walker = t->createObject("Walker");
  Walker* walk = nullptr;
  engine::Rigidbody2D* body = nullptr;

  // Without gravity the walker stays at y = 20, clear of the floor. The starting velocity (5, 3)
  // matches no walking velocity, so a later reading shows whether the behaviour has set it.
  WalkerRoom(bool withHero, bool needsCollision, float scale) : Room(withHero) {
    walker.setActive(false);
    walker.setPosition({0, 20});
    walker.setLocalScale({scale, 1, 1});
    body = &walker.addComponent<engine::Rigidbody2D>();
    body->setGravityScale(0);
    body->setVelocity({5, 3});
    auto& start = t->createObject("SightStart", &walker);
    auto& end = t->createObject("SightEnd", &walker);
    // As a child of the walker the end point follows its scale: with x scale -1 it lies 10 units
    // to the left, and with 2 it lies 20 to the right.
    end.setLocalPosition({10, 0});
    walk = &walker.addComponent<Walker>();
    walk->sightStart = &start;
    walk->sightEnd = &end;
    walk->needsCollision = needsCollision;
    walker.setActive(true);
  }
};

// Runs the same table for any walker type with sightStart, sightEnd and needsCollision fields.
// With needsCollision set, the walker turns when its sight line meets a wall; without it, it turns
// when the line meets nothing.
template <class Walker>
void checkTurns(const char* kind) {
  struct Case {
    bool needsCollision;
    float scale;
    bool wallRight, wallLeft;
    float after;
  };
  // Turning gives -1 from a scale of exactly 1 and gives 1 from the other scales tried, which is
  // why the case with scale 2 ends at 1 and not at -2.
  const Case cases[] = {
      {true, 1, true, false, -1},  {true, 1, false, false, 1},  {true, -1, false, true, 1},
      {false, 1, true, false, 1},  {false, 1, false, false, -1}, {false, 2, false, false, 1},
      {false, -1, false, false, 1},
  };
  for (bool withHero : {true, false}) {
    for (const Case& c : cases) {
      WalkerRoom<Walker> r(withHero, c.needsCollision, c.scale);
      // The wall covers x from 7 to 11, so a sight line reaching from 0 to 10 crosses its near
      // face. The left wall mirrors this.
      if (c.wallRight) r.box("Wall", "Solid", {9, 20}, {4, 40});
      if (c.wallLeft) r.box("Wall", "Solid", {-9, 20}, {4, 40});
      r.frames(1);
      const std::string what = std::string(kind) + " needs " + std::to_string(c.needsCollision) + " scale " +
                               std::to_string(c.scale) + " hero " + std::to_string(withHero);
      // Checked with and without the hero, because turning does not depend on it; only the walking
      // does.
      EXPECT_EQ(r.walker.localScale(), (Vec3{c.after, 1, 1})) << what;
      if (withHero) {
        // The speed already follows the new facing in the frame of the turn, and the upward 3 is
        // replaced by 0.
        EXPECT_EQ(r.body->velocity(), (Vec2{c.after * 20, 0})) << what;
      } else {
        EXPECT_NEAR(r.body->velocity().x, 5, 1e-4) << what;  // not driven: physics keeps its own
      }
    }
  }
  // Walled in on both sides: a walker that turns at walls turns every frame.
  WalkerRoom<Walker> r(true, true, 1);
  r.box("Wall", "Solid", {9, 20}, {4, 40});
  r.box("Wall", "Solid", {-9, 20}, {4, 40});
  for (float expected : {-1.0f, 1.0f, -1.0f}) {
    r.frames(1);
    EXPECT_FLOAT_EQ(r.walker.localScale().x, expected) << kind;
  }
}

TEST(SightLineWalkers, ScorpionsAndWormsTurnByTheirSightLineAndWalkOnlyWithTheHeroAround) {
  checkTurns<game::ScorpionBehaviour>("scorpion");
  checkTurns<game::WormBehavior>("worm");
}

// A worm on a kinematic body with its trigger; knives are dropped onto it where it stands.
struct WormRoom : Room {
  // A trigger box 10 by 6 around (0, 6). stab() puts its knife at the same centre, so the two
  // overlap as soon as the knife appears.
  GameObject& worm = box("Worm", "Enemy", {0, 6, 2}, {10, 6}, true);
  game::WormVariables* lives = nullptr;
  engine::Animator* animator = nullptr;

  WormRoom() {
    worm.setActive(false);
    worm.setTag("Deadly");
    // A kinematic body does not fall, so the worm stays at y = 6 although its collider is only a
    // trigger.
    worm.addComponent<engine::Rigidbody2D>().setKinematic(true);
    animator = &worm.addComponent<engine::Animator>();
    lives = &worm.addComponent<game::WormVariables>();
    lives->explosion = t.content().findTemplate("Boom");
    worm.setActive(true);
    frames(2);
  }
  // Each call makes a new object, which is what gives a new hit; earlier knives are left lying on
  // the worm.
  void stab() { box("Knife", "Weapon", {0, 6}, {2, 2}).setTag("Weapon"); }
  int tint() const { return animator->getInteger("AnimState"); }
};

TEST(Worm, AStrikeTintsByTheWalkingPictureAndTakesTheLifeATenthOfASecondLater) {
  WormRoom r;
  engine::Ref<GameObject> alive = &r.worm;
  for (int picture : {1, 2}) {
    // The walking animation reports its picture by name.
    ASSERT_TRUE(engine::callOperation(*r.lives, "animFrame", std::to_string(picture)));
    r.stab();
    r.frames(1);
    EXPECT_EQ(r.tint(), picture);
    // Taken after the frame that delivered the hit, so the waits below are measured from the
    // moment the tint shows.
    const float struck = r.t->time();
    ASSERT_TRUE(r.t.until([&] { return r.tint() == 0; }, 20, kStep));
    // Time moves in steps of 0.02, so a wait of 0.1 s ends on the fifth or sixth step, at 0.10 or
    // 0.12. The small allowance covers float rounding.
    EXPECT_GE(r.t->time() - struck, 0.1f - 1e-4f);
    EXPECT_LE(r.t->time() - struck, 0.125f);
  }
  r.frames(5);
  EXPECT_TRUE(alive);  // two of its three lives are gone
  EXPECT_EQ(r.count("Boom"), 0);
  r.stab();
  ASSERT_TRUE(r.t.until([&] { return !alive; }, 20, kStep));
  EXPECT_EQ(r.t.store().getInt("killCount"), 1);
}

TEST(Worm, ThreeStrikesInsideATenthOfASecondKillItOnceATenthAfterTheLast) {
  WormRoom r;
  // Starting from 4 shows that a kill adds one to the stored number instead of writing 1.
  r.t.store().setInt("killCount", 4);
  engine::Ref<GameObject> alive = &r.worm;
  // The three hits come 0.02 s apart, so the third lands before the tenth of a second after the
  // first has run out.
  for (int i = 0; i < 3; ++i) {
    r.stab();
    r.frames(1);
  }
  const float lastStrike = r.t->time();
  ASSERT_TRUE(r.t.until([&] { return !alive; }, 50, kStep));
  EXPECT_GT(r.t->time() - lastStrike, 0.1f);
  EXPECT_LE(r.t->time() - lastStrike, 0.16f);
  EXPECT_EQ(r.t.store().getInt("killCount"), 5);
  ASSERT_EQ(r.count("Boom"), 1);
  // The explosion keeps the worm's depth of 2, unlike those of the bat, frog and scorpion, which
  // appear at z = 0.
  EXPECT_EQ(r.t->find("Boom")->position(), (Vec3{0, 6, 2}));
  EXPECT_TRUE(r.playing(*r.variables->audio, "death"));
  // Runs on for 0.2 s, longer than the delay after a strike, so a second count from a leftover
  // strike would show up here.
  r.frames(10);
  EXPECT_EQ(r.t.store().getInt("killCount"), 5);
}

}  // namespace
