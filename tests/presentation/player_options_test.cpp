#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_widgets.h"
#include "presentation/player_options.h"
#include "presentation/presentation_world.h"

namespace {

using nlohmann::json;
using presentation_test::Game;

json textObject(const std::string& name) { return {{"name", name}, {"components", {{{"type", "Text"}}}}}; }

// The options of the player's own settings, on a project whose Jump is a button and an axis.
struct Options {
  Game g{};
  Options() {
    g.t.settings().buttons = {{"Jump", {"space", "z"}}, {"Fire", {"x"}}};
    g.t.settings().axes = {{"Jump", {"space", "z"}, {}}, {"Fire", {"x"}, {}}};
    json fields = json::object();
    for (const char* f : {"musicVolumeText", "effectsVolumeText", "fullscreenText", "jumpKeyText", "throwKeyText", "messageText"})
      fields[f] = std::string("Options/") + f;
    fields["listening"] = "Options/Listening";
    json children = json::array();
    for (auto& [field, path] : fields.items()) children.push_back(field == "listening" ? json{{"name", "Listening"}} : textObject(field));
    g.t.loadScene("scene_enter", {{"objects", {{{"name", "Options"}, {"components", {{{"type", "PlayerOptions"}, {"fields", fields}}}}, {"children", children}}}}});
    g.t.frames(1);
  }
  game::PlayerOptions& options() { return *g.t->find("Options")->getComponent<game::PlayerOptions>(); }
  std::string text(const std::string& field) { return g.object("Options/" + field).getComponent<engine::Text>()->text; }
  // As a button does: inside a frame.
  void listenForThrow() {
    g.t->afterLateUpdate([this] { options().RebindThrow(); });
    g.t.frames(1);
  }
  void key(const std::string& name) {
    g.t.press(name);
    g.t.frames(1);
    g.t.release(name);
    g.t.frames(1);
  }
};

// Each press steps a volume down a quarter, from silent back to full; the audio group follows.
TEST(PlayerOptions, VolumesStepDownAndWrapAndReachTheAudio) {
  Options o;
  EXPECT_EQ(o.text("musicVolumeText"), "100%");
  const char* shown[] = {"75%", "50%", "25%", "0%", "100%"};
  for (const char* expected : shown) {
    o.options().StepMusicVolume();
    EXPECT_EQ(o.text("musicVolumeText"), expected);
  }
  o.options().StepEffectsVolume();
  EXPECT_EQ(o.g.t.devices().headlessAudio().groupVolume(engine::AudioGroup::Effects), 0.75f);
  EXPECT_EQ(o.g.t.devices().headlessAudio().groupVolume(engine::AudioGroup::Music), 1.0f);
  o.options().ToggleFullscreen();
  EXPECT_EQ(o.text("fullscreenText"), "ON");
  EXPECT_TRUE(o.g.t.devices().playerSettings().fullscreen);
}

// Rebinding takes the next key (not the press that asked for it), the jump follows it, a key
// the other action has is shown as a conflict; keys the game needs for moving and menus are
// refused and Backspace keeps what there was.
TEST(PlayerOptions, RebindingTakesTheNextKeyAndShowsConflicts) {
  Options o;
  EXPECT_EQ(o.text("jumpKeyText"), "SPACE Z");
  o.g.t.press("return");
  o.options().RebindJump();
  o.g.t.frames(1);
  o.g.t.release("return");
  EXPECT_TRUE(o.g.object("Options/Listening").activeSelf());
  o.key("c");
  EXPECT_FALSE(o.g.object("Options/Listening").activeSelf());
  EXPECT_EQ(o.text("jumpKeyText"), "C");
  EXPECT_EQ(o.text("messageText"), "Jump: C");
  EXPECT_EQ(o.g.t.devices().playerSettings().keys.at("Jump"), std::vector<std::string>{"c"});
  o.g.t.press("c");
  o.g.t.frames(1);
  EXPECT_EQ(o.g.t->input().getAxisRaw("Jump"), 1);
  EXPECT_TRUE(o.g.t->input().getButton("Jump"));
  o.g.t.release("c");
  o.g.t.press("space");
  o.g.t.frames(1);
  EXPECT_EQ(o.g.t->input().getAxisRaw("Jump"), 0) << "the old key no longer jumps";
  o.g.t.release("space");

  o.listenForThrow();
  o.key("c");
  EXPECT_EQ(o.text("messageText"), "C also does Jump!");

  o.listenForThrow();
  o.key("up");
  EXPECT_EQ(o.text("messageText"), "UP is kept for moving and menus");
  o.listenForThrow();
  o.key("backspace");
  EXPECT_EQ(o.text("messageText"), "Kept");
  EXPECT_EQ(o.text("throwKeyText"), "C");
}

}  // namespace
