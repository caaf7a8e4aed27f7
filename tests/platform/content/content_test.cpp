/*
 * Checks how Content reads project settings, assets, templates and scenes from JSON, and how a
 * world builds objects from them. Refusal tests write small folders, run Content::load and search
 * the error text; the scene and template tests mostly hand parsed JSON to a TestWorld and inspect
 * the objects it makes. The Probe component ties these together: its fields take the kinds of
 * value a file can set, and its creation call records what was in place at that moment. In the
 * world tests, settings and templates go in before the scene load or copy call that uses them, and
 * start() is counted only once a frame has run.
 */
#include "platform/content/content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/dump.h"
#include "support/content_folder.h"
#include "support/test_world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ContentFolder;
using testing_support::TestWorld;

// Records what its creation call saw, to show fields and references are in place by then.
struct Probe : Component {
  // The defaults of speed, shots and label are neither zero nor empty, so a test can tell a field
  // left out of the file, which keeps 4, 3 or "none", from one that was cleared.
  float speed = 4;
  float rate = 1;  // declared from 0 to 100
  int shots = 3;
  std::string label = "none";
  std::string next;                // a scene name
  std::vector<std::string> route;  // scene names
  int level = 0;                   // an exit's level number, arriving at "Arrive" above the room's
  Ref<GameObject> target;
  Ref<Probe> partner;
  const Template* bullet = nullptr;
  LayerSet sees;
  // Listed in describe() as state rather than as a field, so it belongs to the component but a
  // scene file that sets it is refused as naming a private field. startCalls and the two saw
  // members are not described at all and are read straight from C++.
  int awakeCalls = 0;
  int startCalls = 0;
  bool sawTarget = false;
  Vec3 sawPosition{};

  // A check applies to the field named just before it, so the order of the chain matters: range(0,
  // 100) belongs to rate, and the two sceneName() calls to next and route. The entryLevel function
  // gets the exit's number and the room's and returns the marker to arrive at, or an empty name
  // when none is needed: 3 into a room numbered 2 gives "Arrive", 3 into a room numbered 3 gives
  // nothing. It returns views of string literals, so they outlive the call.
  static void describe(Describe<Probe>& d) {
    d.field("speed", &Probe::speed)
        .field("rate", &Probe::rate)
        .range(0, 100)
        .field("shots", &Probe::shots)
        .field("label", &Probe::label)
        .field("next", &Probe::next)
        .sceneName()
        .field("route", &Probe::route)
        .sceneName()
        .field("level", &Probe::level)
        .entryLevel([](long long entry, long long room) { return entry > room ? std::string_view("Arrive") : ""; })
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("bullet", &Probe::bullet)
        .field("sees", &Probe::sees)
        .state("awakeCalls", &Probe::awakeCalls);
  }
  // Takes its snapshot during the call itself. Looking at target or the position later would show
  // only that they were set at some point, not that they were set before creation ran.
  void awake() override {
    ++awakeCalls;
    sawTarget = static_cast<bool>(target);
    sawPosition = gameObject().position();
  }
  // Counted apart from awake() because the two come at different times: after a copy call
  // awakeCalls is already 1 while startCalls is still 0 until a frame runs.
  void start() override { ++startCalls; }
};

// The room's own level number.
struct Level : Component {
  int number = 0;
  // roomLevel() marks this field as the one holding the room's number, which is then compared with
  // the level of an exit that leads there. A scene without a Level component is treated as number
  // 0.
  static void describe(Describe<Level>& d) { d.field("number", &Level::number).roomLevel(); }
};

// The names given here are the ones a file must write under "type". One function serves both the
// bare Registry of the folder tests and the TestWorld, so the same JSON means the same thing in
// both.
void registerProbe(Registry& registry) {
  registry.add<Probe>("Probe");
  registry.add<Level>("Level");
}
// The in-memory counterpart of kProject, for tests that load no project file. Player has layer
// number 3 in both, and Weapon is added behind the tags already in the settings, so those stay
// usable.
void testSettings(Settings& s) {
  s.layers[3] = "Player";
  s.tags.push_back("Weapon");
}

// Gives each test its own world. The returned object answers for the harness with a dot, as in
// content(), log() and settings(), and for the world itself with an arrow, as in find() and
// instantiate().
TestWorld probeWorld() { return TestWorld(testSettings, registerProbe); }

// Player is the fourth entry, which makes its layer number 3. Cases that bring their own
// project.json replace this text as a whole, so they also lose this layer and the Weapon tag.
const char* kProject = R"({"layers": ["Default", "", "", "Player"], "tags": ["Weapon"]})";

