/*
 * Checks that an interface made for touch shows and takes presses only while touch controls are in
 * use. Each case builds a small world, sets the mode and perhaps a touch, runs one frame, then
 * reads the group's alpha and the button's answer. The settings test asks the input directly,
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/touch_only.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

using engine::TouchControls;

// An interface shown only where touch is played: a group with one button over the whole picture.
struct TouchOnlyGui {
  // Must stay the first member: members are built in order of declaration, and the references
  // below are to objects made in this world.
  testing_support::TestWorld t;
  engine::GameObject& gui = t->createObject("MobileGUI");
  engine::CanvasGroup& group = gui.addComponent<engine::CanvasGroup>();
  engine::GameObject& pad = t->createObject("Pad", &gui);
  engine::Button& button = pad.addComponent<engine::Button>();

  TouchOnlyGui() {
    gui.addComponent<engine::Canvas>();
    gui.addComponent<engine::TouchOnly>();
    pad.addComponent<engine::UiRect>().size = {160, 144};
  }
};

TEST(TouchOnly, ShowsTheButtonsOnlyWhereTouchIsTheWayOfPlaying) {
  struct Case {
    const char* what;
    TouchControls mode;
    bool touched;
    bool shown;
  };
  for (const Case& c : {Case{"a desktop played by keys", TouchControls::Auto, false, false},
                        Case{"once a finger has touched", TouchControls::Auto, true, true},
                        Case{"asked for", TouchControls::On, false, true},
                        Case{"turned off, even with a touch", TouchControls::Off, true, false}}) {
    TouchOnlyGui g;
    g.t->input().setTouchControls(c.mode);
    if (c.touched) g.t->input().touchSeen();
    g.t.frames(1);
    EXPECT_EQ(g.group.alpha(), c.shown ? 1.0f : 0.0f) << c.what;
    // {80, 72} is the middle of the 160 by 144 rectangle, so a refusal can't come from missing the
    // button.
    EXPECT_EQ(g.button.accepts({80, 72}), c.shown) << c.what << ": a hidden button takes no press";
  }
}

TEST(TouchOnly, TheProjectSettingChoosesTheStartingMode) {
  testing_support::TestWorld t{[](engine::Settings& s) { s.values["touchControls"] = "on"; }};
  EXPECT_TRUE(t->input().touchControlsShown());
  TouchControls mode{};
  // An unknown word is refused rather than read as on.
  EXPECT_FALSE(engine::parseTouchControls("yes", mode));
}

}  // namespace
