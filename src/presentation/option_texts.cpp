#include "presentation/option_texts.h"

#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"

namespace game {

void showOnOff(const engine::Ref<engine::GameObject>& holder, bool on) {
  if (auto* text = holder ? holder->getComponent<engine::Text>() : nullptr) text->text = on ? "ON" : "OFF";
}

}  // namespace game
