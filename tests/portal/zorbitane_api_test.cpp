// The portal's connection, its statistics and the sponsor's link, played against the headless
// page (which never calls back by itself: the tests call back as the portal's page would).
#include "portal/zorbitane_api.h"

#include <gtest/gtest.h>

#include "platform/core/dump.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "portal/send_progress_to_zorbitane.h"
#include "support/test_world.h"

namespace {

using game::ZorbitaneAPI;
using nlohmann::json;
using testing_support::TestWorld;

// Searched for as a plain substring in the dump and the log, so it must be text that would turn up
// there for no other reason.
constexpr const char* kToken = "tok-9f2c4e7a-secret";

// The object is called "Portal" here but is looked up under kObjectName once it has started, so
// the running instance no longer answers to the name in the scene.
json portal() { return {{"name", "Portal"}, {"components", {{{"type", "ZorbitaneAPI"}}}}}; }

// The "details" field names the object both components sit on, so the sender reads its level from
// its own neighbour.
json room(int level) {
  return {{"name", "LevelDetails"},
          {"components",
           {{{"type", "LevelDetails"}, {"fields", {{"currentLevelNum", level}}}},
            {{"type", "SendProgressToZorbitane"}, {"fields", {{"details", "LevelDetails"}}}}}}};
}

// Counts over the whole log of this world, so a second occurrence gives 2, not 1. Only the start
// of the text is compared, which lets a caller leave out the rest of a message.
int warnings(TestWorld& t, const std::string& start) {
  int n = 0;
  for (const auto& line : t.log().lines()) n += line.level == engine::LogLevel::Warning && line.text.starts_with(start);
  return n;
}

// Plays the page's answer by calling the operation by name. Run at least one frame after loading
// the portal first, because the object is found under the name it has once started.
void callBack(TestWorld& t, const std::string& userInfo) {
  auto* api = t->find(ZorbitaneAPI::kObjectName)->getComponent<ZorbitaneAPI>();
  ASSERT_TRUE(engine::callOperation(*api, "OnZorbitaneAPILoaded", userInfo));
}

TEST(ZorbitaneAPI, WithoutAnInstanceEveryAnswerIsEmptyAndSubmitsAreRefused) {
  TestWorld t;
  EXPECT_FALSE(ZorbitaneAPI::GetConnected());
  // Without an instance the id is -1; an instance that is still waiting for its answer gives 0, as
  // the malformed strings show below.
  EXPECT_EQ(ZorbitaneAPI::GetUserId(), -1);
  EXPECT_EQ(ZorbitaneAPI::GetUsername(), "");
  EXPECT_EQ(ZorbitaneAPI::GetGameAuthToken(), "");
  ZorbitaneAPI::Submit(t.world(), "progress", 4);
  EXPECT_EQ(warnings(t, "Cannot submit the statistic \"progress\""), 1);
  EXPECT_TRUE(t.devices().headlessPage().calls.empty());
}

TEST(ZorbitaneAPI, StartsTheConnectionOnceAndKeepsOneInstance) {
  TestWorld t;
  t.loadScene("a", {{"objects", {portal(), portal()}}});
  t.frames(2);
  const auto& page = t.devices().headlessPage();
  // Two copies were loaded but one script ran. This is an assertion because the next line indexes
  // the list.
  ASSERT_EQ(page.scripts.size(), 1u);
  // The script has to carry both the object's name and the operation's name, since these are what
  // the page calls back with.
  EXPECT_NE(page.scripts[0].find("'ZorbitaneAPI', 'OnZorbitaneAPILoaded'"), std::string::npos);
  EXPECT_EQ(warnings(t, "You have created more than one ZorbitaneAPI instance."), 1);
  engine::GameObject* api = t->find(ZorbitaneAPI::kObjectName);
  ASSERT_NE(api, nullptr);
  EXPECT_TRUE(api->persistent());
  EXPECT_EQ(t->find("Portal"), nullptr) << "the second copy removed itself";
  EXPECT_FALSE(ZorbitaneAPI::GetConnected()) << "no page answered";

  t.loadScene("b", {{"objects", {portal()}}});
  t.frames(2);
  // Comparing the pointer shows that the first object itself survived, not a new one under the
  // same name. The copy from scene "b" adds the second warning.
  EXPECT_EQ(t->find(ZorbitaneAPI::kObjectName), api) << "it outlives the scene";
  EXPECT_EQ(warnings(t, "You have created more than one"), 2);
}

TEST(ZorbitaneAPI, ReadsTheUserStringAndRefusesARepeatedCallback) {
  TestWorld t;
  t.loadScene("a", {{"objects", {portal()}}});
  t.frames(1);
  callBack(t, std::string("4711|Wanderer|") + kToken);
  EXPECT_TRUE(ZorbitaneAPI::GetConnected());
  EXPECT_EQ(ZorbitaneAPI::GetUserId(), 4711);
  EXPECT_EQ(ZorbitaneAPI::GetUsername(), "Wanderer");
  EXPECT_EQ(ZorbitaneAPI::GetGameAuthToken(), kToken);

  // This string is well formed, so it is refused because the connection is already open and not
  // for its format; the first id and token must stay.
  callBack(t, "1|Other|other-token");
  EXPECT_EQ(warnings(t, "Invalid call to ZorbitaneAPI.OnZorbitaneAPILoaded(). Do not call this method manually."), 1);
  EXPECT_EQ(ZorbitaneAPI::GetUserId(), 4711);
  EXPECT_EQ(ZorbitaneAPI::GetGameAuthToken(), kToken);

  ZorbitaneAPI::Submit(t.world(), "progress", 6);
  const auto& calls = t.devices().headlessPage().calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].function, "zorbitane.stats.submit");
  // The value travels as text: the number 6 reaches the page as "6".
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"progress", "6"}));
}

