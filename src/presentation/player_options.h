#pragma once
// The player's own settings on the options panel, beside the music and effects switches: music
// and effect volume (each press steps down a quarter, from silent back to full), full screen,
// and the keys for jumping and throwing. To rebind, press the button and then the new key;
// Backspace keeps the old one. Keys the menus and the hero's moves need stay as they are, and a
// key given to both actions is shown as a conflict. Every change is kept in the settings file.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerOptions : public engine::Component {
 public:
  engine::Ref<engine::GameObject> musicVolumeText;
  engine::Ref<engine::GameObject> effectsVolumeText;
  engine::Ref<engine::GameObject> fullscreenText;
  engine::Ref<engine::GameObject> jumpKeyText;
  engine::Ref<engine::GameObject> throwKeyText;
  engine::Ref<engine::GameObject> messageText;
  engine::Ref<engine::GameObject> listening;  // shown while a new key is awaited

  static void describe(engine::Describe<PlayerOptions>& d);
  void start() override;
  void update() override;

  void StepMusicVolume();
  void StepEffectsVolume();
  void ToggleFullscreen();
  void RebindJump();
  void RebindThrow();

 private:
  std::string awaited;  // the binding waiting for its key, or empty
  long awaitedSince = 0;

  void listenFor(const std::string& binding);
  void takeKey(const std::string& key);
  void apply();
  void say(const std::string& text);
  void showValues();
};

}  // namespace game
