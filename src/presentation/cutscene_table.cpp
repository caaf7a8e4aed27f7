/*
 * Maps room names to story cutscenes and decides from the hero's flags whether one is due. A
 * caller fetches the room's row, tests it with cutsceneDue, and passes it to markCutsceneSeen when
 * the cutscene ends. Rows hold member pointers, so the same code reads and sets whichever flags a
 * row names.
 */
#include "presentation/cutscene_table.h"

#include <algorithm>

#include "game/known_objects.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "rooms/level_details.h"

namespace game {
namespace {

using V = HeroVariables;
using Extra = CutsceneExtra;

// The flag numbers do not follow room order ("scene_18" uses cutscene14).
constexpr std::array<CutsceneRow, 17> kRows{{
    {"scene_02", {&V::cutscene01}, Extra::None, {&V::cutscene01}},
    {"scene_04", {&V::cutscene02}, Extra::None, {&V::cutscene02}},
    {"scene_06", {&V::cutscene03}, Extra::None, {&V::cutscene03}},
    {"scene_07", {&V::cutscene04}, Extra::None, {&V::cutscene04}},
    {"scene_10", {&V::cutscene05}, Extra::None, {&V::cutscene05}},
    {"scene_13", {&V::cutscene06}, Extra::None, {&V::cutscene06}},
    {"scene_15", {&V::cutscene07, &V::door01}, Extra::EnteredFromFarBelow, {&V::cutscene07}},
    {"scene_18", {&V::cutscene14}, Extra::None, {&V::cutscene14}},
    {"scene_24", {&V::cutscene08}, Extra::None, {&V::cutscene08}},
    {"scene_37", {&V::cutscene09}, Extra::None, {&V::cutscene09}},
    {"scene_39", {&V::cutscene10}, Extra::None, {&V::cutscene10, &V::oceanView}},
    {"scene_38", {&V::cutscene11}, Extra::OceanViewSeen, {&V::cutscene11}},
    {"scene_40", {&V::cutscene12, &V::wallSlide}, Extra::None, {&V::cutscene12}},
    {"scene_46", {&V::cutscene13}, Extra::None, {&V::cutscene13}},
    {"scene_51", {&V::cutscene15}, Extra::None, {&V::cutscene15}},
    {"scene_59", {&V::cutscene16}, Extra::None, {&V::cutscene16}},
    {"scene_fin", {&V::cutsceneFinal}, Extra::None, {&V::cutsceneFinal}},
}};

bool extraHolds(Extra extra, const HeroVariables& variables, engine::World& world) {
  switch (extra) {
    case Extra::None: return true;
    case Extra::OceanViewSeen: return variables.oceanView;
    case Extra::EnteredFromFarBelow: {
      const auto* details = objects::find<LevelDetails>(world, objects::kLevelDetails);
      // The gap must exceed 2: in room 15 a stored 12 gives 3 and holds, while 13 gives 2 and does
      // not. Without level details the condition fails.
      return details && details->currentLevelNum - world.store().getInt("roomID") > 2;
    }
  }
  return false;
}

}  // namespace

// Searches by exact name and returns a copy of the row, or nothing for a room without a cutscene.
std::optional<CutsceneRow> cutsceneRowOf(std::string_view room) {
  const auto* row = std::find_if(kRows.begin(), kRows.end(), [room](const CutsceneRow& r) { return r.room == room; });
  if (row == kRows.end()) return std::nullopt;
  return *row;
}

// One set flag is enough to rule the row out, so "scene_40" stays quiet once either cutscene12 or
// wallSlide is set. Rows naming a single flag leave the second entry null, which is skipped.
bool cutsceneDue(const CutsceneRow& row, const HeroVariables& variables, engine::World& world) {
  for (auto flag : row.unseen)
    if (flag && variables.*flag) return false;
  return extraHolds(row.extra, variables, world);
}

// May set more than the row's own flag: "scene_39" also sets oceanView, which the extra condition
// of "scene_38" waits for.
void markCutsceneSeen(const CutsceneRow& row, HeroVariables& variables) {
  for (auto flag : row.seen)
    if (flag) variables.*flag = true;
}

}  // namespace game
