/*
 * Builds dormant scene objects from JSON, for a whole scene (buildScene) or one template copy
 * (buildCopy). Both expand placed templates through place and create objects depth first in
 * buildObject. References that are deferred during loading run in resolveDeferred once the objects
 * exist, so they may point forward in the description. Shared members track the current position
 * for messages, the enclosing templates for path lookup and the roots made so far. A failure
 * throws BuildError, and the entry points destroy those roots before passing it on.
 */
#include "platform/content/content_builder.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/content/content.h"
#include "platform/content/content_files.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {

namespace {

// The complete vocabulary of a written object: buildObject refuses a key that is not listed here.
// "template" is absent because place has already consumed it by the time an entry is built.
constexpr std::string_view kObjectKeys[] = {"name",       "tag",        "layer",           "active",
                                            "position",   "scale",      "persistent",      "runsWhilePaused",
                                            "components", "children"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};
// A placed template takes its components and children from the template.
constexpr std::string_view kPlacedKeys[] = {"template", "name",  "tag",        "layer", "active",
                                            "position", "scale", "persistent", "fields"};

// Empty parts are kept, so "A//B" gives "A", "", "B", and an empty path gives one empty part
// rather than none. The parts are views into `path` and must not outlive its text.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (true) {
    auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    path.remove_prefix(slash + 1);
  }
}

// One path segment: "Name", or "Name[n]" for the n-th of several siblings of that name (as
// GameObject::path() writes them). A name that merely looks indexed still matches as written.
struct Segment {
  std::string_view base;
  std::size_t index = 0;
  bool indexed = false;
};

// "Enemy[2]" becomes base "Enemy" with index 2. The brackets must hold digits and nothing else:
// "Enemy[]", "Enemy[2x]" and a number too large for size_t all come back as plain names, brackets
// included.
Segment parseSegment(std::string_view segment) {
  if (segment.size() > 2 && segment.back() == ']') {
    auto open = segment.rfind('[');
    std::size_t index = 0;
    // When there is no '[', `open` is npos and adding 1 wraps it to 0, so the pointer stays inside
    // the segment until the test below rejects the case.
    const char* first = segment.data() + open + 1;
    const char* last = segment.data() + segment.size() - 1;
    if (open != std::string_view::npos && first < last) {
      auto parsed = std::from_chars(first, last, index);
      if (parsed.ec == std::errc() && parsed.ptr == last) return {segment.substr(0, open), index, true};
    }
  }
  return {segment};
}

// Of `candidates` that `keep` accepts, the one a path segment names.
template <class Keep>
GameObject* pick(const std::vector<GameObject*>& candidates, std::string_view segment, Keep keep) {
  if (const Segment s = parseSegment(segment); s.indexed) {
    std::size_t seen = 0;
    for (auto* c : candidates)
      if (keep(c) && c->name() == s.base && seen++ == s.index) return c;
  }
  for (auto* c : candidates)
    if (keep(c) && c->name() == segment) return c;
  return nullptr;
}

GameObject* pick(const std::vector<GameObject*>& candidates, std::string_view segment) {
  return pick(candidates, segment, [](const GameObject*) { return true; });
}

// Whether a path segment names `object` among siblings where it is the only one of its name.
bool goesBy(const GameObject& object, std::string_view segment) {
  if (const Segment s = parseSegment(segment); s.indexed && object.name() == s.base && s.index == 0) return true;
  return object.name() == segment;
}

