#pragma once
// The "you are here" mark of the map screen: a frame that blinks around the current room's place
// on the map picture. The places come from the map's own content (the tool that draws the map
// writes them): `rooms[i]` is shown at `places[i]`; a room not on the map shows no mark.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace game {

class MapRoomMarker : public engine::Component {
 public:
  std::vector<std::string> rooms;
  std::vector<engine::Vec2> places;
  float blinkPeriod = 0.4f;  // seconds shown, then as long hidden

  static void describe(engine::Describe<MapRoomMarker>& d);
  void update() override;
};

}  // namespace game