// A good root first: a refused scene must not keep it either.
std::string sceneWithGun(const std::string& gun) {
  // The gun text is spliced in unparsed as the only child of Player, which is why the expected
  // messages speak of "Player/Gun". It has to be one complete JSON object, or the fault will be in
  // the scene's syntax instead of in the gun.
  return R"({"objects": [{"name": "Good", "components": [{"type": "Probe"}]},
                          {"name": "Player", "children": [)" +
         gun + "]}]}";
}

// One row of the refusal table: a label for failure output, the files to write, keyed by their
// path in the folder, and the pieces of text the error must contain.
struct BadCase {
  const char* what;
  std::map<std::string, std::string> files;  // over the base project
  std::vector<std::string> fragments;
};

// Each row puts one fault into an otherwise good folder. Rows such as "template placed inside
// itself" and "bad field in a template" have no scene at all, so templates must be checked even
// when nothing places them. Where a fragment runs from the file name to the complaint, it also
// fixes how the parts of the message are joined.
TEST(ContentRefusal, EveryFaultNamesFileObjectComponentAndField) {
  // Several numbers are picked because a careless conversion would hide them. 4294967297 is 2^32 +
  // 1 and would wrap to 1 in a 32-bit int; 18446744073709551615 is 2^64 - 1 and would read as -1,
  // a valid sample, in a signed 64-bit one. 1e39 is too large for a float but not for a double,
  // 1e400 is too large for both and so fails in the parser, and 1e-50 turns to 0 as a float. The
  // range checks therefore have to see the value before it is narrowed.
  const std::vector<BadCase> cases = {
      {"unknown component",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Wallk"}]})")}},
       {"scenes/bad.json: ", "object \"Player/Gun\"", "component Wallk", "unknown component type"}},
      {"unknown field",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"sped": 2}}]})")}},
       {"scenes/bad.json: ", "object \"Player/Gun\"", "component Probe", "field \"sped\"", "unknown field",
        "did you mean \"speed\""}},
      {"wrong type",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]})")}},
       {"object \"Player/Gun\"", "component Probe", "field \"speed\"", "expected a number, found a string"}},
      {"missing object",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"target": "Player/Nowhere"}}]})")}},
       {"object \"Player/Gun\"", "component Probe", "field \"target\"", "no object at \"Player/Nowhere\""}},
      {"component missing on the target",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"partner": "Player"}}]})")}},
       {"component Probe", "field \"partner\"", "object \"Player\" has no component"}},
      {"missing template",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"bullet": "Nope"}}]})")}},
       {"component Probe", "field \"bullet\"", "no template named \"Nope\""}},
      {"placed template missing",
       {{"scenes/bad.json", sceneWithGun(R"({"template": "Gunn", "position": [1, 0]})")}},
       {"scenes/bad.json: ", "object \"Player/Gunn\"", "no template named \"Gunn\""}},
      {"override of a component the placed template lacks",
       {{"templates/Gun.json", R"({"object": {"name": "Gun", "components": [{"type": "Probe"}]}})"},
        {"scenes/bad.json", sceneWithGun(R"({"template": "Gun", "fields": {"Prob": {"speed": 2}}})")}},
       {"scenes/bad.json: ", "object \"Player/Gun\"", "component Prob", "template \"Gun\" has no such component",
        "did you mean \"Probe\""}},
      {"bad override value on a placed template",
       {{"templates/Gun.json", R"({"object": {"name": "Gun", "components": [{"type": "Probe"}]}})"},
        {"scenes/bad.json", sceneWithGun(R"({"template": "Gun", "fields": {"Probe": {"shots": "many"}}})")}},
       {"scenes/bad.json: ", "object \"Player/Gun\"", "component Probe", "field \"shots\"", "expected"}},
      {"template placed inside itself",
       {{"templates/Loop.json", R"({"object": {"name": "Loop", "children": [{"template": "Loop"}]}})"}},
       {"templates/Loop.json: object \"Loop/Loop\": template \"Loop\" is placed inside itself"}},
      {"private field",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"awakeCalls": 1}}]})")}},
       {"component Probe", "field \"awakeCalls\"", "private field"}},
      {"unknown layer",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "layer": "Sky"})")}},
       {"scenes/bad.json: object \"Player/Gun\": unknown layer \"Sky\""}},
      {"unknown layer in a layer set",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"sees": ["Sold"]}}]})")}},
       {"object \"Player/Gun\"", "component Probe", "field \"sees\"", "unknown layer \"Sold\""}},
      {"unknown tag",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "tag": "Wepon"})")}},
       {"object \"Player/Gun\": unknown tag \"Wepon\""}},
      {"unknown object key",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "postion": [1, 2]})")}},
       {"object \"Player/Gun\": unknown key \"postion\"", "did you mean \"position\""}},
      {"unknown component key",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "feilds": {}}]})")}},
       {"object \"Player/Gun\", component Probe: unknown key \"feilds\""}},
      {"malformed JSON",
       {{"scenes/bad.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
       {"scenes/bad.json: malformed JSON", "line 2"}},
      {"bad field in a template",
       {{"templates/shot.json",
         R"({"object": {"name": "Shot", "components": [{"type": "Probe", "fields": {"shots": 1.5}}]}})"}},
       {"templates/shot.json: object \"Shot\", component Probe, field \"shots\": expected an integer"}},
      {"bad project setting",
       {{"project.json", R"({"layers": ["Default", "Player"], "ignoreCollisions": [["Player", "Ghost"]]})"}},
       {"project.json: ignoreCollisions[0]: unknown layer"}},
      {"step bound not a whole number",
       {{"project.json", R"({"maxPhysicsSteps": 2.5})"}},
       {"project.json: maxPhysicsSteps", "a whole number from 1 to 1000"}},
      {"unknown key name in a button",
       {{"project.json", R"({"buttons": {"Jump": ["spcae"]}})"}},
       {"project.json: buttons.Jump: unknown key name \"spcae\""}},
      {"touch controls setting neither auto, on nor off",
       {{"project.json", R"({"settings": {"touchControls": "yes"}})"}},
       {"project.json: settings.touchControls: expected \"auto\", \"on\" or \"off\""}},
      {"scene name of a missing scene",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"next": "scene_99"}}]})")}},
       {"scenes/bad.json: object \"Player/Gun\", component Probe, field \"next\": no scene named \"scene_99\""}},
      {"list of scene names with a missing one",
       {{"scenes/bad.json",
         sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"route": ["bad", "scene_99"]}}]})")}},
       {"object \"Player/Gun\", component Probe, field \"route\": no scene named \"scene_99\""}},
      {"missing scene in a placed template's override",
       {{"templates/Exit.json", R"({"object": {"name": "Exit", "components": [{"type": "Probe"}]}})"},
        {"scenes/bad.json", sceneWithGun(R"({"template": "Exit", "fields": {"Probe": {"next": "scene_99"}}})")}},
       {"scenes/bad.json: object \"Player/Exit\", component Probe, field \"next\": no scene named \"scene_99\""}},
      {"missing scene in a template",
       {{"templates/Exit.json",
         R"({"object": {"name": "Exit", "components": [{"type": "Probe", "fields": {"next": "scene_99"}}]}})"}},
       {"templates/Exit.json: object \"Exit\", component Probe, field \"next\": no scene named \"scene_99\""}},
      {"launch object of a missing template",
       {{"project.json", R"({"launchObjects": ["State"]})"}},
       {"project.json: launchObjects: no template named \"State\""}},
      {"launch object listed twice",
       {{"project.json", R"({"launchObjects": ["State", "State"]})"}},
       {"project.json: launchObjects: \"State\" is listed twice"}},
      {"scene that places its own copy of a launch object",
       {{"project.json", R"({"launchObjects": ["State"]})"},
        {"templates/State.json", R"({"object": {"name": "State", "components": [{"type": "Probe"}]}})"},
        {"scenes/bad.json", R"({"objects": [{"name": "State", "components": [{"type": "Probe"}]}]})"}},
       {"scenes/bad.json: object \"State\": \"State\" is made at launch (project.json \"launchObjects\")"}},
      {"scene that places the launch template under another name",
       {{"project.json", R"({"launchObjects": ["State"]})"},
        {"templates/State.json", R"({"object": {"name": "State", "components": [{"type": "Probe"}]}})"},
        {"scenes/bad.json", R"({"objects": [{"template": "State", "name": "Spare"}]})"}},
       {"scenes/bad.json: object \"Spare\": template \"State\" is made at launch"}},
      {"scene naming an object that is neither in it nor made at launch",
       {{"project.json", R"({"launchObjects": ["State"]})"},
        {"templates/State.json", R"({"object": {"name": "State"}})"},
        {"scenes/bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "Stat"}}]}]})"}},
       {"scenes/bad.json: object \"A\", component Probe, field \"target\": no object at \"Stat\""}},
      {"first scene missing",
       {{"project.json", R"({"firstScene": "scene_00"})"}},
       {"project.json: firstScene: no scene named \"scene_00\""}},
      {"character missing from the palette",
       {{"sprites/hero.json", R"({"palette": {".": [0, 0, 0, 0]}, "sprites": [{"name": "hero", "pixels": ["..", "x."]}]})"}},
       {"sprites/hero.json: sprite \"hero\", row 1, column 0: 'x' is not in the palette"}},
      {"animation of a missing sprite",
       {{"animations/hero.json", R"({"clips": [{"name": "run", "frames": ["nope"]}]})"}},
       {"animations/hero.json: animation \"run\".frames: no sprite named \"nope\""}},
      {"controller condition on an unlisted parameter",
       {{"sprites/s.json", R"({"sprites": [{"name": "s", "size": [1, 1]}]})"},
        {"animations/a.json", R"({"clips": [{"name": "idle", "frames": ["s"]}],
                                  "controllers": [{"name": "Hero", "parameters": {"AnimState": 0},
                                                   "states": [{"name": "Idle", "animation": "idle", "when": {"animState": 0}}]}]})"}},
       {"animations/a.json: controller \"Hero\".states[0].when: \"animState\" is not one of the controller's parameters"}},
      {"integer beyond its type",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"shots": 4294967297}}]})")}},
       {"object \"Player/Gun\", component Probe, field \"shots\": expected a number from -2147483648 to 2147483647, found 4294967297"}},
      {"float beyond the bound",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"speed": 1e39}}]})")}},
       {"field \"speed\": expected a number from -1000000000 to 1000000000, found 1e+39"}},
      {"number beyond the field's declared range",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"rate": 100.5}}]})")}},
       {"field \"rate\": expected a number from 0 to 100, found 100.5"}},
      {"position beyond the bound",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "position": [1e39, 0]})")}},
       {"scenes/bad.json: object \"Player/Gun\"", "from -1000000000 to 1000000000"}},
      {"long value quoted as an excerpt",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"label": [)" + [] {
         // Starts with one element so that each pass can add a comma and a number without leaving
         // a stray comma. The result is 2001 ones and 2000 commas, 4001 characters, far over the
         // 1000 that the whole error may take.
         std::string many = "1";
         for (int i = 0; i < 2000; ++i) many += ",1";
         return many;
       }() + "]}}]}")}},
       {"field \"label\": expected a string, found an array [1,1,1", "..."}},
      {"number beyond the double range",
       {{"scenes/bad.json", sceneWithGun(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"speed": 1e400}}]})")}},
       {"scenes/bad.json: malformed JSON", "1e400"}},
      {"nesting past the limit",
       {{"scenes/bad.json", std::string(R"({"objects": [)") + [] {
           // Each pass opens an object and an array, so about a hundred passes already reach the
           // limit of 200 levels and 5000 go far past it. Nothing is closed again, so the depth
           // has to be reported before the reader comes to the end of the text and complains of
           // missing brackets.
           std::string deep;
           for (int i = 0; i < 5000; ++i) deep += R"({"name": "n", "children": [)";
           return deep;
         }()}},
       {"scenes/bad.json: ", "nested deeper than 200 levels"}},
      {"physics step too short to be a step",
       {{"project.json", R"({"fixedStep": 1e-50})"}},
       {"project.json: fixedStep: expected seconds from 0.0001 to 1"}},
      {"animation frame rate beyond any drawing",
       {{"sprites/s.json", R"({"sprites": [{"name": "s", "size": [1, 1]}]})"},
        {"animations/a.json", R"({"clips": [{"name": "run", "frameRate": 1e12, "frames": ["s"]}]})"}},
       {"animations/a.json: animation \"run\".frameRate: expected frames per second above 0 and at most 1000"}},
      {"sound longer than the bound",
       {{"audio/sfx.json", R"({"clips": [{"name": "hum", "length": 1e9}]})"}},
       {"audio/sfx.json: clip \"hum\".length: expected seconds above 0 and at most 600"}},
      {"sample beyond 64 bits' sign",
       {{"audio/sfx.json", R"({"clips": [{"name": "tick", "samples": [18446744073709551615]}]})"}},
       {"audio/sfx.json: clip \"tick\".samples: expected integers from -32768 to 32767"}},
      {"sound without a length",
       {{"audio/sfx.json", R"({"clips": [{"name": "jump", "loop": false}]})"}},
       {"audio/sfx.json: clip \"jump\": needs a \"length\""}},
  };
  // Folder, registry and content are made anew for each row, so a refusal cannot be caused, or its
  // message coloured, by what an earlier row left behind.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const, so the row's files are copied before the base project is added. emplace
    // leaves an existing key alone, which is what lets a row's own project.json win.
    auto files = c.files;
    files.emplace("project.json", kProject);  // unless the case brings its own
    ContentFolder folder(files);
    Registry registry;
    registerProbe(registry);
    Content content;
    std::string error;
    // EXPECT rather than ASSERT, here and below: an ASSERT would leave the test function at the
    // first failing row and the rest of the table would not run.
    EXPECT_FALSE(content.load(folder.path(), registry, error));
    // Each fragment is searched for in the whole text on its own, so the order of separate
    // fragments is not checked. Where the order matters, the row writes it as one longer fragment.
    for (auto& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << "missing \"" << f << "\" in:\n" << error;
    // Holds for each row, but it is the array of 2001 numbers and the 5000-fold nesting that would
    // break it if the offending text were echoed whole.
    EXPECT_LT(error.size(), 1000u) << "values are quoted as short excerpts";
    EXPECT_TRUE(content.sceneNames().empty()) << "a refused folder is not kept in part";
  }
}

