/*
 * Tests timed input scripts from text to effect. The parser turns lines into events ordered by
 * time, checks names and arguments against a registry, and collects errors in a vector the caller
 * passes in. A player then applies the events that are due as a world's frame starts, and a probe
 * component records what reached it. Mistakes visible in the text are parse errors; missing
 * targets and values of the wrong type come out only while playing, as log lines.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/headless/headless_devices.h"
#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// A button's target: counts its calls and notes when in game time keys went down.
struct ScriptProbe : Component {
  int presses = 0;
  std::string said;
  std::vector<double> zDownAt, pointerDownAt;
  std::string mood = "calm";  // private state: only a script's set line changes it
  void press() { ++presses; }
  void add(int n) { presses += n; }
  void say(std::string text) { said = std::move(text); }
  void update() override {
    if (world().input().getKeyDown("z")) zDownAt.push_back(world().preciseTime());
    if (world().input().pointerPressed()) pointerDownAt.push_back(world().preciseTime());
  }
  // Scripts reach the probe by these names: the field and the state through set lines, the
  // operations through call lines. The operations cover three argument shapes: none, a whole
  // number and text.
  static void describe(Describe<ScriptProbe>& d) {
    d.field("presses", &ScriptProbe::presses).op("press", &ScriptProbe::press).op("add", &ScriptProbe::add);
    d.op("say", &ScriptProbe::say).state("mood", &ScriptProbe::mood);
  }
};

Registry probeRegistry() {
  Registry r;
  r.add<ScriptProbe>("ScriptProbe");
  return r;
}

TEST(ScriptParseTest, ReadsEveryEventKindAndOrdersByTime) {
  const Registry registry = probeRegistry();
  std::vector<std::string> errors;
  const auto script = parseInputScript(
      "# warm-up\n"
      "\n"
      "1.5 key left shift down   # run\n"
      "0.25 pointer down 80 72\n"
      "0.25 pointer up\n"
      "0 call \"Canvas Left/Jump Button\" ScriptProbe.say hello there\n"
      "2 call Player ScriptProbe.add 3\n"
      "1.5 key z up\n",
      "walk.txt", &registry, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(script.events.size(), 6u);

  const auto& call = std::get<ScriptCall>(script.events[0].action);
  EXPECT_EQ(call.objectPath, "Canvas Left/Jump Button");
  EXPECT_EQ(call.component, "ScriptProbe");
  EXPECT_EQ(call.operation, "say");
  EXPECT_EQ(call.argument, "hello there");
  // The source keeps the place in the text, not in the sorted list; the comment and the blank line
  // count.
  EXPECT_EQ(script.events[0].source, "walk.txt:6");

  // Equal times keep their file order.
  const auto& down = std::get<ScriptPointer>(script.events[1].action);
  EXPECT_TRUE(down.down);
  EXPECT_TRUE(down.hasPosition);
  EXPECT_EQ(down.position, (Vec2{80, 72}));
  const auto& up = std::get<ScriptPointer>(script.events[2].action);
  EXPECT_FALSE(up.down);
  EXPECT_FALSE(up.hasPosition);

  const auto& shift = std::get<ScriptKey>(script.events[3].action);
  // Key names may hold spaces: the words between key and the final down or up make the name, and
  // the trailing comment is dropped.
  EXPECT_EQ(shift.key, "left shift");
  EXPECT_TRUE(shift.down);
  EXPECT_DOUBLE_EQ(script.events[3].time, 1.5);
  EXPECT_EQ(std::get<ScriptKey>(script.events[4].action).key, "z");
  EXPECT_EQ(std::get<ScriptCall>(script.events[5].action).argument, "3");
}

TEST(ScriptParseTest, ReportsEveryBadLineWithItsNumber) {
  struct Case {
    std::string line, message;
  };
  // Some numbers are well formed but out of range: 99999999999 does not fit a 32-bit int, and 1e39
  // is above the largest float, about 3.4e38. The escape character in a key name must come back as
  // visible text, so printing the message sends no control sequence to a terminal.
  const std::vector<Case> cases = {
      {"soon key z down", "expected a time in seconds (0 or more), got \"soon\""},
      {"-1 key z down", "expected a time in seconds (0 or more), got \"-1\""},
      {"inf key z down", "expected a time in seconds (0 or more), got \"inf\""},
      {"1", "expected key, pointer, call, set or active after the time"},
      {"1 press z", "unknown event \"press\" (key, pointer, call, set or active)"},
      {"1 key Shift down", "unknown key name \"Shift\""},
      {"1 key z", "a key event is <seconds> key <name> down|up"},
      {"1 key z held", "expected down or up, got \"held\""},
      {"1 pointer", "a pointer event is <seconds> pointer down|up [<x> <y>]"},
      {"1 pointer down 10", "a pointer position is two numbers, <x> <y>"},
      {"1 pointer down 10 high", "bad pointer position \"10 high\""},
      {"1 call Player", "a call is <seconds> call <object path> <Component>.<operation> [<argument>]"},
      {"1 call Player press", "expected <Component>.<operation>, got \"press\""},
      {"1 call \"Player ScriptProbe.press", "unclosed quote"},
      {"1 call Player Walker.press", "unknown component type \"Walker\""},
      {"1 call Player ScriptProbe.jump", "ScriptProbe has no operation \"jump\""},
      {"1 call Player ScriptProbe.press now", "ScriptProbe.press takes no argument"},
      {"1 call Player ScriptProbe.add", "ScriptProbe.add needs a whole number, got \"\""},
      {"1 call Player ScriptProbe.add 2.5", "ScriptProbe.add needs a whole number, got \"2.5\""},
      {"1 call Player ScriptProbe.add 99999999999", "ScriptProbe.add needs a whole number, got \"99999999999\""},
      {"1 pointer down 1e39 0", "bad pointer position \"1e39 0\""},
      {"1 key \x1b[2J down", "unknown key name \"\\x1b[2J\""},
      {"1 set Player ScriptProbe.presses", "a setting is <seconds> set <object path> <Component>.<field> <value>"},
      {"1 set Player presses 3", "expected <Component>.<field>, got \"presses\""},
      {"1 set Player ScriptProbe.presses three", "the value \"three\" is not JSON (numbers, true, false, \"text\", [1, 2])"},
      {"1 set Player Walker.speed 3", "unknown component type \"Walker\""},
      {"1 set Player ScriptProbe.speed 3", "ScriptProbe has no field \"speed\""},
      {"1 active Player", "a switch is <seconds> active <object path> on|off"},
      {"1 active Player yes", "a switch is <seconds> active <object path> on|off"},
  };
  // A good line first and between the bad ones: numbering must count every line.
  std::string text = "0 key z down\n";
  for (const auto& c : cases) text += c.line + "\n# a comment\n";
  const Registry registry = probeRegistry();
  std::vector<std::string> errors;
  parseInputScript(text, "bad.txt", &registry, errors);

  ASSERT_EQ(errors.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(errors[i], "bad.txt:" + std::to_string(2 + 2 * i) + ": " + cases[i].message) << cases[i].line;
}

TEST(ScriptParseTest, AnUnreadableFileIsOneErrorAndAnEmptyOneIsNoEvents) {
  // One path does not exist and the other is a directory; both must end in the same single error.
  for (std::string path : {"/nonexistent/script.txt", "/tmp"}) {
    std::vector<std::string> errors;
    loadInputScript(path, nullptr, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], path + ": cannot read the input script");
  }
  std::vector<std::string> errors;
  EXPECT_TRUE(loadInputScript("/dev/null", nullptr, errors).events.empty());
  EXPECT_TRUE(errors.empty());
}

// Steps a world as the runner does: due events enter at the start of each frame, at its game time.
class ScriptTimingTest : public ::testing::Test {
 protected:
  ScriptTimingTest() {
    registry.add<ScriptProbe>("ScriptProbe");
    GameObject& root = world.createObject("Canvas");
    probe = &world.createObject("Jump Button", &root).addComponent<ScriptProbe>();
  }
  void run(const std::string& text, int frames) {
    std::vector<std::string> errors;
    ScriptPlayer player(parseInputScript(text, "t.txt", &registry, errors));
    // ASSERT_TRUE returns from this helper alone: after a parse error no frame runs, but the test
    // body goes on to its own checks.
    ASSERT_TRUE(errors.empty()) << errors.front();
    world.setScriptedInput([&] { player.applyDue(world, world.preciseTime()); });
    // The world's clock carries on from one run to the next, so event times count from the world's
    // start, not from this call.
    for (int i = 0; i < frames; ++i) world.frame(kDt);
    // The callback holds a reference to the local player, so it has to be taken out before run
    // returns; a later frame would otherwise call into a dead object.
    world.setScriptedInput({});
  }
  static constexpr float kDt = 0.1f;
  Registry registry;
  Settings settings;
  Log log;
  // Members are built in the order they are declared: the log has to exist before the store that
  // takes it, and the store before the world's services, which dereference it.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::open(":memory:", log);
  Random random;
  HeadlessDevices devices;
  // Declared after its services, so it is also destroyed before them.
  World world{World::Services{registry, settings, *store, log, random, devices}};
  ScriptProbe* probe = nullptr;
};

TEST_F(ScriptTimingTest, AnEventTakesEffectInTheFirstFrameWhoseTimeHasReachedIt) {
  // Frames start at 0, 0.1, 0.2, ...: 0.3 is a frame's start (give or take the ulps of summing
  // 0.1f three times), 0.31 waits for the next one.
  run("0 key z down\n0.05 key z up\n0.3 key z down\n0.31 key z up\n0.31 pointer down 5 6\n", 6);
  // The release at 0.05 enters in the frame at 0.1, so the key is up again before the second press
  // at 0.3.
  ASSERT_EQ(probe->zDownAt.size(), 2u);
  EXPECT_NEAR(probe->zDownAt[0], 0.0, 1e-6);
  EXPECT_NEAR(probe->zDownAt[1], 0.3, 1e-6);
  // The pointer is not released and a sixth frame starts at 0.5, yet the press is recorded just
  // once.
  ASSERT_EQ(probe->pointerDownAt.size(), 1u);
  EXPECT_NEAR(probe->pointerDownAt[0], 0.4, 1e-6);
  EXPECT_EQ(world.input().pointerPosition(), (Vec2{5, 6}));
}

TEST_F(ScriptTimingTest, CallsReachTheComponentByPathAndMissingTargetsWarn) {
  run("0.1 call \"Canvas/Jump Button\" ScriptProbe.press\n"
      "0.1 call \"Canvas/Jump Button\" ScriptProbe.add 4\n"
      "0.2 call Canvas/Nowhere ScriptProbe.press\n"
      "0.2 call Canvas ScriptProbe.press\n",
      3);
  EXPECT_EQ(probe->presses, 5);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "input script t.txt:3: no object \"Canvas/Nowhere\" for ScriptProbe.press");
  EXPECT_EQ(log.lines()[1].text, "input script t.txt:4: \"Canvas\" has no ScriptProbe");
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
}

TEST_F(ScriptTimingTest, SetLinesWriteAnyFieldAndActiveLinesSwitchObjects) {
  run("0.1 set \"Canvas/Jump Button\" ScriptProbe.presses 12\n"
      "0.1 set \"Canvas/Jump Button\" ScriptProbe.mood \"angry\"\n"
      "0.1 set \"Canvas/Jump Button\" ScriptProbe.presses \"many\"\n"
      "0.2 active Canvas off\n"
      "0.2 active Nowhere on\n",
      3);
  // The string "many" is valid JSON, so it passes parsing and is turned down when applied; the 12
  // set before it stays.
  EXPECT_EQ(probe->presses, 12);
  EXPECT_EQ(probe->mood, "angry");
  EXPECT_FALSE(world.roots().at(0)->activeSelf());
  // Only Canvas was switched off; its child goes out of play with it.
  EXPECT_FALSE(probe->gameObject().inPlay());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text,
            "input script t.txt:3: cannot set ScriptProbe.presses to \"many\": expected an integer, found a string \"many\"");
  EXPECT_EQ(log.lines()[1].text, "input script t.txt:5: no object \"Nowhere\" to switch");

  // An object out of play is still found by its path, and comes back.
  run("0 active Canvas on\n", 1);
  // The clock is already near 0.3, so an event at 0 is due in this run's first frame. Switching
  // the parent is enough to bring the child back.
  EXPECT_TRUE(probe->gameObject().inPlay());
}

}  // namespace
}  // namespace engine
