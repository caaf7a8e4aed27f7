// Physics looks only at what it is told changed: these cases change colliders and bodies in the
// ways content and code do (transforms of ancestors, setters, fields set by name, changes made
// out of play, changes beside a removal that reorders physics' own lists) and check that the
// next step sees each change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/input/input_script.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

constexpr float kStep = 0.02f;
constexpr int kHidden = 2;  // a layer that does not meet the hero's

struct EnterLog : engine::Component {
  std::vector<std::string> entered;
  void onTriggerEnter(Collider2D& other) override { entered.push_back(other.gameObject().name()); }
};

struct ChangesScene {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.layers[kHidden] = "Hidden";
    s.setCollision(0, kHidden, false);
    s.fixedStep = kStep;
  }};

  GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = t->createObject(name, parent);
    o.setPosition(at);
    made[name] = &o;
    return o;
  }
  // A trigger 10 x 10 at `at` (world units, under `parent` if given).
  BoxCollider2D& trigger(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    auto& box = object(name, at, parent).addComponent<BoxCollider2D>();
    box.setSize({10, 10});
    box.setTrigger(true);
    return box;
  }
  // Sets a field by name, as a `set` line of an input script does.
  void setByName(const std::string& objectComponentFieldValue) {
    std::vector<std::string> errors;
    engine::ScriptPlayer player(
        engine::parseInputScript("0 set " + objectComponentFieldValue, "test", &t.registry(), errors));
    ASSERT_TRUE(errors.empty()) << errors.front();
    player.applyDue(t.world(), 0);
  }
  void frames(int count) { t.frames(count, kStep); }
  std::map<std::string, GameObject*> made;  // by name, out of play too
};

