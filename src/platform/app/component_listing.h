#pragma once
// `driftblade --list-components`: every registered component type with its fields (value type,
// default, settable from content or read-only), its operations and the hooks it declares, read
// from the registry. The Markdown form is docs/components.md.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Registry;

nlohmann::json listComponents(const Registry& registry);
std::string componentsMarkdown(const Registry& registry);

}  // namespace engine
