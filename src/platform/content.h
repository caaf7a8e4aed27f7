#pragma once
// Content: the project settings, scenes, templates and assets of a content folder, checked
// when loaded. A scene is built only from a description that loads whole: a bad field refuses
// the scene with a message naming the file, the object, the component and the field.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/settings.h"

namespace engine {

class World;
class GameObject;
class Registry;

struct SceneInfo {
  std::string name;
  std::string file;
  nlohmann::json description;
};

class Content {
 public:
  // Reads `dir` (project.json, scenes/, templates/, assets). False with `error` set when the
  // folder or one of its files cannot be read.
  bool load(const std::string& dir, const Registry& registry, std::string& error);

  const Settings& settings() const { return settings_; }
  Settings& settings() { return settings_; }
  // Exact name first, then a case-insensitive match.
  const SceneInfo* findScene(const std::string& name) const;
  const Template* findTemplate(const std::string& name) const;
  const void* findAsset(std::string_view kind, const std::string& name) const;
  std::vector<std::string> sceneNames() const;

  // Makes the scene's objects in `world` (creation calls in file order). On a bad description
  // nothing of it stays in the world and `error` says what and where.
  bool buildScene(World& world, const SceneInfo& scene, std::string& error) const;
  GameObject* instantiate(World& world, const Template& tmpl, Vec3 position) const;

  // Adds a scene or template from a description (tests and tools build content in code).
  void addScene(std::string name, nlohmann::json description, std::string file = "<code>");
  void addTemplate(std::string name, nlohmann::json object, std::string file = "<code>");
  void addSprite(Sprite sprite);
  void addClip(AudioClip clip);
  void addAnimation(AnimationClip clip);

 private:
  const Registry* registry_ = nullptr;
  Settings settings_;
  std::map<std::string, SceneInfo> scenes_;
  std::map<std::string, std::unique_ptr<Template>> templates_;
  std::map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<AnimationClip>> animations_;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
  std::map<std::string, std::unique_ptr<SpriteSet>> spriteSets_;
};

}  // namespace engine
