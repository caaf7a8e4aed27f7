/*
 * Runs the program's command line in-process through runMain and judges it by exit code, printed
 * text and the files it writes. RunnerTest gives each test a content folder of its own under the
 * temp directory; a test writes scenes and input scripts there, calls run(), and parses the JSON
 * dump, the log or the trace. Two probe components make the results observable: one moves at
 * random and logs, the other times a delayed scene load. The checks cover repeatable runs, when
 * script events and dumps fall due, and the messages for bad input. The last test calls
 * parseCommandLine directly, without the fixture.
 */
#include "platform/app/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/component_list.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Wanders by random steps while "right" is held, so the seed shows in the dump; tells the log
// when z goes down and when its operations are called.
struct RunProbe : Component {
  int steps = 0;
  // z is read with getKeyDown, which holds for the frame of the press, while right is read with
  // getKey for as long as it is down. Each frame with right held adds a draw from range(1, 100) to
  // steps, so x is a running sum that soon differs between seeds.
  void update() override {
    Input& input = world().input();
    if (input.getKeyDown("z")) world().log().info("z down", gameObject().name());
    if (input.getKey("right")) {
      steps += world().random().range(1, 100);
      gameObject().setPosition({static_cast<float>(steps), 0});
    }
  }
  void mark(std::string text) { world().log().info("mark " + text, gameObject().name()); }
  void leave() { world().quit(); }
  static void describe(Describe<RunProbe>& d) {
    d.field("steps", &RunProbe::steps).op("mark", &RunProbe::mark).op("leave", &RunProbe::leave);
  }
};

// A fade in miniature: pressed, it waits a frame and a quarter second, then loads a room.
struct FadeProbe : Component {
  // -1 stands for not pressed yet, since game time starts at 0.
  double pressedAt = -1;
  float pressedFrameTime = 0;
  void begin() {
    // Time and frame time are stored before the sequence starts, so a dump shows in which frame
    // the press took effect and with what step.
    pressedAt = world().preciseTime();
    pressedFrameTime = world().deltaTime();
    startSequence(fade());
  }
  // With frames of 0.1 s and a press at 0.2 s, nextFrame resumes at 0.3 s and the quarter second
  // ends at 0.55 s, which the frame at 0.6 s is the first to reach. The log line comes before
  // loadScene, as the load removes this object.
  Sequence fade() {
    co_await nextFrame();
    co_await waitSeconds(0.25);
    world().log().info("fade over", gameObject().name());
    world().loadScene("after_room");
  }
  static void describe(Describe<FadeProbe>& d) {
    d.field("pressedAt", &FadeProbe::pressedAt).field("pressedFrameTime", &FadeProbe::pressedFrameTime);
    d.op("Begin", &FadeProbe::begin);
  }
};

GameSetup probeGame(const std::string& contentDir) {
  return {[](Registry& r) {
            game::registerComponents(r);
            r.add<RunProbe>("RunProbe");
            r.add<FadeProbe>("FadeProbe");
          },
          contentDir};
}

