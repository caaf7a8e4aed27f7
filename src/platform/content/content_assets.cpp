// Asset files: sprites (pictures as character grids over a palette), animation clips and
// animator controllers, sound clips.
#include <climits>
#include <cmath>
#include <map>

#include "platform/content/content.h"
#include "platform/content/content_files.h"
#include "platform/core/fields.h"
#include "platform/sound/synth.h"

namespace engine {

namespace {

// Returns a reference into `j`, good only while that JSON lives. The test has to come first: the
// const `[]` of nlohmann::json may not be used with a key that is absent. `contains` is false for
// anything but an object, so a wrong kind of value also ends in the "needs" message.
const Json& member(const Json& j, const char* key, const std::string& what) {
  if (!j.contains(key)) throw ContentError(what + ": needs \"" + key + "\"");
  return j[key];
}

// `what` is the path used in messages. An empty string is refused like a missing name, because
// assets are looked up and checked for duplicates by this text.
std::string name(const Json& j, const std::string& what) {
  const Json& n = member(j, "name", what);
  if (!n.is_string() || n.get<std::string>().empty()) refuse(what + ".name", "a name", n);
  return n.get<std::string>();
}

// For optional arrays: an absent key gives the shared empty array, so callers can loop without a
// test of their own. It is static because a reference to it leaves the function. A key that is
// there with another kind of value is refused, not taken as empty.
const Json& list(const Json& j, const char* key, const std::string& what) {
  static const Json empty = Json::array();
  if (!j.contains(key)) return empty;
  if (!j[key].is_array()) refuse(what + "." + key, "an array", j[key]);
  return j[key];
}

// The bounds are checked on the JSON numbers, before they are narrowed to float. Exactly two
// elements are accepted.
Vec2 pair(const Json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 2 || !numberWithin(j[0], -kNumberBound, kNumberBound) ||
      !numberWithin(j[1], -kNumberBound, kNumberBound))
    refuse(what, "[x, y] of numbers from -1e9 to 1e9", j);
  return {j[0].get<float>(), j[1].get<float>()};
}

// ---- sprites ----

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); }

// A palette colour: [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
std::uint32_t colour(const Json& j, const std::string& what) {
  if (j.is_string()) {
    std::string hex = j.get<std::string>();
    // The form is settled before `stoul`, which would stop quietly at the first bad character or
    // throw an error of its own. At most eight digits get through, so the value fits 32 bits.
    bool ok = (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' &&
              hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) refuse(what, "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", j);
    std::uint32_t value = static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
    // The result is laid out as RRGGBBAA. Six digits move up one byte and get full alpha:
    // "#ff8000" becomes 0xff8000ff, while "#ff800080" is used as it is.
    return hex.size() == 7 ? (value << 8) | 0xffu : value;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) refuse(what, "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", j);
  // Alpha starts at 1, so an array of three channels is opaque.
  double c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number() || j[i].get<double>() < 0 || j[i].get<double>() > 1) refuse(what, "channels from 0 to 1", j);
    c[i] = j[i].get<double>();
  }
  // Each channel is widened before the shift, since a byte promoted to int would overflow at 24
  // bits. Channels are rounded, not cut: [1, 0.5, 0] gives 255, 128, 0 and alpha 255, so
  // 0xff8000ff, the same as "#ff8000".
  return std::uint32_t{channel(c[0])} << 24 | std::uint32_t{channel(c[1])} << 16 | std::uint32_t{channel(c[2])} << 8 |
         channel(c[3]);
}

}  // namespace

// A file without a palette gives an empty one. That is enough for sprites that state only a size;
// a row of pixels would then fail at its first character.
Palette readPalette(const Json& file) {
  Palette palette;
  if (file.contains("palette")) {
    if (!file["palette"].is_object()) refuse("palette", "an object of characters and colours", file["palette"]);
    for (auto& [key, value] : file["palette"].items()) {
      // The size counts bytes, and rows are read byte by byte as well, so a character outside
      // ASCII, which takes several bytes in UTF-8, is refused here.
      if (key.size() != 1) throw ContentError("palette: \"" + key + "\" is not one character");
      palette[key[0]] = colour(value, "palette \"" + key + "\"");
    }
  }
  return palette;
}

