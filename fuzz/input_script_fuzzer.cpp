// The input script over fuzzed text: parsed and checked against the game's registry, and, when it
// parses clean, played into a small world whose objects carry the engine's components (so `set`
// and `call` lines reach real fields and operations). Errors are fine; a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/input_script.h"
#include "support/test_world.h"

namespace {

const nlohmann::json& room() {
  static const nlohmann::json r = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Body", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "SpriteRenderer"},
                                    {"type": "Animator"}, {"type": "AudioSource"}],
     "children": [{"name": "Ring", "components": [{"type": "CircleCollider2D"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}],
     "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text"}, {"type": "Button"}]}]}
  ]})");
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  testing_support::TestWorld world;
  std::vector<std::string> errors;
  engine::InputScript script = engine::parseInputScript(text, "fuzz.txt", &world.registry(), errors);
  if (!errors.empty() || script.events.empty()) return 0;
  world.loadScene("fuzz_room", room());
  // A few frames past the last event, so every event is applied and a frame runs after it.
  engine::ScriptPlayer player(std::move(script));
  for (int frame = 0; frame < 8; ++frame) {
    player.applyDue(world.world(), 1e300);
    world.frames(1);
  }
  return 0;
}
