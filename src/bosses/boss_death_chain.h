#pragma once
// The death of the Droid, the Bee and the Mutant, run from the boss's physics step: once its
// lives are gone it holds the hero and sets off one explosion every `explosionDelay` seconds
// at a random point of `explosionArray`, `ammount` of them; the step after the last one plays
// the death sound, applies the boss's own defeat effects, sets its defeat flag, removes the
// boss with a last blast at its place and, as its row says, lets the hero go or fades the
// screen out to the next scene.
#include <cstdint>
#include <functional>
#include <vector>

#include "bosses/boss_table.h"
#include "platform/content/assets.h"
#include "platform/core/ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// The boss component's own fields that the chain reads and writes.
struct DeathChainFields {
  std::int32_t& lives;
  bool& dead;
  std::int32_t& ammount;
  float explosionDelay;
  float& lastExplosionTime;
  const engine::Template* explosion;
  const std::vector<engine::Ref<engine::GameObject>>& explosionArray;
  engine::GameObject* player;
  engine::GameObject* variables;  // the HeroVariables object once found: the sounds need it
};

// Recomputes `dead`; while the boss is dead, runs this step of the chain and answers true
// (the boss's own step ends there). `defeatEffects` runs at the final blast, before the flag.
bool stepDeathChain(engine::Component& boss, const DeathChainFields& chain, const BossRow& row,
                    const std::function<void()>& defeatEffects = {});

}  // namespace game
