#include <gtest/gtest.h>

#include <vector>

#include "platform/drawing/animator.h"
#include "platform/core/dump.h"
#include "platform/core/log.h"
#include "platform/drawing/sprite_renderer.h"
#include "support/test_world.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Sprite;

// Binary fractions keep frame boundaries exact: 8 frames per second, 64 frames of game time.
constexpr float kDt = 1.0f / 64.0f;

// Removes its object when the animation says so, like an explosion template.
struct Burst : engine::Component {
  int explosions = 0;
  static void describe(engine::Describe<Burst>& d) { d.op("OnExplode", &Burst::OnExplode); }
  void OnExplode() {
    ++explosions;
    world().destroy(gameObject());
  }
};

// Records the frames an animation reports, like a walker that counts its steps.
struct Stepper : engine::Component {
  std::vector<int> frames;
  static void describe(engine::Describe<Stepper>& d) { d.op("animFrame", &Stepper::animFrame); }
  void animFrame(int frame) { frames.push_back(frame); }
};

// Brings a step counter onto its object the first time an animation calls it.
struct Recruiter : engine::Component {
  Stepper* recruit = nullptr;
  static void describe(engine::Describe<Recruiter>& d) { d.op("animFrame", &Recruiter::animFrame); }
  void animFrame(int) {
    if (!recruit) recruit = &gameObject().addComponent<Stepper>();
  }
};

void registerTypes(engine::Registry& r) {
  r.add<Burst>("Burst");
  r.add<Stepper>("Stepper");
  r.add<Recruiter>("Recruiter");
}

struct AnimatorFixture : ::testing::Test {
  testing_support::TestWorld t{{}, registerTypes};
  Sprite pictures[4];

  AnimatorFixture() {
    for (int i = 0; i < 4; ++i) pictures[i].name = "p" + std::to_string(i);
  }

  AnimationClip clip(std::string name, int frames, bool loop) {
    AnimationClip c{std::move(name), 8, loop, {}, {}};
    for (int i = 0; i < frames; ++i) c.frames.push_back(&pictures[i]);
    return c;
  }
  engine::GameObject& animated(const std::string& name) {
    auto& o = t->createObject(name);
    o.addComponent<engine::SpriteRenderer>();
    return o;
  }
};

TEST_F(AnimatorFixture, PicksTheFirstStateWhoseConditionsHold) {
  AnimationClip idle = clip("idle", 1, true), run = clip("run", 2, true), hit = clip("hit", 3, true);
  hit.frames = {&pictures[3]};
  AnimatorController controller{"hero", {{"AnimState", 0}}, {{"hit", &hit, {{"AnimState", 1}}},
                                                            {"run", &run, {{"AnimState", 2}}},
                                                            {"idle", &idle, {}}}};
  auto& o = animated("Hero");
  auto& animator = o.addComponent<engine::Animator>();
  animator.controller = &controller;
  auto* renderer = o.getComponent<engine::SpriteRenderer>();

  struct Case {
    int animState;
    const char* state;
    const Sprite* shown;
  } cases[] = {{0, "idle", &pictures[0]}, {1, "hit", &pictures[3]}, {2, "run", &pictures[0]},
               {7, "idle", &pictures[0]}, {1, "hit", &pictures[3]}};
  for (auto& c : cases) {
    animator.setInteger("AnimState", c.animState);
    t.frames(1, kDt);
    EXPECT_EQ(animator.currentState(), c.state) << "AnimState " << c.animState;
    EXPECT_EQ(renderer->sprite, c.shown) << "AnimState " << c.animState;
  }
}

TEST_F(AnimatorFixture, ParametersStartFromTheControllerAndKeepUnlistedNames) {
  AnimationClip idle = clip("idle", 1, true);
  AnimatorController controller{"door", {{"AnimState", 3}}, {{"idle", &idle, {}}}};
  auto& animator = animated("Door").addComponent<engine::Animator>();
  animator.controller = &controller;
  EXPECT_EQ(animator.getInteger("AnimState"), 3);
  EXPECT_EQ(animator.getInteger("missing"), 0);
  animator.setInteger("animState", 2);  // the logo's own name, not in this controller
  animator.setInteger("AnimState", 1);
  t.frames(1, kDt);
  EXPECT_EQ(animator.getInteger("animState"), 2);
  EXPECT_EQ(animator.getInteger("AnimState"), 1);
}

