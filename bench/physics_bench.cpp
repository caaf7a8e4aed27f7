// What our physics layer costs over Box2D itself: the same 200 dynamic boxes falling onto a
// floor and piling up, stepped side by side straight on Box2D and through the layer (sync,
// step, write-back, kinematic trigger pass, contact delivery). Goal: ratio <= 1.25.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <string>

#include "platform/physics/collider2d.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::Physics;
using engine::Vec2;

constexpr int kColumns = 20, kRows = 10;
constexpr float kSide = 8, kGap = 2, kStep = 0.02f, kGravity = -600;
constexpr Vec2 kFloorCentre{100, 0}, kFloorSize{220, 10};

Vec2 boxCentre(int i) {
  const float column = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
  return {column * (kSide + kGap) + 5, row * (kSide + kGap) + 20};
}

b2Vec2 metres(Vec2 v) { return {v.x / Physics::kUnitsPerMetre, v.y / Physics::kUnitsPerMetre}; }

// Set up as the layer sets up its own: no sleeping, shrunk polygon cores, no friction, 1 kg.
struct RawScene {
  b2World world{b2Vec2(0, kGravity / Physics::kUnitsPerMetre)};

  RawScene() {
    world.SetAllowSleeping(false);
    add(b2_staticBody, kFloorCentre, kFloorSize);
    for (int i = 0; i < kColumns * kRows; ++i) add(b2_dynamicBody, boxCentre(i), {kSide, kSide});
  }
  void add(b2BodyType type, Vec2 centre, Vec2 size) {
    b2BodyDef def;
    def.type = type;
    def.position = metres(centre);
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    const b2Vec2 half = metres(size * 0.5f);
    b2PolygonShape shape;
    shape.SetAsBox(half.x - b2_polygonRadius, half.y - b2_polygonRadius);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0;
    body->CreateFixture(&fixture);
    if (type != b2_dynamicBody) return;
    b2MassData mass{1, b2Vec2(0, 0), 0};
    body->SetMassData(&mass);
  }
  void step() { world.Step(kStep, 8, 3); }
};

struct LayerScene {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.fixedStep = kStep;
    s.gravity = {0, kGravity};
  }};

  LayerScene() {
    add("Floor", kFloorCentre, kFloorSize, false);
    for (int i = 0; i < kColumns * kRows; ++i) add("Box" + std::to_string(i), boxCentre(i), {kSide, kSide}, true);
  }
  void add(const std::string& name, Vec2 centre, Vec2 size, bool dynamic) {
    engine::GameObject& o = t->createObject(name);
    o.setPosition(centre);
    o.addComponent<engine::BoxCollider2D>().size = size;
    if (dynamic) o.addComponent<engine::Rigidbody2D>();
  }
  void step() {
    Physics& physics = t->physics();
    physics.beforeStep();
    physics.step(kStep);
    physics.deliverContacts();
  }
};

void PhysicsLayerOverRawBox2D(benchmark::State& state) {
  RawScene raw;
  LayerScene layer;
  using Clock = std::chrono::steady_clock;
  Clock::duration rawTime{}, layerTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.step();
    const auto t1 = Clock::now();
    layer.step();
    const auto t2 = Clock::now();
    rawTime += t1 - t0;
    layerTime += t2 - t1;
  }
  const double steps = static_cast<double>(state.iterations());
  const auto micros = [steps](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / steps;
  };
  state.counters["raw_us_per_step"] = micros(rawTime);
  state.counters["layer_us_per_step"] = micros(layerTime);
  state.counters["ratio"] = micros(layerTime) / micros(rawTime);
}

// 2000 steps: 40 s of play, falling, piling up and resting.
BENCHMARK(PhysicsLayerOverRawBox2D)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