// An exit's level number against the number of the room it loads picks the marker the hero
// arrives at; the check follows every exit into its room and wants that marker there, in play.
TEST(ContentArrivals, AnExitNeedsTheMarkerItArrivesAtInTheRoomItLoads) {
  // The exit writes "Room_b" while the file is room_b.json, so the check has to find the room
  // ignoring case, and the error is expected to give the scene's own spelling.
  const std::string exit =
      R"({"objects": [{"name": "Exit", "components": [{"type": "Probe", "fields": {"next": "Room_b", "level": 3}}]}]})";
  // Gives the room number 2. The exit's 3 is greater, so the entryLevel function in Probe asks for
  // the marker "Arrive".
  const std::string level = R"({"name": "Details", "components": [{"type": "Level", "fields": {"number": 2}}]})";
  // The fault is reported at the exit, in its "next" field, and not at the room that lacks the
  // marker. Both numbers are quoted because together they decide which marker is wanted.
  const std::string missing =
      "scenes/a.json: object \"Exit\", component Probe, field \"next\": scene \"room_b\" has no marker \"Arrive\" "
      "(entered with level number 3, the room's is 2)";
  struct Case {
    const char* what;
    std::string room;
    std::string fault;  // none: the folder loads
  };
  // In the row "marker out of play" the marker itself is active and only its parent is not, so the
  // check has to look up the chain of parents. With room number 3 the comparison 3 > 3 is false
  // and no marker is wanted; with no number the room counts as 0, 3 > 0 holds, and the marker is
  // missing.
  const Case cases[] = {
      {"marker there", R"({"objects": [)" + level + R"(, {"name": "Arrive"}]})", ""},
      {"marker missing", R"({"objects": [)" + level + R"(, {"name": "Elsewhere"}]})", missing},
      {"marker out of play", R"({"objects": [)" + level + R"(, {"name": "Off", "active": false, "children": [{"name": "Arrive"}]}]})",
       missing},
      {"room numbered at or above the exit: no marker picked",
       R"({"objects": [{"name": "Details", "components": [{"type": "Level", "fields": {"number": 3}}]}]})", ""},
      {"room without a number counts as 0", R"({"objects": [{"name": "Plain"}]})",
       "scene \"room_b\" has no marker \"Arrive\" (entered with level number 3, the room's is 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The exit's scene is the same in each row; only the room it leads to changes, so a different
    // outcome comes from the room.
    ContentFolder folder({{"project.json", kProject}, {"scenes/a.json", exit}, {"scenes/room_b.json", c.room}});
    Registry registry;
    registerProbe(registry);
    Content content;
    std::string error;
    // One comparison serves both kinds of row: a row with an empty fault must load, a row with a
    // fault must not. The error is printed either way, which explains an unexpected refusal.
    EXPECT_EQ(content.load(folder.path(), registry, error), c.fault.empty()) << error;
    if (!c.fault.empty()) {
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
  }
}

// The scene's first root, "Good", has nothing wrong with it. A world that kept roots as it built
// them would still hold that one when the reference under Player fails, so an empty object list
// shows that the scene goes in whole or not at all.
TEST(ContentRefusal, ARefusedSceneLeavesNothingInTheWorld) {
  auto t = probeWorld();
  // Adding the scene does not report the bad reference; that comes out when the scene is loaded.
  // The last argument is only a label for messages, which is how the error can name
  // scenes/bad.json with no such file written.
  t.content().addScene("bad",
                       nlohmann::json::parse(sceneWithGun(
                           R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"target": "Player/Nowhere"}}]})")),
                       "scenes/bad.json");
  std::string error;
  EXPECT_FALSE(t->loadSceneNow("bad", &error));
  EXPECT_NE(error.find("scenes/bad.json: object \"Player/Gun\", component Probe, field \"target\""), std::string::npos)
      << error;
  EXPECT_TRUE(t->objects().empty());
  // The list is checked again after a frame, to catch objects that were set aside during the load
  // and would join the world only when it next steps.
  t.frames(1);
  EXPECT_TRUE(t->objects().empty());
}

