#pragma once
// The named children the room's traps are built from, and the drop of a hanging part.
#include <string_view>

#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"

namespace game::trap_parts {

inline constexpr std::string_view kRock = "RockBlock";
inline constexpr std::string_view kStone = "Stone";
inline constexpr std::string_view kSpikes = "Spikes";
inline constexpr std::string_view kStartPosition = "StartPosition";
inline constexpr std::string_view kEndPosition = "EndPosition";
inline constexpr std::string_view kSolid = "Solid";

// A hanging part falls: gravity takes its body, and its collider C stops being a trigger.
template <class C>
void drop(engine::GameObject& part) {
  if (auto* body = part.getComponent<engine::Rigidbody2D>()) body->setKinematic(false);
  if (auto* collider = part.getComponent<C>()) collider->setTrigger(false);
}

}  // namespace game::trap_parts