// Turns the rows into one array, first row first, so the pixel at column x of row y is at y *
// width + x. `width` and `height` are outputs. `width` is set from the first row and may already
// be changed when a later row throws.
std::vector<std::uint32_t> readPixelRows(const Json& rows, const Palette& palette, const std::string& what, int& width,
                                         int& height) {
  std::vector<std::uint32_t> pixels;
  if (!rows.is_array() || rows.empty()) refuse(what + ".pixels", "an array of rows", rows);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    std::string row = "row " + std::to_string(y);
    if (!rows[y].is_string()) refuse(what + ", " + row, "a string of palette characters", rows[y]);
    const std::string line = rows[y].get<std::string>();
    if (y == 0) width = static_cast<int>(line.size());
    // The first row has just set the width, so it can fail only by being empty. Later rows must
    // match it: after "ab", a row "abc" is refused because 3 is not 2.
    if (line.empty() || line.size() != static_cast<std::size_t>(width))
      throw ContentError(what + ", " + row + ": every row needs the first row's width (" + std::to_string(width) + ")");
    for (std::size_t x = 0; x < line.size(); ++x) {
      auto found = palette.find(line[x]);
      if (found == palette.end())
        throw ContentError(what + ", " + row + ", column " + std::to_string(x) + ": '" + line[x] + "' is not in the palette");
      pixels.push_back(found->second);
    }
  }
  height = static_cast<int>(rows.size());
  return pixels;
}

namespace {

// `pivot` is the file's default and is used only when the sprite gives none. `where` names the
// sprite by index until its name is known; messages after that use the name.
Sprite readSprite(const Json& j, const Palette& palette, Vec2 pivot, const std::string& where) {
  if (!j.is_object()) refuse(where, "a sprite object", j);
  Sprite sprite;
  sprite.name = name(j, where);
  std::string what = "sprite \"" + sprite.name + "\"";
  rejectUnknownKeys(j, {"name", "pixels", "size", "pivot"}, what);
  sprite.pivot = j.contains("pivot") ? pair(j["pivot"], what + ".pivot") : pivot;
  // The two tests are equal when both keys are there or neither is, so this one comparison refuses
  // both cases.
  if (j.contains("pixels") == j.contains("size")) throw ContentError(what + ": give either \"pixels\" or \"size\"");
  if (j.contains("size")) {
    const Json& size = j["size"];
    // The values are compared as long long before they are read as int, so a huge number is
    // refused and not narrowed into range. Each side must be from 1 to 4096.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
        size[0].get<long long>() <= 0 || size[1].get<long long>() <= 0 || size[0].get<long long>() > 4096 ||
        size[1].get<long long>() > 4096)
      refuse(what + ".size", "[width, height] in pixels", size);
    sprite.width = size[0].get<int>();
    sprite.height = size[1].get<int>();
    // A sprite given by size has dimensions but an empty `pixels`.
    return sprite;
  }
  sprite.pixels = readPixelRows(j["pixels"], palette, what, sprite.width, sprite.height);
  return sprite;
}

}  // namespace

// All sprites are collected first and added only after the last check, so a fault anywhere in the
// file adds none of them. Animation clips look sprites up by name, so sprite files have to be read
// before the clips that use them.
void readSpriteFile(const Json& file, Content& content) {
  if (!file.is_object()) refuse("the file", "a JSON object", file);
  rejectUnknownKeys(file, {"path", "palette", "pivot", "sprites"}, "the file");
  const Palette palette = readPalette(file);
  Vec2 pivot = file.contains("pivot") ? pair(file["pivot"], "pivot") : Vec2{0.5f, 0.5f};
  std::vector<Sprite> sprites;
  const Json& entries = list(file, "sprites", "the file");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Sprite sprite = readSprite(entries[i], palette, pivot, "sprites[" + std::to_string(i) + "]");
    // Two places are searched: the content for sprites of earlier files, and the local list for
    // this file's own, which are not in the content yet.
    bool again = content.findAsset(AssetKind<Sprite>::name, sprite.name);
    for (auto& s : sprites) again = again || s.name == sprite.name;
    if (again) throw ContentError("sprite \"" + sprite.name + "\" is defined twice");
    sprites.push_back(std::move(sprite));
  }
  if (!file.contains("path")) {
    for (auto& s : sprites) content.addSprite(std::move(s));
    return;
  }
  const Json& path = file["path"];
  if (!path.is_string() || path.get<std::string>().empty()) refuse("path", "a resource path", path);
  // Adding under a taken path would replace the earlier set without a word, so it is refused
  // before the add.
  if (content.findAsset(AssetKind<SpriteSet>::name, path.get<std::string>()))
    throw ContentError("path: sprites are already stored under \"" + path.get<std::string>() + "\"");
  content.addSpriteSet(path.get<std::string>(), std::move(sprites));
}

// ---- animations ----