// The fault sits in a child, yet the whole copy has to be refused. A copy call has no error
// argument: it returns null and writes the reason to the log.
TEST(ContentRefusal, ABadTemplateCopyTakesNoPart) {
  auto t = probeWorld();
  // addTemplate takes the object itself, without the outer "object" key that a template file has.
  // The child's reference "Elsewhere" matches nothing, neither in the copy nor in the empty world.
  t.content().addTemplate("Broken", nlohmann::json::parse(R"({"name": "Broken", "children": [
      {"name": "Part", "components": [{"type": "Probe", "fields": {"target": "Elsewhere"}}]}]})"),
                          "templates/broken.json");
  EXPECT_EQ(t->instantiate(*t.content().findTemplate("Broken"), {1, 2, 0}), nullptr);
  // back() on an empty list is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(t.log().lines().empty());
  EXPECT_NE(t.log().lines().back().text.find("templates/broken.json: object \"Broken/Part\", component Probe, field \"target\""),
            std::string::npos)
      << t.log().lines().back().text;
  EXPECT_EQ(t->find("Broken"), nullptr);
  t.frames(1);
  EXPECT_TRUE(t->objects().empty());
  // The next refusal names nothing of this one.
  t.content().addScene("Flat", nlohmann::json::array(), "scenes/flat.json");
  // An array in place of a scene is refused before any object is reached, so an object path in
  // this message could only be left over from the copy above. The text searched for includes the
  // opening quote, so the plain word "object" may still appear in it.
  std::string error;
  EXPECT_FALSE(t->loadSceneNow("Flat", &error));
  EXPECT_EQ(error.find("object \""), std::string::npos) << error;
}

// Hero carries two Probes that differ in what they set: the first gives only a speed, the second
// only its enabled switch. This shows that settings go to the component they are written on and
// that the rest keep their defaults.
TEST(ContentScenes, FieldsLeftOutKeepTheirDefaultsAndObjectsTakeTheirSettings) {
  auto t = probeWorld();
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [
      {"name": "Hero", "tag": "Weapon", "layer": "Player", "position": [10, 20], "scale": [-1, 2],
       "components": [{"type": "Probe", "fields": {"speed": 9.5}}, {"type": "Probe", "enabled": false}],
       "children": [{"name": "Gun", "position": [3, 1, 2]}]},
      {"name": "Sleeper", "active": false, "components": [{"type": "Probe"}]}]})"));
  GameObject* hero = t->find("Hero");
  ASSERT_NE(hero, nullptr);
  auto probes = hero->getComponents<Probe>();
  // Stops the test here if a component is missing, since the lines below index the list without a
  // check.
  ASSERT_EQ(probes.size(), 2u);
  // 9.5 has an exact float value, so plain equality is enough and no tolerance is needed.
  EXPECT_EQ(probes[0]->speed, 9.5f);
  EXPECT_EQ(probes[0]->shots, 3);
  EXPECT_EQ(probes[0]->label, "none");
  EXPECT_EQ(probes[0]->bullet, nullptr);
  EXPECT_TRUE(probes[0]->enabled());
  EXPECT_FALSE(probes[1]->enabled());
  EXPECT_EQ(hero->tag(), "Weapon");
  // The file gives the layer by name and the object holds its number, which is 3 by way of
  // testSettings.
  EXPECT_EQ(hero->layer(), 3);
  // The file gives two numbers for the scale and the third is filled in as 1. A z of 0 would
  // flatten the child's position, which is expected to keep its 2 below.
  EXPECT_EQ(hero->localScale(), (Vec3{-1, 2, 1}));
  // A child's position is local: the mirrored, stretched parent moves it to (10-3, 20+2).
  EXPECT_EQ(hero->findChild("Gun")->position(), (Vec3{7, 22, 2}));

  // An inactive object is made but gets its creation call only when it comes into play.
  GameObject* sleeper = t->objects().back();
  // Sleeper is the last root in the file and so the last in the list. The name check guards the
  // lines below against a change in that order.
  ASSERT_EQ(sleeper->name(), "Sleeper");
  EXPECT_EQ(sleeper->getComponent<Probe>()->awakeCalls, 0);
  // The creation call has to come from within setActive(), since no frame is run between this and
  // the count.
  sleeper->setActive(true);
  EXPECT_EQ(sleeper->getComponent<Probe>()->awakeCalls, 1);
}

