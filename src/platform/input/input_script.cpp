/*
 * Reads a timed script and plays it into a world. Parsing cuts the text into lines, strips
 * comments, and turns each line into one event whose action is a key, pointer, call, set or active
 * variant; a bad line throws inside the helpers and becomes one entry in the error list. The
 * events are then sorted by time, which the player relies on when it walks them with a single
 * index. At run time, key and pointer events go to the world's Input, while the other kinds find
 * their object by path and act on it directly, with a warning when the target is not there.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/schedule/time_tolerance.h"

namespace engine {

namespace {

// The carriage return is included so that files with Windows line ends parse alike. The newline is
// not needed, as lines are already cut there.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line without its comment: a `#` that starts a word, outside quotes.
std::string_view withoutComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // "Door#1" keeps its mark because no space comes before it, while "Door #1" is cut after the
    // space.
    if (line[i] == '#' && !quoted && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Reads words off a line; a word in double quotes may hold spaces.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  bool atEnd() {
    skipSpace();
    return rest_.empty();
  }
  // Empty when the line has no more words; throws on an unclosed quote.
  std::optional<std::string> next() {
    // No word and an empty word differ: a pair of quotes with nothing between them gives an empty
    // string, which is why callers also test the path for being empty.
    if (atEnd()) return std::nullopt;
    if (rest_.front() == '"') {
      auto close = rest_.find('"', 1);
      if (close == std::string_view::npos) throw std::runtime_error("unclosed quote");
      std::string word(rest_.substr(1, close - 1));
      // The closing quote ends the word even without a space after it, so "a b"c gives the words a
      // b and c. A quote in the middle of a word is an ordinary character.
      rest_.remove_prefix(close + 1);
      return word;
    }
    std::size_t end = 0;
    while (end < rest_.size() && !isSpace(rest_[end])) ++end;
    std::string word(rest_.substr(0, end));
    rest_.remove_prefix(end);
    return word;
  }
  std::vector<std::string> all() {
    std::vector<std::string> words;
    while (auto w = next()) words.push_back(*w);
    return words;
  }
  // Does not consume the text, and keeps inner spaces and quotes as written. A JSON string
  // therefore still has its quotes when it reaches the JSON parser.
  std::string_view remainder() { return trimmed(rest_); }

 private:
  void skipSpace() {
    while (!rest_.empty() && isSpace(rest_.front())) rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

std::optional<double> parseNumber(const std::string& text) {
  double value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be a number: "1.5" passes, "1.5s" stops early and is refused. from_chars
  // also accepts "inf" and "nan", which the finite check turns away. It ignores the locale, so the
  // decimal mark is always a point.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool parseDownUp(const std::string& word, bool& down) {
  if (word != "down" && word != "up") return false;
  down = word == "down";
  return true;
}

// Control bytes of the script are shown as \xNN, never sent raw to the terminal.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, bytes of 0x80 and above would be negative and pass for control bytes.
    // Through the cast they are copied unchanged, which keeps UTF-8 text whole.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Room for the backslash, the x, two digits and the closing zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

ScriptKey parseKey(Words& words) {
  // The last word is the state and all words before it form the name: "left shift down" gives
  // "left shift" and down. The words are joined by one space however many the script has between
  // them.
  auto rest = words.all();
  if (rest.size() < 2) throw std::runtime_error("a key event is <seconds> key <name> down|up");
  ScriptKey key{};
  if (!parseDownUp(rest.back(), key.down)) throw std::runtime_error("expected down or up, got " + quote(rest.back()));
  // Key names such as "left shift" hold a space.
  for (std::size_t i = 0; i + 1 < rest.size(); ++i) key.key += (i ? " " : "") + rest[i];
  if (!Input::isKeyName(key.key)) throw std::runtime_error("unknown key name " + quote(key.key));
  return key;
}

ScriptPointer parsePointer(Words& words) {
  auto rest = words.all();
  ScriptPointer pointer{};
  if (rest.empty() || !parseDownUp(rest[0], pointer.down))
    throw std::runtime_error("a pointer event is <seconds> pointer down|up [<x> <y>]");
  // hasPosition stays false, and apply() then uses the pointer's current position.
  if (rest.size() == 1) return pointer;
  // One word or three are allowed, so an x without a y is an error.
  if (rest.size() != 3) throw std::runtime_error("a pointer position is two numbers, <x> <y>");
  auto x = parseNumber(rest[1]), y = parseNumber(rest[2]);
  // Beyond any screen and within what a float holds.
  auto onScreenScale = [](std::optional<double> v) { return v && std::fabs(*v) <= kNumberBound; };
  if (!onScreenScale(x) || !onScreenScale(y))
    throw std::runtime_error("bad pointer position " + quote(rest[1] + " " + rest[2]));
  pointer.hasPosition = true;
  pointer.position = {static_cast<float>(*x), static_cast<float>(*y)};
  return pointer;
}

std::string describeArgument(ArgKind kind) {
  switch (kind) {
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::Bool: return "true or false";
    default: return "an argument";
  }
}

// A typo in a call is a script error, so it is caught before the run when the types are known.
void checkCall(const ScriptCall& call, const Registry& registry) {
  const TypeInfo* type = registry.find(call.component);
  if (!type) throw std::runtime_error("unknown component type " + quote(call.component));
  const OperationInfo* op = type->table.findOperation(call.operation);
  if (!op) throw std::runtime_error(call.component + " has no operation " + quote(call.operation));
  // Tested apart from the parsing below, so that a needless argument gets its own message.
  if (op->arg == ArgKind::None && !call.argument.empty())
    throw std::runtime_error(call.component + "." + call.operation + " takes no argument");
  long long i = 0;
  double f = 0;
  bool b = false;
  // Only the success of the parse counts here. The parsed values are dropped, and the event keeps
  // the argument as text.
  if (!parseArgument(op->arg, call.argument, i, f, b))
    throw std::runtime_error(call.component + "." + call.operation + " needs " + describeArgument(op->arg) +
                             ", got " + quote(call.argument));
}

// "<Component>.<member>" split at its dot.
std::pair<std::string, std::string> componentMember(const std::string& target, const char* member) {
  // Splits at the first dot, so "Door.open" gives "Door" and "open", and a further dot stays in
  // the member. Nothing before or after the dot is an error.
  auto dot = target.find('.');
  if (dot == 0 || dot == std::string::npos || dot + 1 == target.size())
    throw std::runtime_error("expected <Component>." + std::string(member) + ", got " + quote(target));
  return {target.substr(0, dot), target.substr(dot + 1)};
}

ScriptCall parseCall(Words& words, const Registry* registry) {
  const char* form = "a call is <seconds> call <object path> <Component>.<operation> [<argument>]";
  auto path = words.next();
  auto target = words.next();
  if (!path || !target || path->empty()) throw std::runtime_error(form);
  auto [component, operation] = componentMember(*target, "<operation>");
  // The argument is the raw rest of the line, so it may hold several words without quotes, and
  // quotes written around it become part of it.
  ScriptCall call{*path, component, operation, std::string(words.remainder())};
  // Without a registry the names and the argument go unchecked until the call is applied.
  if (registry) checkCall(call, *registry);
  return call;
}

ScriptSet parseSet(Words& words, const Registry* registry) {
  const char* form = "a setting is <seconds> set <object path> <Component>.<field> <value>";
  auto path = words.next();
  auto target = words.next();
  const std::string value(words.remainder());
  if (!path || !target || path->empty() || value.empty()) throw std::runtime_error(form);
  auto [component, field] = componentMember(*target, "<field>");
  ScriptSet set{*path, component, field, {}};
  // The last argument turns exceptions off, and bad JSON comes back as a discarded value. The
  // library's own exceptions do not derive from std::runtime_error, so parseInputScript would not
  // catch one.
  set.value = nlohmann::json::parse(value, nullptr, false);
  if (set.value.is_discarded())
    throw std::runtime_error("the value " + quote(value) + " is not JSON (numbers, true, false, \"text\", [1, 2])");
  // Checks the names only. Whether the value fits the field shows when the setting is applied.
  if (registry) {
    const TypeInfo* type = registry->find(component);
    if (!type) throw std::runtime_error("unknown component type " + quote(component));
    if (!type->table.findField(field)) throw std::runtime_error(component + " has no field " + quote(field));
  }
  return set;
}

ScriptActive parseActive(Words& words) {
  auto rest = words.all();
  // Exactly two words, so an object path with a space fails here unless it is quoted.
  if (rest.size() != 2 || rest[0].empty() || (rest[1] != "on" && rest[1] != "off"))
    throw std::runtime_error("a switch is <seconds> active <object path> on|off");
  return {rest[0], rest[1] == "on"};
}

ScriptEvent parseLine(std::string_view line, const std::string& where, const Registry* registry) {
  Words words(line);
  auto timeWord = words.next();
  // Dereferenced without a check: the line must hold at least one word, which parseInputScript
  // ensures by skipping blank lines.
  auto time = parseNumber(*timeWord);
  if (!time || *time < 0) throw std::runtime_error("expected a time in seconds (0 or more), got " + quote(*timeWord));
  auto kind = words.next();
  if (!kind) throw std::runtime_error("expected key, pointer, call, set or active after the time");
  // The empty key only fills the variant; each branch below replaces it or throws.
  ScriptEvent event{*time, where, ScriptKey{}};
  if (*kind == "key") event.action = parseKey(words);
  else if (*kind == "pointer") event.action = parsePointer(words);
  else if (*kind == "call") event.action = parseCall(words, registry);
  else if (*kind == "set") event.action = parseSet(words, registry);
  else if (*kind == "active") event.action = parseActive(words);
  else throw std::runtime_error("unknown event " + quote(*kind) + " (key, pointer, call, set or active)");
  return event;
}

GameObject* findByPath(World& world, std::string_view path) {
  auto slash = path.find('/');
  // For "Root/Child/Leaf" the root name is "Root" and findChild gets "Child/Leaf". Without a slash
  // the whole path is the root name.
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : world.roots()) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // The first root of that name decides: when the child is not found under it, later roots with
    // the same name are not tried.
    return root->findChild(path.substr(slash + 1));
  }
  return nullptr;
}

// The first component of the type on the object at the path; null after a warning.
Component* target(World& world, const std::string& path, const std::string& type, const std::string& what,
                  const std::string& where) {
  GameObject* object = findByPath(world, path);
  if (!object) {
    world.log().warning("input script " + where + ": no object " + quote(path) + " for " + what);
    return nullptr;
  }
  for (auto& component : object->components())
    if (component->typeName() == type) return component.get();
  world.log().warning("input script " + where + ": " + quote(path) + " has no " + type, object->name());
  return nullptr;
}

void applyCall(World& world, const ScriptCall& call, const std::string& where) {
  const std::string what = call.component + "." + call.operation;
  // On null, target() has already logged the reason, so the code below stays silent about it.
  Component* component = target(world, call.objectPath, call.component, what, where);
  if (component && !callOperation(*component, call.operation, call.argument))
    world.log().warning("input script " + where + ": could not call " + what + " with " + quote(call.argument),
                        component->gameObject().name());
}

// Names in a set value resolve as in content: object paths from the world's roots, assets by
// name; references resolve at once.
class SetContext final : public LoadContext {
 public:
  explicit SetContext(World& world) : world_(world) {}
  GameObject* resolveObject(const std::string& path) override { return findByPath(world_, path); }
  const void* findAsset(std::string_view kind, const std::string& name) override {
    // A world may have no content, and then no asset is found.
    return world_.content() ? world_.content()->findAsset(kind, name) : nullptr;
  }
  const TypeInfo* findType(const std::string& name) override { return world_.registry().find(name); }
  int layerIndex(const std::string& name) override { return world_.settings().layerIndex(name); }
  void defer(std::function<void()> resolve) override { resolve(); }
  bool sceneExists(const std::string& name) override {
    return world_.content() && world_.content()->findScene(name) != nullptr;
  }

 private:
  World& world_;
};

void applySet(World& world, const ScriptSet& set, const std::string& where) {
  const std::string what = set.component + "." + set.field;
  Component* component = target(world, set.objectPath, set.component, what, where);
  const FieldInfo* field = component && component->type() ? component->type()->table.findField(set.field) : nullptr;
  if (!field) return;
  SetContext context(world);
  try {
    // The field table casts back from the component's own address (single inheritance).
    loadFieldValue(*field, static_cast<void*>(component), set.value, context);
  } catch (const FieldError& e) {
    world.log().warning("input script " + where + ": cannot set " + what + " to " + set.value.dump() + ": " + e.what(),
                        component->gameObject().name());
  }
}

void applyActive(World& world, const ScriptActive& active, const std::string& where) {
  GameObject* object = findByPath(world, active.objectPath);
  if (!object) {
    world.log().warning("input script " + where + ": no object " + quote(active.objectPath) + " to switch");
    return;
  }
  object->setActive(active.on);
}

void apply(World& world, const ScriptEvent& event) {
  // Key and pointer events only wait in Input until its next beginFrame, so this must run before
  // that call to count in the same frame. Calls, settings and switches take effect at once, in
  // script order.
  Input& input = world.input();
  if (auto* key = std::get_if<ScriptKey>(&event.action)) {
    input.keyEvent(key->key, key->down);
  } else if (auto* pointer = std::get_if<ScriptPointer>(&event.action)) {
    // pointerEvent always overwrites the position, so the current one is passed back to keep the
    // pointer in place.
    input.pointerEvent(pointer->down, pointer->hasPosition ? pointer->position : input.pointerPosition());
  } else if (auto* call = std::get_if<ScriptCall>(&event.action)) {
    applyCall(world, *call, event.source);
  } else if (auto* set = std::get_if<ScriptSet>(&event.action)) {
    applySet(world, *set, event.source);
  } else {
    // ScriptActive is the one alternative left. A new kind of action needs its own branch above,
    // or std::get throws here.
    applyActive(world, std::get<ScriptActive>(event.action), event.source);
  }
}

}  // namespace

InputScript parseInputScript(std::string_view text, const std::string& source, const Registry* registry,
                             std::vector<std::string>& errors) {
  InputScript script;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // Without a final newline find returns npos, and the minimum makes the last line end with the
    // text.
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    const std::string where = source + ":" + std::to_string(++number);
    line = trimmed(withoutComment(line));
    if (line.empty()) continue;
    try {
      // Caught line by line, so one pass reports the errors of the whole script.
      script.events.push_back(parseLine(line, where, registry));
    } catch (const std::runtime_error& e) {
      errors.push_back(where + ": " + e.what());
    }
  }
  // Lines may be written out of time order. The sort must be stable, or a press and a release at
  // the same time could change places.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

InputScript loadInputScript(const std::string& path, const Registry* registry, std::vector<std::string>& errors) {
  std::error_code ec;
  std::ifstream file;
  // Pipes are fine (a script from a shell's process substitution); a folder opens but reads nothing.
  if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);
  std::string text;
  if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // An empty file is not an error and gives a script without events.
  if (!file.is_open() || file.bad()) {
    errors.push_back(path + ": cannot read the input script");
    return {};
  }
  return parseInputScript(text, path, registry, errors);
}

void ScriptPlayer::applyDue(World& world, double frameStart) {
  // Stops at the first event that is not yet due, which is right only because the events are
  // sorted. The tolerance lets an event through when the frame start falls a hair short of its
  // time. The index only moves forward, so each event is applied once, and a long frame applies
  // all that came due in it.
  while (next_ < script_.events.size() && script_.events[next_].time <= frameStart + kTimeTolerance)
    apply(world, script_.events[next_++]);
}

}  // namespace engine
