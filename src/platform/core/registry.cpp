/*
 * Keeps one TypeInfo per component type, found by name or by C++ type, and uses it to call a
 * component's operation from text. Both keys are checked before anything is stored, so a refused
 * type leaves the registry as it was.
 */
#include "platform/core/registry.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/core/world_observer.h"

namespace engine {

void Registry::insert(TypeInfo info) {
  if (auto* taken = find(info.name))
    throw RegistryError("component name \"" + info.name + "\" is registered twice" +
                        (taken->type == info.type ? "" : " (for two different types)"));
  if (auto* named = find(info.type))
    throw RegistryError("component \"" + info.name + "\" is already registered as \"" + named->name + "\"");
  // byName_ owns the entry; byType_ and order_ hold plain pointers to it, which stay valid because
  // it sits on the heap.
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  const TypeInfo* raw = owned.get();
  byType_[raw->type] = raw;
  order_.push_back(raw);
  byName_[raw->name] = std::move(owned);
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

bool callOperation(Component& component, std::string_view operation, const std::string& argument) {
  const TypeInfo* type = component.type();
  if (!type) return false;
  const OperationInfo* op = type->table.findOperation(operation);
  if (!op) return false;
  // Told before the call, so the observer also hears of calls that then return false over their
  // argument.
  if (WorldObserver* observer = component.gameObject().world().observer())
    observer->operationCalled(component, operation, argument);
  return op->call(&component, argument);
}

}  // namespace engine
