#pragma once
// The input script of a headless run: timed key presses, pointer presses, operation calls and,
// as a test and authoring tool, field settings and object switches; one event a line, `#`
// starts a comment:
//   <seconds> key <name> down|up
//   <seconds> pointer down|up [<x> <y>]
//   <seconds> call <object path> <Component>.<operation> [<argument>]
//   <seconds> set <object path> <Component>.<field> <value as JSON>   (read-only fields too)
//   <seconds> active <object path> on|off
// An object path holding spaces is written in double quotes. An event at time t takes effect in
// the first frame whose run time (game time plus time spent paused) is at least t, at the start
// of that frame, as a device's input would (before the frame samples its input); events of the
// same time keep their file order.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace engine {

class Registry;
class World;

struct ScriptKey {
  std::string key;  // an engine key name
  bool down;
};

struct ScriptPointer {
  bool down;
  bool hasPosition;  // without one the pointer stays where it was
  Vec2 position;     // native picture pixels, origin top left
};

struct ScriptCall {
  std::string objectPath;  // "Root/Child/..."
  std::string component;
  std::string operation;
  std::string argument;
};

struct ScriptSet {
  std::string objectPath;
  std::string component;
  std::string field;
  nlohmann::json value;  // as content writes the field
};

struct ScriptActive {
  std::string objectPath;
  bool on;
};

struct ScriptEvent {
  double time;
  std::string source;  // "file:line", for warnings at run time
  std::variant<ScriptKey, ScriptPointer, ScriptCall, ScriptSet, ScriptActive> action;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // by time
};

// Parses a whole script; `source` names it in messages. With a registry, calls and settings are
// checked against the component types, their operations and fields, and an operation's argument. Every bad
// line adds one "source:line: message" to `errors`; the script is only usable when none did.
InputScript parseInputScript(std::string_view text, const std::string& source, const Registry* registry,
                             std::vector<std::string>& errors);
// Reads and parses a script file; an unreadable file is one error.
InputScript loadInputScript(const std::string& path, const Registry* registry, std::vector<std::string>& errors);

// Feeds a script's events to a world as its run time passes.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
  // Applies every event due by `frameStart`, the run time of the frame that is starting.
  // A call or setting whose object, component, operation or value does not fit logs a warning.
  void applyDue(World& world, double frameStart);

 private:
  InputScript script_;
  std::size_t next_ = 0;
};

}  // namespace engine
