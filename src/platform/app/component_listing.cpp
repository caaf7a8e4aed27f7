#include "platform/app/component_listing.h"

#include <sstream>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::pair<unsigned, const char*> kHookNames[] = {
    {kAwake, "awake"},
    {kStart, "start"},
    {kUpdate, "update"},
    {kFixedUpdate, "fixedUpdate"},
    {kLateUpdate, "lateUpdate"},
    {kEnableDisable, "onEnable/onDisable"},
    {kTrigger, "trigger contacts"},
    {kCollision, "collision contacts"},
    {kDestroy, "onDestroy"},
};

const char* argumentName(ArgKind kind) {
  switch (kind) {
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    default: return nullptr;
  }
}

Json describeType(const TypeInfo& type) {
  // Defaults are what a fresh component holds before content sets anything.
  const std::unique_ptr<Component> fresh = type.create();
  Json fields = Json::array();
  for (auto& f : type.table.fields)
    fields.push_back({{"name", f.name},
                      {"type", f.type},
                      {"default", f.dump(static_cast<const void*>(fresh.get()))},
                      {"settable", f.access == Access::Public}});
  Json operations = Json::array();
  for (auto& op : type.table.operations) {
    const char* arg = argumentName(op.arg);
    operations.push_back({{"name", op.name}, {"argument", arg ? Json(arg) : Json()}});
  }
  Json hooks = Json::array();
  for (auto [bit, name] : kHookNames)
    if (type.hooks & bit) hooks.push_back(name);
  return {{"name", type.name}, {"fields", fields}, {"operations", operations}, {"hooks", hooks}};
}

// A table cell: pipes would split it.
std::string cell(std::string text) {
  for (std::size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\|");
  return text;
}

}  // namespace

Json listComponents(const Registry& registry) {
  Json types = Json::array();
  for (const TypeInfo* type : registry.types()) types.push_back(describeType(*type));
  return {{"components", types}};
}

std::string componentsMarkdown(const Registry& registry) {
  std::ostringstream out;
  out << "# Component types\n\n"
         "Generated from the component registry by `scripts/update-components-doc.sh`\n"
         "(`driftblade --list-components > docs/components.md`); do not edit by hand. A test fails\n"
         "when this page and the registry differ.\n\n"
         "Settable fields are written in content; read-only ones are the component's own state,\n"
         "shown in the dump and set only by an input script's `set` line. Operations are called by\n"
         "name from animation events, buttons, delayed calls and input scripts.\n";
  const Json listing = listComponents(registry);
  for (auto& type : listing["components"]) {
    out << "\n## " << type["name"].get<std::string>() << "\n\n";
    std::string hooks;
    for (auto& h : type["hooks"]) hooks += (hooks.empty() ? "" : ", ") + h.get<std::string>();
    out << "Hooks: " << (hooks.empty() ? "none" : hooks) << "\n";
    if (!type["operations"].empty()) {
      std::string ops;
      for (auto& op : type["operations"]) {
        ops += std::string(ops.empty() ? "" : ", ") + "`" + op["name"].get<std::string>();
        ops += op["argument"].is_null() ? "()" : "(" + op["argument"].get<std::string>() + ")";
        ops += "`";
      }
      out << "\nOperations: " << ops << "\n";
    }
    if (type["fields"].empty()) continue;
    out << "\n| Field | Type | Default | Access |\n|---|---|---|---|\n";
    for (auto& f : type["fields"])
      out << "| `" << f["name"].get<std::string>() << "` | " << cell(f["type"].get<std::string>()) << " | `"
          << cell(f["default"].dump(-1, ' ', false, Json::error_handler_t::replace)) << "` | "
          << (f["settable"].get<bool>() ? "settable" : "read-only") << " |\n";
  }
  return out.str();
}

}  // namespace engine
