/*
 * Collects what the world reports through its observer calls as JSON events and writes those of
 * one frame as a single line. Store writes and log lines come with no such call, so endFrame()
 * finds them by comparing with what its previous call saw. They are appended after the reported
 * events, so a line is not in time order. The trace must be destroyed while the world still
 * exists, since its destructor detaches it there.
 */
#include "platform/app/trace.h"

#include <ostream>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/store/key_value_store.h"

namespace engine {

namespace {

using Json = nlohmann::json;

Json storeEntries(const KeyValueStore& store) {
  Json entries = Json::object();
  for (auto& e : store.entries()) entries[e.key] = e.isInt ? Json(e.intValue) : Json(e.stringValue);
  return entries;
}

const char* contactName(ContactEvent event) {
  switch (event) {
    case ContactEvent::TriggerEnter: return "trigger enter";
    case ContactEvent::TriggerExit: return "trigger exit";
    case ContactEvent::CollisionEnter: return "collision enter";
    default: return "collision exit";
  }
}

}  // namespace

// What the store and the log already hold is the starting point, so a store seeded before the run
// gives no events.
Trace::Trace(World& world, std::ostream& out) : world_(world), out_(out), store_(storeEntries(world.store())) {
  logLines_ = world.log().lines().size();
  world_.setObserver(this);
}

Trace::~Trace() { world_.setObserver(nullptr); }

void Trace::add(Json event) {
  event["time"] = world_.preciseTime();
  events_.push_back(std::move(event));
}

// Compares two snapshots, so only the net change shows: a key going 1, 2, 3 gives one event with
// 3, and 1, 2, 1 gives none. The time is that of the comparison, not of the write.
void Trace::addStoreWrites() {
  Json now = storeEntries(world_.store());
  for (auto& [key, value] : now.items())
    if (!store_.contains(key) || store_[key] != value) add({{"event", "store"}, {"key", key}, {"value", value}});
  for (auto& [key, value] : store_.items())
    if (!now.contains(key)) add({{"event", "store"}, {"key", key}, {"value", nullptr}});
  store_ = std::move(now);
}

// Bypasses add(), as a log line brings its own time.
void Trace::addLogLines() {
  const auto& lines = world_.log().lines();
  for (; logLines_ < lines.size(); ++logLines_) {
    const LogLine& line = lines[logLines_];
    events_.push_back({{"event", "log"},
                       {"level", line.level == LogLevel::Warning ? "warning" : "normal"},
                       {"text", line.text},
                       {"object", line.object},
                       {"time", line.time}});
  }
}

void Trace::endFrame() {
  addStoreWrites();
  addLogLines();
  if (!events_.empty()) {
    const Json line{{"frame", frame_}, {"events", std::exchange(events_, Json::array())}};
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
  }
  // Moves on even when nothing was written; the first call replaces -1 with the number of the
  // frame about to run.
  frame_ = world_.frameCount();
}

void Trace::sceneLoaded(const std::string& name) { add({{"event", "scene"}, {"name", name}}); }

void Trace::objectMade(const GameObject& object) { add({{"event", "made"}, {"object", object.path()}}); }

// The path is taken as text now, as the object may be gone when the line is written.
void Trace::objectRemoved(const GameObject& object) { add({{"event", "removed"}, {"object", object.path()}}); }

void Trace::operationCalled(const Component& component, std::string_view operation, const std::string& argument) {
  add({{"event", "call"},
       {"object", component.gameObject().path()},
       {"component", std::string(component.typeName())},
       {"operation", std::string(operation)},
       {"argument", argument}});
}

void Trace::soundStarted(const Component& source, const std::string& clip) {
  add({{"event", "sound start"}, {"object", source.gameObject().path()}, {"clip", clip}});
}

void Trace::soundStopped(const Component& source, const std::string& clip) {
  add({{"event", "sound stop"}, {"object", source.gameObject().path()}, {"clip", clip}});
}

void Trace::contact(ContactEvent event, const Collider2D& a, const Collider2D& b) {
  add({{"event", contactName(event)}, {"a", a.gameObject().path()}, {"b", b.gameObject().path()}});
}

}  // namespace engine
