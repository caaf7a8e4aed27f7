#pragma once
// The room's own fade on "LocalFadeCanvas": it clears when the room starts, and exits and
// elevators darken it before they load the next room themselves.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class World;
}

namespace game {

class LocalFadeEffect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;

  static void describe(engine::Describe<LocalFadeEffect>& d);
  void start() override;

  void SimpleFadeIn();  // darken, no scene load
  void FadeOut();       // reveal
};

// What a way out of a room does to the picture: shows the room's local panel and darkens it.
// Nothing happens in a room without "LocalFadeCanvas".
void darkenLocalFade(engine::World& world);

}  // namespace game
