/*
 * Stores the world reference and leaves all three step calls empty.
 */
#include "platform/physics.h"

namespace engine {
Physics::Physics(World& world) : world_(world) {}
Physics::~Physics() = default;
void Physics::beforeStep() {}
void Physics::step(float) {}
void Physics::deliverContacts() {}
}  // namespace engine
