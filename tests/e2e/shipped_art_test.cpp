// The shipped templates draw pixel art: no object a player meets is a flat rectangle of a
// placeholder sprite, and the life display shows each count as its own picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "hero/life_meter.h"
#include "platform/core/object.h"
#include "platform/drawing/animator.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestWorld;

std::vector<std::string> templateNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(TestWorld::defaultContentDir()) / "templates"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  return names;
}

bool drawn(const engine::Sprite* sprite) { return sprite && !sprite->pixels.empty(); }

void collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  out.push_back(&object);
  for (engine::GameObject* child : object.children()) collect(*child, out);
}

// Every picture of a copy, active or not yet shown: renderers, animation frames, widgets. A
// widget may be a plain colour only where it covers the whole screen (a fade).
std::vector<std::string> undrawnParts(engine::GameObject& root) {
  std::vector<engine::GameObject*> parts;
  collect(root, parts);
  std::vector<std::string> faults;
  for (engine::GameObject* part : parts) {
    const std::string where = root.name() + "/" + part->name();
    if (auto* renderer = part->getComponent<engine::SpriteRenderer>(); renderer && !drawn(renderer->sprite))
      faults.push_back(where + ": sprite renderer without pixels");
    if (auto* animator = part->getComponent<engine::Animator>(); animator && animator->controller)
      for (const auto& state : animator->controller->states)
        for (const engine::Sprite* frame : state.clip->frames)
          if (!drawn(frame)) faults.push_back(where + ": frame of " + state.clip->name + " without pixels");
    if (auto* image = part->getComponent<engine::Image>(); image && !drawn(image->sprite)) {
      const auto* rect = part->getComponent<engine::UiRect>();
      if (!rect || rect->size.x < 160 || rect->size.y < 144) faults.push_back(where + ": image without pixels");
    }
  }
  return faults;
}

TEST(ShippedArt, EveryTemplateDrawsPixelArtInEveryPart) {
  // The camera, its size and the room exits are not seen (an exit is the room's edge).
  const std::set<std::string> invisibleByDesign = {"CameraSize", "Exit", "MainCamera"};
  for (const std::string& name : templateNames()) {
    if (invisibleByDesign.count(name)) continue;
    auto t = TestWorld::fromContent();
    const engine::Template* tmpl = t->content().findTemplate(name);
    ASSERT_NE(tmpl, nullptr) << name;
    engine::GameObject* copy = (*t)->instantiate(*tmpl, {40, 40, 0});
    ASSERT_NE(copy, nullptr) << name;
    for (const std::string& fault : undrawnParts(*copy)) ADD_FAILURE() << fault;
    std::vector<engine::GameObject*> parts;
    collect(*copy, parts);
    bool draws = false;
    for (engine::GameObject* part : parts)
      draws = draws || part->getComponent<engine::SpriteRenderer>() || part->getComponent<engine::Image>() ||
              part->getComponent<engine::Text>();
    EXPECT_TRUE(draws) << name << " draws nothing";
  }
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