// Place numbers start at 0 and count only siblings of the same name, so "Rack/Slot[1]" is the
// second Slot. Reader is written before Rack and still finds it, which requires that references
// are resolved only after the scene's objects exist.
TEST(ContentScenes, PathsNameRootsChildrenAndSameNamedSiblings) {
  auto t = probeWorld();
  // The first Post refers to both: "Post[1]" is the other one, and plain "Post" is the first of
  // that name, which is itself.
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [
      {"name": "Reader", "components": [{"type": "Probe", "fields": {"target": "Rack/Slot[1]", "partner": "Rack/Slot[0]"}}]},
      {"name": "Rack", "children": [{"name": "Slot", "components": [{"type": "Probe"}]}, {"name": "Slot"}]},
      {"name": "Post", "components": [{"type": "Probe", "fields": {"target": "Post[1]", "partner": "Post"}}]},
      {"name": "Post", "components": [{"type": "Probe"}]}]})"));
  auto* reader = t->find("Reader")->getComponent<Probe>();
  GameObject* rack = t->find("Rack");
  EXPECT_EQ(reader->target.get(), rack->children()[1]);  // references may point forward in the file
  // For a component reference the path leads to an object, and the component of the field's type
  // is taken from it. The file needs no suffix here because Slot[0] has a single Probe.
  EXPECT_EQ(reader->partner.get(), rack->children()[0]->getComponent<Probe>());
  // Together with the forward reference this fixes the order of a load: objects first, then
  // references, then creation calls.
  EXPECT_TRUE(reader->sawTarget);
  // Same-named roots: the first by its name, the others by their place among those of the name.
  std::vector<GameObject*> posts;
  for (GameObject* o : t->objects())
    if (o->name() == "Post") posts.push_back(o);
  // Guards the two indexed reads below; find() returns one object, so the pair had to be gathered
  // from the list.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0]->getComponent<Probe>()->target.get(), posts[1]);
  EXPECT_EQ(posts[0]->getComponent<Probe>()->partner.get(), posts[0]->getComponent<Probe>());
  // The dump writes the same paths back.
  auto fields = dumpComponent(*reader)["fields"];
  EXPECT_EQ(fields["target"], "Rack/Slot[1]");
  // The dump adds ":Probe" to name the component, though the file left it out. References can be
  // written in that longer form too, as "Hero/Hand:Probe" is in a later test.
  EXPECT_EQ(fields["partner"], "Rack/Slot[0]:Probe");
}

// Looking up a name needs neither a folder nor a world, so a bare Content is enough.
TEST(ContentScenes, SceneNamesMatchExactlyFirstThenIgnoringCase) {
  Content content;
  content.addScene("scene_enter_double", nlohmann::json::object());
  // Two names that differ only in case can both be added in memory, while load() refuses a folder
  // that holds such a pair. They are needed here to show that the exact match is tried first.
  content.addScene("Scene_X", nlohmann::json::object());
  content.addScene("scene_x", nlohmann::json::object());
  ASSERT_NE(content.findScene("Scene_enter_double"), nullptr);
  // The scene comes back under the name it was added with, not as it was asked for.
  EXPECT_EQ(content.findScene("Scene_enter_double")->name, "scene_enter_double");
  // A lookup that only ignored case would give the same scene for both requests, so one of these
  // two lines would fail.
  EXPECT_EQ(content.findScene("scene_x")->name, "scene_x");
  EXPECT_EQ(content.findScene("Scene_X")->name, "Scene_X");
  // Only listed names are found; nothing asked becomes a file path.
  EXPECT_EQ(content.findScene("scene_enter_double.json"), nullptr);
  // Taken as a file path this could lead to a scene; taken as a name it matches nothing in the
  // list.
  EXPECT_EQ(content.findScene("../scenes/scene_x"), nullptr);
  EXPECT_EQ(content.findScene(""), nullptr);
}

// Two copies are needed: with a single one, a lookup by root name across the world would also find
// the right Muzzle. With two roots named Pair, it shows whether each path stays inside its own
// copy.
TEST(ContentTemplates, CopiesPointInsideThemselvesAndWakeInsideTheCopyCall) {
  auto t = probeWorld();
  // "Pair/Muzzle" begins with the template's own root name and is resolved inside the copy.
  // "Anchor" does not, so it is looked up in the world the copy joins.
  t.content().addTemplate("Pair", nlohmann::json::parse(R"({"name": "Pair",
      "children": [{"name": "Muzzle", "position": [2, 0]}],
      "components": [{"type": "Probe", "fields": {"target": "Pair/Muzzle", "partner": "Anchor"}}]})"));
  // Has to come before the copies are made: their partner is resolved during the copy call, and
  // without an Anchor in the world the call would be refused.
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [{"name": "Anchor", "components": [{"type": "Probe"}]}]})"));
  const Template& pair = *t.content().findTemplate("Pair");

  GameObject* first = t->instantiate(pair, {10, 0, 0});
  GameObject* second = t->instantiate(pair, {-5, 4, 0});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  auto* a = first->getComponent<Probe>();
  auto* b = second->getComponent<Probe>();
  EXPECT_EQ(a->target.get(), first->findChild("Muzzle"));
  EXPECT_EQ(b->target.get(), second->findChild("Muzzle"));
  // The Muzzle's own position is local, so the copy at (-5, 4) puts it at (-5+2, 4+0).
  EXPECT_EQ(b->target->position(), (Vec3{-3, 4, 0}));
  // A path that leaves the copy points into the room it joins.
  EXPECT_EQ(a->partner.get(), t->find("Anchor")->getComponent<Probe>());

  // The creation call ran inside the copy call, with fields, references and position set.
  EXPECT_EQ(b->awakeCalls, 1);
  EXPECT_TRUE(b->sawTarget);
  // The copy's position was already set when awake() ran. A world that woke the object first and
  // moved it afterwards would have recorded another place.
  EXPECT_EQ(b->sawPosition, (Vec3{-5, 4, 0}));
  // start() does not run inside the copy call; it waits for the frame run below.
  EXPECT_EQ(b->startCalls, 0);
  t.frames(1);
  EXPECT_EQ(b->startCalls, 1);
}

