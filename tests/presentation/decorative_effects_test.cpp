/*
 * Builds each decoration as a small JSON scene in a fresh game, runs frames of a chosen length and
 * compares the resulting offset, position, picture or active state with a value worked out
 * beforehand. Sprites and sprite sets are registered before the scene that names them is loaded.
 * The hero's flags are changed while the scene runs, to tell a component that follows a flag from
 * one that reads it only as it starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/drawing/sprite_renderer.h"
#include "presentation/anim_starfield.h"
#include "presentation/presentation_world.h"
#include "presentation/random_sprite.h"

namespace {

using nlohmann::json;
using presentation_test::Game;

// The tests tell pictures apart by name alone, so a size of 1 by 1 is enough.
engine::Sprite picture(const std::string& name) {
  engine::Sprite sprite;
  sprite.name = name;
  sprite.width = sprite.height = 1;
  return sprite;
}

// An empty name leaves the field out entirely, so the renderer keeps its default instead of being
// given a sprite with an empty name.
json renderer(const std::string& sprite = "") {
  json fields = json::object();
  if (!sprite.empty()) fields["sprite"] = sprite;
  return {{"type", "SpriteRenderer"}, {"fields", fields}};
}

// The offset starts from the material's and moves by speed x frame time, without end.
TEST(DecorativeEffects, StarfieldScrollsItsTexture) {
  Game g;
  json sky = {{"name", "Sky"},
              {"components",
               {{{"type", "SpriteRenderer"},
                 {"fields", {{"textureOffsets", {{{"property", "_MainTex"}, {"offset", {0.25, 0}}}}}}}},
                {{"type", "AnimStarfield"}, {"fields", {{"speed", {0.5, -1}}}}}}}};
  g.t.loadScene("scene_05", {{"objects", {sky}}});
  g.t.frames(1, 0.25f);  // starts: reads the offset
  g.t.frames(8, 0.25f);
  const engine::Vec2 offset = g.t->find("Sky")->getComponent<engine::SpriteRenderer>()->textureOffset("_MainTex");
  // The starting frame moves the texture as well, so 1 + 8 frames of 0.25 s make 2.25 s. That
  // gives x = 0.25 + 1.125 = 1.375 and y = -2.25; both lie outside 0 to 1, so the offset is not
  // wrapped.
  EXPECT_FLOAT_EQ(offset.x, 0.25f + 0.5f * 2.25f);
  EXPECT_FLOAT_EQ(offset.y, -1.0f * 2.25f);
}

// Scrolls at 1 along x, so a stopped background is recognised by a speed of 0.
json starfield(const std::string& name) {
  return {{"name", name}, {"components", {renderer(), {{"type", "AnimStarfield"}, {"fields", {{"speed", {1, 0}}}}}}}};
}

// The landscape glides at its speed and stops exactly on the target; then both backgrounds stop
// scrolling, except in "scene_cutscene_4".
TEST(DecorativeEffects, LandscapeGlidesToItsMarkThenStopsTheBackgrounds) {
  // The landscape starts short of the mark, then exactly on it, where it has no way to go but must
  // still stop the backgrounds. The third case makes the full journey in the scene that lets them
  // scroll on.
  const struct {
    const char* scene;
    float startX;
    bool stops;
  } cases[] = {{"scene_39", 0, true}, {"scene_39", 12, true}, {"scene_cutscene_4", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " from " + std::to_string(c.startX));
    Game g;
    json land = {{"name", "Land"},
                 {"position", {c.startX, 0}},
                 {"components",
                  {{{"type", "LandscapeMover"},
                    {"fields", {{"background_1", "Far"}, {"background_2", "Near"}, {"target", "Mark"}, {"speed", 100}}}}}}};
    g.t.loadScene(c.scene, {{"objects", {starfield("Far"), starfield("Near"), land, {{"name", "Mark"}, {"position", {12, 0}}}}}});
    // At speed 100 a frame of 0.05 s covers 5 units, so the positions run 5, 10, 12: the third
    // step is cut to the 2 units left.
    g.t.frames(1, 0.05f);
    if (c.startX == 0) {
      EXPECT_FLOAT_EQ(g.t->find("Land")->position().x, 5);
      g.t.frames(2, 0.05f);
      EXPECT_FLOAT_EQ(g.t->find("Land")->position().x, 12) << "never past the mark";
    }
    // The speeds are read a frame after the arrival, so the backgrounds may stop one frame later
    // than the landscape.
    g.t.frames(1, 0.05f);
    for (const char* background : {"Far", "Near"})
      EXPECT_EQ(g.t->find(background)->getComponent<game::AnimStarfield>()->speed.x, c.stops ? 0 : 1) << background;
  }
}

// The object swings 5/3 of a unit around its starting height as cos(4 t), at depth 0.
TEST(DecorativeEffects, FloatBobsAroundItsStartingHeight) {
  Game g;
  g.t.loadScene("scene_05", {{"objects", {{{"name", "Buoy"}, {"position", {7, 10, 3}}, {"components", {{{"type", "FloatEffect"}}}}}}}});
  for (int frame = 1; frame <= 20; ++frame) {
    g.t.frames(1, 0.1f);
    // The clock has already moved on by the frame's 0.1 s when the test reads it, so that step is
    // taken off again.
    const double t = g.t->preciseTime() - 0.1;  // the time the frame's update saw
    const engine::Vec3 at = g.t->find("Buoy")->position();
    // Dividing by 0.6 is the swing of 5/3. At t = 0 the cosine is 1 and the height 11.667, so the
    // motion begins at the top of the swing and not at the placed height of 10.
    EXPECT_NEAR(at.y, 10 + std::cos(t * 4) / 0.6, 1e-4) << frame;
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.z, 0);
  }
}

// A preset index past the end shows the last picture; -1 draws one; no set keeps the picture.
TEST(DecorativeEffects, RandomSpriteShowsOneOfItsSet) {
  // The set has indices 0 to 2, so 3 is the first one past the end and 7 lies well beyond; both
  // come down to 2. The draw for -1 may give any of the three, so the test accepts each of them.
  const struct {
    const char* resource;
    int preset;
    std::vector<std::string> allowed;
  } cases[] = {{"Sprites/Rocks", 1, {"rock_1"}},
               {"Sprites/Rocks", 3, {"rock_2"}},
               {"Sprites/Rocks", 7, {"rock_2"}},
               {"Sprites/Rocks", -1, {"rock_0", "rock_1", "rock_2"}},
               {"", -1, {"plain"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.preset) + " " + c.resource);
    Game g;
    std::vector<engine::Sprite> rocks;
    for (const char* name : {"rock_0", "rock_1", "rock_2"}) rocks.push_back(picture(name));
    g.t.content().addSpriteSet("Sprites/Rocks", rocks);
    g.t.content().addSprite(picture("plain"));
    json rock = {{"name", "Rock"},
                 {"components", {renderer("plain"), {{"type", "RandomSprite"}, {"fields", {{"resourceName", c.resource}, {"currentSprite", c.preset}}}}}}};
    g.t.loadScene("scene_05", {{"objects", {rock}}});
    g.t.frames(1);
    const auto* shown = g.t->find("Rock")->getComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), shown->name), c.allowed.end()) << shown->name;
    if (!std::string(c.resource).empty()) {
      // The index shown is written back to the field: a preset of 7 reads 2 afterwards, and -1 is
      // replaced by the number drawn.
      const int index = g.t->find("Rock")->getComponent<game::RandomSprite>()->currentSprite;
      EXPECT_EQ("rock_" + std::to_string(index), shown->name);
    }
  }
}

// The picture follows the first trigger's flag from the next frame on, both ways.
TEST(DecorativeEffects, SwitchSpritesFollowTheFirstTrigger) {
  Game g;
  g.t.content().addSprite(picture("screen_off"));
  g.t.content().addSprite(picture("screen_on"));
  // The order of the list matters: the first picture stands for a clear flag, the second for a set
  // one. The renderer starts without a picture, so "screen_off" can only come from the component.
  json screen = {{"name", "Screen"},
                 {"components", {renderer(), {{"type", "switchSprites"}, {"fields", {{"sprites", {"screen_off", "screen_on"}}}}}}}};
  g.t.loadScene("scene_05", {{"objects", {screen}}});
  auto shown = [&] { return g.t->find("Screen")->getComponent<engine::SpriteRenderer>()->sprite->name; };
  g.t.frames(2);
  EXPECT_EQ(shown(), "screen_off");
  g.hero().firstTriggerActive = true;
  g.t.frames(1);
  EXPECT_EQ(shown(), "screen_on");
  g.hero().firstTriggerActive = false;
  g.t.frames(1);
  EXPECT_EQ(shown(), "screen_off");
}

// Before the ocean view the room shows its special background and hides its furniture, once,
// as it starts; after it, or without a game state, the room stays as built.
TEST(DecorativeEffects, BackgroundTrickHidesTheRoomUntilTheOceanView) {
  const char* parts[] = {"RegularBG", "Lamps", "Screens", "Lights", "Spikes", "Enemies"};
  const struct {
    const char* name;
    bool gameState;
    bool oceanView;
    bool tricked;
  } cases[] = {{"before the view", true, false, true}, {"after it", true, true, false}, {"no game state", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    if (!c.gameState) {
      // The game state goes before the room is loaded, so the trick finds none when it starts.
      g.t->destroy(*g.t->find("HeroVariables"));
      g.t.frames(1);
    } else {
      g.hero().oceanView = c.oceanView;
    }
    json fields = {{"specialBG", "SpecialBG"}};
    // Starts hidden, so only the trick can make it show.
    json objects = json::array({{{"name", "SpecialBG"}, {"active", false}}});
    for (const char* part : parts) {
      std::string field = part;
      field[0] = static_cast<char>(std::tolower(field[0]));  // the field of "Lamps" is "lamps"
      fields[field] = part;
      objects.push_back({{"name", part}});
    }
    objects.push_back({{"name", "Trick"}, {"components", {{{"type", "BackgroundTrick"}, {"fields", fields}}}}});
    g.t.loadScene("scene_38", {{"objects", objects}});
    g.t.frames(1);
    // Flips the flag once the room has started. A component that kept following it would now swap
    // the room over, so the unchanged result shows that it was read only at the start.
    if (c.gameState) g.hero().oceanView = !c.oceanView;
    g.t.frames(2);
    EXPECT_EQ(g.object("SpecialBG").activeSelf(), c.tricked);
    for (const char* part : parts) EXPECT_EQ(g.object(part).activeSelf(), !c.tricked) << part;
  }
}

}  // namespace
