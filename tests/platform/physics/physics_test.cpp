/*
 * Builds small scenes in code, runs them for a known number of physics steps and compares
 * positions, contact calls and query results with values worked out by hand. The PhysicsScene
 * fixture makes each frame exactly one step, so distances, speeds and numbers of stay calls follow
 * from the frame count. ContactLog components record what each side of a touch is told, and tests
 * compare either the exact calls or their squeezed story. Changes to colliders and bodies are made
 * between frames and mostly read back after at least one more, since the next step is what takes
 * them in; deactivating an object is different and ends its contacts at once. The query tests
 * share one fixed layout, built and stepped once before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::LayerMask;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

constexpr float kStep = 0.02f;  // frames of exactly one physics step
constexpr int kSolid = 1, kWater = 2;
constexpr LayerMask kAll = ~LayerMask{0};
// bit(kSolid) is 2 and bit(kWater) is 4; bit(0) selects the objects whose layer a test leaves
// unset.
constexpr LayerMask bit(int layer) { return LayerMask{1} << layer; }

// Every contact call it gets, as "trigger enter Other" or "collision stay Other".
struct ContactLog : engine::Component {
  std::vector<std::string> calls;
  // Overwritten by every collision call, stays and exits included, so a test that wants the
  // enter's details must read them before running more frames.
  Collision2D lastCollision;
  void onTriggerEnter(Collider2D& o) override { note("trigger enter", o); }
  void onTriggerStay(Collider2D& o) override { note("trigger stay", o); }
  void onTriggerExit(Collider2D& o) override { note("trigger exit", o); }
  void onCollisionEnter(const Collision2D& c) override { noteCollision("collision enter", c); }
  void onCollisionStay(const Collision2D& c) override { noteCollision("collision stay", c); }
  void onCollisionExit(const Collision2D& c) override { noteCollision("collision exit", c); }
  void note(const std::string& what, Collider2D& other) { calls.push_back(what + " " + other.gameObject().name()); }
  // Names the object of the other collider, as note does, not that of its body: a floor touched by
  // the hero's child "Feet" logs "Feet".
  void noteCollision(const std::string& what, const Collision2D& c) {
    lastCollision = c;
    calls.push_back(what + " " + c.gameObject->name());
  }
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  // The calls with their stays squeezed: "enter, stay..., exit" reads as {"enter", "stay", "exit"}.
  std::vector<std::string> story() const {
    std::vector<std::string> out;
    // Only equal neighbours merge. An object touching two others logs their stays in turn, and
    // those stay unsqueezed, so compare stories only for logs that hear of a single pair.
    for (auto& c : calls)
      if (out.empty() || out.back() != c) out.push_back(c);
    return out;
  }
};

struct PhysicsScene : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.layers[kSolid] = "Solid";
    s.layers[kWater] = "Water";
    // Must equal the frame length that frames() passes; otherwise a frame no longer runs exactly
    // one step and the worked numbers below stop holding.
    s.fixedStep = kStep;
  }};

  // The position is in world units even under a parent: "Feet" made at y = 25 below a hero at y =
  // 30 hangs 5 under it.
  GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = t->createObject(name, parent);
    o.setPosition(at);
    return o;
  }
  // The size is the full width and height, centred on the object: {20, 20} at the origin reaches
  // from -10 to 10 on both axes.
  BoxCollider2D& box(GameObject& o, Vec2 size, bool trigger = false) {
    auto& c = o.addComponent<BoxCollider2D>();
    c.setSize(size);
    c.setTrigger(trigger);
    return c;
  }
  Rigidbody2D& body(GameObject& o, RigidbodyType2D type, float gravityScale = 1) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setBodyType(type);
    rb.setGravityScale(gravityScale);
    return rb;
  }
  // Has no Rigidbody2D, which makes its collider static.
  GameObject& floor(int layer = 0) {
    GameObject& o = object("Floor", {0, 0});
    o.setLayer(layer);
    box(o, {200, 10});  // top at y = 5
    return o;
  }
  void frames(int count) { t.frames(count, kStep); }
  engine::Physics& physics() { return t->physics(); }
};

// ---- bodies ----

TEST_F(PhysicsScene, ABodyFallsUnderScaledGravityAndLandsOnAStaticBox) {
  floor();
  GameObject& crate = object("Crate", {0, 50});
  box(crate, {10, 10});
  Rigidbody2D& rb = body(crate, RigidbodyType2D::Dynamic);
  frames(10);
  // Box2D's integrator: v_n = g·n·dt, y drops by g·dt²·n(n+1)/2 = 600 · 0.0004 · 55.
  EXPECT_NEAR(crate.position().y, 50 - 13.2f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, -120, 1e-3f);
  // Two more seconds, ample for the rest of the drop. The centre then rests half the crate's
  // height above the floor, 5 + 5 = 10, with a tolerance because Box2D does not rest shapes at an
  // exact touch.
  frames(100);
  EXPECT_NEAR(crate.position().y, 10, 0.25f);  // resting on the floor's top at 5
  EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
}

// Sets the velocity each step; records what the frame's update sees.
struct Driver : engine::Component {
  Rigidbody2D* rb = nullptr;
  Vec2 seenVelocity{};
  float seenX = 0;
  // Looks the body up once, so the Rigidbody2D has to be on the object before the Driver is added;
  // fixedUpdate and update use the pointer without checking it.
  void awake() override { rb = getComponent<Rigidbody2D>(); }
  void fixedUpdate() override { rb->setVelocity({30, 0}); }
  void update() override {
    seenVelocity = rb->velocity();
    seenX = gameObject().position().x;
  }
};

TEST_F(PhysicsScene, AVelocitySetInTheStepIsSeenByTheSameFramesUpdate) {
  GameObject& o = object("Mover", {0, 0});
  body(o, RigidbodyType2D::Dynamic, 0);
  auto& driver = o.addComponent<Driver>();
  frames(1);
  EXPECT_EQ(driver.seenVelocity, (Vec2{30, 0}));
  // One step at 30 units a second is 0.6, so update must run after the step and after the new
  // position has been written back to the object.
  EXPECT_NEAR(driver.seenX, 30 * kStep, 1e-4f);
}

// Sets the body's velocity and pushes it in its creation call, before the body is made.
struct Launcher : engine::Component {
  void awake() override {
    auto* rb = getComponent<Rigidbody2D>();
    rb->setVelocity({50, 0});
    rb->addForce({0, 100});  // mass 1: 100 units/s² over one step
  }
};

TEST_F(PhysicsScene, VelocityAndForceGivenBeforeTheBodyExistsReachIt) {
  // Made dormant so that both components are in place before any creation call runs. On an object
  // already in play, Launcher's awake would look for a body not yet added.
  GameObject& o = t->createObjectDormant("Shot");
  o.addComponent<Launcher>();  // its creation call runs before the body's own
  o.addComponent<Rigidbody2D>().setGravityScale(0);
  t->awaken(o);
  auto& rb = *o.getComponent<Rigidbody2D>();
  frames(1);
  EXPECT_NEAR(rb.velocity().x, 50, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 100 * kStep, 1e-4f);
  // One step of the force gives 100 x 0.02 = 2 units a second; a force kept for this second step
  // would give 4.
  frames(1);
  EXPECT_NEAR(rb.velocity().y, 100 * kStep, 1e-4f);  // the force acted once
}

TEST_F(PhysicsScene, AVelocitySetOutOfPlayIsKeptUntilTheBodyComesIn) {
  GameObject& o = object("Sleeper", {0, 0});
  Rigidbody2D& rb = body(o, RigidbodyType2D::Dynamic, 0);
  o.setActive(false);
  // The body is out of play here, so the velocity has to be stored: the object must not move for
  // five frames, then cover 5 x 40 x 0.02 = 4 units once it is back.
  rb.setVelocity({0, 40});
  frames(5);
  EXPECT_EQ(o.position().y, 0);
  o.setActive(true);
  frames(5);
  EXPECT_NEAR(o.position().y, 5 * 40 * kStep, 1e-3f);
}

TEST_F(PhysicsScene, BodyTypeChangesTakeEffectAtTheNextStep) {
  floor();
  GameObject& rock = object("Rock", {0, 40});
  box(rock, {10, 10}, true);
  Rigidbody2D& rb = body(rock, RigidbodyType2D::Kinematic);
  frames(20);
  EXPECT_EQ(rock.position().y, 40);  // hangs
  rb.setKinematic(false);            // dropped: falls, and still a trigger passes through the floor
  // Twenty steps drop it 0.24 x 210 = 50.4 units, from 40 to about -10, which takes it through the
  // floor.
  frames(20);
  EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_LT(rock.position().y, 0);
  rock.setPosition({0, 40});
  // The fall left it moving at about 240 units a second downward; clearing that makes the second
  // drop start from rest.
  rb.setVelocity({});
  rock.getComponent<BoxCollider2D>()->setTrigger(false);  // made solid: now it lands
  frames(100);
  EXPECT_NEAR(rock.position().y, 10, 0.25f);
  rb.setBodyType(RigidbodyType2D::Kinematic);
  frames(1);
  EXPECT_TRUE(rb.isKinematic());
}

TEST_F(PhysicsScene, ABodyDroppedInsideATriggerStaysInItWithoutANewEnter) {
  GameObject& zone = object("Zone", {0, 0});
  box(zone, {100, 100}, true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& rock = object("Rock", {0, 40});
  box(rock, {10, 10});
  Rigidbody2D& rb = body(rock, RigidbodyType2D::Kinematic);
  frames(3);
  rb.setKinematic(false);  // Box2D now reports the pair instead of our own pass
  frames(3);
  EXPECT_EQ(zoneLog.story(), (std::vector<std::string>{"trigger enter Rock", "trigger stay Rock"}));
  // One enter and five stays over six steps. The story alone would hide a step told twice or
  // missed while the pair passes from one finder to the other.
  EXPECT_EQ(zoneLog.calls.size(), 6u);
}

TEST_F(PhysicsScene, CodeMovesBodiesAndStaticCollidersBeforeTheNextStep) {
  GameObject& wall = object("Wall", {100, 0});
  box(wall, {10, 10});
  GameObject& crate = object("Crate", {0, 0});
  body(crate, RigidbodyType2D::Dynamic, 0);
  box(crate, {4, 4});
  // Lets physics take in the old places first, so that the queries below prove a move and not just
  // a first placing.
  frames(1);
  wall.setPosition({-100, 0});
  crate.setPosition({0, 30});
  frames(1);
  EXPECT_EQ(physics().overlapCircle({-100, 0}, 1, kAll), wall.getComponent<Collider2D>());
  EXPECT_EQ(physics().overlapCircle({100, 0}, 1, kAll), nullptr);
  EXPECT_EQ(physics().overlapCircle({0, 30}, 1, kAll), crate.getComponent<Collider2D>());
  // Gravity is off for the crate, so it must be exactly where code put it.
  EXPECT_EQ(crate.position().y, 30);
}

// ---- contacts ----

// A kinematic mover crossing a still collider at 100 units/s, as one of the cases below.
struct CrossingCase {
  const char* name;
  RigidbodyType2D mover;
  bool moverIsTrigger;
  bool stillHasBody;  // a kinematic body, else a plain static collider
  bool stillIsTrigger;
};

// The fixture is already a GoogleTest Test through PhysicsScene, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
struct PhysicsCrossing : PhysicsScene, ::testing::WithParamInterface<CrossingCase> {};

TEST_P(PhysicsCrossing, TriggerContactsEnterStayAndLeaveOnBothSides) {
  const CrossingCase& c = GetParam();
  GameObject& zone = object("Zone", {0, 0});
  box(zone, {20, 20}, c.stillIsTrigger);
  if (c.stillHasBody) body(zone, RigidbodyType2D::Kinematic);
  auto& zoneLog = zone.addComponent<ContactLog>();
  zoneLog.setEnabled(false);  // disabled components still hear contacts
  GameObject& mover = object("Mover", {-40, 0});
  box(mover, {10, 10}, c.moverIsTrigger);
  body(mover, c.mover, 0).setVelocity({100, 0});
  auto& moverLog = mover.addComponent<ContactLog>();
  frames(60);  // 1.2 s: from -40 to +80
  using Story = std::vector<std::string>;
  EXPECT_EQ(zoneLog.story(), (Story{"trigger enter Mover", "trigger stay Mover", "trigger exit Mover"}));
  EXPECT_EQ(moverLog.story(), (Story{"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"}));
  // Overlapping while |x| < 15: about 0.3 s.
  EXPECT_NEAR(zoneLog.count("trigger stay Mover"), 14, 2);
}

// Box2D makes no contacts unless one of the bodies is dynamic, so the first three cases rest on
// the engine's own pass over pairs and the last on Box2D. Both must tell the same story.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsCrossing,
    ::testing::Values(CrossingCase{"KinematicIntoStaticTrigger", RigidbodyType2D::Kinematic, false, false, true},
                      CrossingCase{"KinematicTriggerOverStaticSolid", RigidbodyType2D::Kinematic, true, false, false},
                      CrossingCase{"KinematicTriggerPastKinematic", RigidbodyType2D::Kinematic, true, true, false},
                      CrossingCase{"DynamicIntoStaticTrigger", RigidbodyType2D::Dynamic, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body at rest beside a static collider that code changes: pairs Box2D leaves out
// are found again when code moves, grows or turns a collider, not only when the body moves.
struct StillChange {
  const char* name;
  bool restingIsTrigger;
  bool staticIsTrigger;
  std::function<void(GameObject& still)> reach, leave;  // brings it into touch, and out again
};

// GoogleTest finds this by the argument's namespace and prints the case's name in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const StillChange& c, std::ostream* os) { *os << c.name; }

struct PhysicsStillChange : PhysicsScene, ::testing::WithParamInterface<StillChange> {};

TEST_P(PhysicsStillChange, ARestingKinematicBodyHearsWhatCodeBringsToIt) {
  const StillChange& c = GetParam();
  GameObject& resting = object("Resting", {0, 0});
  box(resting, {10, 10}, c.restingIsTrigger);
  body(resting, RigidbodyType2D::Kinematic, 0);
  auto& log = resting.addComponent<ContactLog>();
  GameObject& still = object("Still", {100, 0});
  box(still, {10, 10}, c.staticIsTrigger);
  // Still covers x from 95 to 105, far from Resting's edge at 5, so nothing may be logged yet.
  // Resting never moves, so whatever is heard later comes from the change to Still alone.
  frames(5);
  c.reach(still);
  frames(5);
  c.leave(still);
  frames(5);
  EXPECT_EQ(log.story(), (std::vector<std::string>{"trigger enter Still", "trigger stay Still", "trigger exit Still"}));
}

void moveTo(GameObject& o, float x) { o.setPosition({x, 0}); }
BoxCollider2D& boxOf(GameObject& o) { return *o.getComponent<BoxCollider2D>(); }

// Moved to 4, the box covers -1 to 9 and overlaps Resting. Grown to a width of 200 at x = 100, it
// covers 0 to 200 and overlaps without moving.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsStillChange,
    ::testing::Values(
        StillChange{"StaticTriggerMovedOntoASolid", false, true, [](GameObject& o) { moveTo(o, 4); },
                    [](GameObject& o) { moveTo(o, 100); }},
        StillChange{"StaticSolidMovedOntoATrigger", true, false, [](GameObject& o) { moveTo(o, 4); },
                    [](GameObject& o) { moveTo(o, 100); }},
        StillChange{"StaticTriggerGrownOverATrigger", true, true, [](GameObject& o) { boxOf(o).setSize({200, 10}); },
                    [](GameObject& o) { boxOf(o).setSize({10, 10}); }},
        StillChange{"OverlappingSolidTurnedTrigger", false, false,
                    [](GameObject& o) {
                      // Two solids with no dynamic body between them are told nothing, so it is
                      // the switch to a trigger that starts the contact. Switching back ends it
                      // although the boxes still overlap.
                      moveTo(o, 4);
                      boxOf(o).setTrigger(true);
                    },
                    [](GameObject& o) { boxOf(o).setTrigger(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, CollisionsReachTheCollidersObjectAndItsBodysObject) {
  GameObject& ground = floor();
  auto& groundLog = ground.addComponent<ContactLog>();
  GameObject& hero = object("Hero", {0, 30});
  // The hero has a body but no collider of its own. The box on its child "Feet" belongs to this
  // body, so both objects hear of each touch.
  Rigidbody2D& rb = body(hero, RigidbodyType2D::Dynamic);
  auto& heroLog = hero.addComponent<ContactLog>();
  GameObject& feet = object("Feet", {0, 25}, &hero);
  box(feet, {8, 4});
  auto& feetLog = feet.addComponent<ContactLog>();
  ASSERT_TRUE(t.until([&] { return heroLog.count("collision enter Floor") > 0; }, 100, kStep));
  // A reference into the log, not a copy, so these checks must come before the frames further down
  // overwrite it with a stay.
  const Collision2D& seen = heroLog.lastCollision;
  EXPECT_EQ(seen.collider, ground.getComponent<Collider2D>());
  EXPECT_EQ(seen.rigidbody, nullptr);
  EXPECT_EQ(seen.ownCollider, feet.getComponent<Collider2D>());
  EXPECT_NEAR(seen.normal.x, 0, 1e-4f);
  EXPECT_NEAR(seen.normal.y, 1, 1e-4f);  // from the floor toward the feet
  // The feet drop 18 units, which takes about 12 steps at 12 units a second gained in each, so the
  // hero lands at well over 50.
  EXPECT_GT(seen.relativeVelocity.y, 50);  // the floor's velocity minus the falling hero's
  EXPECT_EQ(feetLog.count("collision enter Floor"), 1);
  EXPECT_EQ(groundLog.count("collision enter Feet"), 1);
  EXPECT_EQ(groundLog.lastCollision.rigidbody, &rb);
  // Each side gets the normal pointing toward itself, so the floor sees the reverse of what the
  // hero saw.
  EXPECT_NEAR(groundLog.lastCollision.normal.y, -1, 1e-4f);
  frames(10);
  EXPECT_EQ(heroLog.story(), (std::vector<std::string>{"collision enter Floor", "collision stay Floor"}));
  EXPECT_EQ(feetLog.count("collision stay Floor"), heroLog.count("collision stay Floor"));
  // The floor's top at 5, half the feet's height, 2, and the hero's centre 5 above the feet: 12.
  EXPECT_NEAR(hero.position().y, 5 + 2 + 5, 0.25f);  // the child's box carries the body
}

enum class Departure { Deactivated, Removed };

struct PhysicsDeparture : PhysicsScene, ::testing::WithParamInterface<Departure> {};

TEST_P(PhysicsDeparture, LeavingEndsContactsForTheOtherSideOnly) {
  GameObject& zone = object("Zone", {0, 0});
  box(zone, {20, 20}, true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& ground = floor();
  auto& groundLog = ground.addComponent<ContactLog>();
  // Its underside starts at y = 5, level with the floor's top and inside the zone, so both
  // contacts begin within the first frames.
  GameObject& enemy = object("Enemy", {0, 10});
  box(enemy, {10, 10});
  body(enemy, RigidbodyType2D::Dynamic);
  auto& enemyLog = enemy.addComponent<ContactLog>();
  frames(10);
  ASSERT_EQ(zoneLog.count("trigger enter Enemy"), 1);
  ASSERT_EQ(groundLog.count("collision enter Enemy"), 1);
  // Taken before the enemy leaves, to check later that it is not told of the ends it caused
  // itself.
  const auto enemyCalls = enemyLog.calls.size();

  if (GetParam() == Departure::Deactivated) {
    enemy.setActive(false);  // at once
  } else {
    t->destroy(enemy);
    // This frame still runs a step before the enemy goes, so stays may come first; the exits must
    // be the last calls.
    frames(1);  // at the end of the frame
  }
  EXPECT_EQ(zoneLog.calls.back(), "trigger exit Enemy");
  EXPECT_EQ(groundLog.calls.back(), "collision exit Enemy");
  EXPECT_EQ(zoneLog.count("trigger exit Enemy"), 1);
  const auto zoneCalls = zoneLog.calls.size(), groundCalls = groundLog.calls.size();
  // After the exits both logs must stand still: no more stays and no second exit. Zone and Floor
  // overlap each other as well, but neither has a body, so that pair adds nothing.
  frames(5);
  EXPECT_EQ(zoneLog.calls.size(), zoneCalls);
  EXPECT_EQ(groundLog.calls.size(), groundCalls);
  if (GetParam() == Departure::Deactivated) {  // (a removed enemy's log has gone with it)
    EXPECT_EQ(enemyLog.calls.size(), enemyCalls);
    enemy.setActive(true);  // back in play: the contacts begin again
    frames(2);
    EXPECT_EQ(zoneLog.count("trigger enter Enemy"), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsDeparture, ::testing::Values(Departure::Deactivated, Departure::Removed),
                         [](const auto& info) {
                           return std::string(info.param == Departure::Deactivated ? "Deactivated" : "Removed");
                         });

// Takes whatever enters its trigger out of play, from inside the notification.
struct Trap : ContactLog {
  void onTriggerEnter(Collider2D& other) override {
    // Logged before the victim is switched off, because setActive(false) calls back with the exit
    // before it returns; the other way round the log would read exit, then enter.
    ContactLog::onTriggerEnter(other);
    other.gameObject().setActive(false);
  }
};

TEST_F(PhysicsScene, AColliderTakenOutFromInsideAContactCallEndsCleanly) {
  GameObject& zone = object("Zone", {0, 0});
  box(zone, {20, 20}, true);
  auto& trap = zone.addComponent<Trap>();
  GameObject& victim = object("Victim", {0, 0});
  box(victim, {4, 4});
  body(victim, RigidbodyType2D::Kinematic);
  auto& victimLog = victim.addComponent<ContactLog>();
  frames(3);
  EXPECT_EQ(trap.calls, (std::vector<std::string>{"trigger enter Victim", "trigger exit Victim"}));
  // The zone is told first, and by the victim's turn it is out of play, so it hears neither the
  // enter nor the exit.
  EXPECT_TRUE(victimLog.calls.empty());
}

TEST_F(PhysicsScene, MirroringABodyMovesItsChildCollidersWithoutEndingContacts) {
  GameObject& area = object("Area", {0, 0});  // on another layer, out of the queries' way
  area.setLayer(kWater);
  box(area, {100, 100}, true);
  auto& areaLog = area.addComponent<ContactLog>();
  GameObject& hero = object("Hero", {0, 0});
  body(hero, RigidbodyType2D::Dynamic, 0);
  GameObject& hand = object("Hand", {10, 0}, &hero);
  // The box's centre is at 10 + 2 = 12. An offset makes the test tell a true mirroring, to -12,
  // from one that moves only the hand, to -8.
  box(hand, {4, 4}).setOffset({2, 0});
  frames(1);
  const Collider2D* handCollider = hand.getComponent<Collider2D>();
  EXPECT_EQ(physics().overlapCircle({12, 0}, 0.5f, bit(0)), handCollider);
  hero.setLocalScale({-1, 1, 1});
  frames(1);
  EXPECT_EQ(physics().overlapCircle({12, 0}, 0.5f, bit(0)), nullptr);
  EXPECT_EQ(physics().overlapCircle({-12, 0}, 0.5f, bit(0)), handCollider);
  hero.setLocalScale({-2, 2, 1});  // rescaled: the hand at -20, its offset -4, its size 8
  frames(1);
  // The centre is now at -20 - 4 = -24 and the half width is 4, so the box ends at -28. The two
  // small circles lie on either side of that edge.
  EXPECT_EQ(physics().overlapCircle({-27.5f, 0}, 0.1f, bit(0)), handCollider);
  EXPECT_EQ(physics().overlapCircle({-28.5f, 0}, 0.1f, bit(0)), nullptr);
  // No exit and no second enter, though the hand's collider changed place and then size while it
  // touched the area.
  EXPECT_EQ(areaLog.story(), (std::vector<std::string>{"trigger enter Hand", "trigger stay Hand"}));
}

struct MatrixCase {
  const char* name;
  bool collide;
  float restingY;  // where the crate is after 1 s
};

struct PhysicsMatrix : PhysicsScene, ::testing::WithParamInterface<MatrixCase> {};

TEST_P(PhysicsMatrix, TheLayerMatrixDecidesWhatCollides) {
  // Set before any object is made, so the colliders meet under these rules from their first step.
  t.settings().setCollision(kSolid, kWater, GetParam().collide);
  floor(kSolid);
  GameObject& zone = object("Zone", {0, 40});
  zone.setLayer(kSolid);
  box(zone, {20, 20}, true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& crate = object("Crate", {0, 40});
  crate.setLayer(kWater);
  box(crate, {10, 10});
  body(crate, RigidbodyType2D::Dynamic);
  // The crate's pair with the zone is Box2D's and the drone's is the engine's own, so the matrix
  // is checked on both ways of finding pairs.
  GameObject& drone = object("Drone", {8, 48});  // kinematic, inside the zone, clear of the crate
  drone.setLayer(kWater);
  box(drone, {2, 2});
  body(drone, RigidbodyType2D::Kinematic);
  frames(50);
  // restingY is a place to rest at when the layers collide and an upper bound when they do not: 50
  // steps of free fall cover 306 units, from 40 to about -266.
  if (GetParam().collide)
    EXPECT_NEAR(crate.position().y, GetParam().restingY, 0.25f);
  else
    EXPECT_LT(crate.position().y, GetParam().restingY);
  EXPECT_EQ(zoneLog.count("trigger enter Crate"), GetParam().collide ? 1 : 0);
  EXPECT_EQ(zoneLog.count("trigger enter Drone"), GetParam().collide ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsMatrix,
                         ::testing::Values(MatrixCase{"Collide", true, 10}, MatrixCase{"Apart", false, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- queries ----

struct PhysicsQueries : PhysicsScene {
  // The world owns these objects; the pointers are filled by SetUp and last as long as the test.
  GameObject* wall = nullptr;
  GameObject* pool = nullptr;
  GameObject* ball = nullptr;
  void SetUp() override {
    wall = &object("Wall", {0, 0});  // box x in [-5, 5], y in [-10, 10]
    wall->setLayer(kSolid);
    box(*wall, {10, 20});
    pool = &object("Pool", {30, 0});  // trigger x in [25, 35]
    pool->setLayer(kWater);
    box(*pool, {10, 10}, true);
    ball = &object("Ball", {0, 40});
    ball->setLayer(kSolid);
    ball->addComponent<CircleCollider2D>().setRadius(4);
    GameObject& hidden = object("Hidden", {60, 0});
    hidden.setLayer(kSolid);
    box(hidden, {10, 10});
    hidden.setActive(false);
    // One step, so that physics has taken in the colliders before a test asks about them.
    frames(1);
  }
  // A miss becomes "none", so the tables can hold hits and misses in one column and no check
  // follows a null pointer.
  std::string name(const Collider2D* c) { return c ? c->gameObject().name() : "none"; }
};

struct OverlapCase {
  Vec2 centre;
  float radius;
  LayerMask mask;
  const char* expected;
};

TEST_F(PhysicsQueries, CircleOverlapSeesTriggersRespectsMasksAndSkipsObjectsOutOfPlay) {
  // Just touching counts as overlap: a circle of radius 3 at x = 8 reaches 5, the wall's face,
  // while at 8.1 it stops at 5.1.
  const OverlapCase cases[] = {
      {{8, 0}, 3, kAll, "Wall"},            // touches the face at x = 5
      {{8.1f, 0}, 3, kAll, "none"},
      {{8, 13}, 4, kAll, "none"},           // corner (5, 10) lies 4.24 away
      {{8, 13}, 4.3f, kAll, "Wall"},
      {{30, 0}, 1, kAll, "Pool"},           // a trigger
      {{30, 0}, 1, bit(kSolid), "none"},    // not on the mask
      {{0, 47}, 3, bit(kSolid), "Ball"},    // circle against circle: 7 apart, radii 4 + 3
      {{0, 47.1f}, 3, bit(kSolid), "none"},
      {{60, 0}, 2, kAll, "none"},           // inactive
      {{0, 0}, 100, bit(kWater), "Pool"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(name(physics().overlapCircle(c.centre, c.radius, c.mask)), c.expected)
        << "at (" << c.centre.x << ", " << c.centre.y << ") r " << c.radius;
  // Covers x from 0 to 30, and the ball is too far up. The wall's face at 5 and the pool's at 25
  // both lie 10 from the centre, so distance does not explain the order checked here.
  auto all = physics().overlapCircleAll({15, 0}, 15, kAll);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(name(all[0]), "Wall");
  EXPECT_EQ(name(all[1]), "Pool");
}

TEST_F(PhysicsQueries, LineCastHitsTheNearestEntryOrItsStartWhenInside) {
  // The line crosses the wall and then the pool; the wall's face at -5 is nearer, 15 along a line
  // of 70.
  auto hit = physics().lineCast({-20, 0}, {50, 0}, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(name(hit.collider), "Wall");
  EXPECT_NEAR(hit.point.x, -5, 1e-4f);
  EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
  EXPECT_NEAR(hit.distance, 15, 1e-4f);
  EXPECT_NEAR(hit.fraction, 15.0f / 70, 1e-5f);

  // Coming from the right it enters at the pool's far side, x = 35, and the normal turns to face
  // the start again.
  hit = physics().lineCast({50, 0}, {-20, 0}, bit(kWater));  // back the other way, water only
  EXPECT_EQ(name(hit.collider), "Pool");
  EXPECT_NEAR(hit.point.x, 35, 1e-4f);
  EXPECT_EQ(hit.normal, (Vec2{1, 0}));

  hit = physics().lineCast({0, 60}, {0, 30}, kAll);  // down onto the ball's top
  EXPECT_EQ(name(hit.collider), "Ball");
  EXPECT_NEAR(hit.point.y, 44, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

  // With no face to enter through, the hit is the start itself, at fraction 0, and the normal
  // points back against the cast.
  hit = physics().lineCast({2, 3}, {50, 3}, kAll);  // starts inside the wall
  EXPECT_EQ(name(hit.collider), "Wall");
  EXPECT_EQ(hit.point, (Vec2{2, 3}));
  EXPECT_EQ(hit.fraction, 0);
  EXPECT_EQ(hit.normal, (Vec2{-1, 0}));

  // At y = 30 the line runs between the wall's top at 10 and the ball's underside at 36.
  EXPECT_FALSE(physics().lineCast({-20, 30}, {50, 30}, kAll));    // passes above everything
  EXPECT_FALSE(physics().lineCast({55, 0}, {65, 0}, kAll));       // the inactive box
  EXPECT_FALSE(physics().lineCast({-20, 0}, {50, 0}, bit(5)));  // an empty layer
}

TEST_F(PhysicsQueries, ZeroLengthCastTellsWhetherAPointLiesInside) {
  const struct {
    Vec2 point;
    LayerMask mask;
    const char* expected;
  } cases[] = {
      {{4.9f, 9.9f}, bit(kSolid), "Wall"},
      {{5.1f, 0}, bit(kSolid), "none"},
      {{30, 0}, kAll, "Pool"},
      {{30, 0}, bit(kSolid), "none"},
      {{0, 43.9f}, bit(kSolid), "Ball"},
      {{3, 43}, bit(kSolid), "none"},  // in the ball's box, outside its circle
  };
  for (const auto& c : cases) {
    // A line of no length has no direction, so the point test must work without one; the raycast
    // of distance 0 below has a direction and must agree with it.
    EXPECT_EQ(name(physics().lineCast(c.point, c.point, c.mask).collider), c.expected)
        << "at (" << c.point.x << ", " << c.point.y << ")";
    EXPECT_EQ(name(physics().raycast(c.point, {1, 0}, 0, c.mask).collider), c.expected);
  }
  // The direction is normalised, so the distance comes back as 15 world units, not as 7.5 lengths
  // of {2, 0}.
  auto hit = physics().raycast({-20, 0}, {2, 0}, 100, kAll);  // any direction length
  EXPECT_NEAR(hit.distance, 15, 1e-4f);
}

}  // namespace
