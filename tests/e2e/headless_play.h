#pragma once
// End-to-end runs: the content played through the runner, as `driftblade --headless` plays it,
// and the dump it writes read back.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

using nlohmann::json;

// One headless run from `scene` for `seconds` of game time, with a script of content/scripts/
// (none when empty) and a store (":memory:" or a file), the touch buttons as --touch-controls
// sets them (empty: the project's setting), and optionally store keys written first as
// `playFromLaunch` writes them; the dump, or {} when the run failed.
json play(const std::string& scene, const std::string& script, double seconds, const std::string& store = ":memory:",
          const std::string& touchControls = "", const std::string& storeSeed = "");

// The game as a player starts it: the project's first scene (the intro film, then the title),
// a script of content/scripts/, a store file, and optionally a JSON object of store keys
// (tests/e2e/world_seeds/NAME) written into it first, as `--store-seed` does.
json playFromLaunch(const std::string& script, double seconds, const std::string& store,
                    const std::string& storeSeed = "");

const json* object(const json& dump, const std::string& path);
std::vector<const json*> named(const json& dump, const std::string& name);
const json* component(const json& object, const std::string& type);
// A warning means content that did not hold together: a copy not made, an event or button
// without a receiver.
void expectNoWarnings(const json& dump);

}  // namespace e2e
