#pragma once
// --trace FILE: what happens in a run, one JSON line for each frame in which something did:
//   {"frame": 12, "events": [{"event": "call", "time": 0.2, ...}, ...]}
// Frame -1 is the launch (the first scene made before frame 0). Events: scene loads, objects
// made and removed, operations called by name, sounds started and stopped, trigger and
// collision contacts entered and left, store writes and log lines; each carries the game time
// it happened at (inside a physics step, the step's). Layout in docs/content-format.md.
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/world_observer.h"

namespace engine {

class World;

class Trace final : public WorldObserver {
 public:
  // Watches `world` until destroyed; lines go to `out`.
  Trace(World& world, std::ostream& out);
  ~Trace() override;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes the line of the frame that has just run (or of the launch), if anything happened.
  void endFrame();

  void sceneLoaded(const std::string& name) override;
  void objectMade(const GameObject& object) override;
  void objectRemoved(const GameObject& object) override;
  void operationCalled(const Component& component, std::string_view operation, const std::string& argument) override;
  void soundStarted(const Component& source, const std::string& clip) override;
  void soundStopped(const Component& source, const std::string& clip) override;
  void contact(ContactEvent event, const Collider2D& a, const Collider2D& b) override;

 private:
  void add(nlohmann::json event);
  void addStoreWrites();
  void addLogLines();

  World& world_;
  std::ostream& out_;
  nlohmann::json events_ = nlohmann::json::array();
  nlohmann::json store_ = nlohmann::json::object();  // as of the last line
  std::size_t logLines_ = 0;
  long frame_ = -1;  // the frame whose events are gathered
};

}  // namespace engine
