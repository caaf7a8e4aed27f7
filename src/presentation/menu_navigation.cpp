/*
 * Moves a selection through a list of buttons from the keyboard or gamepad, keeps a marker beside
 * the selected one and presses it on request. Each frame checks for blocking objects first, then
 * moves off a selection that can no longer be chosen, and only after that reads the keys.
 * `selectable` is the shared test behind moving, marking and pressing, so an index is checked
 * against the list before it is used.
 */
#include "presentation/menu_navigation.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_widgets.h"

namespace game {

void MenuNavigation::describe(engine::Describe<MenuNavigation>& d) {
  d.field("buttons", &MenuNavigation::buttons);
  d.field("marker", &MenuNavigation::marker);
  d.field("markerOffset", &MenuNavigation::markerOffset);
  d.field("blockedBy", &MenuNavigation::blockedBy);
  d.state("selected", &MenuNavigation::selected);
  d.state("waiting", &MenuNavigation::waiting);
}

void MenuNavigation::onEnable() { waiting = true; }

void MenuNavigation::update() {
  if (blocked() || buttons.empty()) {
    waiting = true;
    return;
  }
  if (!selectable(selected)) move(1);
  placeMarker();
  if (waiting) {
    waiting = false;
    return;
  }
  const engine::Input& input = world().input();
  if (input.getKeyDown("up")) move(-1);
  if (input.getKeyDown("down")) move(1);
  placeMarker();
  const bool pressed = input.getKeyDown("return") || input.getKeyDown("space") || input.getButtonDown("Jump");
  // `move` leaves the selection alone when it finds no candidate, so it is tested again before it
  // indexes the list.
  if (pressed && selectable(selected)) {
    engine::Button& button = *buttons[static_cast<std::size_t>(selected)];
    button.press();
    button.release();
  }
}

bool MenuNavigation::blocked() const {
  return std::any_of(blockedBy.begin(), blockedBy.end(), [](const auto& object) { return object && object->inPlay(); });
}

bool MenuNavigation::selectable(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  const auto& button = buttons[static_cast<std::size_t>(index)];
  return button && button->interactable && button->gameObject().inPlay();
}

// Skips buttons out of play, wrapping round; stays put when none can be chosen.
void MenuNavigation::move(int step) {
  const int count = static_cast<int>(buttons.size());
  for (int tried = 1; tried <= count; ++tried) {
    // Adding `count` before the second remainder keeps the index from going negative: with three
    // buttons, 0 selected and a step of -1, the first remainder is -1 and (-1 + 3) % 3 gives 2.
    // The last try lands on the current index again.
    const int index = ((selected + step * tried) % count + count) % count;
    if (selectable(index)) {
      selected = index;
      return;
    }
  }
}

void MenuNavigation::placeMarker() {
  if (!marker || !selectable(selected)) return;
  auto* markerRect = marker->getComponent<engine::UiRect>();
  const auto* buttonRect = buttons[static_cast<std::size_t>(selected)]->getComponent<engine::UiRect>();
  if (markerRect && buttonRect) markerRect->position = buttonRect->position + markerOffset;
}

}  // namespace game
