#pragma once
// Field tables. Every component type (and every plain struct it holds) lists its fields once:
//
//   static void describe(Describe<Walk>& d) {
//     AbstractBehaviour::describe(d);       // the base's fields first
//     d.field("speed", &Walk::speed);        // public: settable from content
//     d.state("running", &Walk::running);    // private or protected: shown in the dump only
//     d.field("levelName", &LevelChanger::levelName).sceneName();  // must name a scene
//     d.op("Stop", &Walk::Stop);             // callable by name (events, buttons, timers, scripts)
//     d.debugLines([](const Walk& w, DebugLines& lines) { ... });  // drawn by the debug overlay
//   }
//
// The table drives loading, defaults (the constructor's values stand where content is silent)
// and the dump alike. Codec<V> says how a value of type V reads from and writes to JSON.
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/assets.h"
#include "platform/physics/layer_set.h"
#include "platform/core/math.h"
#include "platform/core/object.h"  // Ref<T>(T*) is defined there; component references build Refs
#include "platform/core/ref.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;
class DebugLines;

// A field value that does not fit; the loader adds the file, object, component and field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Resolves names met while loading: object paths, templates, assets. References are resolved
// after every object of the scene or copy exists, so they may point forward.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // `path` as written in content: "Name/Child" from the root of the scene or template copy.
  virtual GameObject* resolveObject(const std::string& path) = 0;
  virtual const void* findAsset(std::string_view kind, const std::string& name) = 0;
  virtual const struct TypeInfo* findType(const std::string& name) = 0;
  // A layer's number from the project settings, -1 when there is no such layer.
  virtual int layerIndex(const std::string& name) = 0;
  // Runs after every object exists; throws FieldError on a missing target.
  virtual void defer(std::function<void()> resolve) = 0;
  virtual bool sceneExists(const std::string& name) = 0;
};

struct DumpContext {};

template <class V, class Enable = void>
struct Codec;  // load(V&, const Json&, LoadContext&) and dump(const V&) -> Json

// Enumerations list their names: `std::span<const EnumName<E>> enumNames(E)`, found by ADL.
template <class E>
struct EnumName {
  const char* name;
  E value;
};

// Assets name their kind: `template <> struct AssetKind<Sprite> { static constexpr const char* name = "sprite"; };`
template <class A>
struct AssetKind;
template <>
struct AssetKind<Sprite> { static constexpr const char* name = "sprite"; };
template <>
struct AssetKind<AudioClip> { static constexpr const char* name = "clip"; };
template <>
struct AssetKind<AnimationClip> { static constexpr const char* name = "animation"; };
template <>
struct AssetKind<AnimatorController> { static constexpr const char* name = "controller"; };
template <>
struct AssetKind<Template> { static constexpr const char* name = "template"; };
template <>
struct AssetKind<SpriteSet> { static constexpr const char* name = "spriteSet"; };

enum class Access { Public, Private };

// What a field's value means to the content check, which follows rooms through their exits:
//   SceneName   a text (or each text of a list) naming a scene of the content; "" for none;
//   EntryLevel  an exit's level number (an int): with the number of the room it loads (the
//               exit's SceneName field) it picks the marker the hero arrives at, by the
//               field's `entryMarker` rule; that room must hold an object of that name;
//   RoomLevel   the room's own level number (an int), 0 in a room without one.
enum class Role { Plain, SceneName, EntryLevel, RoomLevel };
// The marker an entry with `entryLevel` arrives at in a room numbered `roomLevel`; empty when
// the hero stays where the room places it.
using EntryMarker = std::string_view (*)(long long entryLevel, long long roomLevel);

// Every float in content lies within this bound (and is finite) unless its field declares a
// tighter range: beyond it positions and sizes break the physics and the drawing.
inline constexpr double kNumberBound = 1e9;

struct FieldInfo {
  std::string name;
  Access access;
  std::function<void(void* owner, const Json&, LoadContext&)> load;
  std::function<Json(const void* owner)> dump;
  std::string type;  // how content writes a value, for `--list-components`
  Role role = Role::Plain;
  EntryMarker entryMarker = nullptr;  // for Role::EntryLevel
  bool ranged = false;                // every number of the value lies within [minimum, maximum]
  double minimum = 0, maximum = 0;
  // Whether a loaded value fits: the fault's text, empty when it fits (none: every value fits).
  std::function<std::string(const Json& value)> fits = nullptr;
};

enum class ArgKind { None, Int, Float, Bool, String };