// The name an entry of a list of objects goes by in paths; empty when it has none.
std::string_view nameOf(const Json& j) {
  if (!j.is_object()) return {};
  auto name = j.find("name");
  if (name != j.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
    return name->get_ref<const std::string&>();
  // An unnamed placed template goes by the template's name until it is placed.
  auto placed = j.find("template");
  if (placed != j.end() && placed->is_string()) return placed->get_ref<const std::string&>();
  return {};
}

// The name that the `i`-th entry of a list of objects goes by in paths: its own, else "#i".
std::string segmentOf(const Json& j, std::size_t i) {
  const std::string_view name = nameOf(j);
  return name.empty() ? "#" + std::to_string(i) : std::string(name);
}

// Whether the `a`-th and the `b`-th entries of a list go by the same name in paths.
bool sameSegment(const Json& list, std::size_t a, std::size_t b) {
  const std::string_view x = nameOf(list[a]), y = nameOf(list[b]);
  if (!x.empty() && !y.empty()) return x == y;
  if (x.empty() && y.empty()) return a == b;
  return (x.empty() ? y : x) == "#" + std::to_string(x.empty() ? a : b);
}

// The path segment of each entry of a list of objects, with the "[n]" suffix that
// GameObject::path() gives same-named siblings (roots carry none).
std::vector<std::string> segmentsOf(const std::vector<const Json*>& list, bool children) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) names.push_back(segmentOf(*list[i], i));
  if (!children) return names;
  // Counted once by name, so thousands of same-named siblings stay linear.
  std::unordered_map<std::string_view, std::size_t> total, seen;
  for (const auto& n : names) ++total[n];
  // The suffixes go onto a copy because the keys of both maps are views into `names`; changing
  // those strings would break the counting.
  std::vector<std::string> segments = names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t index = seen[names[i]]++;
    if (total[names[i]] > 1) segments[i] += "[" + std::to_string(index) + "]";
  }
  return segments;
}

// The name a template's copies go by: its root's own name, else the template's.
std::string rootNameOf(const Template& tmpl) {
  auto name = tmpl.object.is_object() ? tmpl.object.find("name") : tmpl.object.end();
  return name != tmpl.object.end() && name->is_string() ? name->get<std::string>() : tmpl.name;
}

}  // namespace

// Moves the thread's spare lists in, so their capacity is reused. The depth counter and the root
// indexes are not among them and start fresh with each builder.
ObjectBuilder::ObjectBuilder(World& world, const Content& content, const std::string& file, Mode mode)
    : world_(world), content_(content), file_(file), mode_(mode) {
  // A builder made while another one builds (none is, today) simply starts with empty lists.
  Lists& spare = spareLists();
  where_ = std::move(spare.where);
  setWhere({});  // emptied, memory kept: a message names nothing of the build before
  paths_ = std::move(spare.paths);
  roots_ = std::move(spare.roots);
  deferred_ = std::move(spare.deferred);
  scopes_ = std::move(spare.scopes);
  placing_ = std::move(spare.placing);
}

// Hands the memory back for the next builder on this thread. Roots, deferred work, scopes and
// placements are emptied so that no object pointer or callback is kept. The path strings need no
// clearing because each is assigned before it is read.
ObjectBuilder::~ObjectBuilder() {
  Lists& spare = spareLists();
  spare.where = std::move(where_);
  spare.paths = std::move(paths_);
  spare.roots = std::move(roots_);
  spare.deferred = std::move(deferred_);
  spare.scopes = std::move(scopes_);
  spare.placing = std::move(placing_);
  spare.roots.clear();
  spare.deferred.clear();
  spare.scopes.clear();
  spare.placing.clear();
}

ObjectBuilder::Lists& ObjectBuilder::spareLists() {
  thread_local Lists lists;  // per thread: worlds on other threads (tests run in parallel) never share them
  return lists;
}

// In place, so the strings keep their memory from one object to the next.
void ObjectBuilder::setWhere(const std::string& object) {
  where_.object = object;
  where_.component.clear();
  where_.field.clear();
}

namespace {
// Names come from the content and may be of any length; a message quotes their start.
std::string shortName(const std::string& name) {
  constexpr std::size_t kLongest = 80;
  return name.size() > kLongest ? name.substr(0, kLongest) + "..." : name;
}
}  // namespace

