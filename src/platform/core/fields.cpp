/*
 * Moves values between JSON and C++ members through field tables, and turns text into operation
 * arguments. Loading starts in loadStruct, which finds each key's FieldInfo and hands the value to
 * loadFieldValue; that calls the field's codec between its own checks. A value that does not fit
 * throws FieldError, and each enclosing level puts its key in front of the text. Object and
 * component references are only checked for form at first: their lookup is queued on the
 * LoadContext and writes the member later. Dumping walks the same tables and touches no context.
 */
#include "platform/core/fields.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace engine {

// Linear search where the first match wins. The pointer leads into the vector, so adding fields to
// the table can invalidate it.
const FieldInfo* FieldTable::findField(std::string_view name) const {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* FieldTable::findOperation(std::string_view name) const {
  for (auto& o : operations)
    if (o.name == name) return &o;
  return nullptr;
}

namespace {
// Descends into arrays and objects, so one range covers each number of a vector or list. Texts,
// booleans and nulls pass here and are left to the codec.
void checkRange(const FieldInfo& field, const Json& value) {
  if (value.is_number()) {
    if (!numberWithin(value, field.minimum, field.maximum)) outOfRange(field.minimum, field.maximum, value);
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) checkRange(field, item);
  }
}
}  // namespace

void loadFieldValue(const FieldInfo& field, void* owner, const Json& value, LoadContext& ctx) {
  // The range is checked before the load, so a number outside it leaves the member as it was. The
  // `fits` and scene checks come after, and when they throw the member already holds the new
  // value.
  if (field.ranged) checkRange(field, value);
  field.load(owner, value, ctx);
  if (field.fits)
    if (std::string fault = field.fits(value); !fault.empty()) throw FieldError(fault);
  if (field.role != Role::SceneName) return;
  // The value has loaded, so it is a text or a list of texts.
  auto check = [&](const Json& name) {
    // An empty name means no scene and passes.
    if (name.is_string() && !name.get<std::string>().empty() && !ctx.sceneExists(name.get<std::string>()))
      throw FieldError("no scene named " + name.dump());
  };
  if (value.is_array())
    for (auto& name : value) check(name);
  else
    check(value);
}

// Writes only the output that belongs to `kind`. Numbers must use up the whole text: "12" gives
// 12, while "12abc" is refused although i has already been set to 12, so the outputs count only
// when the result is true.
bool parseArgument(ArgKind kind, const std::string& text, long long& i, double& f, bool& b) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  switch (kind) {
    case ArgKind::None:
    case ArgKind::String: return true;
    case ArgKind::Bool:
      if (text == "true" || text == "1") b = true;
      else if (text == "false" || text == "0") b = false;
      else return false;
      return true;
    case ArgKind::Int: {
      // Operations take an int: a wider number is refused, never wrapped.
      auto r = std::from_chars(begin, end, i);
      return r.ec == std::errc() && r.ptr == end && i >= INT_MIN && i <= INT_MAX;
    }
    case ArgKind::Float: {
      auto r = std::from_chars(begin, end, f);
      // from_chars also reads "inf" and "nan", hence the finite test beside the bound.
      return r.ec == std::errc() && r.ptr == end && std::isfinite(f) && std::fabs(f) <= kNumberBound;
    }
  }
  return false;
}

std::string jsonTypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  // Must come before the is_number test, which is true for integers as well.
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

std::string excerpt(const Json& j) {
  constexpr std::size_t kLongest = 60;
  std::string text = j.dump(-1, '?', true);  // non-ASCII escaped, so the cut never splits a letter
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

void wrongType(const char* expected, const Json& j) {
  throw FieldError(std::string("expected ") + expected + ", found " + jsonTypeName(j) + " " + excerpt(j));
}

namespace {
// Ten significant digits print kNumberBound as 1000000000 instead of in exponent form.
std::string shortNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}
}  // namespace

