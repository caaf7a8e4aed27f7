#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_widgets.h"
#include "presentation/presentation_world.h"

namespace {

using nlohmann::json;
using presentation_test::Game;

json menuButton(const std::string& name, float y, const std::string& operation, bool active = true) {
  return {{"name", name},
          {"active", active},
          {"components",
           {{{"type", "UiRect"}, {"fields", {{"position", {40, y}}, {"size", {80, 12}}}}},
            {{"type", "Button"}, {"fields", {{"onPress", {{{"target", "Menu:OptionsBehavior"}, {"operation", operation}}}}}}}}}};
}

// Three buttons (the middle one out of play) toggling the two options, a marker, and a panel
// that blocks the menu while it is shown.
struct Menu {
  Game g;
  Menu() {
    json menu = {{"name", "Menu"},
                 {"components",
                  {{{"type", "Canvas"}},
                   {{"type", "OptionsBehavior"}},
                   {{"type", "MenuNavigation"},
                    {"fields",
                     {{"buttons", {"Menu/Music", "Menu/Hidden", "Menu/Effects"}},
                      {"marker", "Menu/Marker"},
                      {"markerOffset", {-9, 3}},
                      {"blockedBy", {"Over"}}}}}}},
                 {"children",
                  {menuButton("Music", 20, "ToggleSound"), menuButton("Hidden", 40, "ToggleSound", false),
                   menuButton("Effects", 60, "ToggleFx"),
                   {{"name", "Marker"}, {"components", {{{"type", "UiRect"}, {"fields", {{"size", {6, 7}}}}}}}}}}};
    g.t.loadScene("scene_enter", {{"objects", {menu, {{"name", "Over"}, {"active", false}}}}});
  }
  void key(const std::string& name) {
    g.t.press(name);
    g.t.frames(1);
    g.t.release(name);
    g.t.frames(1);
  }
  engine::Vec2 marker() { return g.object("Menu/Marker").getComponent<engine::UiRect>()->position; }
};

// Down and Up move over the buttons in play, wrapping round, with the marker beside the chosen
// one; Return and Space press it.
TEST(MenuNavigation, ArrowsChooseAndReturnOrSpacePresses) {
  Menu m;
  m.g.t.frames(2);
  EXPECT_EQ(m.marker(), (engine::Vec2{31, 23}));
  m.key("return");
  EXPECT_FALSE(m.g.hero().soundActive);

  m.key("down");
  EXPECT_EQ(m.marker(), (engine::Vec2{31, 63})) << "the button out of play is skipped";
  m.key("space");
  EXPECT_FALSE(m.g.hero().fxActive);
  EXPECT_FALSE(m.g.hero().soundActive);

  m.key("down");
  EXPECT_EQ(m.marker(), (engine::Vec2{31, 23})) << "wraps round";
  m.key("up");
  EXPECT_EQ(m.marker(), (engine::Vec2{31, 63}));
}

// The frame a menu comes into play, or comes free of what covered it, its keys are not its own:
// the press that opened or closed a panel does not also press a button here.
TEST(MenuNavigation, WaitsWhileCoveredAndForTheFrameItComesFree) {
  Menu m;
  m.g.t.press("return");
  m.g.t.frames(1);
  m.g.t.release("return");
  EXPECT_TRUE(m.g.hero().soundActive) << "the first frame";

  m.g.t.frames(1);
  m.g.object("Over").setActive(true);
  m.key("return");
  EXPECT_TRUE(m.g.hero().soundActive) << "covered";

  m.g.object("Over").setActive(false);
  m.g.t.press("return");
  m.g.t.frames(1);
  m.g.t.release("return");
  EXPECT_TRUE(m.g.hero().soundActive) << "the frame it comes free";
  m.key("return");
  EXPECT_FALSE(m.g.hero().soundActive);
}

}  // namespace