// A content folder of one room with a probe on "Player", written for each test.
class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    // Process id and test name make the folder unique, so tests running at the same time don't
    // overwrite each other's files.
    dir = fs::temp_directory_path() /
          ("driftblade_runner_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "content" / "scenes");
    write("content/project.json", R"({"firstScene": "probe_room"})");
    write("content/scenes/probe_room.json",
          R"({"objects": [{"name": "Player", "position": [0, 0], "components": [{"type": "RunProbe"}]}]})");
  }
  ~RunnerTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  // A file that can't be opened reads as an empty string, so a missing output shows up as a failed
  // comparison or parse.
  std::string read(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream(dir / name).rdbuf();
    return text.str();
  }
  // Runs the command line; `out` and `err` keep what it printed.
  int run(std::vector<std::string> args) {
    // Cleared first, so out and err hold the text of the latest run alone; a caller that needs an
    // earlier text must copy it before running again.
    out.str({});
    err.str({});
    // The tests' environment names the project's content; these runs use their own.
    if (std::find(args.begin(), args.end(), "--content") == args.end()) args.insert(args.begin(), {"--content", path("content")});
    // The program name is put in after --content, because both go to the front and argv[0] has to
    // be the name.
    args.insert(args.begin(), "driftblade");
    // The pointers refer to the strings in args, which must not change again until runMain
    // returns.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return runMain(static_cast<int>(argv.size()), argv.data(), probeGame(path("content")), out, err);
  }
  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(RunnerTest, ARunIsDeterministicTheSameContentScriptAndSeedGiveTheSameDumpTwice) {
  // The right key is down from 0 to 1 s of the 1.5 s run, so the random steps, the z line and the
  // mark all happen before the dump at the end.
  write("walk.txt", "0 key right down\n0.5 key z down\n0.75 call Player RunProbe.mark halfway\n1 key right up\n");
  const std::vector<std::string> args = {"--headless", "--seconds", "1.5", "--input", path("walk.txt"),
                                         "--store", ":memory:", "--dump", "-"};
  auto withSeed = [&](const std::string& seed) {
    auto a = args;
    a.insert(a.end(), {"--seed", seed});
    EXPECT_EQ(run(a), kExitOk) << err.str();
    return out.str();
  };
  const std::string first = withSeed("7");
  EXPECT_EQ(withSeed("7"), first);
  EXPECT_NE(withSeed("8"), first) << "the seed must reach the random source";
  const auto dump = nlohmann::json::parse(first);
  EXPECT_FALSE(dump.empty());
}

TEST_F(RunnerTest, TheDemoRoomPlaysTheSameTwice) {
  write("play.txt", "0 key right down\n0.8 key space down\n0.9 key space up\n1.5 key right up\n1.6 key left down\n");
  // Names the project's own content, which stops run() from putting in the probe room. An empty
  // script name leaves --input out, which gives a run with the hero left alone to compare against.
  auto play = [&](const std::string& script) {
    std::vector<std::string> args = {"--headless", "--content", testing_support::TestWorld::defaultContentDir(),
                                     "--scene", "scene_demo", "--seconds", "2.5", "--store", ":memory:", "--dump", "-"};
    if (!script.empty()) args.insert(args.end(), {"--input", path(script)});
    EXPECT_EQ(run(args), kExitOk) << err.str();
    return out.str();
  };
  const std::string played = play("play.txt");
  EXPECT_EQ(play("play.txt"), played);
  EXPECT_NE(play(""), played) << "the script must move the hero";
}

TEST_F(RunnerTest, ScriptEventsApplyInTheFirstFrameWhoseGameTimeReachesThem) {
  // Frames of 0.1 s start at 0, 0.1, 0.2, ...: 0.2 is one, 0.25 waits for the frame at 0.3.
  write("events.txt", "0.2 key z down\n0.25 call Player RunProbe.mark late\n0.25 call Nobody RunProbe.mark x\n");
  // Five frames start at 0, 0.1, 0.2, 0.3 and 0.4 s, so the events at 0.2 and 0.25 are both due
  // before the end.
  ASSERT_EQ(run({"--headless", "--frames", "5", "--dt", "0.1", "--input", path("events.txt"), "--store", ":memory:",
                 "--log", path("run.log")}),
            kExitOk)
      << err.str();
  // The two events at 0.25 keep their script order. A call to an object that isn't there gives a
  // warning with the script's path and line, and the run still ends with kExitOk.
  EXPECT_EQ(read("run.log"),
            "[frame 2 t=0.200] z down (Player)\n"
            "[frame 3 t=0.300] mark late (Player)\n"
            "[frame 3 t=0.300] warning: input script " + path("events.txt") +
                ":3: no object \"Nobody\" for RunProbe.mark\n");
  EXPECT_EQ(out.str(), "");
}

