// What our physics layer costs over Box2D itself, per kind of body. Each case builds the same
// bodies twice, straight on Box2D and through the layer, drives them the same way in each step
// (code moving bodies, setting velocities, casting sight lines) and times both in one run; the
// layer's step is the world's: sync, the code's moves, step, write-back, the kinematic trigger
// pass and contact delivery. Goal: ratio <= 1.25 for every kind at every size.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::Physics;
using engine::Vec2;

constexpr float kStep = 0.02f, kGravity = -600, kSide = 8, kPitch = 12;
constexpr int kRows = 10;

enum class Kind { Dynamic, KinematicMovers, StaticTriggers, KinematicTriggers, SightLines };
enum class Drive { None, Position, Velocity };

// One body of a case: where it starts, how code moves it each step, and whether it casts a
// sight line (a worm's) from its centre to just below its feet.
struct BodyPlan {
  b2BodyType type;
  bool trigger;
  Vec2 centre, size;
  Drive drive = Drive::None;
  bool casts = false;
};

// A row of ground tiles under `count` columns, and the bodies of the kind above them.
std::vector<BodyPlan> planFor(Kind kind, int n) {
  std::vector<BodyPlan> plan;
  const int columns = std::max(n / kRows, 1);
  const auto ground = [&](int tiles) {
    for (int i = 0; i < tiles; ++i)
      plan.push_back({b2_staticBody, false, {i * kPitch, 0}, {kPitch, kPitch}});
  };
  const auto cell = [&](int i) {
    return Vec2{static_cast<float>(i % columns) * kPitch, static_cast<float>(i / columns) * kPitch + 2 * kPitch};
  };
  switch (kind) {
    case Kind::Dynamic:  // boxes falling onto the ground and piling up
      ground(columns);
      for (int i = 0; i < n; ++i) plan.push_back({b2_dynamicBody, false, cell(i), {kSide, kSide}});
      break;
    case Kind::KinematicMovers:  // bats and elevators moved by code, walkers by their velocity
      ground(columns);
      for (int i = 0; i < n; ++i)
        plan.push_back({b2_kinematicBody, false, cell(i), {kSide, kSide}, i % 2 ? Drive::Velocity : Drive::Position});
      break;
    case Kind::StaticTriggers:  // pickups and doors, with one mover in ten sweeping through them
      for (int i = 0; i < n; ++i) plan.push_back({b2_staticBody, true, cell(i), {kSide, kSide}});
      for (int i = 0; i < n / 10; ++i)
        plan.push_back({b2_kinematicBody, false, cell(i * 10), {kSide, kSide}, Drive::Velocity});
      break;
    case Kind::KinematicTriggers:  // worms: trigger bodies walking on the ground, casting their sight lines
      ground(n);
      for (int i = 0; i < n; ++i)
        plan.push_back({b2_kinematicBody, true, {i * kPitch, kPitch}, {kSide, kSide}, Drive::Velocity, true});
      break;
    case Kind::SightLines:  // resting bodies casting a line each every step
      ground(n);
      for (int i = 0; i < n; ++i)
        plan.push_back({b2_kinematicBody, false, {i * kPitch, 2 * kPitch}, {kSide, kSide}, Drive::None, true});
      break;
  }
  return plan;
}

b2Vec2 metres(Vec2 v) { return {v.x / Physics::kUnitsPerMetre, v.y / Physics::kUnitsPerMetre}; }

// Back and forth over two tiles in 2 s.
float sway(int step) { return 24 * std::sin(static_cast<float>(step) * kStep * 3.14159f); }
Vec2 velocityAt(int step, int i) { return {(i % 3 ? 20.0f : -20.0f) * (step / 100 % 2 ? -1.0f : 1.0f), 0}; }
Vec2 sightEnd(Vec2 centre) { return centre + Vec2{9, -2 * kPitch}; }

// The nearest hit, as a raw Box2D user would cast a sight line.
struct Closest final : b2RayCastCallback {
  bool hit = false;
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
    hit = true;
    return fraction;
  }
};

// Set up as the layer sets up its own: no sleeping, shrunk polygon cores, no friction, 1 kg.
struct RawScene {
  b2World world{b2Vec2(0, kGravity / Physics::kUnitsPerMetre)};
  std::vector<b2Body*> bodies;
  std::vector<BodyPlan> plan;
  int steps = 0;
  int hits = 0;

