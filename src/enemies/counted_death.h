#pragma once
// How an enemy the hero kills goes: its object is removed (at the end of the frame), the kill
// is counted in the store's "killCount", an explosion is left where it was and the death sound
// plays when "HeroVariables" has been found. Once its removal is pending the enemy is dead
// already, so a second call in the same frame counts nothing.
#include "platform/content/assets.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

void dieCountingTheKill(engine::Component& enemy, const engine::Template* explosion, engine::GameObject* variables);

// The same end without a kill or a sound: the enemy blows up because its boss is dying.
void blowUpUncounted(engine::Component& enemy, const engine::Template* explosion);

}  // namespace game
