/*
 * Compares the room's level number with the stored "roomID" once at start and passes double the
 * number to ZorbitaneAPI, which refuses it while unconnected.
 */
#include "portal/send_progress_to_zorbitane.h"

#include "platform/app/devices.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "portal/zorbitane_api.h"

namespace game {

void SendProgressToZorbitane::describe(engine::Describe<SendProgressToZorbitane>& d) {
  d.field("progress", &SendProgressToZorbitane::progress);
  d.field("details", &SendProgressToZorbitane::details);
}

void SendProgressToZorbitane::start() {
  if (!details) return;
  const std::int32_t level = details->currentLevelNum;
  // An equal number counts as no progress: with 7 stored, room 7 sends nothing and room 8 submits
  // 16.
  if (level <= world().store().getInt("roomID")) return;
  // Level numbers are small; twice one still fits.
  progress = 2 * level;
  ZorbitaneAPI::Submit(world(), "progress", progress);
  world().log().info("Sended", gameObject().name());
}

}  // namespace game