void outOfRange(double minimum, double maximum, const Json& j) {
  throw FieldError("expected a number from " + shortNumber(minimum) + " to " + shortNumber(maximum) + ", found " +
                   excerpt(j));
}

bool integerWithin(const Json& j, long long minimum, long long maximum) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) return maximum >= 0 && j.get<unsigned long long>() <= static_cast<unsigned long long>(maximum);
  return j.get<long long>() >= minimum && j.get<long long>() <= maximum;
}

bool numberWithin(const Json& j, double minimum, double maximum) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  return std::isfinite(v) && v >= minimum && v <= maximum;
}

double boundedNumber(const Json& j) {
  if (!j.is_number()) wrongType("a number", j);
  if (!numberWithin(j, -kNumberBound, kNumberBound)) outOfRange(-kNumberBound, kNumberBound, j);
  return j.get<double>();
}

namespace {
// `out` arrives filled with defaults, and entries the JSON leaves out keep them. An array needs
// `required` to `count` numbers, so [1, 2] for a Vec3 keeps its z; an object may name any subset
// of the components. Callers pass a local array and copy it back afterwards, so a throw halfway
// leaves their value unchanged.
void loadFloats(float* out, std::size_t count, const char* const* names, std::size_t required, const Json& j) {
  if (j.is_array()) {
    if (j.size() < required || j.size() > count) wrongType("an array of numbers of the right length", j);
    for (std::size_t i = 0; i < j.size(); ++i) {
      out[i] = static_cast<float>(boundedNumber(j[i]));
    }
    return;
  }
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      std::size_t k = 0;
      while (k < count && key != names[k]) ++k;
      if (k == count) throw FieldError("unknown component \"" + key + "\"");
      out[k] = static_cast<float>(boundedNumber(value));
    }
    return;
  }
  wrongType("an array of numbers", j);
}
}  // namespace

void Codec<Vec2>::load(Vec2& v, const Json& j, LoadContext&) {
  static const char* const names[] = {"x", "y"};
  float f[2] = {v.x, v.y};
  loadFloats(f, 2, names, 2, j);
  v = {f[0], f[1]};
}

void Codec<Vec3>::load(Vec3& v, const Json& j, LoadContext&) {
  static const char* const names[] = {"x", "y", "z"};
  float f[3] = {v.x, v.y, v.z};
  loadFloats(f, 3, names, 2, j);
  v = {f[0], f[1], f[2]};
}

void Codec<Color>::load(Color& v, const Json& j, LoadContext&) {
  static const char* const names[] = {"r", "g", "b", "a"};
  // Alpha starts from 1, not from the current value: [1, 0, 0] gives alpha 1 whatever it was
  // before.
  float f[4] = {v.r, v.g, v.b, 1};
  loadFloats(f, 4, names, 3, j);
  v = {f[0], f[1], f[2], f[3]};
}

void Codec<LayerSet>::load(LayerSet& v, const Json& j, LoadContext& ctx) {
  // The mask form takes only whole numbers from 0 to 0xffffffff; a negative or fractional number
  // ends in the wrong type error below.
  if (j.is_number_unsigned() && j.get<unsigned long long>() <= 0xffffffffull) {
    v = static_cast<LayerMask>(j.get<unsigned long long>());
    return;
  }
  if (!j.is_array()) wrongType("an array of layer names", j);
  LayerMask bits = 0;
  for (auto& name : j) {
    if (!name.is_string()) wrongType("a layer name", name);
    int index = ctx.layerIndex(name.get<std::string>());
    if (index < 0) throw FieldError("unknown layer \"" + name.get<std::string>() + "\"");
    // Layers numbered 0 and 3 give 1 | 8 = 9, and naming a layer twice changes nothing. The shift
    // needs an index below the bit width of LayerMask.
    bits |= LayerMask{1} << index;
  }
  v = bits;
}

