// The shipped templates draw pixel art: no object a player meets is a flat rectangle of a
// placeholder sprite, and the life display shows each count as its own picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hero/life_meter.h"
#include "platform/content/assets.h"
#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::TestWorld;

const json kNoFields = json::object();

std::vector<std::string> templateNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TestWorld::defaultContentDir()) / "templates"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  return names;
}

bool drawn(const engine::Sprite* sprite) { return sprite && !sprite->pixels.empty(); }

const json* componentFields(const json& object, const std::string& type) {
  const auto components = object.find("components");
  if (components == object.end()) return nullptr;
  for (const json& component : *components)
    if (component.value("type", "") == type) return component.contains("fields") ? &component["fields"] : &kNoFields;
  return nullptr;
}

// Every picture of a template's objects, shown or not yet: renderers, animation frames and
// widgets, read from the template itself (some are only whole inside a room). A widget may be
// a plain colour only where it covers the whole screen (a fade).
void findUndrawn(const engine::Content& content, const json& object, const std::string& path,
                 std::vector<std::string>& faults, bool& draws) {
  auto sprite = [&](const json& fields) {
    const auto name = fields.value("sprite", std::string{});
    return name.empty() ? nullptr : static_cast<const engine::Sprite*>(content.findAsset("sprite", name));
  };
  if (const json* fields = componentFields(object, "SpriteRenderer")) {
    draws = true;
    if (!drawn(sprite(*fields))) faults.push_back(path + ": sprite renderer without pixels");
  }
  if (const json* fields = componentFields(object, "Image")) {
    draws = true;
    const json* rect = componentFields(object, "UiRect");
    const json size = rect ? rect->value("size", json::array({0, 0})) : json::array({160, 144});
    const bool fullScreen = size[0].get<float>() >= 160 && size[1].get<float>() >= 144;
    if (!drawn(sprite(*fields)) && !fullScreen) faults.push_back(path + ": image without pixels");
  }
  if (componentFields(object, "Text")) draws = true;
  if (const json* fields = componentFields(object, "Animator")) {
    const auto* controller = static_cast<const engine::AnimatorController*>(
        content.findAsset("controller", fields->value("controller", std::string{})));
    if (controller)
      for (const auto& state : controller->states)
        for (const engine::Sprite* frame : state.clip->frames)
          if (!drawn(frame)) faults.push_back(path + ": frame of " + state.clip->name + " without pixels");
  }
  if (const auto children = object.find("children"); children != object.end())
    for (const json& child : *children)
      findUndrawn(content, child, path + "/" + child.value("name", "?"), faults, draws);
}

TEST(ShippedArt, EveryTemplateDrawsPixelArtInEveryPart) {
  // The camera, its size, the room exits (an exit is the room's edge) and the game state made
  // at launch (the game state, the portal's connection) are not seen.
  const std::set<std::string> invisibleByDesign = {"ArenaCamera",   "CameraSize", "Exit",
                                                   "HeroVariables", "MainCamera", "ZorbitaneAPI"};
  auto t = TestWorld::fromContent();
  for (const std::string& name : templateNames()) {
    if (invisibleByDesign.count(name)) continue;
    const engine::Template* tmpl = t->content().findTemplate(name);
    ASSERT_NE(tmpl, nullptr) << name;
    std::vector<std::string> faults;
    bool draws = false;
    findUndrawn(t->content(), tmpl->object, name, faults, draws);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    EXPECT_TRUE(draws) << name << " draws nothing";
  }
}

void collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  out.push_back(&object);
  for (engine::GameObject* child : object.children()) collect(*child, out);
}

// The image stretches its sprite over its rectangle, so each count is drawn at that size and no
// two counts look alike.
TEST(ShippedArt, TheLifeDisplayShowsEachCountAsItsOwnPicture) {
  auto t = TestWorld::fromContent();
  engine::GameObject* meter = (*t)->instantiate(*t->content().findTemplate("LifeMeter"), {0, 0, 0});
  ASSERT_NE(meter, nullptr);
  std::vector<engine::GameObject*> parts;
  collect(*meter, parts);
  const game::LifeMeter* display = nullptr;
  const engine::UiRect* rect = nullptr;
  for (engine::GameObject* part : parts)
    if (auto* found = part->getComponent<game::LifeMeter>()) {
      display = found;
      rect = part->getComponent<engine::UiRect>();
    }
  ASSERT_TRUE(display && rect);
  ASSERT_EQ(display->sprites.size(), 5u) << "pictures for 0 to 4 lives";
  std::set<std::vector<std::uint32_t>> looks;
  for (const engine::Sprite* sprite : display->sprites) {
    ASSERT_TRUE(drawn(sprite));
    EXPECT_EQ(sprite->width, static_cast<int>(rect->size.x)) << sprite->name;
    EXPECT_EQ(sprite->height, static_cast<int>(rect->size.y)) << sprite->name;
    looks.insert(sprite->pixels);
  }
  EXPECT_EQ(looks.size(), display->sprites.size());
}

}  // namespace
