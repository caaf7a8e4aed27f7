#include "rooms/fade_steps.h"

#include "platform/ui/ui_widgets.h"
#include "platform/core/world.h"

namespace game {

namespace {
engine::Ref<engine::CanvasGroup> groupOf(const engine::Ref<engine::GameObject>& panel) {
  return panel ? engine::Ref<engine::CanvasGroup>(panel->getComponent<engine::CanvasGroup>()) : nullptr;
}
}  // namespace

engine::Sequence revealPanel(engine::Ref<engine::GameObject> panel) {
  auto group = groupOf(panel);
  while (group) {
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
