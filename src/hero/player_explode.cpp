/*
 * Turns deadly contacts into a lost life and a throw-back, and handles the hurt look and the death
 * burst. Both contact callbacks end in `touched`, which only raises `sideJump`; the next
 * `fixedUpdate` consumes that flag and sets the velocity. The half-transparent look is separate:
 * `toggleCooldown` starts it and `fixedUpdate` ends it once the delay has passed. `OnExplode`
 * counts the death, removes the hero and throws the pieces.
 */
#include "hero/player_explode.h"

#include "game/known_objects.h"
#include "hero/body_parts.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/core/math.h"
#include "platform/store/key_value_store.h"

namespace game {
namespace {
constexpr PushRange kPieceSideways{-300, 800};
constexpr PushRange kPieceUpward{600, 5000};
constexpr float kCooldownAlpha = 0.5f;
}  // namespace

void PlayerExplode::describe(engine::Describe<PlayerExplode>& d) {
  d.state("spriteRenderer", &PlayerExplode::spriteRenderer);
  d.state("start", &PlayerExplode::startColor);
  d.state("damageCooldown", &PlayerExplode::damageCooldown);
  d.state("cooldownDelay", &PlayerExplode::cooldownDelay);
  d.state("lastDamageTime", &PlayerExplode::lastDamageTime);
  d.field("playerParts", &PlayerExplode::playerParts);
  d.field("totalParts", &PlayerExplode::totalParts);
  d.field("jumpVelocity", &PlayerExplode::jumpVelocity);
  d.field("body2d", &PlayerExplode::body2d);
  d.field("direction", &PlayerExplode::direction);
  d.field("sideJump", &PlayerExplode::sideJump);
  d.field("variables", &PlayerExplode::variables);
  d.op("toggleCooldown", &PlayerExplode::toggleCooldown);
  d.op("OnExplode", &PlayerExplode::OnExplode);
}

void PlayerExplode::awake() {
  body2d = getComponent<engine::Rigidbody2D>();
  spriteRenderer = getComponent<engine::SpriteRenderer>();
  variables = world().find(objects::kHeroVariables);
  // Keeps the sprite's colour as the base for the tint that `fixedUpdate` writes.
  if (spriteRenderer) startColor = spriteRenderer->color;
}

void PlayerExplode::onTriggerEnter(engine::Collider2D& other) { touched(other.gameObject()); }

void PlayerExplode::onCollisionEnter(const engine::Collision2D& collision) {
  if (collision.gameObject) touched(*collision.gameObject);
}

// The throw-back comes with every deadly touch; whether it costs a life is for the one-second
// pause in HeroVariables to say.
void PlayerExplode::touched(const engine::GameObject& other) {
  // Objects with another tag cause neither a throw nor a lost life.
  if (other.tag() != objects::kDeadlyTag) return;
  sideJump = true;
  // Tries again when the lookup in `awake` found nothing.
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  if (auto* state = componentOf<HeroVariables>(variables)) state->decreaseLives();
}

void PlayerExplode::fixedUpdate() {
  if (sideJump) {
    // The sign of the x scale is the facing. With scale 1 and `jumpVelocity` {50, 200} the hero is
    // thrown at {-50, 200}; with scale -1 at {50, 200}. Clearing the flag makes one throw out of
    // several touches between two steps.
    direction = gameObject().localScale().x;
    sideJump = false;
    // Away from where the hero faces, and up.
    if (body2d) body2d->setVelocity({-(direction * jumpVelocity.x), jumpVelocity.y});
  }
  // Written on each fixed step, so the look follows `damageCooldown` without a separate reset when
  // it ends.
  if (spriteRenderer)
    spriteRenderer->setMaterialColor({startColor.r, startColor.g, startColor.b, damageCooldown ? kCooldownAlpha : 1.0f});
  // Strictly greater: a hurt at 3.0 with a delay of 1.0 ends on the first step after 4.0.
  if (time() > lastDamageTime + cooldownDelay) damageCooldown = false;
}

// A call during a running cooldown restarts it from now, and `timeSinceHurt` then counts from zero
// again.
void PlayerExplode::toggleCooldown() {
  lastDamageTime = time();
  damageCooldown = true;
}

void PlayerExplode::OnExplode() {
  auto& store = world().store();
  // The saturating add stops the death count at the integer limit instead of letting it wrap.
  store.setInt("deathCount", engine::addSaturated(store.getInt("deathCount"), 1));
  // The hero goes at the end of the frame, so its position still holds for the pieces.
  world().destroy(gameObject());
  throwBodyParts(world(), playerParts, totalParts, gameObject().position(), kPieceSideways, kPieceUpward);
}

}  // namespace game