void readAnimationClips(const Json& file, Content& content) {
  // Both keys are allowed because `readAnimatorControllers` takes "controllers" from the same kind
  // of file and does not check the top-level keys itself. Clips must be in the content before
  // controllers are read, since states look them up there.
  if (!file.is_object()) refuse("the file", "a JSON object", file);
  rejectUnknownKeys(file, {"clips", "controllers"}, "the file");
  const Json& clips = list(file, "clips", "the file");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const Json& j = clips[i];
    if (!j.is_object()) refuse("clips[" + std::to_string(i) + "]", "a clip object", j);
    AnimationClip clip;
    clip.name = name(j, "clips[" + std::to_string(i) + "]");
    std::string what = "animation \"" + clip.name + "\"";
    rejectUnknownKeys(j, {"name", "frameRate", "loop", "frames", "events"}, what);
    // Each clip is added at the end of its turn, so this one lookup also finds a repeat within the
    // same file. It also means that clips before a faulty one stay added when this throws.
    if (content.findAsset(AssetKind<AnimationClip>::name, clip.name)) throw ContentError(what + " is defined twice");
    if (j.contains("frameRate")) {
      // Far above any drawn animation; beyond it the frame index of a long run overflows.
      constexpr double kFastestFrameRate = 1000;
      // The separate test keeps out 0 itself, so a clip's rate is above 0.
      if (!numberWithin(j["frameRate"], 0, kFastestFrameRate) || j["frameRate"].get<double>() <= 0)
        refuse(what + ".frameRate", "frames per second above 0 and at most 1000", j["frameRate"]);
      clip.frameRate = j["frameRate"].get<float>();
    }
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) refuse(what + ".loop", "true or false", j["loop"]);
      clip.loop = j["loop"].get<bool>();
    }
    const Json& frames = list(j, "frames", what);
    // `list` lets the key be absent, so a missing array and an empty one both end here. The event
    // check below relies on there being a frame.
    if (frames.empty()) throw ContentError(what + ": needs at least one frame");
    for (auto& f : frames) {
      if (!f.is_string()) refuse(what + ".frames", "sprite names", f);
      // `findAsset` returns an untyped pointer, so the cast must name the same type as the
      // `AssetKind` asked for. The clip keeps pointers to sprites the content owns, not copies.
      auto* sprite = static_cast<const Sprite*>(content.findAsset(AssetKind<Sprite>::name, f.get<std::string>()));
      if (!sprite) throw ContentError(what + ".frames: no sprite named \"" + f.get<std::string>() + "\"");
      clip.frames.push_back(sprite);
    }
    const Json& events = list(j, "events", what);
    for (std::size_t e = 0; e < events.size(); ++e) {
      std::string at = what + ".events[" + std::to_string(e) + "]";
      const Json& ev = events[e];
      if (!ev.is_object()) refuse(at, "an event object", ev);
      rejectUnknownKeys(ev, {"frame", "operation", "argument"}, at);
      AnimationEvent event;
      const Json& frame = member(ev, "frame", at);
      // Frames are read before events so that this bound is known: with 4 frames, 0 to 3 are
      // accepted. The subtraction in the message cannot wrap, because an empty clip was refused
      // above.
      if (!frame.is_number_integer() || frame.get<long long>() < 0 ||
          frame.get<long long>() >= static_cast<long long>(clip.frames.size()))
        refuse(at + ".frame", "a frame number from 0 to " + std::to_string(clip.frames.size() - 1), frame);
      event.frame = frame.get<int>();
      const Json& op = member(ev, "operation", at);
      if (!op.is_string() || op.get<std::string>().empty()) refuse(at + ".operation", "an operation name", op);
      event.operation = op.get<std::string>();
      if (ev.contains("argument")) {
        const Json& arg = ev["argument"];
        // The argument is kept as text whatever its kind. A string is taken directly, as `dump`
        // would put quotes around it; the number 3 becomes "3" and true becomes "true". Null,
        // arrays and objects are refused.
        if (arg.is_string()) event.argument = arg.get<std::string>();
        else if (arg.is_number() || arg.is_boolean()) event.argument = arg.dump();
        else refuse(at + ".argument", "a text, number or boolean", arg);
      }
      clip.events.push_back(std::move(event));
    }
    content.addAnimation(std::move(clip));
  }
}

