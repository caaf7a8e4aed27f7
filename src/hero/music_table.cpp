#include "hero/music_table.h"

#include <algorithm>
#include <initializer_list>

#include "hero/hero_variables.h"

namespace game {
namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> rooms) {
  return std::find(rooms.begin(), rooms.end(), name) != rooms.end();
}

RoomMusic fadeIn(const engine::AudioClip* track) { return {track, false, +1}; }
RoomMusic fadeOut() { return {nullptr, false, -1}; }

// A boss room: the room music fades before the fight, the theme plays untouched during it, and
// fades once the boss is beaten (both at once: twice as fast).
RoomMusic bossRoom(bool themeStarted, bool bossBeaten) {
  return {nullptr, false, -(themeStarted ? 0 : 1) - (bossBeaten ? 1 : 0)};
}

}  // namespace

RoomMusic roomMusic(std::string_view room, const HeroVariables& v) {
  if (isOneOf(room, {"scene_enter_double", "scene_enter"})) return fadeIn(v.bg04);
  if (isOneOf(room, {"scene_01", "scene_04", "scene_05"})) return fadeIn(v.bg01);
  if (room == "scene_06") return bossRoom(v.bossDroidTheme, v.droidBossDefeated);
  if (room == "scene_07") return fadeOut();
  if (isOneOf(room, {"scene_08", "scene_10", "scene_11", "scene_16"})) return fadeIn(v.bg02);
  if (room == "scene_17") return fadeOut();
  if (room == "scene_18") return fadeIn(v.bg01);
  if (room == "scene_19") return bossRoom(v.bossBeeTheme, v.beeBossDefeated);
  if (isOneOf(room, {"scene_21", "scene_25"})) return fadeIn(v.bg01);
  if (room == "scene_26") return fadeOut();
  if (isOneOf(room, {"scene_27", "scene_31", "scene_34"})) return fadeIn(v.bg03);
  if (room == "scene_38") return fadeIn(v.oceanView ? v.bg01 : v.bg03);
  if (room == "scene_39") return fadeOut();
  if (isOneOf(room, {"scene_40", "scene_43"})) return fadeIn(v.bg01);
  if (room == "scene_44") return fadeOut();
  if (isOneOf(room, {"scene_45", "scene_48"})) return fadeIn(v.bg04);
  if (room == "scene_49") return fadeOut();
  if (room == "scene_51") return {v.bg01, false, 0};
  if (isOneOf(room, {"scene_58", "scene_59"})) return fadeOut();
  if (room == "scene_62") return {v.bg04, true, 0};
  return {};
}

}  // namespace game