// In a window (SDL's dummy video driver: no display needed), on real time.
// A scripted call is the same press as the pointer's: it takes effect in the frame it is due
// in, with that frame's time and frame time, so a sequence it starts resumes in the same
// frames and the room loads in the same frame.
TEST_F(RunnerTest, AScriptedCallPlaysExactlyAsThePointerPressingTheSameButton) {
  // With a 40 by 24 button placed at (0, 120), the script's pointer press at (10, 130) lands on
  // it.
  write("content/scenes/fade_room.json", R"({"objects": [
    {"name": "Fader", "components": [{"type": "FadeProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Start", "components": [
        {"type": "UiRect", "fields": {"position": [0, 120], "size": [40, 24]}},
        {"type": "Button", "fields": {"onPress": [{"target": "Fader:FadeProbe", "operation": "Begin"}]}}]}]}]})");
  write("content/scenes/after_room.json", R"({"objects": [{"name": "After"}]})");
  write("pointer.txt", "0.3 pointer down 10 130\n0.35 pointer up\n");
  write("call.txt", "0.3 call Canvas/Start Button.press\n");
  // The dump times frame the load: at 0.5 s the fade is still waiting, and at 1 s the new room is
  // there. With a press at 0.3 s and frames of 0.1 s the wait runs from 0.4 to 0.65 s, so the room
  // loads in the frame at 0.7 s; with frames of 0.05 s it runs from 0.35 to 0.6 s.
  auto dumpWith = [&](const std::string& script, const std::string& dt) {
    EXPECT_EQ(run({"--headless", "--scene", "fade_room", "--seconds", "1", "--dt", dt, "--input", path(script),
                   "--store", ":memory:", "--dump", "-", "--dump-at", "0.5,1"}),
              kExitOk)
        << err.str();
    return nlohmann::json::parse(out.str());
  };
  for (const std::string dt : {"0.1", "0.05"}) {
    const auto byPointer = dumpWith("pointer.txt", dt);
    const auto& midway = byPointer["dumps"][0];
    const auto* fader = &midway["objects"][0];
    ASSERT_EQ((*fader)["name"], "Fader") << "the pointer must reach the button";
    EXPECT_NEAR((*fader)["components"][0]["fields"]["pressedAt"].get<double>(), 0.3, 1e-6);
    EXPECT_NEAR((*fader)["components"][0]["fields"]["pressedFrameTime"].get<double>(), std::stod(dt), 1e-6);
    ASSERT_EQ(byPointer["dumps"][1]["scene"], "after_room");
    // Whole dumps are compared, both moments included, so a call that acted one frame earlier or
    // later would show in pressedAt.
    EXPECT_EQ(dumpWith("call.txt", dt), byPointer) << "frame time " << dt;
  }
}

TEST_F(RunnerTest, WithoutHeadlessPlaysInAWindowUntilTheGameQuits) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // leave quits at about 0.05 s; the 100 frames are a ceiling that ends the run if the quit
  // doesn't arrive.
  write("quit.txt", "0 key right down\n0.05 call Player RunProbe.leave\n");
  ASSERT_EQ(run({"--frames", "100", "--input", path("quit.txt"), "--store", ":memory:", "--dump", path("dump.json")}),
            kExitOk)
      << err.str();
  const auto dump = nlohmann::json::parse(read("dump.json"));
  EXPECT_EQ(dump["scene"], "probe_room");
  EXPECT_TRUE(dump["quitRequested"]);
  EXPECT_LT(dump["frameCount"].get<int>(), 100) << "the run ends with the frame that asked to quit";
  EXPECT_GT(dump["time"].get<double>(), 0.05 - 1e-6) << "the script runs on the window's game time";
  EXPECT_EQ(out.str(), "");
}

TEST_F(RunnerTest, ADamagedStoreIsReportedAndTheRunGoesOn) {
  // Plain text under a database's name: the run must warn through the log, sent to out by "-", and
  // still exit with kExitOk.
  write("save.db", "this is not a database, just words that fill more than one page of junk");
  ASSERT_EQ(run({"--headless", "--frames", "2", "--store", path("save.db"), "--log", "-"}), kExitOk) << err.str();
  EXPECT_NE(out.str().find("warning: store \"" + path("save.db") + "\""), std::string::npos) << out.str();
}