// The position is added from the outside in, as in: level.json: object "Player/Gun", component
// Aim, field "speed": unknown field. With no current object, only the file is named, even if a
// component or field is set.
void ObjectBuilder::fail(const std::string& message) const {
  std::string text = file_ + ": ";
  if (!where_.object.empty()) {
    text += "object \"" + shortName(where_.object) + "\"";
    if (!where_.component.empty()) text += ", component " + shortName(where_.component);
    if (!where_.field.empty()) text += ", field \"" + shortName(where_.field) + "\"";
    text += ": ";
  }
  throw BuildError(text + message);
}

// A description without "objects" is valid and gives an empty list. Scene roots have no parent and
// an empty parent path, so their paths start with their own segment.
std::vector<GameObject*> ObjectBuilder::buildScene(const Json& description) {
  try {
    if (!description.is_object()) fail("a scene is a JSON object holding \"objects\", found " + jsonTypeName(description));
    for (auto& [key, value] : description.items())
      if (key != "objects") fail("unknown key \"" + key + "\"" + didYouMean(key, {"objects"}));
    auto objects = description.find("objects");
    if (objects != description.end()) {
      if (!objects->is_array()) fail("\"objects\" must be an array, found " + jsonTypeName(*objects));
      buildList(*objects, nullptr, "");
    }
    // Has to follow the whole list: a reference in the first object may name the last one, which
    // does not exist until buildList returns.
    resolveDeferred();
  } catch (...) {
    discard();
    throw;
  }
  return roots_;
}

// The description goes through place like a list entry, so a copy may itself be a placed template
// with overrides. An object without a name takes `templateName`.
GameObject& ObjectBuilder::buildCopy(const Json& object, const std::string& templateName, Vec3 position) {
  try {
    // Kept as a view of the caller's string. The check in place compares against it to stop a
    // template from containing itself at any depth below the copy.
    copying_ = templateName;
    Entry entry = place(object, templateName);
    std::string& path = pathAt(0);
    const std::string_view name = nameOf(entry.description());
    path.assign(name.empty() || name == "#0" ? std::string_view(templateName) : name);
    // Level 0 holds the root's path, which is still being read while its children are built.
    // Starting at 1 makes buildFewPlain write their paths into other strings.
    depth_ = 1;
    GameObject& root = buildObject(entry, nullptr, path, templateName);
    resolveDeferred();
    // Set last, so the caller's position replaces one given in the description.
    root.setPosition(position);
    return root;
  } catch (...) {
    discard();
    throw;
  }
}

// Chooses between two ways that give the same paths. Short lists without placed templates go to
// buildFewPlain, whose sibling comparison is quadratic but stays within 16 x 16 = 256 checks.
void ObjectBuilder::buildList(const Json& list, GameObject* parent, const std::string& parentPath) {
  constexpr std::size_t kCountedInPlace = 16;
  if (list.size() <= kCountedInPlace &&
      std::none_of(list.begin(), list.end(), [](const Json& j) { return j.is_object() && j.contains("template"); })) {
    buildFewPlain(list, parent, parentPath);
    return;
  }
  auto pathOf = [&](const std::string& segment) { return parentPath.empty() ? segment : parentPath + "/" + segment; };
  // Placed templates are made whole first: their names count for the paths of their siblings.
  std::vector<const Json*> written;
  for (auto& j : list) written.push_back(&j);
  // These first paths serve only place and its messages. Take a template Crate whose root is named
  // Box, placed unnamed beside a written Box: here they are "Crate" and "Box", but once placed
  // both are called Box and the second pass gives "Box[0]" and "Box[1]".
  auto segments = segmentsOf(written, parent != nullptr);
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < list.size(); ++i) entries.push_back(place(list[i], pathOf(segments[i])));
  std::vector<const Json*> described;
  // The pointers may lead into the JSON stored inside `entries`, so that vector must not grow or
  // move its elements from here on.
  for (auto& e : entries) described.push_back(&e.description());
  segments = segmentsOf(described, parent != nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) buildObject(entries[i], parent, pathOf(segments[i]));
}