struct OperationInfo {
  std::string name;
  ArgKind arg;
  // The argument arrives as text (from content, scripts, buttons); an unparsable one is refused.
  std::function<bool(void* owner, const std::string& argument)> call;
};

struct FieldTable {
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // What the debug overlay draws for a component of the type (probes, sight lines); may be empty.
  std::function<void(const void* owner, DebugLines& lines)> debugLines;
  const FieldInfo* findField(std::string_view name) const;
  const OperationInfo* findOperation(std::string_view name) const;
};

// Loads one field's value and checks what it names (FieldError when it does not fit).
void loadFieldValue(const FieldInfo& field, void* owner, const Json& value, LoadContext& ctx);

bool parseArgument(ArgKind kind, const std::string& text, long long& i, double& f, bool& b);

// The name of a field's value type as content writes it ("float", "list of sprite", ...).
template <class V>
std::string valueTypeName();

template <class T>
class Describe {
 public:
  explicit Describe(FieldTable& table) : table_(table) {}

  template <class C, class V>
  Describe& field(std::string name, V C::* member) {
    add(std::move(name), Access::Public, member);
    return *this;
  }
  template <class C, class V>
  Describe& state(std::string name, V C::* member) {
    add(std::move(name), Access::Private, member);
    return *this;
  }
  // Marks the field just listed with its role for the content check (see Role): content that
  // names a scene that does not exist, or leads the hero to a marker its room lacks, is refused.
  Describe& sceneName() { return mark(Role::SceneName); }
  Describe& entryLevel(EntryMarker rule) {
    table_.fields.back().entryMarker = rule;
    return mark(Role::EntryLevel);
  }
  Describe& roomLevel() { return mark(Role::RoomLevel); }
  // A tighter bound than the type's for every number of the field (each axis of a vector).
  Describe& range(double minimum, double maximum) {
    FieldInfo& f = table_.fields.back();
    f.ranged = true;
    f.minimum = minimum;
    f.maximum = maximum;
    return *this;
  }
  // A check of the loaded value beyond its type (a key name): `fits` gives the fault's text,
  // empty when the value fits; content whose value does not fit is refused with that text.
  Describe& fits(std::function<std::string(const Json& value)> check) {
    table_.fields.back().fits = std::move(check);
    return *this;
  }
  // Calls `after` on the owner once the field just listed is written by name (loading, input
  // scripts), as its setter would: for fields whose change something must notice.
  template <class C>
  Describe& written(void (C::*after)()) {
    static_assert(std::is_base_of_v<C, T>, "the hook belongs to another type");
    FieldInfo& f = table_.fields.back();
    f.load = [load = std::move(f.load), after](void* o, const Json& j, LoadContext& ctx) {
      load(o, j, ctx);
      (static_cast<T*>(o)->*after)();
    };
    return *this;
  }
  template <class C>
  Describe& op(std::string name, void (C::*fn)()) {
    table_.operations.push_back({std::move(name), ArgKind::None, [fn](void* o, const std::string&) {
                                   (static_cast<T*>(o)->*fn)();
                                   return true;
                                 }});
    return *this;
  }
  template <class C, class A>
  Describe& op(std::string name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    constexpr ArgKind kind = std::is_same_v<Arg, bool>             ? ArgKind::Bool
                             : std::is_integral_v<Arg>             ? ArgKind::Int
                             : std::is_floating_point_v<Arg>       ? ArgKind::Float
                             : std::is_same_v<Arg, std::string>    ? ArgKind::String
                                                                   : ArgKind::None;
    static_assert(kind != ArgKind::None, "operations take no argument, or one int, float, bool or string");
    table_.operations.push_back({std::move(name), kind, [fn](void* o, const std::string& text) {
                                   long long i = 0;
                                   double f = 0;
                                   bool b = false;
                                   if (!parseArgument(kind, text, i, f, b)) return false;
                                   // Out of the argument's range is refused, never wrapped.
                                   if constexpr (kind == ArgKind::Int)
                                     if (!std::in_range<Arg>(i)) return false;
                                   T* self = static_cast<T*>(o);
                                   if constexpr (kind == ArgKind::Bool) (self->*fn)(b);
                                   else if constexpr (kind == ArgKind::Int) (self->*fn)(static_cast<Arg>(i));
                                   else if constexpr (kind == ArgKind::Float) (self->*fn)(static_cast<Arg>(f));
                                   else (self->*fn)(text);
                                   return true;
                                 }});
    return *this;
  }
  // `draw(const T&, DebugLines&)` adds the lines the debug overlay shows for a component.
  template <class F>
  Describe& debugLines(F draw) {
    table_.debugLines = [draw](const void* o, DebugLines& lines) { draw(*static_cast<const T*>(o), lines); };
    return *this;
  }

