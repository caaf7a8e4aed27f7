/*
 * Turns touch events into hero actions and keeps the buttons in step with the game. Each physics
 * step copies the hero's standing flag, abilities and map state into fields, then shows or hides
 * the buttons. The handlers work from these copies, so they see the values of the latest step.
 * Moving only sets flags on Walk, while jumps and throws start at once through the helpers shared
 * with the ability classes. `state` remembers whether the movement buttons were shown, so that
 * their return can clear held directions.
 */
#include "player/mobile_input.h"

#include <algorithm>
#include <array>
#include <string>

#include "bosses/boss_variables.h"
#include "game/known_objects.h"
#include "game/scene_names.h"
#include "hero/hero_variables.h"
#include "hero/save_game_behavior.h"
#include "pickups/map_script_behavior.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "player/fire_projectile.h"
#include "player/hold_hero.h"
#include "player/jump.h"
#include "player/walk.h"
#include "player/wall_jump.h"
#include "player/wall_slide.h"
#include "rooms/level_details.h"

namespace game {

namespace {

constexpr float kThrowDrop = 3;  // a touch throw leaves this far below the hero's position

// Rooms without a map button, even once the map is found: the boss arenas and the mothership.
// The Droid's arena is "scene_06"; the list's "scene_6" names it too, so both are kept.
constexpr std::array kRoomsWithoutMap = {scenes::kRoom6,  scenes::kRoom06, scenes::kRoom19, scenes::kRoom50,
                                         scenes::kRoom51, scenes::kRoom52, scenes::kRoom53, scenes::kRoom54,
                                         scenes::kRoom55, scenes::kRoom56, scenes::kRoom57, scenes::kRoom58};

// An empty reference is skipped, so an interface may lack any of the buttons.
void show(const engine::Ref<engine::GameObject>& button, bool shown) {
  if (button) button->setActive(shown);
}

}  // namespace

void MobileInput::describe(engine::Describe<MobileInput>& d) {
  d.field("player", &MobileInput::player);
  d.field("variables", &MobileInput::variables);
  d.field("speed", &MobileInput::speed);
  d.field("mapGui", &MobileInput::mapGui);
  d.field("mapActive", &MobileInput::mapActive);
  d.field("faceRight", &MobileInput::faceRight);
  d.field("faceLeft", &MobileInput::faceLeft);
  d.field("mobileJump", &MobileInput::mobileJump);
  d.field("playerStanding", &MobileInput::playerStanding);
  d.field("jumpSpeed", &MobileInput::jumpSpeed);
  d.field("jumpDelay", &MobileInput::jumpDelay);
  d.field("jumpCount", &MobileInput::jumpCount);
  d.field("dustEffectPrefab", &MobileInput::dustEffectPrefab);
  d.field("lastJumpTime", &MobileInput::lastJumpTime);
  d.field("jumpsRemaining", &MobileInput::jumpsRemaining);
  d.field("doubleJump", &MobileInput::doubleJump);
  d.field("canShoot", &MobileInput::canShoot);
  d.field("projectilePrefab", &MobileInput::projectilePrefab);
  d.state("shootDelay", &MobileInput::shootDelay);
  d.state("timeElapsed", &MobileInput::timeElapsed);
  d.field("buttonFire", &MobileInput::buttonFire);
  d.field("foundMap", &MobileInput::foundMap);
  d.field("buttonMap", &MobileInput::buttonMap);
  d.field("buttonLeft", &MobileInput::buttonLeft);
  d.field("buttonRight", &MobileInput::buttonRight);
  d.field("buttonJump", &MobileInput::buttonJump);
  d.field("cutsceneManager", &MobileInput::cutsceneManager);
  d.field("state", &MobileInput::state);
  d.field("isJumping", &MobileInput::isJumping);
  d.op("moveLeft", &MobileInput::moveLeft);
  d.op("moveLeftRelease", &MobileInput::moveLeftRelease);
  d.op("moveRight", &MobileInput::moveRight);
  d.op("moveRightRelease", &MobileInput::moveRightRelease);
  d.op("Jump", &MobileInput::Jump);
  d.op("OnJump", &MobileInput::OnJump);
  d.op("Shoot", &MobileInput::Shoot);
  d.op("showMap", &MobileInput::showMap);
}

void MobileInput::start() {
  player = world().find(objects::kPlayer);
  variables = world().find(objects::kHeroVariables);
  if (const auto* state = componentOf<HeroVariables>(variables)) doubleJump = state->doubleJump;
  mapGui = world().find(objects::kMapGui);
  if (const auto* jump = componentOf<game::Jump>(player)) jumpCount = jump->jumpCount;
  // The allowance starts full, so jumps are available before any ground jump has set it.
  jumpsRemaining = jumpCount;
}

// A touch interface shared by every room cannot name the room's cutscene manager, so an empty
// field is filled by name, as walking and jumping do.
void MobileInput::fixedUpdate() {
  objects::findIfEmpty(cutsceneManager, world(), objects::kCutManager);
  const bool showCutscene = cutsceneManager && cutsceneHoldsHero(*cutsceneManager);
  // Counted even while there is no hero; Shoot compares it with `shootDelay` and sets it back to
  // 0.
  timeElapsed += deltaTime();

  if (player) {
    if (const auto* jump = player->getComponent<game::Jump>()) playerStanding = jump->standing;
    if (const auto* state = componentOf<HeroVariables>(variables)) {
      doubleJump = state->doubleJump;
      canShoot = state->knifeShoot;
      foundMap = state->gameMap;
    }
    // A save terminal's wish overrides a boss fight's.
    bool hidden = false;
    if (const auto* boss = world().find(objects::kBoss)) {
      const auto* fight = boss->getComponent<BossVariables>();
      hidden = fight && fight->hideInterface;
    }
    if (const auto* save = world().find(objects::kSaveTerminal)) {
      const auto* terminal = save->getComponent<SaveGameBehavior>();
      // Assigned, not combined: if the fight asks to hide but a save terminal is present and does
      // not, `hidden` ends up false.
      hidden = terminal && terminal->hideInterface;
    }
    // Has to follow the copy from HeroVariables above, which would otherwise undo it. The next
    // step's copy gives the throw back once the claim ends.
    if (switchTerminalClaimsThrow(world())) canShoot = false;
    // Comes before showButtons, which can hide the fire button but never shows it, so a hidden
    // interface has the last word.
    show(buttonFire, canShoot && !showCutscene && !mapActive);
    showButtons(showCutscene || hidden || mapActive);
  } else {
    // Until the hero is found, the movement and fire buttons keep their last state; they are
    // updated from the following step on.
    player = world().find(objects::kPlayer);
  }

  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  // During a cutscene `mapActive` keeps its last value. The movement and fire buttons were already
  // set above, so a change read here reaches them on the next step.
  if (!objects::lookedUpNow(mapGui, world(), objects::kMapGui) && !showCutscene) mapActive = mapScreenActive(*mapGui);
  show(buttonMap, mapButtonShown());
}

// Runs on every step with a hero, but the releases happen only on the change from hidden to shown.
// As `state` defaults to false, the first showing also clears both directions.
void MobileInput::showButtons(bool hiddenByGame) {
  if (hiddenByGame) {
    state = false;
    for (auto* button : {&buttonLeft, &buttonRight, &buttonJump, &buttonFire}) show(*button, false);
    return;
  }
  for (auto* button : {&buttonLeft, &buttonRight, &buttonJump}) show(*button, true);
  if (!state) {
    // A finger held while the buttons were away no longer counts: the hero stops until the
    // button is pressed again.
    state = true;
    moveLeftRelease();
    moveRightRelease();
  }
}

bool MobileInput::mapButtonShown() const {
  if (!foundMap) return false;
  const std::string room = currentRoomName(world());
  // Reaching the end of the list means the room is not in it, so the button may show.
  return std::find(kRoomsWithoutMap.begin(), kRoomsWithoutMap.end(), room) == kRoomsWithoutMap.end();
}

// An open map refuses new presses, but the release handlers do not check it, so a finger lifted
// while the map is open still stops the hero.
void MobileInput::moveLeft() {
  if (!player || mapActive) return;
  faceLeft = true;
  if (auto* walk = player->getComponent<Walk>()) walk->mobileLeft = true;
}

void MobileInput::moveLeftRelease() {
  if (!player) return;
  faceLeft = false;
  if (auto* walk = player->getComponent<Walk>()) walk->mobileLeft = false;
}

// The two directions are separate flags: pressing right does not clear left.
void MobileInput::moveRight() {
  if (!player || mapActive) return;
  faceRight = true;
  if (auto* walk = player->getComponent<Walk>()) walk->mobileRight = true;
}

void MobileInput::moveRightRelease() {
  if (!player) return;
  faceRight = false;
  if (auto* walk = player->getComponent<Walk>()) walk->mobileRight = false;
}

void MobileInput::Jump() {
  if (player) OnJump();
}

// One jump per press: no freshness window and no spacing, unlike the jump button's rule.
void MobileInput::OnJump() {
  if (!player) return;
  auto* wallJump = player->getComponent<WallJump>();
  const auto* wallSlide = player->getComponent<WallSlide>();
  // A detected wall passes the press to WallJump through its flags, and the `mobileJump` test
  // avoids raising a request that is still set. There is no return here, so the rules below also
  // run for the same press.
  if (wallJump && wallSlide && !wallJump->mobileJump && wallSlide->onWallDetected) {
    wallJump->mobileJump = true;
    wallJump->doWallJump = true;
  }
  // A spent allowance is refilled only on the ground; in the air the press is dropped.
  if (jumpsRemaining == 0) {
    if (!playerStanding) return;
    jumpsRemaining = jumpCount;
  }
  if (jumpsRemaining <= 0) return;
  if (playerStanding) {
    // With `jumpCount` 2, the ground press leaves 1, an air press with the double jump leaves 0,
    // and a third press in the air stops at the refill check above.
    jumpsRemaining = jumpCount - 1;
    jumpUp();
    return;
  }
  if (!doubleJump) return;
  --jumpsRemaining;
  world().log().info("making double jump " + std::to_string(jumpsRemaining));
  jumpUp();
  dropAirJumpDust(world(), dustEffectPrefab, *player);
}

// Needs a hero: OnJump checks `player` before calling. Without a body, launchJump changes no
// velocity but still plays the sound.
void MobileInput::jumpUp() {
  lastJumpTime = time();
  launchJump(player->getComponent<engine::Rigidbody2D>(), jumpSpeed, variables.get());
}

void MobileInput::Shoot() {
  // The wait must be strictly longer than `shootDelay`. `timeElapsed` starts at 0, so the first
  // throw has to wait as well.
  if (!player || !canShoot || timeElapsed <= shootDelay || saveTerminalClaimsThrow(world())) return;
  // The delay restarts even when no knife template is set and nothing is thrown.
  timeElapsed = 0;
  const engine::Vec3 hero = player->position();
  // A hero at height 50 throws from 47.
  if (projectilePrefab) throwKnife(*player, *projectilePrefab, {hero.x, hero.y - kThrowDrop});
}

void MobileInput::showMap() {
  // The switch terminal, where there is one, decides instead of the save terminal.
  const bool blocked =
      world().find(objects::kSwitchTerminal) ? switchTerminalClaimsThrow(world()) : saveTerminalClaimsThrow(world());
  if (blocked || !player || !mapGui) return;
  auto* map = mapGui->getComponent<MapScriptBehavior>();
  if (!map) return;
  // A toggle: the next accepted press closes the map again. A blocked press returns earlier, so it
  // can neither open nor close it. `mapActive` is not touched here; fixedUpdate reads it afresh.
  map->active = !map->active;
  if (map->showMap) map->showMap->setActive(map->active);
}

}  // namespace game
