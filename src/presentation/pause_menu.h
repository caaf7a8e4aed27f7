#pragma once
// The pause in rooms: Escape, the Pause key or the gamepad's start button stops the game and
// shows `panel` (Resume, Options, Back to title, Quit); Escape again closes the options or plays
// on. Off a room (titles, credits, cutscene scenes) it stays hidden and leaves Escape to quit.
// It lives on an object that runs while paused, made at launch.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class OptionsBehavior;

class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;     // the pause buttons, hidden while playing
  engine::Ref<OptionsBehavior> options;      // the options panel shown over them
  std::string titleScene = "scene_enter";    // where Back to title leads

  static void describe(engine::Describe<PauseMenu>& d);
  void start() override;
  void update() override;

  void Pause();
  void Resume();
  void ShowOptions();
  void BackToTitle();
  void Quit();

 private:
  bool shown() const;
  bool optionsShown() const;
  bool optionsTakeKeys() const;
};

}  // namespace game
