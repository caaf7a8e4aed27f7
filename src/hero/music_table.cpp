/*
 * Picks the music for a room by testing its name against fixed rows from top to bottom; the first
 * match returns. Most rows are built by three small helpers: a track with a rising volume, a plain
 * fade-out, or a boss room that depends on the fight's flags. Nothing is stored here, so the same
 * room can give a different answer as soon as a flag in the hero variables changes.
 */
#include "hero/music_table.h"

#include <algorithm>
#include <initializer_list>

#include "game/scene_names.h"
#include "hero/hero_variables.h"

namespace game {
namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> rooms) {
  return std::find(rooms.begin(), rooms.end(), name) != rooms.end();
}

// Asks for the fade step on every call, so a caller that adds these steps up has to stop at full
// volume itself.
RoomMusic fadeIn(const engine::AudioClip* track) { return {track, false, +1}; }
RoomMusic fadeOut() { return {nullptr, false, -1}; }

// A boss room: the room music fades before the fight, the theme plays untouched during it, and
// fades once the boss is beaten (both at once: twice as fast).
RoomMusic bossRoom(bool themeStarted, bool bossBeaten) {
  // Not started and not beaten gives -1, started gives 0, started and beaten gives -1, and beaten
  // without the theme gives -2.
  return {nullptr, false, -(themeStarted ? 0 : 1) - (bossBeaten ? 1 : 0)};
}

}  // namespace

RoomMusic roomMusic(std::string_view room, const HeroVariables& v) {
  if (isOneOf(room, {scenes::kTitleReturn, scenes::kTitle})) return fadeIn(v.bg04);
  if (isOneOf(room, {scenes::kRoom01, scenes::kRoom04, scenes::kRoom05})) return fadeIn(v.bg01);
  if (room == scenes::kRoom06) return bossRoom(v.bossDroidTheme, v.droidBossDefeated);
  if (room == scenes::kRoom07) return fadeOut();
  if (isOneOf(room, {scenes::kRoom08, scenes::kRoom10, scenes::kRoom11, scenes::kRoom16})) return fadeIn(v.bg02);
  if (room == scenes::kRoom17) return fadeOut();
  if (room == scenes::kRoom18) return fadeIn(v.bg01);
  if (room == scenes::kRoom19) return bossRoom(v.bossBeeTheme, v.beeBossDefeated);
  if (isOneOf(room, {scenes::kRoom21, scenes::kRoom25})) return fadeIn(v.bg01);
  if (room == scenes::kRoom26) return fadeOut();
  if (isOneOf(room, {scenes::kRoom27, scenes::kRoom31, scenes::kRoom34})) return fadeIn(v.bg03);
  // The one row where a flag picks the track: bg01 with `oceanView` set, bg03 without it.
  if (room == scenes::kRoom38) return fadeIn(v.oceanView ? v.bg01 : v.bg03);
  if (room == scenes::kRoom39) return fadeOut();
  if (isOneOf(room, {scenes::kRoom40, scenes::kRoom43})) return fadeIn(v.bg01);
  if (room == scenes::kRoom44) return fadeOut();
  if (isOneOf(room, {scenes::kRoom45, scenes::kRoom48})) return fadeIn(v.bg04);
  if (room == scenes::kRoom49) return fadeOut();
  // Names a track but no fade step, so the volume stays as the previous room left it.
  if (room == scenes::kRoom51) return {v.bg01, false, 0};
  if (isOneOf(room, {scenes::kRoom58, scenes::kRoom59})) return fadeOut();
  // A switch to bg04 here starts at volume 1, which is why no fade-in step is needed.
  if (room == scenes::kRoom62) return {v.bg04, true, 0};
  return {};
}

}  // namespace game
