#pragma once
// An older, sign-style save terminal: Up at the sign saves, and the terminal wears its
// second look while it is the current save point.
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SaveGame : public engine::Component {
 public:
  static constexpr std::size_t kPlainLook = 0;
  static constexpr std::size_t kSavePointLook = 1;

  std::vector<const engine::Sprite*> sprites;
  std::string resourceName;
  std::string sceneName;
  engine::Vec2 deployPosition;  // not read; kept for the rooms that show it
  bool savedGame = false;       // not read
  engine::Ref<engine::GameObject> Player;  // not read

  static void describe(engine::Describe<SaveGame>& d);
  void start() override;
  void update() override;

 private:
  void wear(std::size_t look);
};

}  // namespace game