TEST_F(AnimatorFixture, StateChangeRestartsTheClip) {
  AnimationClip idle = clip("idle", 1, true), run = clip("run", 4, true);
  AnimatorController controller{"hero", {}, {{"run", &run, {{"AnimState", 1}}}, {"idle", &idle, {}}}};
  auto& o = animated("Hero");
  auto& animator = o.addComponent<engine::Animator>();
  animator.controller = &controller;
  animator.setInteger("AnimState", 1);
  t.frames(1 + 16, kDt);  // two frames of the clip in
  EXPECT_EQ(animator.frame(), 2);
  animator.setInteger("AnimState", 0);
  t.frames(1, kDt);
  animator.setInteger("AnimState", 1);
  t.frames(1, kDt);
  EXPECT_EQ(animator.frame(), 0);
  EXPECT_EQ(o.getComponent<engine::SpriteRenderer>()->sprite, &pictures[0]);
}

// The animator keeps the renderer it found: one given to the object later still shows the
// frames, and the first renderer stays the one drawn on when another joins.
TEST_F(AnimatorFixture, ShowsFramesOnARendererAddedAfterItAndKeepsTheFirst) {
  AnimationClip run = clip("run", 2, true);
  auto& o = t->createObject("Late");
  auto& animator = o.addComponent<engine::Animator>();
  animator.clip = &run;
  t.frames(2, kDt);
  auto& first = o.addComponent<engine::SpriteRenderer>();
  t.frames(8, kDt);  // past the clip's first frame
  EXPECT_EQ(first.sprite, &pictures[1]);
  auto& second = o.addComponent<engine::SpriteRenderer>();
  t.frames(8, kDt);
  EXPECT_EQ(first.sprite, &pictures[0]);
  EXPECT_EQ(second.sprite, nullptr);
}

// An event reaches every component that has its operation, in the object's order, also one
// added by an earlier receiver of the same event and ones added between events.
TEST_F(AnimatorFixture, EventsReachReceiversAddedDuringAndBetweenThem) {
  AnimationClip walk = clip("walk", 2, true);
  walk.events = {{0, "animFrame", "1"}, {1, "animFrame", "2"}};
  auto& walker = animated("Worm");
  auto& recruiter = walker.addComponent<Recruiter>();
  walker.addComponent<engine::Animator>().clip = &walk;
  t.frames(1, kDt);
  ASSERT_NE(recruiter.recruit, nullptr);
  EXPECT_EQ(recruiter.recruit->frames, (std::vector<int>{1}));
  auto& later = walker.addComponent<Stepper>();
  t.frames(8, kDt);
  EXPECT_EQ(recruiter.recruit->frames, (std::vector<int>{1, 2}));
  EXPECT_EQ(later.frames, (std::vector<int>{2}));
}

// The burst removes itself at the last frame of its clip; playback speed scales the wait.
TEST_F(AnimatorFixture, ExplosionRemovesItselfAtItsLastFrameOnGameTime) {
  AnimationClip boom = clip("boom", 4, false);
  boom.events = {{3, "OnExplode", ""}};
  struct Case {
    float speed;
    int lastFrameAt;  // the frame (counted from 1) in which clip time reaches 3/8 s
  } cases[] = {{1, 25}, {2, 13}, {0.5f, 49}};
  for (auto& c : cases) {
    auto& o = animated("Explosion");
    auto& burst = o.addComponent<Burst>();
    auto& animator = o.addComponent<engine::Animator>();
    animator.clip = &boom;
    animator.speed = c.speed;
    auto stays = o.weak_from_this();
    t.frames(c.lastFrameAt - 1, kDt);
    ASSERT_FALSE(stays.expired()) << "speed " << c.speed;
    EXPECT_EQ(burst.explosions, 0) << "speed " << c.speed;
    EXPECT_EQ(o.getComponent<engine::SpriteRenderer>()->sprite, &pictures[2]);
    t.frames(1, kDt);
    EXPECT_TRUE(stays.expired()) << "speed " << c.speed;
  }
}