// A copy's children go by their place among same-named siblings, copy after copy, in references
// and in messages alike.
TEST(ContentTemplates, ACopysChildrenGoByTheirPlaceAmongSameNamedSiblings) {
  auto t = probeWorld();
  // Only the second Slot has a Pin, so taking the wrong sibling finds nothing instead of passing
  // by chance. The place number stands in the middle of the path, not just at its end.
  t.content().addTemplate("Rack", nlohmann::json::parse(R"({"name": "Rack",
      "components": [{"type": "Probe", "fields": {"target": "Rack/Slot[1]/Pin", "partner": "Rack/Tray"}}],
      "children": [{"name": "Slot"}, {"name": "Slot", "children": [{"name": "Pin"}]},
                   {"name": "Tray", "components": [{"type": "Probe"}]}]})"));
  // Stored as "BadRack", but its root object is named Rack, and messages go by the object's name.
  // With two Slots the places are 0 and 1, so "Slot[2]" is one past the last.
  t.content().addTemplate("BadRack", nlohmann::json::parse(R"({"name": "Rack", "children": [{"name": "Slot"},
      {"name": "Slot", "components": [{"type": "Probe", "fields": {"target": "Rack/Slot[2]"}}]}]})"),
                          "templates/bad_rack.json");
  t.loadScene("room", nlohmann::json::parse(R"({"objects": []})"));
  // In the second pass a Rack is already in the world and a BadRack copy has been refused. Neither
  // may shift how the new copy's children are counted.
  for (int copy = 0; copy < 2; ++copy) {
    GameObject* rack = t->instantiate(*t.content().findTemplate("Rack"), {});
    ASSERT_NE(rack, nullptr);
    auto* probe = rack->getComponent<Probe>();
    EXPECT_EQ(probe->target.get(), rack->children()[1]->findChild("Pin"));
    EXPECT_EQ(probe->partner.get(), rack->children()[2]->getComponent<Probe>());
    // The second copy's path also begins with plain "Rack", although another root of that name
    // comes before it: from inside a copy, the path is written from the copy's own root.
    EXPECT_EQ(dumpComponent(*probe)["fields"]["target"], "Rack/Slot[1]/Pin");

    EXPECT_EQ(t->instantiate(*t.content().findTemplate("BadRack"), {}), nullptr);
    ASSERT_FALSE(t.log().lines().empty());
    EXPECT_NE(t.log().lines().back().text.find("templates/bad_rack.json: object \"Rack/Slot[1]\", component Probe, "
                                               "field \"target\": no object at \"Rack/Slot[2]\""),
              std::string::npos)
        << t.log().lines().back().text;
  }
}

TEST(ContentTemplates, APlacedTemplateIsBuiltWithItsOverridesAndPointsInsideItself) {
  auto t = probeWorld();
  // Hero places Badge before a template of that name has been added. That is allowed because the
  // placement is looked up when the object is built, so both only have to be there by the scene
  // load.
  t.content().addTemplate("Hero", nlohmann::json::parse(R"({"name": "Hero", "tag": "Weapon", "position": [5, 5],
      "components": [{"type": "Probe", "fields": {"speed": 7, "target": "Hero/Hand", "partner": "Hero/Hand:Probe"}}],
      "children": [{"name": "Hand", "position": [2, 0], "components": [{"type": "Probe", "fields": {"label": "hand"}}]},
                   {"template": "Badge"}]})"));
  // Badge refers to itself by its own root name although it is built as a child of Hero, so a
  // nested template's paths start at its own root and not at the outer one.
  t.content().addTemplate("Badge", nlohmann::json::parse(R"({"name": "Badge",
      "components": [{"type": "Probe", "fields": {"target": "Badge", "label": "badge"}}]})"));
  // Overrides are keyed by component: "Probe" is the one on the template's root, and "Hand:Probe"
  // the one on its child Hand, with the root's name left out. Watcher reaches into the second copy
  // by the name given at its placement.
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [
      {"name": "Watcher", "components": [{"type": "Probe", "fields": {"target": "Second/Hand"}}]},
      {"template": "Hero"},
      {"template": "Hero", "name": "Second", "position": [40, 0], "active": false,
       "fields": {"Probe": {"shots": 9}, "Hand:Probe": {"label": "left hand"}}}]})"));
  GameObject* first = t->find("Hero");
  ASSERT_NE(first, nullptr);
  // Left out, the template's own values stay, its position too.
  EXPECT_EQ(first->position(), (Vec3{5, 5, 0}));
  EXPECT_EQ(first->tag(), "Weapon");
  EXPECT_EQ(first->getComponent<Probe>()->target.get(), first->findChild("Hand"));
  GameObject* badge = first->findChild("Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->getComponent<Probe>()->target.get(), badge);

  // Watcher is first in the file and so first in the list. Going through its reference to Hand and
  // up to the parent also shows that a reference can point into an object that is not active.
  GameObject* second = t->objects()[0]->getComponent<Probe>()->target.get()->parent();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name(), "Second");
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(second->position(), (Vec3{40, 0, 0}));
  auto* probe = second->getComponent<Probe>();
  EXPECT_EQ(probe->shots, 9);
  EXPECT_EQ(probe->speed, 7);  // an override changes only the fields it names
  // Renamed, its own paths still point inside itself, not at the other copy.
  EXPECT_EQ(probe->target.get(), second->findChild("Hand"));
  EXPECT_EQ(probe->partner.get(), second->findChild("Hand")->getComponent<Probe>());
  // The first copy must still say "hand" after this one was changed, so an override applies to the
  // placed copy and is not written back into the template.
  EXPECT_EQ(second->findChild("Hand")->getComponent<Probe>()->label, "left hand");
  EXPECT_EQ(first->findChild("Hand")->getComponent<Probe>()->label, "hand");
}

