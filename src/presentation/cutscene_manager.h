#pragma once
// On "CutManager" in every room: shows the room's story cutscene (picture and dialog box) the
// first time its row of the cutscene table is due, and keeps walking and jumping blocked while
// `showCutscene` is set. The dialog hands back through `hideCutscene()` after its last page.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "game/known_objects.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroVariables;

class CutsceneManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cutscene;
  engine::Ref<engine::GameObject> dialogGUI;
  engine::Ref<engine::GameObject> level;
  bool showCutscene = false;

  static void describe(engine::Describe<CutsceneManager>& d);
  void update() override;

  void hideCutscene();

 private:
  std::string roomName() const;
  void showParts(bool shown);
  objects::Finder<HeroVariables> variables_{objects::kHeroVariables};
};

}  // namespace game