TEST_F(RunnerTest, BadContentSceneScriptOrOutputFailsBeforeRunning) {
  write("typo.txt", "0 key z down\n1 key Z down\n");
  fs::create_directories(dir / "broken" / "scenes");
  write("broken/project.json", R"({"firstScene": "broken_room"})");
  write("broken/scenes/broken_room.json", R"({"objects": [{"name": "Player", "components": [{"type": "NoSuchThing"}]}]})");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // An empty message is found in any text, so the missing content folder is held to the exit code,
  // the "driftblade: " prefix and the empty out alone.
  const std::vector<Case> cases = {
      {{"--content", path("missing")}, ""},
      {{"--scene", "no_such_room"}, "no scene named \"no_such_room\""},
      {{"--content", path("broken")}, "component NoSuchThing: unknown component type"},
      {{"--input", path("typo.txt")}, path("typo.txt") + ":2: unknown key name \"Z\""},
      {{"--input", path("nothing.txt")}, path("nothing.txt") + ": cannot read the input script"},
      {{"--dump", path("no/such/dir/dump.json")}, "cannot write the dump to"},
      {{"--log", path("no/such/dir/run.log")}, "cannot write the log to"},
      {{"--trace", path("no/such/dir/trace.jsonl")}, "cannot write the trace to"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    // The options of a short headless run are added to each case, so the bad argument is the one
    // thing left to fail. args[1] is the offending value and names the case in a failure.
    args.insert(args.end(), {"--headless", "--frames", "3", "--store", ":memory:"});
    EXPECT_EQ(run(args), kExitFailed) << c.args[1];
    // rfind with position 0 can match at the very start alone, so this tests the prefix.
    EXPECT_EQ(err.str().rfind("driftblade: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(RunnerTest, BadArgumentsExitWithOneMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Some values sit past a limit. 18446744073709551616 is 2^64, one more than an unsigned 64-bit
  // seed can hold, and 99999999999999999999 exceeds the signed 64-bit maximum for frames. 1e-50 is
  // above 0 as a double but rounds to 0 as a float, so it is no usable frame time. Near misses of
  // :memory: are refused and not taken as file names.
  const std::vector<Case> cases = {
      {{"--headless"}, "--headless needs the run length"},
      {{"--headless", "--frames", "10", "--seconds", "1"}, "excludes"},
      {{"--headless", "--frames", "-3"}, "--frames: expected a whole number, 0 or more, got \"-3\""},
      {{"--headless", "--frames", "ten"}, "--frames"},
      {{"--headless", "--seconds", "inf"}, "--seconds: the run length must be a finite number of seconds, 0 or more"},
      {{"--headless", "--seconds", "-2"}, "--seconds: the run length must be a finite number of seconds, 0 or more"},
      {{"--headless", "--frames", "1", "--dt", "0"}, "--dt: the frame time must be a number of seconds above 0"},
      {{"--headless", "--frames", "1", "--dt", "nan"}, "--dt"},
      {{"--headless", "--frames", "1", "--seed", "-1"}, "--seed: expected a whole number, 0 or more, got \"-1\""},
      {{"--headless", "--frames", "1", "--loud"}, "--loud"},
      {{"--headless", "--frames", "1", "extra"}, "extra"},
      {{"--headless", "--frames"}, "--frames"},
      {{"--headless", "--seconds", "1", "--dump-at", "0.5"}, "--dump-at needs --dump"},
      {{"--headless", "--seconds", "1", "--dump", "-", "--dump-at", "0.5,2"}, "lies after the run's end"},
      {{"--headless", "--seconds", "1", "--dump", "-", "--dump-at", "-1"}, "--dump-at: each time must be"},
      {{"--headless", "--seconds", "1", "--store-seed", "seed.json"}, "--store-seed needs --store"},
      {{"--headless", "--frames", "0x10"}, "--frames: expected a whole number, 0 or more, got \"0x10\""},
      {{"--headless", "--frames", "99999999999999999999"}, "--frames: expected a whole number from 0 to 9223372036854775807"},
      {{"--headless", "--frames", "1", "--seed", "18446744073709551616"}, "--seed: expected a whole number from 0 to"},
      {{"--headless", "--frames", "1", "--dt", "inf"}, "--dt: the frame time must be"},
      {{"--headless", "--frames", "1", "--dt", "-0.1"}, "--dt: the frame time must be"},
      {{"--headless", "--frames", "1", "--dt", "1e-50"}, "--dt: the frame time must be"},
      {{"--headless", "--frames", "1", "--store", ":MEMORY:"}, "--store: \":MEMORY:\" is not a save file name"},
      {{"--headless", "--frames", "1", "--store", ":memory"}, "write :memory: exactly"},
      {{"--headless", "--frames", "1", "--store", "memory:"}, "write :memory: exactly"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), kExitBadArguments) << c.message;
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("driftblade: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
  EXPECT_EQ(run({"--help"}), kExitOk);
  EXPECT_NE(out.str().find("--headless"), std::string::npos);
}

// --dump-at T dumps between frames, before the first frame whose game time reaches T: the same
// moment the end-of-run dump of a run of T seconds is taken.
TEST_F(RunnerTest, DumpAtTakesEachDumpWhereARunOfThatLengthWouldEnd) {
  write("walk.txt", "0 key right down\n0.55 call Player RunProbe.mark late\n");
  auto dumpOf = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--dt", "0.1", "--input", path("walk.txt"), "--store", ":memory:",
                                     "--dump", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(run(args), kExitOk) << err.str();
    return nlohmann::json::parse(out.str());
  };
  // The times are given out of order and the dumps come back sorted by time, so 0.25 is entry 0
  // and 0.7 is entry 1.
  const auto doc = dumpOf({"--seconds", "1", "--dump-at", "0.7,0.25"});
  ASSERT_EQ(doc["dumps"].size(), 2u) << doc.dump(1);
  EXPECT_FALSE(doc.contains("notReached"));
  const auto& early = doc["dumps"][0];
  EXPECT_EQ(early["at"], 0.25);
  EXPECT_EQ(early["frameCount"], 3) << "0.25 falls between frames: taken before the frame at 0.3";
  EXPECT_NEAR(early["time"].get<double>(), 0.3, 1e-6);
  auto atSeven = doc["dumps"][1];
  // at belongs to the --dump-at entries and has to go before the comparison with a plain dump of a
  // 0.7 s run.
  atSeven.erase("at");
  EXPECT_EQ(atSeven, dumpOf({"--seconds", "0.7"}));
  EXPECT_EQ(atSeven["log"].size(), 1u) << "the call due at 0.55 ran in the frame at 0.6, before the dump";

  // The game quits at 0.3 s: the dump for 0.2 s has been taken, 0.9 s is listed under notReached
  // with a warning on err, and the exit code stays kExitOk.
  write("quit.txt", "0.3 call Player RunProbe.leave\n");
  ASSERT_EQ(run({"--headless", "--seconds", "1", "--input", path("quit.txt"), "--store", ":memory:", "--dump", "-",
                 "--dump-at", "0.2,0.9"}),
            kExitOk);
  const auto quit = nlohmann::json::parse(out.str());
  EXPECT_EQ(quit["dumps"].size(), 1u);
  EXPECT_EQ(quit["notReached"], nlohmann::json::parse("[0.9]"));
  EXPECT_NE(err.str().find("before some --dump-at times"), std::string::npos) << err.str();
}

// The trace: a line for the launch (frame -1) and for each frame where something happened,
// each event with the game time it happened at.
TEST_F(RunnerTest, TraceWritesALineForEachFrameInWhichSomethingHappened) {
  write("content/scenes/fade_room.json", R"({"objects": [
    {"name": "Fader", "components": [{"type": "FadeProbe"}]}, {"name": "Player", "components": [{"type": "RunProbe"}]}]})");
  write("content/scenes/after_room.json", R"({"objects": [{"name": "After"}]})");
  write("script.txt", "0.2 call Player RunProbe.mark x\n0.2 call Fader FadeProbe.Begin\n");
  ASSERT_EQ(run({"--headless", "--scene", "fade_room", "--frames", "8", "--dt", "0.1", "--input", path("script.txt"),
                 "--store", ":memory:", "--trace", path("trace.jsonl")}),
            kExitOk)
      << err.str();
  std::istringstream lines(read("trace.jsonl"));
  std::map<long, nlohmann::json> byFrame;
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line);
    byFrame[j["frame"].get<long>()] = j["events"];
  }
  // An event matches when it holds the wanted keys with equal values; further keys such as time
  // are ignored. byFrame[frame] adds an empty entry for a frame without a line, so the absence of
  // frame 0 has to be tested with count() and not through has().
  auto has = [&](long frame, const nlohmann::json& wanted) {
    for (auto& e : byFrame[frame]) {
      bool all = true;
      for (auto& [k, v] : wanted.items()) all = all && e.contains(k) && e[k] == v;
      if (all) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(-1, {{"event", "made"}, {"object", "Player"}}));
  EXPECT_TRUE(has(-1, {{"event", "scene"}, {"name", "fade_room"}}));
  EXPECT_EQ(byFrame.count(0), 0u) << "nothing happened in frame 0: no line";
  EXPECT_TRUE(has(2, {{"event", "call"}, {"object", "Player"}, {"component", "RunProbe"}, {"operation", "mark"},
                      {"argument", "x"}}));
  EXPECT_TRUE(has(2, {{"event", "log"}, {"text", "mark x"}, {"object", "Player"}}));
  // Pressed at 0.2: a frame, then 0.25 s from 0.3, so the room loads at the end of frame 6.
  EXPECT_TRUE(has(6, {{"event", "removed"}, {"object", "Fader"}}));
  EXPECT_TRUE(has(6, {{"event", "scene"}, {"name", "after_room"}}));
  EXPECT_TRUE(has(6, {{"event", "made"}, {"object", "After"}}));
  for (auto& e : byFrame[2]) EXPECT_NEAR(e["time"].get<double>(), 0.2, 1e-6) << e.dump();
}

TEST_F(RunnerTest, StoreSeedWritesItsKeysBeforeTheFirstFrameAndRefusesBadValues) {
  write("seed.json", R"({"Lives": 3, "Room": "scene_10"})");
  // No frame runs, so the dump shows the store as the seed left it.
  ASSERT_EQ(run({"--headless", "--frames", "0", "--store", ":memory:", "--store-seed", path("seed.json"), "--dump", "-"}),
            kExitOk)
      << err.str();
  EXPECT_EQ(nlohmann::json::parse(out.str())["store"], nlohmann::json::parse(R"({"Lives": 3, "Room": "scene_10"})"));

  struct Case {
    std::string seed, message;
  };
  // 1.5 is not whole, 4294967296 is 2^32 and doesn't fit in 32 bits, [1, 2] is valid JSON but not
  // an object, and {broken is not JSON.
  const std::vector<Case> cases = {
      {R"({"Lives": 1.5})", "the value of \"Lives\" must be a whole number (32 bits) or a text, got 1.5"},
      {R"({"Lives": 4294967296})", "the value of \"Lives\""},
      {R"([1, 2])", "a store seed is one JSON object"},
      {"{broken", "a store seed is one JSON object"},
  };
  for (const auto& c : cases) {
    write("bad.json", c.seed);
    EXPECT_EQ(run({"--headless", "--frames", "1", "--store", ":memory:", "--store-seed", path("bad.json")}), kExitFailed);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  EXPECT_EQ(run({"--headless", "--frames", "1", "--store", ":memory:", "--store-seed", path("none.json")}), kExitFailed);
  EXPECT_NE(err.str().find("cannot read the store seed"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, ListComponentsPrintsTheRegistryWithoutContentOrARun) {
  // The content path doesn't exist, yet the listing works, because it needs the registry and no
  // scene.
  ASSERT_EQ(run({"--list-components", "--json", "--content", path("missing")}), kExitOk) << err.str();
  const auto listed = nlohmann::json::parse(out.str())["components"];
  auto probe = std::find_if(listed.begin(), listed.end(), [](auto& t) { return t["name"] == "RunProbe"; });
  ASSERT_NE(probe, listed.end());
  EXPECT_EQ((*probe)["fields"][0]["name"], "steps");
  ASSERT_EQ(run({"--list-components"}), kExitOk);
  EXPECT_NE(out.str().find("## RunProbe"), std::string::npos);
}

TEST(RunnerCommandLineTest, ReadsEveryOptionAndTheContentFolderFromTheEnvironment) {
  const char* argv[] = {"driftblade", "--headless", "--content", "c", "--scene", "s", "--seconds", "2.5", "--dt",
                        "0.02", "--seed", "18446744073709551615", "--input", "i.txt", "--store", ":memory:",
                        "--dump", "-", "--log", "run.log", "--dump-at", "1,0.5", "--store-seed", "seed.json",
                        "--trace", "trace.jsonl", "--debug-draw"};
  std::ostringstream out, err;
  // Starts at -1, so a successful parse has to set it to kExitOk itself.
  int exitCode = -1;
  auto o = parseCommandLine(static_cast<int>(std::size(argv)), argv, "compiled-in", out, err, exitCode);
  ASSERT_TRUE(o) << err.str();
  EXPECT_EQ(exitCode, kExitOk);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->contentDir, "c");
  EXPECT_EQ(o->scene, "s");
  // -1 means no frame count was given; the length comes from --seconds here.
  EXPECT_EQ(o->frames, -1);
  EXPECT_DOUBLE_EQ(o->seconds, 2.5);
  EXPECT_FLOAT_EQ(o->dt, 0.02f);
  // The largest unsigned 64-bit value, 2^64 - 1, has to survive parsing without passing through a
  // signed or floating type.
  EXPECT_EQ(o->seed, 18446744073709551615ull);
  EXPECT_EQ(o->inputFile, "i.txt");
  EXPECT_EQ(o->store, ":memory:");
  EXPECT_EQ(o->dumpFile, "-");
  EXPECT_EQ(o->logFile, "run.log");
  EXPECT_EQ(o->dumpAt, (std::vector<double>{1, 0.5}));
  EXPECT_EQ(o->storeSeedFile, "seed.json");
  EXPECT_EQ(o->traceFile, "trace.jsonl");
  EXPECT_TRUE(o->debugDraw);

  // Counts are decimal whatever their leading zeros (CLI11 alone reads "010" as octal 8).
  const char* zeros[] = {"driftblade", "--headless", "--frames", "010", "--seed", "0009"};
  auto padded = parseCommandLine(static_cast<int>(std::size(zeros)), zeros, "compiled-in", out, err, exitCode);
  ASSERT_TRUE(padded) << err.str();
  EXPECT_EQ(padded->frames, 10);
  EXPECT_EQ(padded->seed, 9u);

  const char* plain[] = {"driftblade"};
  const char* saved = std::getenv("DRIFTBLADE_CONTENT_DIR");
  // getenv returns a pointer that a later setenv may invalidate, so the value is copied before the
  // variable is changed. It is put back before the ASSERT, so a failed parse can't leave later
  // tests with a changed environment.
  const std::string restore = saved ? saved : "";
  setenv("DRIFTBLADE_CONTENT_DIR", "/from/env", 1);
  // With no --content on the command line the environment's folder wins, and once the variable is
  // gone the compiled-in one is used.
  auto fromEnv = parseCommandLine(1, plain, "compiled-in", out, err, exitCode);
  unsetenv("DRIFTBLADE_CONTENT_DIR");
  auto compiledIn = parseCommandLine(1, plain, "compiled-in", out, err, exitCode);
  if (saved) setenv("DRIFTBLADE_CONTENT_DIR", restore.c_str(), 1);
  ASSERT_TRUE(fromEnv && compiledIn);
  EXPECT_EQ(fromEnv->contentDir, "/from/env");
  EXPECT_EQ(compiledIn->contentDir, "compiled-in");
  EXPECT_FALSE(compiledIn->headless);
  EXPECT_FLOAT_EQ(compiledIn->dt, 1.0f / 60.0f);
  EXPECT_EQ(compiledIn->store, "");  // the user's store, found when the run starts
}

}  // namespace
}  // namespace engine
