#pragma once
// The hero's logical buttons, the threshold sides of a binding, and the facing directions.
#include <cstdint>
#include <span>

#include "platform/core/fields.h"

namespace game {

enum class Buttons : std::int32_t { Right = 0, Left = 1, Up = 2, Down = 3, A = 4, B = 5 };

enum class Condition : std::int32_t { GreaterThan = 0, LessThan = 1 };

// The value is also the sign of horizontal movement and the hero's horizontal scale.
enum class Directions : std::int32_t { Right = 1, Left = -1 };

inline std::span<const engine::EnumName<Buttons>> enumNames(Buttons) {
  static constexpr engine::EnumName<Buttons> names[] = {
      {"Right", Buttons::Right}, {"Left", Buttons::Left}, {"Up", Buttons::Up},
      {"Down", Buttons::Down},   {"A", Buttons::A},       {"B", Buttons::B}};
  return names;
}

inline std::span<const engine::EnumName<Condition>> enumNames(Condition) {
  static constexpr engine::EnumName<Condition> names[] = {{"GreaterThan", Condition::GreaterThan},
                                                          {"LessThan", Condition::LessThan}};
  return names;
}

inline std::span<const engine::EnumName<Directions>> enumNames(Directions) {
  static constexpr engine::EnumName<Directions> names[] = {{"Right", Directions::Right},
                                                           {"Left", Directions::Left}};
  return names;
}

// +1 or -1, for velocities and scales.
constexpr float directionSign(Directions d) { return static_cast<float>(static_cast<std::int32_t>(d)); }

}  // namespace game
