/*
 * Moves a marker image to the current room's spot on a map picture and blinks it on game time.
 * Every update looks the room up afresh by scene name.
 */
#include "pickups/map_room_marker.h"

#include <algorithm>
#include <cmath>

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_widgets.h"
#include "rooms/level_details.h"

namespace game {

void MapRoomMarker::describe(engine::Describe<MapRoomMarker>& d) {
  d.field("rooms", &MapRoomMarker::rooms);
  d.field("places", &MapRoomMarker::places);
  d.field("blinkPeriod", &MapRoomMarker::blinkPeriod).range(0.05, 10);
}

void MapRoomMarker::update() {
  auto* rect = gameObject().getComponent<engine::UiRect>();
  auto* image = gameObject().getComponent<engine::Image>();
  if (!rect || !image) return;
  const auto* details = objects::find<LevelDetails>(world(), objects::kLevelDetails);
  const auto room = details ? std::find(rooms.begin(), rooms.end(), details->currentSceneName) : rooms.end();
  const auto index = static_cast<std::size_t>(room - rooms.begin());
  // Without LevelDetails the search result is the end of `rooms`, so nothing is on the map. The
  // size check covers a `places` list shorter than `rooms`.
  const bool onMap = room != rooms.end() && index < places.size();
  if (onMap) rect->position = places[index];
  // With a period of 0.4 the cycle is 0.8 s: time 1.0 leaves 0.2 and is lit, 1.3 leaves 0.5 and is
  // dark.
  const bool lit = std::fmod(world().time(), 2 * blinkPeriod) < blinkPeriod;
  image->color.a = onMap && lit ? 1.0f : 0.0f;
}

}  // namespace game