// A few siblings, none of them a placed template (a template's children): same-named ones are
// counted in place and each path is written into memory kept from build to build, so the
// copy of a template makes no lists of its own. The paths are those of buildList's other way.
void ObjectBuilder::buildFewPlain(const Json& list, GameObject* parent, const std::string& parentPath) {
  // Each nesting level writes to its own string, because the recursion below receives this level's
  // path by reference as its parent path and must not overwrite it.
  const std::size_t level = depth_++;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string& path = pathAt(level);
    path.assign(parentPath);
    if (!parentPath.empty()) path += '/';
    if (const std::string_view name = nameOf(list[i]); name.empty()) {
      path += '#';
      path += std::to_string(i);
    } else {
      path += name;
    }
    if (parent) {  // roots carry no index
      // `same` includes the entry itself, so a suffix is needed only above 1. For the last of Box,
      // Lid, Box, `same` is 2 and `before` is 1, which gives "[1]".
      std::size_t same = 0, before = 0;
      for (std::size_t k = 0; k < list.size(); ++k)
        if (sameSegment(list, i, k)) {
          ++same;
          if (k < i) ++before;
        }
      if (same > 1) {
        path += '[';
        path += std::to_string(before);
        path += ']';
      }
    }
    buildObject(Entry{&list[i], {}, {}, {}}, parent, path);
  }
  --depth_;
}

std::string& ObjectBuilder::pathAt(std::size_t level) {
  while (paths_.size() <= level) paths_.push_back(std::make_unique<std::string>());
  return *paths_[level];
}

// An entry without "template" passes through unchecked; buildObject validates it later. Otherwise
// the template's object is merged with the entry's keys into a complete description of its own.
ObjectBuilder::Entry ObjectBuilder::place(const Json& j, const std::string& path) {
  Entry entry{&j, {}, {}, {}};
  if (!j.is_object() || !j.contains("template")) return entry;
  setWhere(path);
  const Json& name = j["template"];
  if (!name.is_string()) fail("\"template\" must be a template name, found " + jsonTypeName(name));
  entry.templateName = name.get<std::string>();
  const Template* tmpl = content_.findTemplate(entry.templateName);
  if (!tmpl) fail("no template named \"" + entry.templateName + "\"");
  // `placing_` holds the templates around this entry, not its siblings, so the same template may
  // be placed twice side by side. If A holds B and B holds A, the inner A is found here; without
  // the check the expansion would never end.
  if (entry.templateName == copying_ ||
      std::find(placing_.begin(), placing_.end(), entry.templateName) != placing_.end())
    fail("template \"" + entry.templateName + "\" is placed inside itself");
  if (!tmpl->object.is_object()) fail("template \"" + entry.templateName + "\" holds no object");
  for (auto& [key, value] : j.items())
    if (std::find(std::begin(kPlacedKeys), std::end(kPlacedKeys), key) == std::end(kPlacedKeys))
      fail("unknown key \"" + key + "\" for a placed template" + didYouMean(key, kPlacedKeys) +
           (key == "components" || key == "children" ? " (use \"fields\" to change the template's components)" : ""));

  if (mode_ == Mode::Scene && isLaunchTemplate(entry.templateName))
    fail("template \"" + entry.templateName + "\" is made at launch (project.json \"launchObjects\"); " +
         "a scene reaches that object by name instead of placing a copy");
  // A full copy, so overrides change this placement and leave the shared template as it was. The
  // entry's keys are laid over it afterwards and therefore win.
  entry.placed = tmpl->object;
  // Kept apart from the final name. If a template root Turret is placed as LeftTurret, a path
  // inside the template such as "Turret/Barrel" must still find this object, and its scope is
  // registered under Turret.
  entry.rootName = rootNameOf(*tmpl);
  entry.placed["name"] = entry.rootName;
  for (auto& [key, value] : j.items())
    if (key != "template" && key != "fields") entry.placed[key] = value;
  if (auto fields = j.find("fields"); fields != j.end()) overrideFields(entry.placed, *fields, entry.templateName);
  return entry;
}

