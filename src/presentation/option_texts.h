#pragma once
// The options panel's buttons show their state as "ON" or "OFF" on a text widget.
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroVariables;

// Sets the text of the Text widget on `holder` (if both are there).
void showOnOff(const engine::Ref<engine::GameObject>& holder, bool on);

// Shows the options panel with its music and effects buttons reading the switches of
// `variables` (both on without it), wherever the panel is opened from.
void showOptionsPanel(const engine::Ref<engine::GameObject>& panel, const HeroVariables* variables,
                      const engine::Ref<engine::GameObject>& soundText, const engine::Ref<engine::GameObject>& fxText);

}  // namespace game
