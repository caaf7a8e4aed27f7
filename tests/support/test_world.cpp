/*
 * Assembles a world from its parts and steps it by hand. All constructors end in the private one,
 * which registers types, applies settings and opens the store before it creates the world from
 * them. Scenes are then added to the content and loaded at once, and failures to load are thrown
 * so that a test stops there.
 */
#include "support/test_world.h"

#include <cstdlib>
#include <stdexcept>

#include "game/component_list.h"

namespace testing_support {

TestWorld::TestWorld(const std::function<void(engine::Settings&)>& setup) : TestWorld(Build{}, setup) {}

TestWorld::TestWorld(const std::function<void(engine::Settings&)>& setup,
                     const std::function<void(engine::Registry&)>& registerTypes)
    : TestWorld(Build{}, setup, registerTypes) {}

TestWorld::TestWorld(Build, const std::function<void(engine::Settings&)>& setup,
                     const std::function<void(engine::Registry&)>& registerTypes, std::unique_ptr<engine::VideoDevice> video)
    : devices_(video ? std::move(video) : std::make_unique<engine::HeadlessVideo>()) {
  game::registerComponents(registry_);
  if (registerTypes) registerTypes(registry_);
  if (setup) setup(content_.settings());
  store_ = engine::KeyValueStore::open(":memory:", log_);
  world_ = std::make_unique<engine::World>(engine::World::Services{
      registry_, content_.settings(), *store_, log_, random_, devices_, &content_});
}

std::string TestWorld::defaultContentDir() {
  if (const char* dir = std::getenv("DRIFTBLADE_CONTENT_DIR")) return dir;
  return DRIFTBLADE_SOURCE_CONTENT_DIR;
}

std::unique_ptr<TestWorld> TestWorld::fromContent(const std::string& dir, std::unique_ptr<engine::VideoDevice> video) {
  // The constructor is private, so make_unique cannot reach it.
  auto t = std::unique_ptr<TestWorld>(new TestWorld(Build{}, {}, {}, std::move(video)));
  std::string error;
  // Runs after construction because loading is given the registry, which must already hold the
  // game's types.
  if (!t->content_.load(dir, t->registry_, error)) throw std::runtime_error(error);
  return t;
}

void TestWorld::loadScene(const std::string& name, const nlohmann::json& description) {
  content_.addScene(name, description);
  std::string error;
  if (!world_->loadSceneNow(name, &error)) throw std::runtime_error(error);
}

void TestWorld::frames(int count, float dt) {
  for (int i = 0; i < count; ++i) world_->frame(dt);
}

void TestWorld::seconds(double seconds, float dt) {
  // Rounds to the nearest frame: 2.9 s at 0.02 gives 145, even if the division lands just below
  // it.
  int count = static_cast<int>(seconds / dt + 0.5);
  frames(count, dt);
}

bool TestWorld::until(const std::function<bool()>& condition, int limit, float dt) {
  for (int i = 0; i < limit; ++i) {
    if (condition()) return true;
    world_->frame(dt);
  }
  // Looks once more, so a condition met by the last permitted frame still counts.
  return condition();
}

}  // namespace testing_support
