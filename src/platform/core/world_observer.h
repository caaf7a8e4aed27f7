#pragma once
// What a tool watching a run (the trace) is told of as it happens. The world holds at most one
// observer; every call comes on the game's own thread, from inside the frame.
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Component;
class Collider2D;

enum class ContactEvent { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void sceneLoaded(const std::string& name) = 0;
  virtual void objectMade(const GameObject& object) = 0;
  virtual void objectRemoved(const GameObject& object) = 0;
  // An operation called by name (buttons, animation events, delayed calls, scripts).
  virtual void operationCalled(const Component& component, std::string_view operation, const std::string& argument) = 0;
  virtual void soundStarted(const Component& source, const std::string& clip) = 0;
  virtual void soundStopped(const Component& source, const std::string& clip) = 0;
  virtual void contact(ContactEvent event, const Collider2D& a, const Collider2D& b) = 0;
};

}  // namespace engine