// "fields": {"Walk": {"speed": 80}, "Gun:Aim": {...}} sets values on the first component of a
// type on the root, or on an object below it named by its path.
void ObjectBuilder::overrideFields(Json& object, const Json& overrides, const std::string& templateName) {
  if (!overrides.is_object()) fail("\"fields\" must be an object of components, found " + jsonTypeName(overrides));
  for (auto& [target, values] : overrides.items()) {
    // The last colon separates path from type: "Gun:Aim" means component Aim on child Gun, and a
    // plain "Walk" means the root. Earlier colons stay part of the path.
    auto colon = target.rfind(':');
    std::string type = colon == std::string::npos ? target : target.substr(colon + 1);
    std::string below = colon == std::string::npos ? "" : target.substr(0, colon);
    where_.component = type;
    Json* at = &object;
    // The empty case is handled apart because splitPath would return one empty segment, and the
    // search would then look for a child without a name instead of staying on the root.
    for (auto segment : below.empty() ? std::vector<std::string_view>{} : splitPath(below)) {
      auto children = at->find("children");
      Json* next = nullptr;
      if (children != at->end() && children->is_array()) {
        std::vector<const Json*> list;
        for (auto& c : *children) list.push_back(&c);
        // Segments are compared exactly as written out, which is stricter than resolveObject: with
        // two children named Gun, "Gun[0]" matches but "Gun" alone does not, and a single Gun is
        // not found as "Gun[0]".
        auto segments = segmentsOf(list, true);
        for (std::size_t i = 0; i < segments.size() && !next; ++i)
          if (segments[i] == segment) next = &(*children)[i];
      }
      if (!next) fail("template \"" + templateName + "\" has no object \"" + below + "\"");
      at = next;
    }
    Json* component = nullptr;
    std::vector<std::string_view> present;
    if (auto list = at->find("components"); list != at->end() && list->is_array())
      for (auto& c : *list) {
        auto t = c.is_object() ? c.find("type") : c.end();
        if (t == c.end() || !t->is_string()) continue;
        present.push_back(t->get_ref<const std::string&>());
        // Only the first component of the type is changed. The loop still runs on to collect the
        // remaining type names for the suggestion in the error message.
        if (!component && *t == type) component = &c;
      }
    if (!component)
      fail("template \"" + templateName + "\" has no such component" + (below.empty() ? "" : " on \"" + below + "\"") +
           didYouMean(type, present));
    if (!values.is_object()) fail("the overrides must be an object of fields, found " + jsonTypeName(values));
    // Indexing adds a null "fields" when there is none, which the next line turns into an object.
    // Values merge one by one: speed 40 and jump 3 overridden with speed 80 leave speed 80 and
    // jump 3.
    Json& fields = (*component)["fields"];
    if (fields.is_null()) fields = Json::object();
    if (fields.is_object())  // anything else is refused with the component
      for (auto& [field, value] : values.items()) fields[field] = value;
  }
  where_.component.clear();
}

