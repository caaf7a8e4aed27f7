// Every registered component type and field round-trips through the content format: what the
// dump writes for an object loads back into a fresh one with the same fields. The check is
// generic, so it covers each type the moment it joins the component list.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "platform/content/content.h"
#include "platform/core/dump.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Every name a field might hold is "Subject": the object under test, its components (one of
// every registered type), an asset of every kind and a scene.
void addSubjectAssets(Content& content) {
  content.addSprite({"Subject", 1, 1, {0.5f, 0.5f}, {0xffffffffu}});
  content.addSpriteSet("Subject", {Sprite{"SubjectFrame", 2, 2, {0.5f, 0.5f}, {}}});
  content.addClip({"Subject", 0.5f, false, {}});
  content.addAnimation({"Subject", 10, true, {}, {}});
  content.addController({"Subject", {{"AnimState", 0}}, {}});
  content.addTemplate("Subject", {{"name", "Subject"}});
  content.addScene("Subject", {{"objects", Json::array()}});
}

Json subjectScene(const TypeInfo& type, const Json& fields, const Registry& registry) {
  Json components = Json::array({{{"type", type.name}, {"fields", fields}}});
  for (auto* other : registry.types())
    if (other != &type) components.push_back({{"type", other->name}});
  // Inactive, so nothing but constructors and field loads runs.
  return {{"objects", Json::array({{{"name", "Subject"}, {"active", false}, {"components", components}}})}};
}

Json publicFields(const Component& c) {
  Json all = dumpComponent(c)["fields"];
  Json out = Json::object();
  for (auto& f : c.type()->table.fields)
    if (f.access == Access::Public) out[f.name] = all[f.name];
  return out;
}

// Builds Subject with `fields` on its first component; the loaded fields, or the error.
bool build(TestWorld& t, const TypeInfo& type, const Json& fields, Json& loaded, std::string& error) {
  t.content().addScene("roundtrip", subjectScene(type, fields, t.registry()));
  if (!t->loadSceneNow("roundtrip", &error)) return false;
  loaded = publicFields(*t->roots().at(0)->components().at(0));
  return true;
}

// Values a field might take instead of `value`, most likely first; the value itself is the
// last resort.
std::vector<Json> alternatives(const Json& value) {
  auto first = [](const Json& v) {
    auto a = alternatives(v);
    return a.empty() ? v : a[0];
  };
  switch (value.type()) {
    case Json::value_t::null: return {"Subject"};
    case Json::value_t::boolean: return {!value.get<bool>()};
    case Json::value_t::number_integer: return {value.get<long long>() + 1};
    case Json::value_t::number_unsigned: return {value.get<unsigned long long>() + 1};
    case Json::value_t::number_float: return {value.get<double>() + 0.5};
    case Json::value_t::string:
      if (value == "Subject") return {};
      return {"Subject"};
    case Json::value_t::array: {
      if (value.empty())
        return {Json::array({"Subject"}),    Json::array({1}),          Json::array({0.5}),
                Json::array({true}),         Json::array({{0.5, 1.5}}), Json::array({Json::object()}),
                Json::array({Json::array()})};
      Json out = Json::array();
      for (auto& e : value) out.push_back(first(e));
      return {out};
    }
    case Json::value_t::object: {
      Json out = Json::object();
      for (auto& [k, v] : value.items()) out[k] = first(v);
      return {out};
    }
    default: return {};
  }
}

// What was written reads back as `dumped`: numbers within float rounding (a double written in
// is read as a float), a record's unwritten fields at any value, "Path" as "Path:Type".
bool readsBackAs(const Json& written, const Json& dumped) {
  if (written.is_number() && dumped.is_number())
    return std::abs(written.get<double>() - dumped.get<double>()) <=
           1e-5 * std::max(1.0, std::abs(written.get<double>()));
  if (written.is_string() && dumped.is_string())
    return written == dumped || dumped.get<std::string>().rfind(written.get<std::string>() + ":", 0) == 0;
  if (written.type() != dumped.type()) return false;
  if (written.is_array()) {
    if (written.size() != dumped.size()) return false;
    for (std::size_t i = 0; i < written.size(); ++i)
      if (!readsBackAs(written[i], dumped[i])) return false;
    return true;
  }
  if (written.is_object()) {
    for (auto& [k, v] : written.items())
      if (!dumped.contains(k) || !readsBackAs(v, dumped[k])) return false;
    return true;
  }
  return written == dumped;
}

std::string quotedAfter(const std::string& text, const std::string& marker) {
  auto at = text.find(marker);
  if (at == std::string::npos) return {};
  at += marker.size();
  return text.substr(at, text.find('"', at) - at);
}

