#pragma once
// A world for tests and benchmarks: in-memory store, headless devices, a fixed frame time, and
// content that a test fills in code (scenes and templates as JSON) or loads from a folder.
#include <functional>
#include <memory>
#include <string>

#include "platform/content/content.h"
#include "platform/headless/headless_devices.h"
#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace testing_support {

class TestWorld {
 public:
  // Registers the game's components (and so the engine's); `setup` may change the settings
  // (layers, gravity, buttons) before the world starts.
  explicit TestWorld(const std::function<void(engine::Settings&)>& setup = {});
  // Also registers a test's own component types (so their operations are callable by name).
  TestWorld(const std::function<void(engine::Settings&)>& setup,
            const std::function<void(engine::Registry&)>& registerTypes);
  // Loads a content folder instead (the project's own by default); films play on `video`
  // (by default they never become ready).
  static std::unique_ptr<TestWorld> fromContent(const std::string& dir = defaultContentDir(),
                                                std::unique_ptr<engine::VideoDevice> video = nullptr);
  static std::string defaultContentDir();

  engine::World& world() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  engine::Content& content() { return content_; }
  engine::Settings& settings() { return content_.settings(); }
  engine::KeyValueStore& store() { return *store_; }
  engine::Log& log() { return log_; }
  engine::HeadlessDevices& devices() { return devices_; }
  const engine::Registry& registry() const { return registry_; }

  // Builds a scene from a JSON description {"objects": [...]} and loads it now.
  void loadScene(const std::string& name, const nlohmann::json& description);
  // Steps frames of `dt` seconds.
  void frames(int count, float dt = kDt);
  void seconds(double seconds, float dt = kDt);
  // Steps until `condition` holds or `limit` frames pass; true when it held.
  bool until(const std::function<bool()>& condition, int limit = 10000, float dt = kDt);

  void press(const std::string& key) { world_->input().keyEvent(key, true); }
  void release(const std::string& key) { world_->input().keyEvent(key, false); }

  static constexpr float kDt = 1.0f / 60.0f;

 private:
  struct Build {};
  TestWorld(Build, const std::function<void(engine::Settings&)>& setup,
            const std::function<void(engine::Registry&)>& registerTypes = {},
            std::unique_ptr<engine::VideoDevice> video = nullptr);
  engine::Registry registry_;
  engine::Content content_;
  engine::Log log_;
  std::unique_ptr<engine::KeyValueStore> store_;
  engine::Random random_;
  engine::HeadlessDevices devices_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