// The object's own keys are checked before anything is created, so a refusal there makes no object
// for this entry. Components and children are handled after creation; a failure among them leaves
// a partly built tree for discard.
GameObject& ObjectBuilder::buildObject(const Entry& entry, GameObject* parent, const std::string& path,
                                       const std::string& defaultName) {
  const Json& j = entry.description();
  setWhere(path);
  if (!j.is_object()) fail("expected an object, found " + jsonTypeName(j));
  for (auto& [key, value] : j.items())
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
      fail("unknown key \"" + key + "\"" + didYouMean(key, kObjectKeys));

  // Returns null for an absent key, which leaves the default in force, and fails for a value of
  // the wrong type. An explicit null is therefore refused rather than treated as absent.
  auto read = [&](const char* key, auto check, const char* expected) -> const Json* {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!((*it).*check)()) fail(std::string("\"") + key + "\" must be " + expected + ", found " + jsonTypeName(*it));
    return &*it;
  };
  const Settings& settings = world_.settings();
  // Read in place: the object's own copies are its only ones.
  static const std::string kUntagged = "Untagged";
  const std::string* name = &defaultName;
  if (auto* n = read("name", &Json::is_string, "a string")) name = &n->get_ref<const std::string&>();
  // An explicit empty "name" ends here too, even when a default name was passed, because the read
  // above has already replaced the default.
  if (name->empty()) fail("an object needs a \"name\"");
  if (name->find('/') != std::string::npos) fail("a name cannot hold \"/\" (paths are split on it)");
  // The default goes through the same lookup as a written tag, so untagged objects are accepted
  // only if the settings list "Untagged".
  const std::string* tag = &kUntagged;
  if (auto* t = read("tag", &Json::is_string, "a tag name")) tag = &t->get_ref<const std::string&>();
  if (std::find(settings.tags.begin(), settings.tags.end(), *tag) == settings.tags.end())
    fail("unknown tag \"" + *tag + "\" (tags are listed in project.json)");
  int layer = 0;
  if (auto* l = read("layer", &Json::is_string, "a layer name")) {
    layer = settings.layerIndex(l->get_ref<const std::string&>());
    if (layer < 0) fail("unknown layer \"" + l->get<std::string>() + "\" (layers are listed in project.json)");
  }
  bool active = true, persistent = false;
  if (auto* a = read("active", &Json::is_boolean, "true or false")) active = a->get<bool>();
  if (auto* p = read("persistent", &Json::is_boolean, "true or false")) persistent = p->get<bool>();
  if (persistent && parent) fail("only a root object can be persistent");
  bool runsWhilePaused = false;
  if (auto* r = read("runsWhilePaused", &Json::is_boolean, "true or false")) runsWhilePaused = r->get<bool>();
  if (mode_ == Mode::Scene && !parent && isLaunchObjectName(*name))
    fail("\"" + *name + "\" is made at launch (project.json \"launchObjects\"); " +
         "a scene reaches that object by name instead of placing its own copy");
  Vec3 position{}, scale{1, 1, 1};
  for (auto [key, value] : {std::pair{"position", &position}, std::pair{"scale", &scale}}) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    // The codec's error knows nothing about the key, so it is caught here and reported again with
    // "position" or "scale" in front.
    try {
      Codec<Vec3>::load(*value, *it, *this);
    } catch (const FieldError& e) {
      fail(std::string("\"") + key + "\": " + e.what());
    }
  }
  const Json* components = read("components", &Json::is_array, "an array");
  const Json* children = read("children", &Json::is_array, "an array");

  GameObject& object = world_.createObjectDormant(*name, parent);
  // Recorded before components and children are built, so discard can find the root if one of them
  // fails.
  if (!parent) roots_.push_back(&object);
  object.setTag(*tag);
  object.setLayer(layer);
  object.setActive(active);
  object.setLocalPosition(position);
  object.setLocalScale(scale);
  if (persistent) object.markPersistent();
  object.setRunsWhilePaused(runsWhilePaused);
  // Pushed before any component loads, because defer copies the scopes as they stand at that
  // moment. They are popped after the children, so the whole subtree sees this template's root and
  // later siblings do not.
  if (!entry.templateName.empty()) {
    scopes_.push_back({entry.rootName, &object});
    placing_.push_back(entry.templateName);
  }
  if (components)
    for (std::size_t i = 0; i < components->size(); ++i) {
      // Clears what the previous component left behind. Until buildComponent has read the type, a
      // message calls the component by its position, such as "#2".
      setWhere(path);
      where_.component = '#';
      where_.component += std::to_string(i);
      buildComponent(object, (*components)[i]);
    }
  if (children) buildList(*children, &object, path);
  if (!entry.templateName.empty()) {
    scopes_.pop_back();
    placing_.pop_back();
  }
  return object;
}

