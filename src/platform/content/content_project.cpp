// project.json: layers, tags, the collision matrix, gravity, timing, resolution, input and
// named settings.
#include <algorithm>

#include "platform/content/content_files.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"

namespace engine {

namespace {

// Hands back the same reference so that the check and the use fit in one expression. The loops
// below call it in their condition, so a value that is no array is refused before j[0] is touched.
const Json& array(const Json& j, const std::string& what) {
  if (!j.is_array()) refuse(what, "an array", j);
  return j;
}

// An empty string is refused like a wrong type. readLayers does not use this helper, because there
// "" marks an unused number.
std::string text(const Json& j, const std::string& what) {
  if (!j.is_string() || j.get<std::string>().empty()) refuse(what, "a name", j);
  return j.get<std::string>();
}

// The range check lets 0 through, so the second comparison is what excludes it.
float positive(const Json& j, const std::string& what) {
  if (!numberWithin(j, 0, kNumberBound) || j.get<double>() <= 0) refuse(what, "a number above 0 and at most 1e9", j);
  return j.get<float>();
}

float atLeastZero(const Json& j, const std::string& what) {
  if (!numberWithin(j, 0, kNumberBound)) refuse(what, "a number from 0 to 1e9", j);
  return j.get<float>();
}

// A step far shorter than a frame would stall it in steps; one far longer is no simulation.
float physicsStep(const Json& j) {
  if (!numberWithin(j, 0.0001, 1)) refuse("fixedStep", "seconds from 0.0001 to 1", j);
  return j.get<float>();
}

// The first unknown key name throws, so a binding is taken whole or not at all. An empty array is
// accepted and binds nothing.
std::vector<std::string> keys(const Json& j, const std::string& what) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < array(j, what).size(); ++i) {
    std::string key = text(j[i], what + "[" + std::to_string(i) + "]");
    if (!Input::isKeyName(key)) throw ContentError(what + ": unknown key name \"" + key + "\"");
    out.push_back(key);
  }
  return out;
}

// A name's position in the list is its layer number: ["Default", "", "Solid"] makes Solid layer 2
// and leaves 1 unused.
void readLayers(const Json& j, Settings& s) {
  if (array(j, "layers").size() > kLayerCount) throw ContentError("layers: at most 32 layers");
  // Clears the constructor's "Default" too. If it stayed in slot 0, a list that names "Default"
  // would be refused below as a duplicate.
  s.layers.fill({});
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) refuse("layers[" + std::to_string(i) + "]", "a name (\"\" for an unused number)", j[i]);
    std::string name = j[i].get<std::string>();
    // layerIndex sees just the names stored so far, which is what makes this a duplicate test.
    // Empty names skip it, since several numbers may be unused.
    if (!name.empty() && s.layerIndex(name) >= 0) throw ContentError("layers: \"" + name + "\" is listed twice");
    s.layers[i] = name;
  }
}

// Adds to the built-in tags instead of replacing them. A repeated tag is dropped silently, so
// listing "Player" again does no harm.
void readTags(const Json& j, Settings& s) {
  for (std::size_t i = 0; i < array(j, "tags").size(); ++i) {
    std::string tag = text(j[i], "tags[" + std::to_string(i) + "]");
    if (std::find(s.tags.begin(), s.tags.end(), tag) == s.tags.end()) s.tags.push_back(tag);
  }
}

// Pairs start out colliding, and each entry here switches one pair off. Order within a pair does
// not matter, and naming one layer twice stops it from colliding with itself.
void readIgnoredPairs(const Json& j, Settings& s) {
  for (std::size_t i = 0; i < array(j, "ignoreCollisions").size(); ++i) {
    std::string what = "ignoreCollisions[" + std::to_string(i) + "]";
    if (!j[i].is_array() || j[i].size() != 2) refuse(what, "a pair of layer names", j[i]);
    int a = s.layerIndex(text(j[i][0], what)), b = s.layerIndex(text(j[i][1], what));
    if (a < 0 || b < 0) throw ContentError(what + ": unknown layer in " + j[i].dump());
    s.setCollision(a, b, false);
  }
}

// nlohmann::json iterates an object in key order, so the buttons end up sorted by name, not in the
// order of the file.
void readButtons(const Json& j, Settings& s) {
  if (!j.is_object()) refuse("buttons", "an object of button names and their keys", j);
  for (auto& [name, bound] : j.items()) s.buttons.push_back({name, keys(bound, "buttons." + name)});
}

void readAxes(const Json& j, Settings& s) {
  if (!j.is_object()) refuse("axes", "an object of axis names and their keys", j);
  for (auto& [name, axis] : j.items()) {
    std::string what = "axes." + name;
    if (!axis.is_object()) refuse(what, "an object", axis);
    rejectUnknownKeys(axis, {"positive", "negative", "sensitivity", "gravity"}, what);
    // Keys left out keep these values: no keys bound on that side, and 0 for both rates, which
    // means raw input.
    AxisBinding binding{name, {}, {}, 0, 0};
    if (axis.contains("positive")) binding.positive = keys(axis["positive"], what + ".positive");
    if (axis.contains("negative")) binding.negative = keys(axis["negative"], what + ".negative");
    if (axis.contains("sensitivity")) binding.sensitivity = atLeastZero(axis["sensitivity"], what + ".sensitivity");
    if (axis.contains("gravity")) binding.gravity = atLeastZero(axis["gravity"], what + ".gravity");
    s.axes.push_back(std::move(binding));
  }
}

