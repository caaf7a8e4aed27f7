// The content loader over one fuzzed file: the first byte picks what the rest is (a scene, a
// Tiled map, a template, the project settings, a sprite, animation, audio or tileset file), and
// it is read and checked as the folder's load would, against the shipped content's assets,
// templates and the game's registry. A refusal is fine; a crash, a hang or an exception other
// than the loader's own is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/component_list.h"
#include "platform/content/content.h"
#include "platform/content/content_files.h"
#include "platform/content/tile_map.h"
#include "platform/content/tileset.h"
#include "platform/core/registry.h"

namespace {

using engine::Content;
using Json = nlohmann::json;

struct Shipped {
  engine::Registry registry;
  Content content;
  std::vector<Json> spriteFiles;  // animations name sprites: a fresh content gets these first

  Shipped() {
    game::registerComponents(registry);
    const char* dir = std::getenv("DRIFTBLADE_CONTENT_DIR");
    const std::filesystem::path root = dir && *dir ? dir : DRIFTBLADE_SOURCE_CONTENT_DIR;
    std::string error;
    if (!content.load(root.string(), registry, error)) {
      std::fprintf(stderr, "the shipped content does not load: %s\n", error.c_str());
      std::abort();
    }
    for (auto& entry : std::filesystem::directory_iterator(root / "sprites"))
      if (entry.path().extension() == ".json") spriteFiles.push_back(engine::readJsonFile(entry.path()));
  }
};

Shipped& shipped() {
  static Shipped s;
  return s;
}

enum Kind : std::uint8_t { Scene, Map, Template, Project, Sprites, Animations, Audio, Tileset, Kinds };

void check(Kind kind, const Json& file) {
  Shipped& s = shipped();
  std::string error;
  switch (kind) {
    case Scene:
      s.content.checkScene({"fuzz_room", "scenes/fuzz_room.json", file}, s.registry, s.content.settings(), error);
      break;
    case Map:
      s.content.checkScene({"fuzz_room", "scenes/fuzz_room.tmj", engine::sceneFromTileMap(file, s.content)}, s.registry,
                           s.content.settings(), error);
      break;
    case Template:
      if (!file.is_object() || !file.contains("object")) return;
      s.content.addTemplate("FuzzTemplate", file["object"], "templates/FuzzTemplate.json");
      s.content.checkTemplate(*s.content.findTemplate("FuzzTemplate"), s.registry, s.content.settings(), error);
      break;
    case Project: engine::readProjectSettings(file); break;
    case Sprites: {
      Content fresh;
      engine::readSpriteFile(file, fresh);
      break;
    }
    case Animations: {
      Content fresh;
      for (const Json& sprites : s.spriteFiles) engine::readSpriteFile(sprites, fresh);
      engine::readAnimationClips(file, fresh);
      engine::readAnimatorControllers(file, fresh);
      break;
    }
    case Audio: {
      Content fresh;
      engine::readAudioFile(file, fresh);
      break;
    }
    case Tileset: engine::readTileset(file, "fuzz"); break;
    case Kinds: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  shipped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto kind = static_cast<Kind>(data[0] % Kinds);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    check(kind, engine::parseContentJson(text));
  } catch (const engine::ContentError&) {
  } catch (const nlohmann::json::parse_error&) {  // the folder's load reports these as malformed JSON
  }
  return 0;
}
