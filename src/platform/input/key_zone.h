#pragma once
// The keyboard's way to what a touch button does: while an object with `tag` is inside the
// zone's trigger, `key` going down runs `onKeyDown`, calls of content-bound operations written
// as a Button's. With `prompt` set, the key answers only while that object is in play (the
// prompt a terminal shows), as seen at the end of the previous frame, so the answer does not
// hang on whether the prompt's owner hides it earlier or later in the key's own frame.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_widgets.h"

namespace engine {

class KeyZone : public Component {
 public:
  std::string key = "up";  // an engine key name; the gamepad's d-pad up and north button send "up"
  std::string tag = "Player";
  Ref<GameObject> prompt;
  std::vector<ButtonAction> onKeyDown;

  static void describe(Describe<KeyZone>& d);
  void update() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void onDisable() override;

 private:
  int inside_ = 0;  // colliders with `tag` inside the trigger
  bool promptShown_ = false;
};

}  // namespace engine
