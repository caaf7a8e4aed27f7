// The pause in rooms, played on the shipped content: Escape (or the Pause key) opens the panel
// and stops the room, its buttons are chosen by keys and pressed by keys or the pointer, and
// Escape keeps quitting on the title.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

struct PausedRoom {
  std::unique_ptr<TestWorld> t = TestWorld::fromContent();

  explicit PausedRoom(const std::string& scene = "scene_00") {
    std::string error;
    EXPECT_TRUE((*t)->loadSceneNow(scene, &error)) << error;
    t->frames(3);
  }
  void tap(const std::string& key) {
    t->press(key);
    t->frames(1);
    t->release(key);
    t->frames(1);
  }
  engine::GameObject* find(const std::string& path) {
    auto* root = (*t)->find("PauseMenu");
    return root ? root->findChild(path) : nullptr;
  }
  bool shown(const std::string& path) {
    auto* o = find(path);
    return o && o->inPlay();
  }
};

}  // namespace

TEST(PauseMenu, OpensOnEscapeOrPauseAndFreezesTheRoom) {
  for (const char* key : {"escape", "pause"}) {
    PausedRoom room;
    auto* hero = (*room.t)->find("Player");
    ASSERT_TRUE(hero);
    room.t->press("right");
    room.t->frames(10);
    room.tap(key);
    EXPECT_TRUE((*room.t)->paused()) << key;
    EXPECT_TRUE(room.shown("Panel")) << key;
    EXPECT_FALSE((*room.t)->quitRequested()) << key;
    const float time = (*room.t)->time();
    const auto at = hero->position();
    room.t->frames(30);  // "right" is still held
    EXPECT_FLOAT_EQ((*room.t)->time(), time) << key;
    EXPECT_FLOAT_EQ(hero->position().x, at.x) << key;

    room.tap(key);  // again: plays on
    EXPECT_FALSE((*room.t)->paused()) << key;
    EXPECT_FALSE(room.shown("Panel")) << key;
    room.t->frames(10);
    EXPECT_GT(hero->position().x, at.x) << key;
  }
}

// Down and Up choose among Resume, Options, To Title and Quit, Return presses the chosen one.
TEST(PauseMenu, KeysChooseAndPress) {
  struct Row {
    int downs;
    const char* expect;
  };
  for (const Row& row : {Row{0, "resumed"}, Row{1, "options"}, Row{2, "title"}, Row{3, "quit"}, Row{4, "resumed"}}) {
    PausedRoom room;
    room.tap("escape");
    for (int i = 0; i < row.downs; ++i) room.tap("down");
    room.tap("return");
    const std::string what = row.expect;
    auto& w = *room.t;
    EXPECT_EQ(w->quitRequested(), what == "quit") << row.downs;
    EXPECT_EQ(w->sceneName(), what == "title" ? "scene_enter" : "scene_00") << row.downs;
    EXPECT_EQ(w->paused(), what == "options" || what == "quit") << row.downs;
    EXPECT_EQ(room.shown("Panel/Options"), what == "options") << row.downs;
  }
}

// The options of the title serve the pause too: Escape closes them first, then plays on, and a
// key being bound is not taken for a way out.
TEST(PauseMenu, OptionsOpenOverThePanelAndEscapeStepsBack) {
  PausedRoom room;
  room.tap("escape");
  room.tap("down");
  room.tap("return");
  ASSERT_TRUE(room.shown("Panel/Options"));
  EXPECT_EQ(room.find("Panel/Options/MusicButton/Label")->getComponent<engine::Text>()->text, "ON");

  for (int i = 0; i < 5; ++i) room.tap("down");  // the Jump key button
  room.tap("return");
  ASSERT_TRUE(room.shown("Panel/Options/Listening"));
  room.tap("escape");
  EXPECT_TRUE(room.shown("Panel/Options")) << "Escape answered the key question only";
  EXPECT_FALSE(room.shown("Panel/Options/Listening"));

  room.tap("escape");
  EXPECT_FALSE(room.shown("Panel/Options"));
  EXPECT_TRUE(room.shown("Panel"));
  room.tap("escape");
  EXPECT_FALSE((*room.t)->paused());
}

TEST(PauseMenu, ThePointerPressesItsButtons) {
  PausedRoom room;
  room.tap("escape");
  auto* quit = room.find("Panel/QuitButton")->getComponent<engine::UiRect>();
  const auto r = quit->screenRect();
  (*room.t)->input().pointerEvent(true, {r.min.x + 4, r.min.y + 4});
  room.t->frames(1);
  EXPECT_TRUE((*room.t)->quitRequested());
}

// Off the rooms the panel never shows and Escape quits as ever.
TEST(PauseMenu, TitleKeepsEscapeForQuitting) {
  PausedRoom title("scene_enter");
  title.tap("escape");
  EXPECT_TRUE((*title.t)->quitRequested());
  EXPECT_FALSE((*title.t)->paused());
  EXPECT_FALSE(title.shown("Panel"));
}
