#pragma once
// How bats, frogs and scorpions take the knife: a collision contact with an object tagged
// "Weapon" costs a life; the last one leaves an explosion, plays the hero's damage sound and
// removes the enemy.
#include <cstdint>

#include "platform/content/assets.h"

namespace engine {
class GameObject;
struct Collision2D;
}  // namespace engine

namespace game {

bool isKnifeContact(const engine::Collision2D& collision);

// `hero` may be null (no hero in the room): the death is then silent.
void takeKnifeHit(engine::GameObject& enemy, std::int32_t& lives, const engine::Template* explosion,
                  engine::GameObject* hero);

}  // namespace game