  explicit RawScene(std::vector<BodyPlan> p) : plan(std::move(p)) {
    world.SetAllowSleeping(false);
    for (const BodyPlan& b : plan) bodies.push_back(add(b));
  }
  b2Body* add(const BodyPlan& b) {
    b2BodyDef def;
    def.type = b.type;
    def.position = metres(b.centre);
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    const b2Vec2 half = metres(b.size * 0.5f);
    b2PolygonShape shape;
    shape.SetAsBox(half.x - b2_polygonRadius, half.y - b2_polygonRadius);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = 0;
    fixture.isSensor = b.trigger;
    body->CreateFixture(&fixture);
    if (b.type == b2_dynamicBody) {
      b2MassData mass{1, b2Vec2(0, 0), 0};
      body->SetMassData(&mass);
    }
    return body;
  }
  void step() {
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const BodyPlan& b = plan[i];
      b2Body* body = bodies[i];
      if (b.drive == Drive::Position) body->SetTransform(metres(b.centre + Vec2{sway(steps), 0}), 0);
      if (b.drive == Drive::Velocity) body->SetLinearVelocity(metres(velocityAt(steps, static_cast<int>(i))));
      if (b.casts) {
        const Vec2 at{body->GetPosition().x * Physics::kUnitsPerMetre, body->GetPosition().y * Physics::kUnitsPerMetre};
        Closest closest;
        world.RayCast(&closest, metres(at), metres(sightEnd(at)));
        hits += closest.hit;
      }
    }
    world.Step(kStep, 8, 3);
    ++steps;
  }
};

struct LayerScene {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.fixedStep = kStep;
    s.gravity = {0, kGravity};
    s.layers[1] = "Solid";
  }};
  std::vector<engine::GameObject*> objects;
  std::vector<engine::Rigidbody2D*> rigidbodies;
  std::vector<BodyPlan> plan;
  engine::LayerMask solid = 0;
  int steps = 0;
  int hits = 0;

  explicit LayerScene(std::vector<BodyPlan> p) : plan(std::move(p)) {
    solid = t->settings().layerMask({"Solid"});
    for (const BodyPlan& b : plan) add(b);
  }
  // Made dormant and filled before it enters play, as content builds its objects.
  void add(const BodyPlan& b) {
    engine::GameObject& o = t->createObjectDormant("Body");
    o.setPosition(b.centre);
    if (b.type == b2_staticBody && !b.trigger) o.setLayer(1);
    auto& collider = o.addComponent<engine::BoxCollider2D>();
    collider.setSize(b.size);
    collider.setTrigger(b.trigger);
    engine::Rigidbody2D* body = nullptr;
    if (b.type != b2_staticBody) {
      body = &o.addComponent<engine::Rigidbody2D>();
      body->setBodyType(b.type == b2_dynamicBody ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    }
    t->awaken(o);
    objects.push_back(&o);
    rigidbodies.push_back(body);
  }
  void step() {
    Physics& physics = t->physics();
    physics.beforeStep();
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const BodyPlan& b = plan[i];
      engine::GameObject& o = *objects[i];
      if (b.drive == Drive::Position) o.setPosition(b.centre + Vec2{sway(steps), 0});
      if (b.drive == Drive::Velocity) rigidbodies[i]->setVelocity(velocityAt(steps, static_cast<int>(i)));
      if (b.casts) {
        const Vec2 at = o.position().xy();
        hits += static_cast<bool>(physics.lineCast(at, sightEnd(at), solid));
      }
    }
    physics.step(kStep);
    physics.deliverContacts();
    ++steps;
  }
};

void LayerOverRawBox2D(benchmark::State& state, Kind kind) {
  const int n = static_cast<int>(state.range(0));
  RawScene raw(planFor(kind, n));
  LayerScene layer(planFor(kind, n));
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
  state.counters["raw_us"] = micros(rawTime);
  state.counters["layer_us"] = micros(layerTime);
  state.counters["ratio"] = micros(layerTime) / micros(rawTime);
  // Box2D's own casts miss the rounded skin of a box that ours count, so the hits differ at edges.
  state.counters["hits_per_step"] = static_cast<double>(layer.hits) / steps;
}

// 500 steps (10 s of play) each: falling, piling up and resting; movers turning round.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Iterations(500)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(LayerOverRawBox2D, Dynamic, Kind::Dynamic)->Apply(sizes);
BENCHMARK_CAPTURE(LayerOverRawBox2D, KinematicMovers, Kind::KinematicMovers)->Apply(sizes);
BENCHMARK_CAPTURE(LayerOverRawBox2D, StaticTriggers, Kind::StaticTriggers)->Apply(sizes);
BENCHMARK_CAPTURE(LayerOverRawBox2D, KinematicTriggers, Kind::KinematicTriggers)->Apply(sizes);
BENCHMARK_CAPTURE(LayerOverRawBox2D, SightLines, Kind::SightLines)->Apply(sizes);

}  // namespace