// The objects made at launch: copies of the listed templates, made before the world's first
// scene, kept (and not made again) across scene loads, and reached by name from every scene.
TEST(ContentLaunch, ObjectsMadeAtLaunchComeBeforeTheFirstSceneAndStayForTheNext) {
  auto t = probeWorld();
  // Has to be set before the first scene load, because that load is what makes the launch objects.
  t.settings().launchObjects = {"State"};
  t.content().addTemplate("State", nlohmann::json::parse(R"({"name": "State", "components": [{"type": "Probe"}],
                                                             "children": [{"name": "Part"}]})"));
  // The scene holds only the Door and no State of its own, so the path "State/Part" can be
  // resolved only if the launch object exists by then. The same JSON is loaded twice to show that
  // this works for a later scene too.
  const auto room = nlohmann::json::parse(
      R"({"objects": [{"name": "Door", "components": [{"type": "Probe", "fields": {"target": "State/Part"}}]}]})");
  t.loadScene("first", room);
  GameObject* state = t->find("State");
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->persistent());
  // First in the list, ahead of the Door, so it was made before the scene's own objects.
  EXPECT_EQ(t->objects().front(), state);
  const auto* door = t->find("Door")->getComponent<Probe>();
  EXPECT_EQ(door->target.get(), state->children().at(0));
  EXPECT_TRUE(door->sawTarget) << "there before the scene's creation calls";

  t.frames(1);
  t.loadScene("second", room);
  // Compares pointers: a State that was destroyed and made again could look the same but would be
  // another object. The count below rules out the other case, a second State beside the kept one.
  EXPECT_EQ(t->find("State"), state);
  int states = 0;
  // Each comparison gives true or false, which adds 1 or 0 to the sum.
  for (auto* o : t->objects()) states += o->name() == "State";
  EXPECT_EQ(states, 1);
  // Staying across the load must not run the creation call again.
  EXPECT_EQ(state->getComponent<Probe>()->awakeCalls, 1);
  EXPECT_EQ(t->find("Door")->getComponent<Probe>()->target.get(), state->children().at(0));
}

// Takes one folder the whole way: load it, check what was read kind by kind, then play its scene,
// so that references between files are followed in use as well.
TEST(ContentFolderLoad, ReadsSettingsAssetsTemplatesAndScenes) {
  ContentFolder folder({
      {"project.json", R"({
        "firstScene": "Scene_00",
        "layers": ["Default", "Solid", "Pushable", "Player"],
        "tags": ["Weapon", "Deadly"],
        "ignoreCollisions": [["Player", "Pushable"]],
        "gravity": [0, -300], "fixedStep": 0.01, "maxFrameTime": 0.25, "maxPhysicsSteps": 12,
        "resolution": [160, 144],
        "buttons": {"Jump": ["space", "z"]},
        "axes": {"Horizontal": {"positive": ["right"], "negative": ["left"], "sensitivity": 3}},
        "settings": {"moreGamesURL": "https://example.org/games"}})"},
      {"sprites/frog.json", R"({"path": "Sprites/Frog", "palette": {".": [0, 0, 0, 0], "g": "#20a040", "w": [1, 1, 1]},
        "pivot": [0.5, 0],
        "sprites": [{"name": "frog_rest", "pixels": ["g.", "wg"]}, {"name": "frog_jump", "size": [16, 8], "pivot": [0, 1]}]})"},
      {"animations/frog.json", R"({"clips": [{"name": "frog_idle", "frameRate": 6, "loop": false,
          "frames": ["frog_rest", "frog_jump"], "events": [{"frame": 1, "operation": "animFrame", "argument": 2}]}],
        "controllers": [{"name": "Frog", "parameters": {"AnimState": 0},
          "states": [{"name": "Idle", "animation": "frog_idle", "when": {"AnimState": 0}}, {"name": "Any", "animation": "frog_idle"}]}]})"},
      {"audio/sfx.json", R"({"clips": [{"name": "jump", "length": 0.25, "loop": true, "synth": {"wave": "square", "from": 440}},
                                      {"name": "click", "samples": [0, 1000, -1000]}]})"},
      {"templates/Knife.json", R"({"object": {"name": "Knife", "tag": "Weapon", "components": [{"type": "Probe"}]}})"},
      {"scenes/scene_00.json", R"({"objects": [{"name": "Thrower", "layer": "Solid",
        "components": [{"type": "Probe", "fields": {"bullet": "Knife", "label": "room"}}]}]})"},
      {"scenes/notes.txt", "not a scene"},
  });
  auto t = probeWorld();
  std::string error;
  // The rest of the test reads what this call loaded, so it stops here with the reason if the
  // folder is refused.
  ASSERT_TRUE(t.content().load(folder.path(), t.registry(), error)) << error;
  const Content& content = t.content();

  const Settings& s = content.settings();
  // Kept as the project file writes it. The scene's file is scene_00.json, so the name matches
  // only ignoring case, and the load accepts that.
  EXPECT_EQ(s.firstScene, "Scene_00");
  EXPECT_EQ(s.layerIndex("Player"), 3);
  // The file lists the pair as Player, Pushable, which are layers 3 and 2. Player against Solid,
  // layer 1, is not listed and still collides.
  EXPECT_FALSE(s.layersCollide(3, 2));
  EXPECT_TRUE(s.layersCollide(3, 1));
  // Two built-in tags come first, then the file's in their order. Weapon appears once although
  // testSettings had added it too, so the folder's settings take the place of the world's earlier
  // ones.
  EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged", "Player", "Weapon", "Deadly"}));
  EXPECT_EQ(s.gravity, (Vec2{0, -300}));
  // 0.01 has no exact binary value, so the comparison allows for rounding.
  EXPECT_FLOAT_EQ(s.fixedStep, 0.01f);
  EXPECT_FLOAT_EQ(s.maxFrameTime, 0.25f);
  EXPECT_EQ(s.maxPhysicsSteps, 12);
  ASSERT_EQ(s.buttons.size(), 1u);
  EXPECT_EQ(s.buttons[0].keys, (std::vector<std::string>{"space", "z"}));
  ASSERT_EQ(s.axes.size(), 1u);
  EXPECT_EQ(s.axes[0].negative, (std::vector<std::string>{"left"}));
  EXPECT_FLOAT_EQ(s.axes[0].sensitivity, 3);
  EXPECT_EQ(s.value("moreGamesURL"), "https://example.org/games");

  // Assets come back without their type, so the kind named in the call and the type in the cast
  // have to agree; a wrong pair would compile and then read the wrong memory. Mind that
  // "animation" is an AnimationClip while "clip" is an AudioClip.
  auto* rest = static_cast<const Sprite*>(content.findAsset("sprite", "frog_rest"));
  ASSERT_NE(rest, nullptr);
  // No size is given for this sprite: two characters in a row make the width and two rows the
  // height. The pivot is the file's shared one, as the sprite has none of its own.
  EXPECT_EQ(rest->width, 2);
  EXPECT_EQ(rest->height, 2);
  EXPECT_EQ(rest->pivot, (Vec2{0.5f, 0}));
  // Rows are stored in the file's order, so "g." and "wg" give g, ., w, g. Each pixel holds red,
  // green, blue and alpha from the high byte down: "#20a040" becomes 0x20a040ff, with full alpha
  // where none is written, and [1, 1, 1] becomes 0xffffffff.
  EXPECT_EQ(rest->pixels, (std::vector<std::uint32_t>{0x20a040ffu, 0x00000000u, 0xffffffffu, 0x20a040ffu}));
  auto* set = static_cast<const SpriteSet*>(content.findAsset("spriteSet", "Sprites/Frog"));
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->sprites.size(), 2u);
  // The set points to the same Sprite that a lookup by name returns, not to a second copy; the
  // animation's frames below rely on this as well.
  EXPECT_EQ(set->sprites[0], rest);
  EXPECT_EQ(set->sprites[1]->width, 16);
  // A sprite may give only its size; it then has dimensions but no pixels.
  EXPECT_TRUE(set->sprites[1]->pixels.empty());

  auto* idle = static_cast<const AnimationClip*>(content.findAsset("animation", "frog_idle"));
  ASSERT_NE(idle, nullptr);
  EXPECT_FALSE(idle->loop);
  EXPECT_EQ(idle->frames, (std::vector<const Sprite*>{rest, set->sprites[1]}));
  ASSERT_EQ(idle->events.size(), 1u);
  EXPECT_EQ(idle->events[0].operation, "animFrame");
  // Written as the number 2 in the file and kept as text.
  EXPECT_EQ(idle->events[0].argument, "2");
  auto* frog = static_cast<const AnimatorController*>(content.findAsset("controller", "Frog"));
  ASSERT_NE(frog, nullptr);
  ASSERT_EQ(frog->states.size(), 2u);
  EXPECT_EQ(frog->states[0].clip, idle);
  // A state without "when" loads with an empty list of conditions.
  EXPECT_TRUE(frog->states[1].when.empty());

  auto* jump = static_cast<const AudioClip*>(content.findAsset("clip", "jump"));
  ASSERT_NE(jump, nullptr);
  EXPECT_FLOAT_EQ(jump->length, 0.25f);
  EXPECT_TRUE(jump->loop);
  // The clip's JSON stays available beside the built AudioClip, which is how the "synth" settings
  // can be read back. The pointer is checked first because the next line dereferences it.
  ASSERT_NE(content.clipDescription("jump"), nullptr);
  EXPECT_EQ((*content.clipDescription("jump"))["synth"]["wave"], "square");
  auto* click = static_cast<const AudioClip*>(content.findAsset("clip", "click"));
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->samples.size(), 3u);

  // Only the .json file counts as a scene, under its name without the ending; notes.txt is passed
  // over without an error.
  EXPECT_EQ(content.sceneNames(), (std::vector<std::string>{"scene_00"}));
  ASSERT_TRUE(t->loadSceneNow("scene_00", &error)) << error;
  auto* thrower = t->find("Thrower")->getComponent<Probe>();
  // The field points at the template held by the content, so it can be passed straight to
  // instantiate() below, and the content has to outlive it.
  EXPECT_EQ(thrower->bullet, content.findTemplate("Knife"));
  EXPECT_EQ(thrower->label, "room");
  GameObject* knife = t->instantiate(*thrower->bullet, {1, 1, 0});
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->tag(), "Weapon");
}

