#pragma once
// Content: the project settings, scenes, templates and assets of a content folder, checked
// when loaded. A scene is built only from a description that loads whole: a bad field refuses
// the scene with a message naming the file, the object, the component and the field.
// The format is written down in docs/content-format.md.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/settings.h"
#include "platform/content/tileset.h"

namespace engine {

class World;
class GameObject;
class Registry;
class KeyValueStore;

struct SceneInfo {
  std::string name;
  std::string file;
  nlohmann::json description;
  bool checkedAtLoad = false;
};

class Content {
 public:
  // Reads `dir` (project.json, scenes/ with scene files and tile maps, templates/, assets,
  // tilesets/) and checks every scene and
  // template against `registry`. False with `error` set (one line per fault) when the folder
  // or one of its files cannot be read or is refused; then nothing of the folder is kept.
  // Load before any world uses the content: a load replaces every asset that was there.
  bool load(const std::string& dir, const Registry& registry, std::string& error);

  const Settings& settings() const { return settings_; }
  Settings& settings() { return settings_; }
  // The folder it was loaded from (packaged films are read from its "videos" folder).
  const std::string& directory() const { return directory_; }
  // Exact name first, then a case-insensitive match. Only names of known scenes are found:
  // the asked name is never turned into a file path.
  const SceneInfo* findScene(const std::string& name) const;
  const Template* findTemplate(const std::string& name) const;
  // `kind` is an AssetKind name: "sprite", "clip", "animation", "controller", "template",
  // "spriteSet" (found by its resource path), "tileset".
  const void* findAsset(std::string_view kind, const std::string& name) const;
  std::vector<std::string> sceneNames() const;
  // A sound clip's whole content description (its synthesis parameters), for the audio device.
  const nlohmann::json* clipDescription(const std::string& name) const;

  // Makes the scene's objects in `world` (creation calls in file order). The scene must have
  // passed `checkScene` (or the folder's load) with the world's registry and settings: the
  // build itself is not a dry run, and a refusal here may leave dormant objects behind.
  // A world's first scene comes after the objects made at launch (`launchObjects` of the
  // settings): persistent copies of those templates, made once.
  bool buildScene(World& world, const SceneInfo& scene, std::string& error) const;
  // Copies a template with its root at `position`; creation calls run inside the call. Null
  // (with a warning in the log) when the copy cannot be made whole; nothing of it takes part.
  GameObject* instantiate(World& world, const Template& tmpl, Vec3 position) const;
  // Builds a scene in a throwaway world of its own, to report a bad description without
  // touching a real one. `registry` and `settings` are the ones the scene will be built with.
  bool checkScene(const SceneInfo& scene, const Registry& registry, const Settings& settings,
                  std::string& error) const;
  // True when the folder's load checked this scene with `registry` and the content's own
  // settings, so loading it needs no further check. Scenes added from code are never checked.
  bool checkedAtLoad(const SceneInfo& scene, const Registry& registry, const Settings& settings) const;
  bool checkTemplate(const Template& tmpl, const Registry& registry, const Settings& settings,
                     std::string& error) const;

  // Adds content from code (tests and tools). Adding under a taken name replaces the old
  // entry in place, so pointers components hold stay valid.
  void addScene(std::string name, nlohmann::json description, std::string file = "<code>");
  void addTemplate(std::string name, nlohmann::json object, std::string file = "<code>");
  void addSprite(Sprite sprite);
  void addClip(AudioClip clip, nlohmann::json description = {});
  void addAnimation(AnimationClip clip);
  void addController(AnimatorController controller);
  // The sprites go in by name as well; the set keeps their order.
  void addSpriteSet(std::string path, std::vector<Sprite> sprites);
  void addTileset(Tileset tileset);

 private:
  // The objects made at launch, persistent; woken (creation calls) only when `wake`.
  bool buildLaunchObjects(World& world, bool wake, std::string& error) const;
  // What the check of a room learns for following its exits into other rooms.
  struct RoomFacts;
  bool checkRoom(const SceneInfo& scene, const Registry& registry, const Settings& settings, std::string& error,
                 RoomFacts* facts) const;
  // Each exit's arrival marker must be in the room it loads; one line per fault.
  void checkArrivals(const std::map<std::string, RoomFacts>& rooms, std::vector<std::string>& faults) const;

  // The store of the worlds that checks build in, opened at the first check.
  struct ScratchStore;
  KeyValueStore& scratchStore() const;

  Settings settings_;
  std::string directory_;
  const Registry* checkedWith_ = nullptr;  // the registry the folder's load checked against
  std::map<std::string, SceneInfo> scenes_;
  std::map<std::string, std::unique_ptr<Template>> templates_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, nlohmann::json> clipDescriptions_;
  std::map<std::string, std::unique_ptr<AnimationClip>> animations_;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
  std::map<std::string, std::unique_ptr<SpriteSet>> spriteSets_;
  std::map<std::string, std::unique_ptr<Tileset>> tilesets_;
  mutable std::shared_ptr<ScratchStore> scratchStore_;
};

}  // namespace engine
