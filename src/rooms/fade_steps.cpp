/*
 * Fades a panel by stepping its canvas group's alpha by deltaTime and yielding until the next
 * frame. Without a canvas group both sequences end at once and leave the panel as it was.
 */
#include "rooms/fade_steps.h"

#include "game/known_objects.h"
#include "platform/core/world.h"
#include "platform/ui/ui_widgets.h"

namespace game {

namespace {
engine::Ref<engine::CanvasGroup> groupOf(const engine::Ref<engine::GameObject>& panel) {
  return componentOf<engine::CanvasGroup>(panel);
}
}  // namespace

engine::Sequence revealPanel(engine::Ref<engine::GameObject> panel) {
  auto group = groupOf(panel);
  while (group) {
    // The test comes before the step, so the panel is deactivated one frame after alpha reaches 0.
    if (!(group->alpha() > 0)) {
      if (panel) panel->setActive(false);
      co_return;
    }
    group->setAlpha(group->alpha() - group->world().deltaTime());
    co_await engine::nextFrame();
  }
}

engine::Sequence darkenPanel(engine::Ref<engine::GameObject> panel, std::function<void()> onOpaque) {
  auto group = groupOf(panel);
  while (group && group->alpha() < 1) {
    group->setAlpha(group->alpha() + group->world().deltaTime());
    if (group->alpha() == 1 && onOpaque) onOpaque();
    co_await engine::nextFrame();
  }
}

}  // namespace game
