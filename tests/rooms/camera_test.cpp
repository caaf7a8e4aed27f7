/*
 * Builds small rooms from JSON, runs a counted number of frames and compares where the camera ends
 * up or how large its view is. The follow tests cover the 40-unit vertical dead zone, the speed
 * limit, rounding to whole units and the jump at a room's start. The view tests check the
 * orthographic size worked out from the screen height and how a holder object passes it on to
 * other cameras. The last tests pin a camera at a fixed point and keep a follower inside a
 * rectangle. Most expectations are exact, because the tested positions settle on whole units;
 * tolerances appear where movement goes in fractional steps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/drawing/camera.h"
#include "platform/core/object.h"
#include "rooms/camera_size.h"
#include "rooms/pixel_perfect_camera.h"
#include "support/test_world.h"

namespace {

using engine::Vec3;
using nlohmann::json;
using testing_support::TestWorld;

constexpr float kStep = 100.0f / 60.0f;  // the camera's most per frame at 60 frames a second

json hero(Vec3 at) { return {{"name", "Player"}, {"tag", "Player"}, {"position", {at.x, at.y, at.z}}}; }

json followCamera(Vec3 at) {
  return {{"name", "Main Camera"},
          {"position", {at.x, at.y, at.z}},
          {"components", {{{"type", "Camera"}}, {{"type", "CameraFollow"}}}}};
}

// The follow camera reacts to this name: a new one makes it jump onto the hero, an empty one makes
// it jump every frame, as the room-start cases show.
json levelDetails(const std::string& sceneName) {
  return {{"name", "LevelDetails"},
          {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", sceneName}}}}}}};
}

// A room with the hero and the camera at the origin; the camera is put back at (0, 0, -10)
// after its first frame, so the cases start from a known offset.
struct FollowRoom {
  TestWorld t;
  engine::GameObject* camera = nullptr;
  engine::GameObject* player = nullptr;
  FollowRoom() {
    t.loadScene("scene_room", {{"objects", {hero({0, 0}), followCamera({0, 0, -10})}}});
    t.frames(1);
    // Both pointers belong to the loaded scene and must not be kept across another load.
    camera = t->find("Main Camera");
    player = t->find("Player");
    // Without a "LevelDetails" the camera starts 32 above the hero, so it has to be moved back to
    // y 0 before an offset can be measured.
    camera->setPosition({0, 0, -10});
  }
};

struct DeadZoneCase {
  float heroY;
  // The hero's y less 40 units towards the camera: for -50 that is -10. At 30 or -40 the hero is
  // already within reach, the edge included, and the camera stays at 0.
  float settlesAt;  // the camera's y once the hero is back within 40 units
};

class CameraDeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(CameraDeadZone, CatchesUpAtTheSpeedLimitUntilWithinFortyUnits) {
  const DeadZoneCase c = GetParam();
  FollowRoom room;
  room.player->setPosition({0, c.heroY, 0});
  float lastY = 0;
  // Two seconds, far more than needed: 10 units at 1.667 a frame take about six frames. The rest
  // shows that the camera stays put once it has settled.
  for (int f = 0; f < 120; ++f) {
    room.t.frames(1);
    const Vec3 cam = room.camera->position();
    // Checked on every frame, so a single jump fails even if the end position is right; the 1e-4
    // only absorbs float rounding.
    EXPECT_LE(std::abs(cam.y - lastY), kStep + 1e-4f);
    EXPECT_EQ(cam.x, 0.0f);
    EXPECT_EQ(cam.z, -10.0f);
    lastY = cam.y;
  }
  // Inside the dead zone the camera must not move at all, hence the exact comparison. After a
  // catch-up it may stop up to one step past the edge, since it moves in whole steps until the
  // distance is small enough.
  if (c.settlesAt == 0)
    EXPECT_EQ(lastY, 0.0f);
  else
    EXPECT_NEAR(lastY, c.settlesAt, kStep);
  EXPECT_LE(std::abs(c.heroY - lastY), 40.0f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraDeadZone,
                         ::testing::Values(DeadZoneCase{-50, -10}, DeadZoneCase{50, 10}, DeadZoneCase{30, 0},
                                           DeadZoneCase{-40, 0}));

// The hero 50 below: straight down at 100 units per second, 1/60 s per frame.
TEST(CameraFollow, CatchUpMovesAFullStepEachFrame) {
  FollowRoom room;
  room.player->setPosition({0, -50, 0});
  // Three frames make 5 units, which leaves the hero 45 away, still outside the dead zone, so none
  // of the steps is cut short.
  room.t.frames(3);
  EXPECT_NEAR(room.camera->position().y, -3 * kStep, 1e-4f);
}

class CameraHorizontalGoal : public ::testing::TestWithParam<std::pair<float, float>> {};

// Goals are whole units, halves to the even neighbour.
TEST_P(CameraHorizontalGoal, EndsOnTheRoundedHeroX) {
  const auto [heroX, goal] = GetParam();
  FollowRoom room;
  room.player->setPosition({heroX, 0, 0});
  // The longest way, 12 units, takes about eight frames. Exact equality after 60 shows that the
  // last step lands on the goal instead of swinging around it.
  room.t.frames(60);
  EXPECT_EQ(room.camera->position().x, goal);
  EXPECT_EQ(room.camera->position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraHorizontalGoal,
                         ::testing::Values(std::pair{10.5f, 10.0f}, std::pair{11.5f, 12.0f}, std::pair{-2.5f, -2.0f},
                                           std::pair{-7.6f, -8.0f}, std::pair{3.4f, 3.0f}));

struct RoomStartCase {
  // An empty string is a different case from none: the object is then there, but with an empty
  // name.
  std::optional<std::string> sceneName;  // none: the room has no "LevelDetails"
  Vec3 afterFirstFrame;
  Vec3 afterHeroRises;  // the hero moves up 20 units, inside the dead zone
};

class CameraRoomStart : public ::testing::TestWithParam<RoomStartCase> {};

TEST_P(CameraRoomStart, JumpsOntoTheHeroWhenTheRoomStarts) {
  const RoomStartCase c = GetParam();
  TestWorld t;
  // The camera starts far from the hero, well beyond what one frame of following could cover, so
  // only a jump can pass the first check.
  json objects = {hero({10.5f, 20.5f}), followCamera({-60, 90, -10})};
  if (c.sceneName) objects.push_back(levelDetails(*c.sceneName));
  t.loadScene(c.sceneName.value_or("scene_room"), {{"objects", objects}});
  t.frames(1);
  EXPECT_EQ(t->find("Main Camera")->position(), c.afterFirstFrame);
  // From 20 to 40.5 is within the 40 units, so ordinary following would leave the camera alone; a
  // change in y can only come from another jump.
  t->find("Player")->setPosition({10.5f, 40.5f, 0});
  t.frames(1);
  EXPECT_EQ(t->find("Main Camera")->position(), c.afterHeroRises);
}

// Halves go to the even neighbour here too: 20.5 gives 20 and 40.5 gives 40, while z stays at -10.
// In the last case 20.5 and the 32 above it end at 52.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraRoomStart,
    ::testing::Values(RoomStartCase{"scene_03", {10, 20, -10}, {10, 20, -10}},  // once per room
                      RoomStartCase{"", {10, 20, -10}, {10, 40, -10}},          // an empty name: every frame
                      RoomStartCase{std::nullopt, {10, 52, -10}, {10, 52, -10}}));  // start only, 32 above

// A camera that lives on into the next room jumps in that room's first frame.
TEST(CameraFollow, SurvivingCameraJumpsWhenTheRoomNameChanges) {
  TestWorld t;
  // This room brings no camera of its own; the one found after the load is the survivor from
  // scene_03.
  t.content().addScene("scene_04", {{"objects", {hero({100, -30}), levelDetails("scene_04")}}});
  t.loadScene("scene_03", {{"objects", {hero({0, 0}), followCamera({0, 0, -10}), levelDetails("scene_03")}}});
  t.frames(1);
  // Must come before the load, or the camera would go away with its room.
  t->find("Main Camera")->markPersistent();
  t->loadScene("scene_04");
  t.frames(2);
  // Two frames of following cover at most 3.4 units, so being 100 across and 30 down proves the
  // jump.
  EXPECT_EQ(t->find("Main Camera")->position(), Vec3(100, -30, -10));
}

// The expected numbers come from a native height of 144: a screen of 1080 gives the scale 1080 /
// 144 = 7.5, and half of 1080 / 7.5 is the size 72. When the camera is left alone, the scale stays
// 1, the size stays 50 and the holder stays empty.
struct ViewSizeCase {
  int screenHeight;
  bool orthographic;
  float scale;            // expected; 1 when left alone
  float size;             // expected orthographic size
  bool holderSet;
};

class CameraPixelPerfect : public ::testing::TestWithParam<ViewSizeCase> {};

TEST_P(CameraPixelPerfect, ViewHeightIsTheNativeHeightOnAnyScreen) {
  const ViewSizeCase c = GetParam();
  // The height is set while the world is being made, before the scene's components can read it.
  TestWorld t([&](engine::Settings& s) { s.nativeHeight = c.screenHeight; });
  t.loadScene("scene_enter",
              {{"objects",
                {{{"name", "CameraSize"}, {"components", {{{"type", "CameraSize"}}}}},
                 {{"name", "Main Camera"},
                  {"components",
                   {{{"type", "Camera"}, {"fields", {{"orthographic", c.orthographic}, {"orthographicSize", 50}}}},
                    {{"type", "PixelPerfectCamera"}, {"fields", {{"cameraSize", "CameraSize"}}}}}}}}}});
  auto* camera = t->find("Main Camera")->getComponent<engine::Camera>();
  auto* pixel = t->find("Main Camera")->getComponent<game::PixelPerfectCamera>();
  auto* holder = t->find("CameraSize")->getComponent<game::CameraSize>();
  EXPECT_FLOAT_EQ(pixel->scale, c.scale);
  EXPECT_FLOAT_EQ(pixel->pixelToUnits, c.scale);
  EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
  EXPECT_EQ(holder->setSize, c.holderSet);
  EXPECT_FLOAT_EQ(holder->size, c.holderSet ? c.size : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraPixelPerfect,
                         ::testing::Values(ViewSizeCase{144, true, 1, 72, true}, ViewSizeCase{1080, true, 7.5f, 72, true},
                                           ViewSizeCase{720, true, 5, 72, true},
                                           ViewSizeCase{1080, false, 1, 50, false},  // perspective: untouched
                                           ViewSizeCase{0, true, 1, 50, false}));    // no screen: no NaN size

// Later scenes' cameras take the held size every frame, once the holder has one.
TEST(CameraSizeHolder, LaterCamerasTakeTheHeldSizeEveryFrame) {
  TestWorld t;
  auto camera = [](const std::string& name, bool orthographic) -> json {
    return {{"name", name},
            {"components",
             {{{"type", "Camera"}, {"fields", {{"orthographic", orthographic}, {"orthographicSize", 10}}}},
              {{"type", "GetCameraSize"}}}}};
  };
  t.loadScene("scene_05", {{"objects", {{{"name", "CameraSize"}, {"components", {{{"type", "CameraSize"}}}}},
                                        camera("Ortho", true), camera("Perspective", false)}}});
  auto size = [&](const char* name) { return t->find(name)->getComponent<engine::Camera>()->orthographicSize; };
  t.frames(1);
  // An empty holder must not overwrite the camera's own size, 10.
  EXPECT_EQ(size("Ortho"), 10.0f);  // nothing held yet

  ASSERT_TRUE(engine::callOperation(*t->find("CameraSize")->getComponent<game::CameraSize>(), "SetCameraSize", "72"));
  t.frames(1);
  EXPECT_EQ(size("Ortho"), 72.0f);
  EXPECT_EQ(size("Perspective"), 10.0f);
  // Overwritten on purpose: a component that copied the size only once would leave 30 here.
  t->find("Ortho")->getComponent<engine::Camera>()->orthographicSize = 30;
  t.frames(1);
  EXPECT_EQ(size("Ortho"), 72.0f);
}

TEST(CameraReposition, PinsMainCameraAtTheOriginAndFindsALateOne) {
  TestWorld t;
  t.loadScene("scene_credits",
              {{"objects", {{{"name", "Main Camera"}, {"active", false}, {"position", {5, 5, 0}}},
                            {{"name", "Pin"}, {"components", {{{"type", "CameraReposition"}}}}}}}});
  t.frames(2);
  engine::GameObject* camera = nullptr;
  // Walks all objects because the camera is still inactive at this point.
  for (auto* o : t->objects())
    if (o->name() == "Main Camera") camera = o;
  camera->setActive(true);
  t.frames(2);  // found, then placed
  EXPECT_EQ(camera->position(), Vec3(0, 0, -10));
  // z is moved as well, since the pin has to restore all three coordinates.
  camera->setPosition({3, 4, 1});
  t.frames(1);
  EXPECT_EQ(camera->position(), Vec3(0, 0, -10));
}

struct RulerCase {
  // Used directly as the name of the field that is set to true, so it must match the component's
  // spelling.
  std::string mode;  // "" or the follow mode flag set
  Vec3 target;
  Vec3 expected;  // the follower starts at (50, 25, 3)
};

class CameraSceneRuler : public ::testing::TestWithParam<RulerCase> {};

TEST_P(CameraSceneRuler, FollowsInsideTheRectangle) {
  const RulerCase c = GetParam();
  // The follower starts in the middle of this rectangle, so an axis that is not followed shows up
  // as 50 or 25.
  json fields = {{"target", "Target"}, {"minX", 0}, {"maxX", 100}, {"minY", 0}, {"maxY", 50}};
  if (!c.mode.empty()) fields[c.mode] = true;
  TestWorld t;
  // The target's z of 7 differs from the follower's 3, so the expected 3 shows that depth is never
  // copied.
  t.loadScene("scene_20", {{"objects", {{{"name", "Target"}, {"position", {c.target.x, c.target.y, 7}}},
                                        {{"name", "Follower"},
                                         {"position", {50, 25, 3}},
                                         {"components", {{{"type", "SceneRuller"}, {"fields", fields}}}}}}}});
  t.frames(2);
  EXPECT_EQ(t->find("Follower")->position(), c.expected);
}

// Without a mode a target exactly on a bound moves nothing: (0, 50) leaves the follower at (50,
// 25). With "onlyX" the same target takes x to 0 and leaves y at 25.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraSceneRuler,
    ::testing::Values(RulerCase{"", {-20, 10}, {0, 10, 3}},      // pinned to the low bound
                      RulerCase{"", {130, 70}, {100, 50, 3}},    // pinned to the high bounds
                      RulerCase{"", {30, 40}, {30, 40, 3}},      // inside: follows
                      RulerCase{"", {0, 50}, {50, 25, 3}},       // exactly on bounds: left as it was
                      RulerCase{"onlyX", {0, 50}, {0, 25, 3}},   // the mode follows onto the bound
                      RulerCase{"botchXY", {100, 0}, {100, 0, 3}},
                      RulerCase{"onlyY", {100, 0}, {50, 0, 3}}));

}  // namespace