// The same, written as content: a template copied into the room goes by itself.
TEST_F(AnimatorFixture, ExplosionTemplateFromContentRemovesItsCopy) {
  for (auto& p : pictures) t.content().addSprite(p);
  AnimationClip boom{"boom", 8, false, {}, {{3, "OnExplode", ""}}};
  for (auto& p : pictures)
    boom.frames.push_back(static_cast<const Sprite*>(t.content().findAsset("sprite", p.name)));
  t.content().addAnimation(boom);
  t.content().addController(
      {"explosion", {}, {{"burst", static_cast<const AnimationClip*>(t.content().findAsset("animation", "boom")), {}}}});
  t.content().addTemplate("Explosion", {{"name", "Explosion"},
                                        {"components",
                                         {{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 5}}}},
                                          {{"type", "Burst"}},
                                          {{"type", "Animator"}, {"fields", {{"controller", "explosion"}}}}}}});
  t.loadScene("room", {{"objects", nlohmann::json::array()}});
  engine::GameObject* copy = t->instantiate(*t.content().findTemplate("Explosion"), {4, 5, 0});
  ASSERT_NE(copy, nullptr);
  auto stays = copy->weak_from_this();
  t.frames(24, kDt);
  ASSERT_FALSE(stays.expired());
  EXPECT_EQ(copy->getComponent<engine::SpriteRenderer>()->sprite->name, "p2");
  t.frames(1, kDt);
  EXPECT_TRUE(stays.expired());
}

TEST_F(AnimatorFixture, EventsFireOncePerFrameReachedWithTheirArgument) {
  AnimationClip walk = clip("walk", 2, true);
  walk.events = {{0, "animFrame", "1"}, {1, "animFrame", "2"}};
  AnimationClip once = clip("once", 2, false);
  once.events = {{1, "animFrame", "9"}};

  auto& walker = animated("Worm");
  auto& steps = walker.addComponent<Stepper>();
  walker.addComponent<engine::Animator>().clip = &walk;
  auto& still = animated("Sign");
  auto& last = still.addComponent<Stepper>();
  still.addComponent<engine::Animator>().clip = &once;

  t.frames(1 + 8 * 5, kDt);  // five clip frames after the first
  EXPECT_EQ(steps.frames, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(last.frames, (std::vector<int>{9}));  // a clip that does not loop stays on its last frame
}

TEST_F(AnimatorFixture, EventWithoutReceiverWarnsOnce) {
  AnimationClip loop = clip("loop", 1, true);
  loop.events = {{0, "FindNewPos", ""}};
  animated("Fake").addComponent<engine::Animator>().clip = &loop;
  t.frames(1 + 8 * 3, kDt);
  int warnings = 0;
  for (auto& line : t.log().lines())
    if (line.level == engine::LogLevel::Warning && line.text.find("FindNewPos") != std::string::npos) {
      ++warnings;
      EXPECT_EQ(line.object, "Fake");
    }
  EXPECT_EQ(warnings, 1);
}

// A frame far longer than the clip (a huge --dt, or the top speed) neither hangs nor overflows
// the frame index: each frame's event fires once and the clip stays within its frames.
TEST_F(AnimatorFixture, AnEnormousFrameFiresEachEventOnceAndKeepsTheIndexInRange) {
  AnimationClip walk = clip("walk", 2, true);
  walk.events = {{0, "animFrame", "1"}, {1, "animFrame", "2"}};
  auto& walker = animated("Worm");
  auto& steps = walker.addComponent<Stepper>();
  auto& animator = walker.addComponent<engine::Animator>();
  animator.clip = &walk;
  animator.speed = 100;
  t.frames(1, kDt);
  ASSERT_EQ(steps.frames, (std::vector<int>{1}));
  t.frames(1, 1.0f / 8);  // a few clip frames still fire one by one
  EXPECT_EQ(steps.frames.size(), 1u + 100);
  for (const float dt : {1e6f, 1e30f}) {
    const auto before = steps.frames.size();
    t.frames(1, dt);
    EXPECT_EQ(steps.frames.size(), before + 2) << dt;
    const auto dumped = engine::dumpComponent(animator)["fields"]["frame"].get<int>();
    EXPECT_TRUE(dumped == 0 || dumped == 1) << dumped;
  }
}

}  // namespace
