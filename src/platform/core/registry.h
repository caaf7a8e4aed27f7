#pragma once
// The registry of component types: one explicit list (see the game's component list) names
// every type with its field table; content, the dump, animation events, buttons, timers and
// input scripts all go through it.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/fields.h"
#include "platform/core/hook_mask.h"

namespace engine {

class Component;

// A mistake in the component list itself (a name or a type listed twice): the game cannot
// start with it, so it is thrown while the list is registered.
struct RegistryError : std::logic_error {
  using std::logic_error::logic_error;
};

struct TypeInfo {
  std::string name;
  std::type_index type;
  unsigned hooks;
  FieldTable table;
  std::function<std::unique_ptr<Component>()> create;
};

class Registry {
 public:
  // Throws RegistryError when the name is taken or the type already has a name: each type is
  // listed once, under one name.
  template <class T>
  void add(std::string name) {
    TypeInfo info{std::move(name), std::type_index(typeid(T)), hookMaskOf<T>(), {}, [] { return std::make_unique<T>(); }};
    Describe<T> d(info.table);
    T::describe(d);
    insert(std::move(info));
  }
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  // Every type, in registration order.
  const std::vector<const TypeInfo*>& types() const { return order_; }

 private:
  void insert(TypeInfo info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::vector<const TypeInfo*> order_;
};

// Calls a component's operation by name with its argument as text. False (and nothing done)
// when the type has no such operation or the argument does not parse.
bool callOperation(Component& component, std::string_view operation, const std::string& argument = {});

}  // namespace engine
