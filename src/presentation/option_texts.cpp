/*
 * Writes switch states as words on text widgets and opens the options panel with both texts
 * refreshed.
 */
#include "presentation/option_texts.h"

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"

namespace game {

void showOnOff(const engine::Ref<engine::GameObject>& holder, bool on) {
  // An empty reference becomes a null pointer here, so one test covers both a missing holder and a
  // missing widget.
  if (auto* text = holder ? holder->getComponent<engine::Text>() : nullptr) text->text = on ? "ON" : "OFF";
}

void showOptionsPanel(const engine::Ref<engine::GameObject>& panel, const HeroVariables* variables,
                      const engine::Ref<engine::GameObject>& soundText, const engine::Ref<engine::GameObject>& fxText) {
  if (panel) panel->setActive(true);
  showOnOff(soundText, !variables || variables->soundActive);
  showOnOff(fxText, !variables || variables->fxActive);
}

}  // namespace game
