#pragma once
// Which room shows which story cutscene, and the flags of "HeroVariables" that decide it. A
// row's cutscene shows while its `unseen` flags are all clear (and its extra condition holds);
// hiding it sets the row's `seen` flags, so it does not come back.
#include <array>
#include <optional>
#include <string_view>

#include "hero/hero_variables.h"

namespace engine {
class World;
}

namespace game {

enum class CutsceneExtra {
  None,
  OceanViewSeen,        // "scene_38" waits for the ocean view of "scene_39"
  EnteredFromFarBelow,  // "scene_15": the stored "roomID" is more than 2 below the room's number
};

struct CutsceneRow {
  std::string_view room;
  std::array<bool HeroVariables::*, 2> unseen;  // null entries are unused
  CutsceneExtra extra;
  std::array<bool HeroVariables::*, 2> seen;
};

// The row of `room`, if it has one.
std::optional<CutsceneRow> cutsceneRowOf(std::string_view room);
// The row's cutscene is due now.
bool cutsceneDue(const CutsceneRow& row, const HeroVariables& variables, engine::World& world);
// Marks the row's cutscene as seen.
void markCutsceneSeen(const CutsceneRow& row, HeroVariables& variables);

}  // namespace game
