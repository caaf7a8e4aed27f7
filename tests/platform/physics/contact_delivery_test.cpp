// Contact delivery across many pairs: the order in which the sides of different pairs hear of
// them, and what delivery learns of objects that change while they touch (a listener or a
// one-way platform added in play, a collider moved to another body).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/one_way_platform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using Calls = std::vector<std::string>;

constexpr float kStep = 0.02f;  // frames of exactly one physics step

// Writes every contact call its object gets to a log shared by the scene: "Zone enter Crate".
struct SharedLog : engine::Component {
  Calls* calls = nullptr;
  void onTriggerEnter(Collider2D& o) override { note("enter", o); }
  void onTriggerStay(Collider2D& o) override { note("stay", o); }
  void onTriggerExit(Collider2D& o) override { note("exit", o); }
  void onCollisionEnter(const Collision2D& c) override { note("enter", *c.collider); }
  void onCollisionStay(const Collision2D& c) override { note("stay", *c.collider); }
  void onCollisionExit(const Collision2D& c) override { note("exit", *c.collider); }
  void note(const char* what, const Collider2D& other) {
    calls->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

struct ContactDelivery : ::testing::Test {
  Calls calls;  // before the world, which tells of the contacts its objects end as it goes
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.fixedStep = kStep;
    s.gravity = {0, 0};
  }};

  GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = t->createObject(name, parent);
    o.setPosition(at);
    return o;
  }
  BoxCollider2D& box(GameObject& o, Vec2 size, bool trigger = false) {
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  Rigidbody2D& body(GameObject& o, RigidbodyType2D type) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.bodyType = type;
    return rb;
  }
  void listen(GameObject& o) { o.addComponent<SharedLog>().calls = &calls; }
  // The calls of the next frame alone.
  Calls frame() {
    calls.clear();
    t.frames(1, kStep);
    return calls;
  }
};

// Pairs go out by their colliders' order of entering physics, whichever found them (Box2D for
// the dynamic crate, the pass over pairs Box2D leaves out for the kinematic ones) and whenever
// they began: a pair begun later is told among those already touching, in its place.
TEST_F(ContactDelivery, PairsAreToldInTheOrderOfTheirCollidersHoweverAndWheneverTheyBegan) {
  GameObject& zone1 = object("Zone1", {0, 0});  // x in [-20, 20]
  box(zone1, {40, 40}, true);
  GameObject& crate1 = object("Crate1", {0, 0});
  box(crate1, {4, 4});
  body(crate1, RigidbodyType2D::Dynamic);
  GameObject& crate2 = object("Crate2", {10, 0});
  box(crate2, {4, 4});
  body(crate2, RigidbodyType2D::Kinematic);
  GameObject& zone2 = object("Zone2", {5, 0});  // x in [-15, 25]
  box(zone2, {40, 40}, true);
  for (GameObject* o : {&zone1, &crate1, &crate2, &zone2}) listen(*o);

  EXPECT_EQ(frame(), (Calls{"Zone1 enter Crate1", "Crate1 enter Zone1", "Zone1 enter Crate2", "Crate2 enter Zone1",
                            "Crate1 enter Zone2", "Zone2 enter Crate1", "Crate2 enter Zone2", "Zone2 enter Crate2"}));

  GameObject& crate3 = object("Crate3", {-10, 0});  // in both zones, entering physics last: after Zone2
  box(crate3, {4, 4});
  body(crate3, RigidbodyType2D::Kinematic);
  listen(crate3);
  EXPECT_EQ(frame(), (Calls{"Zone1 stay Crate1", "Crate1 stay Zone1", "Zone1 stay Crate2", "Crate2 stay Zone1",
                            "Zone1 enter Crate3", "Crate3 enter Zone1", "Crate1 stay Zone2", "Zone2 stay Crate1",
                            "Crate2 stay Zone2", "Zone2 stay Crate2", "Zone2 enter Crate3", "Crate3 enter Zone2"}));

  crate1.setPosition({200, 0});
  crate2.setPosition({300, 0});
  EXPECT_EQ(frame(), (Calls{"Zone1 exit Crate1", "Crate1 exit Zone1", "Zone1 exit Crate2", "Crate2 exit Zone1",
                            "Zone1 stay Crate3", "Crate3 stay Zone1", "Crate1 exit Zone2", "Zone2 exit Crate1",
                            "Crate2 exit Zone2", "Zone2 exit Crate2", "Zone2 stay Crate3", "Crate3 stay Zone2"}));
  EXPECT_EQ(frame(), (Calls{"Zone1 stay Crate3", "Crate3 stay Zone1", "Zone2 stay Crate3", "Crate3 stay Zone2"}));
}

// Nobody listened when the touch began: a listener added later, on the collider's object or on
// the body that carries it, hears it go on (a stay), and then its end.
TEST_F(ContactDelivery, AListenerAddedDuringATouchHearsItStayAndEnd) {
  GameObject& zone = object("Zone", {0, 0});
  box(zone, {40, 40}, true);
  GameObject& hero = object("Hero", {0, 0});
  body(hero, RigidbodyType2D::Kinematic);
  GameObject& feet = object("Feet", {0, -4}, &hero);
  box(feet, {4, 4});
  EXPECT_EQ(frame(), Calls{});
  EXPECT_EQ(frame(), Calls{});

  listen(hero);
  EXPECT_EQ(frame(), Calls{"Hero stay Zone"});
  listen(zone);
  EXPECT_EQ(frame(), (Calls{"Zone stay Feet", "Hero stay Zone"}));
  hero.setPosition({100, 0});
  EXPECT_EQ(frame(), (Calls{"Zone exit Feet", "Hero exit Zone"}));
}

// A collider moved to another body is heard through that body's object, not the one it left.
TEST_F(ContactDelivery, AColliderMovedToAnotherBodyIsHeardThroughItsNewBody) {
  GameObject& zone = object("Zone", {0, 0});
  box(zone, {40, 40}, true);
  GameObject& hero = object("Hero", {0, 0});
  body(hero, RigidbodyType2D::Kinematic);
  hero.addComponent<engine::OneWayPlatform>();  // a second component that hears no contacts
  GameObject& robot = object("Robot", {0, 0});
  listen(robot);  // its first component: where the hero's second one sits
  body(robot, RigidbodyType2D::Kinematic);
  GameObject& hand = object("Hand", {0, 0}, &hero);
  box(hand, {4, 4});
  EXPECT_EQ(frame(), Calls{});

  hand.setParent(&robot);
  EXPECT_EQ(frame(), Calls{"Robot stay Zone"});
}

// A platform made one-way in play lets through what it stopped before.
TEST_F(ContactDelivery, APlatformMadeOneWayInPlayLetsABodyUpThroughIt) {
  GameObject& platform = object("Platform", {0, 0});  // y in [-2, 2]
  box(platform, {40, 4});
  GameObject& ball = object("Ball", {0, -10});
  box(ball, {4, 4});
  Rigidbody2D& rb = body(ball, RigidbodyType2D::Dynamic);
  rb.setVelocity({0, 100});
  t.frames(20, kStep);
  EXPECT_LT(ball.position().y, -3.5f) << "stopped under the platform";

  platform.addComponent<engine::OneWayPlatform>();
  rb.setVelocity({0, 100});
  t.frames(20, kStep);
  EXPECT_GT(ball.position().y, 4) << "through and above it";
}

}  // namespace