 private:
  Describe& mark(Role role) {
    table_.fields.back().role = role;
    return *this;
  }
  template <class C, class V>
  void add(std::string name, Access access, V C::* member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
    table_.fields.push_back({std::move(name), access,
                             [member](void* o, const Json& j, LoadContext& ctx) {
                               Codec<V>::load(static_cast<T*>(o)->*member, j, ctx);
                             },
                             [member](const void* o) { return Codec<V>::dump(static_cast<const T*>(o)->*member); },
                             valueTypeName<V>(), Role::Plain, nullptr});
  }
  FieldTable& table_;
};

// The table of a plain struct (such as a binding held in an array), built once.
template <class S>
const FieldTable& structTable() {
  static const FieldTable table = [] {
    FieldTable t;
    Describe<S> d(t);
    S::describe(d);
    return t;
  }();
  return table;
}

// ---- Codecs ----

std::string jsonTypeName(const Json& j);
// The value as JSON text, cut to a short excerpt for messages.
std::string excerpt(const Json& j);
[[noreturn]] void wrongType(const char* expected, const Json& j);
[[noreturn]] void outOfRange(double minimum, double maximum, const Json& j);
// True when j is an integer within [minimum, maximum] (an unsigned beyond long long is not).
bool integerWithin(const Json& j, long long minimum, long long maximum);
// True when j is a finite number within [minimum, maximum].
bool numberWithin(const Json& j, double minimum, double maximum);
// The number j as a double: a number, finite and within kNumberBound, else refused.
double boundedNumber(const Json& j);