struct ChangeCase {
  const char* name;
  std::function<void(ChangesScene&)> build;   // makes "Thing", out of the hero's reach
  std::function<void(ChangesScene&)> change;  // brings Thing's trigger onto the hero
  // Box2D pairs a refiltered collider at the end of the next step and touches it in the one after.
  int stepsToEnter = 1;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

GameObject& find(ChangesScene& s, const std::string& name) { return *s.made.at(name); }

const ChangeCase kChanges[] = {
    {"ParentMovedCarriesAChildsTrigger",
     [](ChangesScene& s) { s.trigger("Thing", {100, 0}, &s.object("Carrier", {100, 0})); },
     [](ChangesScene& s) { find(s, "Carrier").setPosition({0, 0}); }},
    {"GrandparentMovedCarriesATriggerTwoDown",
     [](ChangesScene& s) { s.trigger("Thing", {100, 0}, &s.object("Arm", {100, 0}, &s.object("Carrier", {100, 0}))); },
     [](ChangesScene& s) { find(s, "Carrier").setPosition({0, 0}); }},
    {"ParentScaledPullsAChildsTriggerIn",
     [](ChangesScene& s) { s.trigger("Thing", {50, 0}, &s.object("Carrier", {0, 0})); },
     [](ChangesScene& s) { find(s, "Carrier").setLocalScale({0.1f, 1, 1}); }},
    {"ReparentedUnderAnObjectElsewhere",
     [](ChangesScene& s) {
       s.trigger("Thing", {100, 0});
       s.object("Carrier", {-100, 0});
     },
     [](ChangesScene& s) { find(s, "Thing").setParent(&find(s, "Carrier"), false); }},
    {"SizeSetByCode", [](ChangesScene& s) { s.trigger("Thing", {30, 0}); },
     [](ChangesScene& s) { find(s, "Thing").getComponent<BoxCollider2D>()->setSize({60, 10}); }},
    {"SizeSetByName", [](ChangesScene& s) { s.trigger("Thing", {30, 0}); },
     [](ChangesScene& s) { s.setByName("Thing BoxCollider2D.size [60, 10]"); }},
    {"OffsetSetByName", [](ChangesScene& s) { s.trigger("Thing", {30, 0}); },
     [](ChangesScene& s) { s.setByName("Thing BoxCollider2D.offset [-30, 0]"); }},
    {"RadiusSetByName",
     [](ChangesScene& s) {
       auto& circle = s.object("Thing", {30, 0}).addComponent<CircleCollider2D>();
       circle.setRadius(5);
       circle.setTrigger(true);
     },
     [](ChangesScene& s) { s.setByName("Thing CircleCollider2D.radius 30"); }},
    {"TriggerSetByName",
     [](ChangesScene& s) { s.object("Thing", {0, 0}).addComponent<BoxCollider2D>().setSize({10, 10}); },
     [](ChangesScene& s) { s.setByName("Thing BoxCollider2D.isTrigger true"); }},
    {"LayerSetByCode",
     [](ChangesScene& s) { s.trigger("Thing", {0, 0}).gameObject().setLayer(kHidden); },
     [](ChangesScene& s) { find(s, "Thing").setLayer(0); }, 2},
    {"GrownWhileOutOfPlay",
     [](ChangesScene& s) {
       s.trigger("Thing", {30, 0});
       s.frames(1);
       find(s, "Thing").setActive(false);
     },
     [](ChangesScene& s) {
       find(s, "Thing").getComponent<BoxCollider2D>()->setSize({60, 10});
       s.frames(1);
       find(s, "Thing").setActive(true);
     }},
    // Removing a collider or body moves the last of physics' list into its place: what was
    // changed about that last one must still be seen.
    {"GrownBesideARemoval",
     [](ChangesScene& s) {
       s.trigger("Gone", {0, 300});
       s.trigger("Thing", {30, 0});
     },
     [](ChangesScene& s) {
       find(s, "Thing").getComponent<BoxCollider2D>()->setSize({60, 10});
       find(s, "Gone").setActive(false);
     }},
    {"MovedBesideARemoval",
     [](ChangesScene& s) {
       s.trigger("Gone", {0, 300});
       s.trigger("Thing", {100, 0});
     },
     [](ChangesScene& s) {
       find(s, "Thing").setPosition({0, 0});
       find(s, "Gone").setActive(false);
     }},
};

class PhysicsChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PhysicsChanges, TheNextStepSeesAChangeThatBringsATriggerOntoTheHero) {
  // A hero at rest: a kinematic one is paired by our own pass, a dynamic one by Box2D.
  for (RigidbodyType2D heroType : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    SCOPED_TRACE(heroType == RigidbodyType2D::Kinematic ? "kinematic hero" : "dynamic hero");
    ChangesScene s;
    GameObject& hero = s.object("Hero", {0, 0});
    hero.addComponent<BoxCollider2D>().setSize({10, 10});
    auto& body = hero.addComponent<Rigidbody2D>();
    body.setBodyType(heroType);
    body.setGravityScale(0);
    auto& log = hero.addComponent<EnterLog>();
    GetParam().build(s);
    s.frames(3);
    ASSERT_TRUE(log.entered.empty()) << "Thing reached the hero before the change";
    GetParam().change(s);
    s.frames(GetParam().stepsToEnter);
    EXPECT_EQ(log.entered, std::vector<std::string>{"Thing"});
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Write-back moving a body's object is no move by code for that body, but a body below it must
// still follow it into Box2D.
TEST(PhysicsRiders, ABodyBelowAMovingBodyIsCarriedThroughATrigger) {
  ChangesScene s;
  s.trigger("Zone", {100, 20});
  GameObject& platform = s.object("Platform", {0, 0});
  platform.addComponent<BoxCollider2D>().setSize({40, 4});
  auto& carrier = platform.addComponent<Rigidbody2D>();
  carrier.setBodyType(RigidbodyType2D::Kinematic);
  GameObject& rider = s.object("Rider", {0, 20}, &platform);
  rider.addComponent<BoxCollider2D>().setSize({4, 4});
  rider.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
  auto& log = rider.addComponent<EnterLog>();
  carrier.setVelocity({100, 0});
  s.frames(60);  // the platform to x = 120, past the zone
  EXPECT_NEAR(rider.position().x, 120, 1e-3f);
  EXPECT_EQ(log.entered, std::vector<std::string>{"Zone"});
}

struct BodyChange {
  const char* name;
  const char* setting;  // "<Component>.<field> <value>" for the falling crate
  std::function<void(Vec2 before, Vec2 after)> check;
};

void PrintTo(const BodyChange& c, std::ostream* os) { *os << c.name; }

class PhysicsBodyChanges : public ::testing::TestWithParam<BodyChange> {};

TEST_P(PhysicsBodyChanges, ABodyFieldSetByNameTakesEffectAtTheNextStep) {
  ChangesScene s;
  GameObject& crate = s.object("Crate", {0, 0});
  crate.addComponent<BoxCollider2D>();
  auto& body = crate.addComponent<Rigidbody2D>();
  s.frames(5);
  s.setByName(std::string("Crate ") + GetParam().setting);
  s.frames(1);
  const Vec2 before = body.velocity();
  s.frames(5);
  GetParam().check(before, body.velocity());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBodyChanges,
    ::testing::Values(
        BodyChange{"GravityScaleOff", "Rigidbody2D.gravityScale 0",
                   [](Vec2 before, Vec2 after) { EXPECT_EQ(after, before); }},
        BodyChange{"MadeKinematic", "Rigidbody2D.isKinematic true",
                   [](Vec2 before, Vec2 after) { EXPECT_EQ(after, before); }},
        BodyChange{"TypedKinematic", "Rigidbody2D.bodyType \"Kinematic\"",
                   [](Vec2 before, Vec2 after) { EXPECT_EQ(after, before); }},
        // 50 per second at 0.02 s halves the velocity each step, gravity's 12 units/s still added.
        BodyChange{"DragAdded", "Rigidbody2D.linearDrag 50",
                   [](Vec2 before, Vec2 after) { EXPECT_GT(after.y, before.y); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