// Keys, type, "enabled" and the shape of "fields" are checked before the component is created.
// Without "fields" the function returns early and sets no value on it.
void ObjectBuilder::buildComponent(GameObject& object, const Json& j) {
  if (!j.is_object()) fail("expected a component object, found " + jsonTypeName(j));
  auto typeName = j.find("type");
  if (typeName == j.end() || !typeName->is_string()) fail("a component needs a \"type\" name");
  where_.component = typeName->get_ref<const std::string&>();
  for (auto& [key, value] : j.items())
    if (std::find(std::begin(kComponentKeys), std::end(kComponentKeys), key) == std::end(kComponentKeys))
      fail("unknown key \"" + key + "\"" + didYouMean(key, kComponentKeys));
  const TypeInfo* type = world_.registry().find(where_.component);
  if (!type) {
    std::vector<std::string_view> known;
    for (auto* t : world_.registry().types()) known.push_back(t->name);
    fail("unknown component type" + didYouMean(where_.component, known));
  }
  bool enabled = true;
  if (auto e = j.find("enabled"); e != j.end()) {
    if (!e->is_boolean()) fail("\"enabled\" must be true or false, found " + jsonTypeName(*e));
    enabled = e->get<bool>();
  }
  auto fields = j.find("fields");
  if (fields != j.end() && !fields->is_object()) fail("\"fields\" must be an object, found " + jsonTypeName(*fields));

  Component& component = object.addComponent(type->create(), type, type->hooks);
  if (!enabled) component.setEnabled(false);
  if (fields == j.end()) return;
  for (auto& [key, value] : fields->items()) {
    where_.field = key;
    const FieldInfo* field = type->table.findField(key);
    if (!field) {
      // Suggestions list public fields only, since a private one would be refused by the next
      // check anyway.
      std::vector<std::string_view> known;
      for (auto& f : type->table.fields)
        if (f.access == Access::Public) known.push_back(f.name);
      fail("unknown field" + didYouMean(key, known));
    }
    if (field->access != Access::Public) fail("private field: content cannot set it");
    // The field table casts back from the component's own address (single inheritance).
    loadField(&component, *field, value);
  }
  where_.field.clear();
}

// BuildError is caught first because it is also a std::exception: its text already names the
// place, and passing it to fail would add the file and object a second time.
void ObjectBuilder::loadField(void* owner, const FieldInfo& field, const Json& value) {
  try {
    loadFieldValue(field, owner, value, *this);
  } catch (const BuildError&) {
    throw;
  } catch (const std::exception& e) {  // FieldError, or a JSON value out of a type's range
    fail(e.what());
  }
}

// Runs by index and reads the size anew each round, so work deferred during a resolution is
// handled in the same loop, after what was already waiting.
void ObjectBuilder::resolveDeferred() {
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    Deferred next = std::move(deferred_[i]);  // a resolution may defer more
    // Position and scopes are put back to what they were when the work was deferred, so messages
    // name the right field and paths start from the right template root.
    where_ = next.where;
    scopes_ = next.scopes;
    outsideMiss_ = false;
    try {
      next.resolve();
    } catch (const BuildError&) {
      throw;
    } catch (const std::exception& e) {
      // In a check without the scene, a failure is skipped only if this resolution looked for a
      // root outside the copy and missed. A broken path that starts inside the copy is still
      // reported.
      if (mode_ == Mode::CheckCopy && outsideMiss_) continue;
      fail(e.what());
    }
  }
  deferred_.clear();
  scopes_.clear();
}

void ObjectBuilder::discard() {
  // Dormant objects leave without calls: none of their components has woken.
  for (auto* root : roots_) world_.destroy(*root);
  // Leaves no pointers to destroyed objects in the list.
  roots_.clear();
}