// A lookup that falls back to ignoring case would be ambiguous between two such names, so the
// folder is refused as a whole.
TEST(ContentFolderLoad, RefusesAMissingFolderAndScenesThatDifferOnlyInCase) {
  Registry registry;
  Content content;
  std::string error;
  EXPECT_FALSE(content.load("/nonexistent/driftblade", registry, error));
  EXPECT_NE(error.find("/nonexistent/driftblade"), std::string::npos);

  // Needs a file system that tells upper from lower case, since otherwise the two scenes would be
  // a single file. The registry can stay empty because these scenes use no components.
  ContentFolder folder({{"project.json", "{}"},
                        {"scenes/scene_a.json", R"({"objects": []})"},
                        {"scenes/Scene_A.json", R"({"objects": []})"}});
  // The same Content and error string are used again after the failed load above, so a refusal
  // must not stand in the way of a later call.
  EXPECT_FALSE(content.load(folder.path(), registry, error));
  EXPECT_NE(error.find("differs from scene"), std::string::npos) << error;
}

// Links that stay inside the folder load; a link to a file or a folder outside is refused.
TEST(ContentFolderLoad, RefusesLinksLeadingOutOfTheFolder) {
  const std::string room = R"({"objects": [{"name": "A"}]})";
  // Made once, before the loop, so that the links of each case have something real to point at.
  // Its files are valid, which means a refusal comes from where the link leads and not from what
  // it holds.
  ContentFolder outside({{"scenes/far.json", room}, {"project.json", "{}"}});
  Registry registry;
  std::string error;
  struct Case {
    const char* link;
    fs::path target;  // relative: inside the folder
    const char* fault;  // empty: loads
  };
  // A relative target is resolved from the folder the link is in, so "home.json" means
  // scenes/home.json. The "templates" case links a whole folder, and there the error names the
  // file found through it, not the link.
  const std::vector<Case> cases = {
      {"scenes/near.json", "home.json", ""},
      {"scenes/far.json", fs::path(outside.path()) / "scenes/far.json", "scenes/far.json: is a link leading out"},
      {"templates", fs::path(outside.path()) / "scenes", "templates/far.json: is a link leading out"},
      {"project.json", fs::path(outside.path()) / "project.json", "project.json: is a link leading out"},
  };
  for (const auto& c : cases) {
    ContentFolder folder({{"scenes/home.json", room}, {"project.json", "{}"}});
    const fs::path link = fs::path(folder.path()) / c.link;
    // Creating a link fails if the name is taken, as it is in the project.json case. Removing a
    // path that does not exist is no error, so the other cases can run the same line.
    fs::remove(link);
    fs::create_symlink(c.target, link);
    Content content;
    // An empty fault text starts with its terminating zero, so the comparison is true just for the
    // case that should load.
    EXPECT_EQ(content.load(folder.path(), registry, error), *c.fault == 0) << c.link << ": " << error;
    if (*c.fault) {
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace engine
