/*
 * Builds a JSON snapshot of a world from the top down: dumpWorld calls dumpObject for each object,
 * and that calls dumpComponent for each of its components. Field values come through the type's
 * field table, so a component needs no dump code of its own. Objects, components and log lines
 * keep the order in which they are handed out, and a parent is given by its path, so the object
 * list stays flat.
 */
#include "platform/core/dump.h"

#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {

namespace {
Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
}  // namespace

Json dumpComponent(const Component& component) {
  Json out{{"type", std::string(component.typeName())}, {"enabled", component.enabled()}};
  // A component without type information is still listed, with "?" as its type and no "fields"
  // key.
  if (const TypeInfo* type = component.type()) {
    Json fields = Json::object();
    // The field table casts back from the component's own address (single inheritance).
    for (auto& f : type->table.fields) fields[f.name] = f.dump(static_cast<const void*>(&component));
    out["fields"] = std::move(fields);
  }
  return out;
}

Json dumpObject(const GameObject& object) {
  // The remainder keeps the index below kLayerCount; a layer with an empty name is written as the
  // object's own number, not as the remainder.
  const std::string& layerName = object.world().settings().layers[static_cast<std::size_t>(object.layer()) % kLayerCount];
  Json components = Json::array();
  for (auto& c : object.components()) components.push_back(dumpComponent(*c));
  return Json{{"path", object.path()},
              {"name", object.name()},
              {"tag", object.tag()},
              {"layer", layerName.empty() ? Json(object.layer()) : Json(layerName)},
              {"active", object.activeSelf()},
              {"inPlay", object.inPlay()},
              {"persistent", object.persistent()},
              {"position", vec(object.position())},
              {"localScale", vec(object.localScale())},
              {"parent", object.parent() ? Json(object.parent()->path()) : Json()},
              {"components", std::move(components)}};
}

Json dumpWorld(World& world) {
  Json objects = Json::array();
  for (auto* o : world.objects()) objects.push_back(dumpObject(*o));
  Json store = Json::object();
  // Integers and texts keep their JSON type, so 5 and "5" stay distinct; if a key came twice, the
  // later entry would win.
  for (auto& e : world.store().entries()) store[e.key] = e.isInt ? Json(e.intValue) : Json(e.stringValue);
  Json log = Json::array();
  for (auto& line : world.log().lines())
    log.push_back({{"level", line.level == LogLevel::Warning ? "warning" : "normal"},
                   {"text", line.text},
                   {"object", line.object},
                   {"frame", line.frame},
                   {"time", line.time}});
  // Between frames the clock reads the next frame's time: the sum of the frame times run.
  return Json{{"frameCount", world.frameCount()},
              {"time", world.preciseTime()},
              {"scene", world.sceneName()},
              {"quitRequested", world.quitRequested()},
              {"objects", std::move(objects)},
              {"store", std::move(store)},
              {"log", std::move(log)}};
}

}  // namespace engine
