#pragma once
// The end-of-run dump (--dump): one JSON document of the world's state, for tests and tools.
// Its layout is described in docs/content-format.md ("The dump").
#include <nlohmann/json.hpp>

namespace engine {

class World;
class GameObject;
class Component;

// Frame count, game time, scene, quit request, every object, the store and the log.
nlohmann::json dumpWorld(World& world);
// Path, name, tag, layer, activity, transform, parent and components.
nlohmann::json dumpObject(const GameObject& object);
// Type, enabled and every registered field by name (private ones too); a type the registry
// does not know shows as "?" without fields.
nlohmann::json dumpComponent(const Component& component);

}  // namespace engine