// Sprite sorting layers, drawn first to last; "Default" goes first unless the list places it.
void readSortingLayers(const Json& j, Settings& s) {
  // The list replaces the default one; without this, a project that lists "Default" would be
  // refused as naming it twice.
  s.sortingLayers.clear();
  for (std::size_t i = 0; i < array(j, "sortingLayers").size(); ++i) {
    std::string name = text(j[i], "sortingLayers[" + std::to_string(i) + "]");
    if (std::find(s.sortingLayers.begin(), s.sortingLayers.end(), name) != s.sortingLayers.end())
      throw ContentError("sortingLayers: \"" + name + "\" is listed twice");
    s.sortingLayers.push_back(std::move(name));
  }
  // ["Back", "Front"] becomes Default, Back, Front, while ["Back", "Default"] stays as written.
  // The name has to exist because renderers with an unknown layer fall back to it.
  if (std::find(s.sortingLayers.begin(), s.sortingLayers.end(), "Default") == s.sortingLayers.end())
    s.sortingLayers.insert(s.sortingLayers.begin(), "Default");
}

// Template names; whether each exists is checked once the templates are read.
void readLaunchObjects(const Json& j, Settings& s) {
  for (std::size_t i = 0; i < array(j, "launchObjects").size(); ++i) {
    std::string name = text(j[i], "launchObjects[" + std::to_string(i) + "]");
    if (std::find(s.launchObjects.begin(), s.launchObjects.end(), name) != s.launchObjects.end())
      throw ContentError("launchObjects: \"" + name + "\" is listed twice");
    s.launchObjects.push_back(std::move(name));
  }
}

}  // namespace

// Starts from the defaults of Settings and overwrites just what the project mentions. Unknown keys
// are refused first, so a misspelt one cannot quietly leave a default in force. The first error
// throws, and the caller gets no half-filled settings.
Settings readProjectSettings(const Json& p) {
  if (!p.is_object()) refuse("the project", "a JSON object", p);
  rejectUnknownKeys(p,
                    {"firstScene", "launchObjects", "layers", "tags", "ignoreCollisions", "gravity", "fixedStep",
                     "maxFrameTime", "maxPhysicsSteps", "resolution", "sortingLayers", "buttons", "axes", "settings"},
                    "the project");
  Settings s;
  if (p.contains("firstScene")) s.firstScene = text(p["firstScene"], "firstScene");
  if (p.contains("launchObjects")) readLaunchObjects(p["launchObjects"], s);
  // Layers first: the collision pairs name them.
  if (p.contains("layers")) readLayers(p["layers"], s);
  if (p.contains("tags")) readTags(p["tags"], s);
  if (p.contains("ignoreCollisions")) readIgnoredPairs(p["ignoreCollisions"], s);
  if (p.contains("gravity")) {
    const Json& g = p["gravity"];
    // The size is tested before the elements are touched, so a shorter array is refused without
    // indexing past its end.
    if (!g.is_array() || g.size() != 2 || !numberWithin(g[0], -kNumberBound, kNumberBound) ||
        !numberWithin(g[1], -kNumberBound, kNumberBound))
      refuse("gravity", "[x, y] of numbers from -1e9 to 1e9", g);
    s.gravity = {g[0].get<float>(), g[1].get<float>()};
  }
  if (p.contains("fixedStep")) s.fixedStep = physicsStep(p["fixedStep"]);
  if (p.contains("maxFrameTime")) s.maxFrameTime = positive(p["maxFrameTime"], "maxFrameTime");
  if (p.contains("maxPhysicsSteps")) {
    const Json& m = p["maxPhysicsSteps"];
    // The range is tested as long long, before narrowing to int: 4294967297 would otherwise wrap
    // to 1 and pass.
    if (!m.is_number_integer() || m.get<long long>() < 1 || m.get<long long>() > 1000)
      refuse("maxPhysicsSteps", "a whole number from 1 to 1000", m);
    s.maxPhysicsSteps = m.get<int>();
  }
  if (p.contains("resolution")) {
    const Json& r = p["resolution"];
    // Both sides must be whole numbers from 1 to 8192, again compared in the wide type before the
    // conversion to int below.
    if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() || !r[1].is_number_integer() ||
        r[0].get<long long>() <= 0 || r[1].get<long long>() <= 0 || r[0].get<long long>() > 8192 ||
        r[1].get<long long>() > 8192)
      refuse("resolution", "[width, height] in pixels", r);
    s.nativeWidth = r[0].get<int>();
    s.nativeHeight = r[1].get<int>();
  }
  if (p.contains("sortingLayers")) readSortingLayers(p["sortingLayers"], s);
  if (p.contains("buttons")) readButtons(p["buttons"], s);
  if (p.contains("axes")) readAxes(p["axes"], s);
  if (p.contains("settings")) {
    const Json& values = p["settings"];
    if (!values.is_object()) refuse("settings", "an object of names and texts", values);
    for (auto& [key, value] : values.items()) {
      if (!value.is_string()) refuse("settings." + key, "a text", value);
      // The parsed mode is thrown away: parsing serves just to check the text, which is stored as
      // written like the other settings. Other names accept whatever text they are given.
      TouchControls mode{};
      if (key == "touchControls" && !parseTouchControls(value.get<std::string>(), mode))
        refuse("settings." + key, "\"auto\", \"on\" or \"off\"", value);
      s.values[key] = value.get<std::string>();
    }
  }
  return s;
}

}  // namespace engine