void Codec<const SpriteSet*>::load(const SpriteSet*& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) wrongType("a resource path", j);
  auto path = j.get<std::string>();
  // findAsset returns an untyped pointer, so the kind name passed here is all that ties the result
  // to SpriteSet.
  v = static_cast<const SpriteSet*>(ctx.findAsset(AssetKind<SpriteSet>::name, path));
  if (!v) throw FieldError("no sprites stored under \"" + path + "\"");
}

void Codec<Ref<GameObject>>::load(Ref<GameObject>& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_string()) wrongType("an object path", j);
  auto path = j.get<std::string>();
  // The path is copied, but `v` and `ctx` are captured by reference: the field must stay alive at
  // the same address until the queue has run. Until then it keeps its earlier value.
  ctx.defer([&v, &ctx, path] {
    GameObject* o = ctx.resolveObject(path);
    if (!o) throw FieldError("no object at \"" + path + "\"");
    v = Ref<GameObject>(o);
  });
}

Json Codec<Ref<GameObject>>::dump(const Ref<GameObject>& v) { return v ? Json(v->path()) : Json(); }

// `accept` tests whether a component suits the field's type and `assign` stores it, which keeps
// this code free of templates. An unknown type name fails at once; a missing object or component
// fails only when the deferred step runs.
void loadComponentRef(const Json& j, LoadContext& ctx, const std::function<bool(Component*)>& accept,
                      const std::function<void(Component*)>& assign) {
  if (j.is_null()) {
    assign(nullptr);
    return;
  }
  if (!j.is_string()) wrongType("a component path (\"object/path:Type\")", j);
  auto text = j.get<std::string>();
  // Splits at the last colon: "Room/Door:Switch" gives path "Room/Door" and type "Switch". With no
  // colon, or nothing after it, any type that `accept` takes will do.
  auto colon = text.rfind(':');
  std::string path = colon == std::string::npos ? text : text.substr(0, colon);
  std::string typeName = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  const TypeInfo* type = nullptr;
  if (!typeName.empty()) {
    type = ctx.findType(typeName);
    if (!type) throw FieldError("unknown component type \"" + typeName + "\"");
  }
  // The callbacks are captured by value because the caller's function objects may be temporaries
  // that are gone by the time this runs.
  ctx.defer([&ctx, accept, assign, path, typeName, type] {
    GameObject* o = ctx.resolveObject(path);
    if (!o) throw FieldError("no object at \"" + path + "\"");
    for (auto& c : o->components())
      if ((!type || c->type() == type) && accept(c.get())) {
        assign(c.get());
        return;
      }
    throw FieldError("object \"" + path + "\" has no " + (typeName.empty() ? "component of the field's type" : typeName + " fitting the field"));
  });
}

// Writes the "path:Type" form that loadComponentRef reads, or null for no component.
Json dumpComponentRef(const Component* c) {
  if (!c) return Json();
  return c->gameObject().path() + ":" + std::string(c->typeName());
}

// Only keys present in the JSON are loaded, so the other members keep their values. Json sorts
// object keys, so fields load in alphabetical order, not in table order. Fields loaded before a
// failing one stay changed.
void loadStruct(void* owner, const FieldTable& table, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) wrongType("an object", j);
  for (auto& [key, value] : j.items()) {
    const FieldInfo* f = table.findField(key);
    if (!f) throw FieldError("unknown field \"" + key + "\"");
    if (f->access != Access::Public) throw FieldError("field \"" + key + "\" is not settable");
    try {
      loadFieldValue(*f, owner, value, ctx);
    } catch (const FieldError& e) {
      // Prefixes build up from the inside out: a bad `key` in the third element of a list
      // `bindings` reads "bindings: [2]: key: ...". Errors from deferred references are thrown
      // after this handler has been left and do not get the prefix here.
      throw FieldError(key + ": " + e.what());
    }
  }
}

// Includes the private fields that loadStruct refuses, so the result is not always loadable as
// content.
Json dumpStruct(const void* owner, const FieldTable& table) {
  Json out = Json::object();
  for (auto& f : table.fields) out[f.name] = f.dump(owner);
  return out;
}

}  // namespace engine
