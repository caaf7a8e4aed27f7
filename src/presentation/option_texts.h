#pragma once
// The title's option buttons show their state as "ON" or "OFF" on a text widget.
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Sets the text of the Text widget on `holder` (if both are there).
void showOnOff(const engine::Ref<engine::GameObject>& holder, bool on);

}  // namespace game