// Needs the clips these states name to be in the content already. Like clips, controllers are
// added one at a time, so the duplicate check covers this file as well as earlier ones.
void readAnimatorControllers(const Json& file, Content& content) {
  const Json& controllers = list(file, "controllers", "the file");
  // Shared by a controller's "parameters" and a state's "when", which have the same shape. Values
  // are checked against the range of int first, because `get<int>` would narrow a larger number
  // silently.
  auto parameterValues = [](const Json& j, const std::string& what) {
    if (!j.is_object()) refuse(what, "an object of parameter names and integers", j);
    std::vector<std::pair<std::string, int>> out;
    for (auto& [key, value] : j.items()) {
      if (!integerWithin(value, INT_MIN, INT_MAX))
        refuse(what + "." + key, "an integer", value);
      out.emplace_back(key, value.get<int>());
    }
    return out;
  };
  for (std::size_t i = 0; i < controllers.size(); ++i) {
    const Json& j = controllers[i];
    if (!j.is_object()) refuse("controllers[" + std::to_string(i) + "]", "a controller object", j);
    AnimatorController controller;
    controller.name = name(j, "controllers[" + std::to_string(i) + "]");
    std::string what = "controller \"" + controller.name + "\"";
    rejectUnknownKeys(j, {"name", "parameters", "states"}, what);
    if (content.findAsset(AssetKind<AnimatorController>::name, controller.name))
      throw ContentError(what + " is defined twice");
    // Read before the states, whose conditions are checked against this list.
    if (j.contains("parameters")) controller.parameters = parameterValues(j["parameters"], what + ".parameters");
    const Json& states = list(j, "states", what);
    for (std::size_t s = 0; s < states.size(); ++s) {
      std::string at = what + ".states[" + std::to_string(s) + "]";
      const Json& st = states[s];
      if (!st.is_object()) refuse(at, "a state object", st);
      rejectUnknownKeys(st, {"name", "animation", "when"}, at);
      AnimatorState state;
      state.name = name(st, at);
      const Json& animation = member(st, "animation", at);
      if (!animation.is_string()) refuse(at + ".animation", "an animation name", animation);
      state.clip = static_cast<const AnimationClip*>(
          content.findAsset(AssetKind<AnimationClip>::name, animation.get<std::string>()));
      if (!state.clip) throw ContentError(at + ".animation: no animation named \"" + animation.get<std::string>() + "\"");
      if (st.contains("when")) state.when = parameterValues(st["when"], at + ".when");
      // Catches misspelt names at load: with parameters {"speed": 0}, a state with "when" {"sped":
      // 1} is refused. A state without "when" has nothing to check.
      for (auto& [parameter, value] : state.when) {
        bool listed = false;
        for (auto& p : controller.parameters) listed = listed || p.first == parameter;
        if (!listed) throw ContentError(at + ".when: \"" + parameter + "\" is not one of the controller's parameters");
      }
      controller.states.push_back(std::move(state));
    }
    content.addController(std::move(controller));
  }
}

// ---- sounds ----

void readAudioFile(const Json& file, Content& content) {
  if (!file.is_object()) refuse("the file", "a JSON object", file);
  rejectUnknownKeys(file, {"clips"}, "the file");
  const Json& clips = list(file, "clips", "the file");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const Json& j = clips[i];
    if (!j.is_object()) refuse("clips[" + std::to_string(i) + "]", "a clip object", j);
    AudioClip clip;
    clip.name = name(j, "clips[" + std::to_string(i) + "]");
    std::string what = "clip \"" + clip.name + "\"";
    // "synth" is kept whole for the audio device that makes the sound; it is checked here.
    rejectUnknownKeys(j, {"name", "length", "loop", "samples", "synth"}, what);
    if (content.findAsset(AssetKind<AudioClip>::name, clip.name)) throw ContentError(what + " is defined twice");
    if (j.contains("synth")) {
      std::string problem;
      // The parsed result is only tested, not kept; the description itself is stored with the clip
      // at the end of the loop.
      if (!parseSynth(j["synth"], problem)) throw ContentError(what + ": " + problem);
    }
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) refuse(what + ".loop", "true or false", j["loop"]);
      clip.loop = j["loop"].get<bool>();
    }
    for (auto& s : list(j, "samples", what)) {
      // The bounds are those of a signed 16-bit sample, so the cast below cannot change a value.
      if (!integerWithin(s, -32768, 32767))
        refuse(what + ".samples", "integers from -32768 to 32767", s);
      clip.samples.push_back(static_cast<std::int16_t>(s.get<int>()));
    }
    constexpr float kSampleRate = 22050;
    // A given "length" wins over the number of samples. Without it the samples decide: 11025 of
    // them at 22050 a second give 0.5 seconds. A clip with only "synth" has nothing to count, so
    // it must state its length.
    if (j.contains("length")) {
      // A clip is made whole at load: ten minutes is far above any sound and a bounded allocation.
      constexpr double kLongestClip = 600;
      if (!numberWithin(j["length"], 0, kLongestClip) || j["length"].get<double>() <= 0)
        refuse(what + ".length", "seconds above 0 and at most 600", j["length"]);
      clip.length = j["length"].get<float>();
    } else if (!clip.samples.empty()) {
      clip.length = static_cast<float>(clip.samples.size()) / kSampleRate;
    } else {
      throw ContentError(what + ": needs a \"length\" (or \"samples\")");
    }
    // The whole clip object goes along as the description, not just "synth"; `clipDescription` is
    // how the audio device gets it back.
    content.addClip(std::move(clip), j);
  }
}

}  // namespace engine