template <>
struct Codec<bool> {
  static void load(bool& v, const Json& j, LoadContext&) {
    if (!j.is_boolean()) wrongType("a boolean", j);
    v = j.get<bool>();
  }
  static Json dump(bool v) { return v; }
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static void load(I& v, const Json& j, LoadContext&) {
    if (!j.is_number_integer()) wrongType("an integer", j);
    constexpr auto low = std::numeric_limits<I>::min();
    constexpr auto high = std::numeric_limits<I>::max();
    const bool fits = j.is_number_unsigned() ? std::in_range<I>(j.get<unsigned long long>())
                                             : std::in_range<I>(j.get<long long>());
    if (!fits) outOfRange(static_cast<double>(low), static_cast<double>(high), j);
    v = j.get<I>();
  }
  static Json dump(I v) { return v; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static void load(F& v, const Json& j, LoadContext&) {
    v = static_cast<F>(boundedNumber(j));
  }
  static Json dump(F v) { return v; }
};

template <>
struct Codec<std::string> {
  static void load(std::string& v, const Json& j, LoadContext&) {
    if (!j.is_string()) wrongType("a string", j);
    v = j.get<std::string>();
  }
  static Json dump(const std::string& v) { return v; }
};

template <>
struct Codec<Vec2> {
  static void load(Vec2& v, const Json& j, LoadContext& ctx);
  static Json dump(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static void load(Vec3& v, const Json& j, LoadContext& ctx);
  static Json dump(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
// Layer sets: an array of layer names (or the mask as a number); dumped as the mask.
template <>
struct Codec<LayerSet> {
  static void load(LayerSet& v, const Json& j, LoadContext& ctx);
  static Json dump(LayerSet v) { return v.bits; }
};
template <>
struct Codec<Color> {
  static void load(Color& v, const Json& j, LoadContext& ctx);
  static Json dump(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void load(E& v, const Json& j, LoadContext&) {
    if (!j.is_string()) wrongType("a name", j);
    const auto& text = j.get_ref<const std::string&>();
    for (auto& e : enumNames(E{}))
      if (text == e.name) {
        v = e.value;
        return;
      }
    std::string known;
    for (auto& e : enumNames(E{})) known += std::string(known.empty() ? "" : ", ") + e.name;
    throw FieldError("unknown name \"" + text + "\" (expected one of: " + known + ")");
  }
  static Json dump(E v) {
    for (auto& e : enumNames(E{}))
      if (e.value == v) return e.name;
    return static_cast<long long>(v);
  }
};

template <class V>
struct Codec<std::vector<V>> {
  static void load(std::vector<V>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) wrongType("an array", j);
    v.clear();
    v.resize(j.size());  // sized first: deferred references keep the element addresses
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<V>::load(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static Json dump(const std::vector<V>& v) {
    Json out = Json::array();
    for (auto& e : v) out.push_back(Codec<V>::dump(e));
    return out;
  }
};

// Assets by name: `const Sprite*`, `const AudioClip*`, `const Template*`, ...
template <class A>
struct Codec<const A*, std::void_t<decltype(AssetKind<A>::name)>> {
  static void load(const A*& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) wrongType("a name", j);
    const auto& name = j.get_ref<const std::string&>();
    v = static_cast<const A*>(ctx.findAsset(AssetKind<A>::name, name));
    if (!v) throw FieldError(std::string("no ") + AssetKind<A>::name + " named \"" + name + "\"");
  }
  static Json dump(const A* v) { return v ? Json(v->name) : Json(); }
};
template <>
struct Codec<const SpriteSet*> {
  static void load(const SpriteSet*& v, const Json& j, LoadContext& ctx);
  static Json dump(const SpriteSet* v) { return v ? Json(v->path) : Json(); }
};

// Object references: a path within the scene (or the template copy), or null.
template <>
struct Codec<Ref<GameObject>> {
  static void load(Ref<GameObject>& v, const Json& j, LoadContext& ctx);
  static Json dump(const Ref<GameObject>& v);
};

// Component references: "path" (the first component of the field's type on that object) or
// "path:Type" (the first of the named type).
void loadComponentRef(const Json& j, LoadContext& ctx, const std::function<bool(Component*)>& accept,
                      const std::function<void(Component*)>& assign);
Json dumpComponentRef(const Component* c);

template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void load(Ref<C>& v, const Json& j, LoadContext& ctx) {
    loadComponentRef(
        j, ctx, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; },
        [&v](Component* c) { v = Ref<C>(dynamic_cast<C*>(c)); });
  }
  static Json dump(const Ref<C>& v) { return dumpComponentRef(v.get()); }
};

// Plain structs with their own field table, written as JSON objects.
template <class S>
concept DescribedStruct = requires(Describe<S>& d) { S::describe(d); } && !std::is_base_of_v<Component, S>;

void loadStruct(void* owner, const FieldTable& table, const Json& j, LoadContext& ctx);
Json dumpStruct(const void* owner, const FieldTable& table);

template <DescribedStruct S>
struct Codec<S> {
  static void load(S& v, const Json& j, LoadContext& ctx) { loadStruct(&v, structTable<S>(), j, ctx); }
  static Json dump(const S& v) { return dumpStruct(&v, structTable<S>()); }
};

template <class V>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {
  using Element = V;
};
template <class V>
struct IsRef : std::false_type {};
template <class C>
struct IsRef<Ref<C>> : std::true_type {
  using Target = C;
};

template <class V>
std::string valueTypeName() {
  // A codec of the game's own may name its type.
  if constexpr (requires { Codec<V>::typeName(); }) return Codec<V>::typeName();
  else if constexpr (std::is_same_v<V, bool>) return "bool";
  else if constexpr (std::is_integral_v<V>) return "int";
  else if constexpr (std::is_floating_point_v<V>) return "float";
  else if constexpr (std::is_same_v<V, std::string>) return "string";
  else if constexpr (std::is_same_v<V, Vec2>) return "Vec2";
  else if constexpr (std::is_same_v<V, Vec3>) return "Vec3";
  else if constexpr (std::is_same_v<V, LayerSet>) return "layers";
  else if constexpr (std::is_same_v<V, Color>) return "color";
  else if constexpr (std::is_enum_v<V>) {
    std::string names;
    for (auto& e : enumNames(V{})) names += std::string(names.empty() ? "" : "|") + e.name;
    return "one of " + names;
  } else if constexpr (IsVector<V>::value) return "list of " + valueTypeName<typename IsVector<V>::Element>();
  else if constexpr (std::is_same_v<V, const SpriteSet*>) return "spriteSet";
  else if constexpr (std::is_pointer_v<V>) return AssetKind<std::remove_cv_t<std::remove_pointer_t<V>>>::name;
  else if constexpr (std::is_same_v<V, Ref<GameObject>>) return "object";
  else if constexpr (IsRef<V>::value) return "component";
  else if constexpr (!DescribedStruct<V>) return "value";
  else {
    std::string inner;
    for (auto& f : structTable<V>().fields) inner += (inner.empty() ? "" : ", ") + f.name + ": " + f.type;
    return "{" + inner + "}";
  }
}

}  // namespace engine