// The strings fail in different ways: too few fields, an empty id, letters before or after the
// digits, a leading space or plus sign, and an id too large for a 32-bit int. Each gets a world of
// its own, so no earlier connection can hide a failure.
TEST(ZorbitaneAPI, MalformedUserStringLeavesTheConnectionClosed) {
  for (const std::string bad : {"", "4711", "4711|Wanderer", "x|Wanderer|tok", "4711x|Wanderer|tok", " 4711|W|tok",
                                "+4711|W|tok", "99999999999|W|tok", "|Wanderer|tok"}) {
    TestWorld t;
    t.loadScene("a", {{"objects", {portal()}}});
    t.frames(1);
    callBack(t, bad);
    EXPECT_FALSE(ZorbitaneAPI::GetConnected()) << '"' << bad << '"';
    EXPECT_EQ(ZorbitaneAPI::GetUserId(), 0) << bad;
    EXPECT_EQ(ZorbitaneAPI::GetGameAuthToken(), "") << bad;
    // A refused string does not use up the one permitted answer. This one also shows that a
    // negative id is valid and that a fourth field is ignored, leaving "tok" as the token.
    callBack(t, "-3|Wanderer|tok|extra");  // a good answer still connects afterwards
    EXPECT_TRUE(ZorbitaneAPI::GetConnected()) << bad;
    EXPECT_EQ(ZorbitaneAPI::GetUserId(), -3);
    EXPECT_EQ(ZorbitaneAPI::GetGameAuthToken(), "tok");
  }
}

TEST(ZorbitaneAPI, TheTokenIsInNeitherTheDumpNorTheLog) {
  TestWorld t;
  t.loadScene("a", {{"objects", {portal(), room(3)}}});
  t.frames(1);
  callBack(t, std::string("4711|Wanderer|") + kToken);
  // Loaded after the connection is made, so this room runs while the token is held and whatever it
  // logs is searched too.
  t.loadScene("b", {{"objects", {room(5)}}});
  t.frames(2);
  const std::string dump = engine::dumpWorld(t.world()).dump();
  // Guards the next check: a dump that left the connection out altogether would also contain no
  // token.
  EXPECT_NE(dump.find("Wanderer"), std::string::npos) << "the dump shows the connection";
  EXPECT_EQ(dump.find(kToken), std::string::npos);
  for (const auto& line : t.log().lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
  EXPECT_EQ(t.store().getString("GameAuthToken"), "");
}

// The level is compared with the stored "roomID" of 2. Level 3 is beyond it and sends 2 * 3 = 6;
// level 2 is equal and level 1 is behind, so neither sends.
TEST(SendProgressToZorbitane, SubmitsTwiceTheLevelOnlyInARoomFurtherOn) {
  struct Case {
    int level;
    bool submits;
  } cases[] = {{3, true}, {2, false}, {1, false}};
  for (const auto& c : cases) {
    TestWorld t;
    t.store().setInt("roomID", 2);
    t.loadScene("start", {{"objects", {portal()}}});
    t.frames(1);
    callBack(t, "7|Wanderer|tok");
    // The room comes after the callback because the sender acts within its first frame and needs
    // an open connection by then.
    t.loadScene("room", {{"objects", {room(c.level)}}});
    t.frames(1);
    const auto& calls = t.devices().headlessPage().calls;
    auto* send = t->find("LevelDetails")->getComponent<game::SendProgressToZorbitane>();
    if (c.submits) {
      ASSERT_EQ(calls.size(), 1u) << c.level;
      EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"progress", std::to_string(2 * c.level)}));
      EXPECT_EQ(send->progress, 2 * c.level);
    } else {
      EXPECT_TRUE(calls.empty()) << c.level;
      EXPECT_EQ(send->progress, 0);
    }
  }
}

// There is no portal here either, so an attempted submit would log "Cannot submit". The absence of
// that warning shows that none was tried.
TEST(SendProgressToZorbitane, WithoutItsRoomDetailsDoesNothing) {
  TestWorld t;
  t.loadScene("room", {{"objects", {{{"name", "Send"}, {"components", {{{"type", "SendProgressToZorbitane"}}}}}}}});
  t.frames(1);
  EXPECT_EQ(warnings(t, "Cannot submit"), 0);
}

TEST(Tovarine, AnyPressAnywhereOpensTheMoreGamesPageOnce) {
  TestWorld t([](engine::Settings& s) { s.values["moreGamesURL"] = "https://games.example/more"; });
  t.loadScene("logo", {{"objects", {{{"name", "Logo"}, {"components", {{{"type", "Tovarine"}}}}}}}});
  t->input().pointerEvent(true, {150, 140});  // far from any logo
  t.frames(5);                                // held: still one press
  t->input().pointerEvent(false, {150, 140});
  t.frames(1);
  EXPECT_EQ(t.devices().openedURLs, (std::vector<std::string>{"https://games.example/more"}));
  // Once means once per press: after the release, a new press opens the page again and brings the
  // total to 2.
  t->input().pointerEvent(true, {2, 2});
  t.frames(1);
  EXPECT_EQ(t.devices().openedURLs.size(), 2u);
}

}  // namespace