// The names an enumeration field would take, from its refusal.
std::vector<Json> namesOffered(const std::string& error) {
  std::vector<Json> names;
  auto at = error.find("expected one of: ");
  if (at == std::string::npos) return names;
  std::string list = error.substr(at + 17, error.find(')', at) - at - 17);
  for (std::size_t start = 0; start <= list.size();) {
    auto comma = list.find(", ", start);
    names.push_back(list.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 2;
  }
  return names;
}

struct RoundTrip {
  Json defaults, final;  // public fields as first built and as last dumped; empty on failure
};

// Moves every field off its default where the field accepts another value, then checks that
// the dump of the loaded object loads back unchanged into a fresh world.
RoundTrip expectRoundTrip(const std::function<void(Registry&)>& registerTypes, const std::string& typeName) {
  TestWorld t({}, registerTypes);
  addSubjectAssets(t.content());
  const TypeInfo& type = *t.registry().find(typeName);
  RoundTrip result;
  Json current, loaded;
  std::string error;
  if (!build(t, type, Json::object(), current, error)) {
    ADD_FAILURE() << "defaults do not build: " << error;
    return {};
  }
  result.defaults = current;
  // Two rounds: an array filled in the first gets its elements moved in the second.
  for (int round = 0; round < 2; ++round) {
    std::map<std::string, std::deque<Json>> left;  // per field, the value on trial first
    std::map<std::string, std::set<std::string>> refused;
    Json trial = current;
    for (auto& [name, value] : current.items()) {
      // The second round moves only what the first could not, and what it filled in.
      bool again =
          value == result.defaults[name] || (result.defaults[name].is_array() && result.defaults[name].empty());
      if (round == 0 || again)
        for (auto& a : alternatives(value)) left[name].push_back(a);
      left[name].push_back(value);
      trial[name] = left[name].front();
    }
    for (int attempt = 0; !build(t, type, trial, loaded, error); ++attempt) {
      std::string field = quotedAfter(error, "field \"");
      if (field.empty() || !left.count(field) || attempt > 1000) {
        ADD_FAILURE() << "refused beyond its fields: " << error;
        return {};
      }
      if (trial[field] == current[field]) {
        ADD_FAILURE() << "field \"" << field << "\" does not load what the dump wrote (" << current[field]
                      << "): " << error;
        return {};
      }
      auto& queue = left[field];
      refused[field].insert(queue.front().dump());
      queue.pop_front();
      for (auto& name : namesOffered(error))  // an enumeration: try the other names first
        if (name != current[field] && !refused[field].count(name.dump())) queue.push_front(name);
      trial[field] = queue.front();
    }
    for (auto& [name, value] : trial.items())
      EXPECT_TRUE(readsBackAs(value, loaded[name]))
          << "field \"" << name << "\" wrote " << value << ", dumped " << loaded[name];
    current = loaded;
  }
  TestWorld fresh({}, registerTypes);
  addSubjectAssets(fresh.content());
  if (!build(fresh, *fresh.registry().find(typeName), current, loaded, error)) {
    ADD_FAILURE() << "the dump does not load back: " << error;
    return {};
  }
  EXPECT_EQ(loaded, current);
  result.final = current;
  return result;
}

TEST(RegistryRoundTrip, EveryRegisteredTypeLoadsWhatTheDumpWrites) {
  TestWorld t;
  for (auto* type : t.registry().types()) {
    SCOPED_TRACE(type->name);
    expectRoundTrip({}, type->name);
  }
}

// The check itself, on a type with a field of every kind the content format knows.
enum class Mood { Calm, Angry };
constexpr EnumName<Mood> kMoodNames[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
std::span<const EnumName<Mood>> enumNames(Mood) { return kMoodNames; }

struct Binding {
  std::string name;
  int count = 0;
  static void describe(Describe<Binding>& d) { d.field("name", &Binding::name).field("count", &Binding::count); }
};

struct Sampler : Component {
  bool flag = false;
  int number = 0;
  float amount = 0.1f;
  std::string text;
  Mood mood = Mood::Calm;
  Vec2 point{};
  Vec3 place{};
  Color tint{};
  Ref<GameObject> other;
  Ref<Sampler> peer;
  const Sprite* sprite = nullptr;
  const AudioClip* clip = nullptr;
  const AnimationClip* animation = nullptr;
  const AnimatorController* controller = nullptr;
  const Template* prefab = nullptr;
  const SpriteSet* sprites = nullptr;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> others;
  Binding binding;
  std::vector<Binding> bindings;
  int hidden = 7;

  static void describe(Describe<Sampler>& d) {
    d.field("flag", &Sampler::flag)
        .field("number", &Sampler::number)
        .field("amount", &Sampler::amount)
        .field("text", &Sampler::text)
        .field("mood", &Sampler::mood)
        .field("point", &Sampler::point)
        .field("place", &Sampler::place)
        .field("tint", &Sampler::tint)
        .field("other", &Sampler::other)
        .field("peer", &Sampler::peer)
        .field("sprite", &Sampler::sprite)
        .field("clip", &Sampler::clip)
        .field("animation", &Sampler::animation)
        .field("controller", &Sampler::controller)
        .field("prefab", &Sampler::prefab)
        .field("sprites", &Sampler::sprites)
        .field("numbers", &Sampler::numbers)
        .field("others", &Sampler::others)
        .field("binding", &Sampler::binding)
        .field("bindings", &Sampler::bindings)
        .state("hidden", &Sampler::hidden);
  }
};

TEST(RegistryRoundTrip, TheCheckMovesAFieldOfEveryKind) {
  auto registerSampler = [](Registry& r) { r.add<Sampler>("Sampler"); };
  auto [defaults, final] = expectRoundTrip(registerSampler, "Sampler");
  ASSERT_FALSE(final.empty());
  for (auto& [name, value] : defaults.items()) EXPECT_NE(final[name], value) << "field \"" << name << "\" never moved";
  EXPECT_EQ(final["peer"], "Subject:Sampler");
  EXPECT_EQ(final["mood"], "Angry");
  EXPECT_FALSE(final.contains("hidden"));
}

}  // namespace
}  // namespace engine
