#pragma once
// How cells drift at the hero: only the horizontal distance decides whether the hero is within
// reach (less than 160 to either side, never when level with it), and then the cell flies
// straight at the hero, height and all, at `speed` units per second, never past it.
namespace engine {
class GameObject;
}

namespace game {

inline constexpr float kCellReach = 160;

bool heroWithinCellReach(const engine::GameObject& cell, const engine::GameObject& hero);

// One frame of the drift; answers whether the hero was within reach (the cell's `follow`).
bool driftTowardHero(engine::GameObject& cell, const engine::GameObject& hero, float speed, float frameTime);

}  // namespace game
