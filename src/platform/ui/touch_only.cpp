/*
 * Copies the input's touchControlsShown into the object's canvas group on awake and again at each
 * update, so a change during play is followed; without a group nothing happens.
 */
#include "platform/ui/touch_only.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui_widgets.h"

namespace engine {

void TouchOnly::describe(Describe<TouchOnly>&) {}

void TouchOnly::awake() { apply(); }
void TouchOnly::update() { apply(); }

void TouchOnly::apply() {
  auto* group = getComponent<CanvasGroup>();
  if (!group) return;
  const bool shown = world().input().touchControlsShown();
  group->setAlpha(shown ? 1.0f : 0.0f);
  group->blocksRaycasts = shown;
}

}  // namespace engine