// The first segment is tried against the enclosing templates, then against the roots the mode
// allows; later segments walk down through children. Malformed paths are refused up front, as "A/"
// would otherwise end early and resolve to A. Null means not found.
GameObject* ObjectBuilder::resolveObject(const std::string& path) {
  // Walked segment by segment in place: a template copy's references make no lists.
  if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return nullptr;
  std::string_view rest = path;
  auto nextSegment = [&rest] {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    return segment;
  };
  const std::string_view first = nextSegment();
  GameObject* at = nullptr;
  // Innermost first, so when a template sits inside another whose root has the same name, the
  // nearer root wins. The choice is final: if a later segment is missing below it, no other start
  // is tried.
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend() && !at; ++scope)
    if (first == scope->name) at = scope->root;
  if (!at && mode_ == Mode::Scene) {
    // Adds only roots made since the last lookup, so the index is filled once over the whole build
    // rather than for every reference.
    for (; indexedRoots_ < roots_.size(); ++indexedRoots_) sceneRoots_.add(roots_[indexedRoots_]);
    at = sceneRoots_.pick(first);
    if (!at) {  // the objects made at launch
      if (!launchRootsIndexed_) {
        for (auto* r : persistentRoots()) launchRoots_.add(r);
        launchRootsIndexed_ = true;
      }
      at = launchRoots_.pick(first);
    }
  } else if (!at) {
    GameObject* copy = roots_.empty() ? nullptr : roots_[0];
    // The copy comes before world roots of the same name. With several Bullets already in the
    // world, "Bullet/Trail" in a new copy means its own Trail.
    if (copy && goesBy(*copy, first)) {
      at = copy;
    } else {
      // The copy is left out of the count, as are objects about to be removed, so "Enemy[1]" is
      // the second of the remaining world roots named Enemy.
      at = pick(world_.roots(), first, [copy](const GameObject* r) { return r != copy && !r->removalPending(); });
      if (!at) outsideMiss_ = true;
    }
  }
  while (at && !rest.empty()) at = pick(at->children(), nextSegment());
  return at;
}

std::vector<GameObject*> ObjectBuilder::persistentRoots() const {
  // Persistent roots of the scene being built would otherwise be counted as launch objects too.
  // The set keeps each test cheap when there are many roots.
  const std::unordered_set<const GameObject*> made(roots_.begin(), roots_.end());
  std::vector<GameObject*> found;
  for (auto* r : world_.roots())
    if (r->persistent() && !r->removalPending() && !made.count(r)) found.push_back(r);
  return found;
}

// The key is a view of the root's own name, so a root must stay alive and keep its name as long as
// the index is used. Insertion order decides the "[n]" numbering.
void ObjectBuilder::RootIndex::add(GameObject* root) { byName[root->name()].push_back(root); }

// Follows the same rule as the list-based pick: "Door[1]" is the second Door, or else a root
// literally named "Door[1]".
GameObject* ObjectBuilder::RootIndex::pick(std::string_view segment) const {
  auto nth = [&](std::string_view name, std::size_t n) -> GameObject* {
    auto it = byName.find(name);
    return it != byName.end() && n < it->second.size() ? it->second[n] : nullptr;
  };
  if (const Segment s = parseSegment(segment); s.indexed)
    if (GameObject* found = nth(s.base, s.index)) return found;
  return nth(segment, 0);
}

bool ObjectBuilder::isLaunchTemplate(const std::string& templateName) const {
  const auto& launched = world_.settings().launchObjects;
  return std::find(launched.begin(), launched.end(), templateName) != launched.end();
}

// Compares with the names the launched roots will carry, which can differ from their template
// names. A listed template that the content does not hold is passed over.
bool ObjectBuilder::isLaunchObjectName(const std::string& name) const {
  for (auto& templateName : world_.settings().launchObjects)
    if (const Template* tmpl = content_.findTemplate(templateName); tmpl && rootNameOf(*tmpl) == name) return true;
  return false;
}

const void* ObjectBuilder::findAsset(std::string_view kind, const std::string& name) {
  return content_.findAsset(kind, name);
}

const TypeInfo* ObjectBuilder::findType(const std::string& name) { return world_.registry().find(name); }

int ObjectBuilder::layerIndex(const std::string& name) { return world_.settings().layerIndex(name); }

// Position and scopes are copied because both will have changed by the time resolveDeferred runs
// the callback.
void ObjectBuilder::defer(std::function<void()> resolve) { deferred_.push_back({where_, scopes_, std::move(resolve)}); }

bool ObjectBuilder::sceneExists(const std::string& name) { return content_.findScene(name) != nullptr; }

}  // namespace engine
