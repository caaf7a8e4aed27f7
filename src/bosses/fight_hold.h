#pragma once
// Holding the hero for a boss fight: its walking and jumping stop (the shared hold) and the
// boss's BossVariables hides the touch movement buttons. Either object may be missing; that
// half is then skipped.
namespace engine {
class GameObject;
}

namespace game {

void holdHeroForFight(engine::GameObject* hero, engine::GameObject* boss);
void releaseHeroFromFight(engine::GameObject* hero, engine::GameObject* boss);

}  // namespace game
