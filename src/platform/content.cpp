// Placeholder until the loader lands: knows no scenes.
#include "platform/content.h"

namespace engine {
// Refuses whatever folder it is given and leaves the settings untouched; a caller that heeds the
// result stops with this message.
bool Content::load(const std::string&, const Registry&, std::string& error) { error = "content loading is not built yet"; return false; }
const SceneInfo* Content::findScene(const std::string&) const { return nullptr; }
const Template* Content::findTemplate(const std::string&) const { return nullptr; }
const void* Content::findAsset(std::string_view, const std::string&) const { return nullptr; }
std::vector<std::string> Content::sceneNames() const { return {}; }
// Reports failure without touching the world, so nothing has to be undone.
bool Content::buildScene(World&, const SceneInfo&, std::string& error) const { error = "not built"; return false; }
GameObject* Content::instantiate(World&, const Template&, Vec3) const { return nullptr; }
// The adders drop what they are given, so a lookup after one still finds nothing.
void Content::addScene(std::string, nlohmann::json, std::string) {}
void Content::addTemplate(std::string, nlohmann::json, std::string) {}
void Content::addSprite(Sprite) {}
void Content::addClip(AudioClip) {}
void Content::addAnimation(AnimationClip) {}
}  // namespace engine
