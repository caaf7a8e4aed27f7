#pragma once
// Small builders for scenes described in code as content JSON, shared by the tests.
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// A square box collider, a trigger or a solid one.
inline nlohmann::json box(bool trigger, float size) {
  return {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", trigger}, {"size", {size, size}}}}};
}
// Movers carry a kinematic body: two static colliders never meet.
inline nlohmann::json kinematic() { return {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}}; }
// An empty child object, inactive unless asked.
inline nlohmann::json child(const std::string& name, bool active = false) { return {{"name", name}, {"active", active}}; }

}  // namespace testing_support
