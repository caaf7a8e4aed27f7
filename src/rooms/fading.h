#pragma once
// The full-screen fade on "FadeCanvas": reveals the picture when its scene starts, and its fade
// to black ends by loading `nextLevelName`. Neither fade activates the panel; callers that want
// the darkening seen activate `panel` first.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Fading : public engine::Component {
 public:
  std::string nextLevelName;
  engine::Ref<engine::GameObject> panel;

  static void describe(engine::Describe<Fading>& d);
  void start() override;

  void FadeIn();   // to black, then load nextLevelName
  void FadeOut();  // reveal

 private:
  void loadNextLevel();
};

}  // namespace game
