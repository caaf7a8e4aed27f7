/*
 * Builds small worlds and checks what they answer about drawing: a renderer's material values, the
 * choice of the main camera and the order of a loaded sprite set. Each test makes its own world,
 * so objects and content from one do not reach another. No picture is drawn here; the tests query
 * state after setting it.
 */
#include <gtest/gtest.h>

#include "platform/drawing/camera.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/sprite_sets.h"
#include "support/test_world.h"

namespace {

TEST(Rendering, MaterialKeepsColourAndTextureOffsetsByProperty) {
  testing_support::TestWorld t;
  auto& renderer = t->createObject("Background").addComponent<engine::SpriteRenderer>();
  EXPECT_EQ(renderer.textureOffset("_MainTex"), (engine::Vec2{0, 0}));
  renderer.setTextureOffset("_MainTex", {0.25f, 0});
  renderer.setTextureOffset("_DetailTex", {0, 3});
  renderer.setTextureOffset("_MainTex", renderer.textureOffset("_MainTex") + engine::Vec2{1.5f, 0});
  // 0.25, 1.5 and their sum 1.75 are exact in binary floating point, so the comparison needs no
  // tolerance.
  EXPECT_EQ(renderer.textureOffset("_MainTex"), (engine::Vec2{1.75f, 0}));  // grows without bound
  EXPECT_EQ(renderer.textureOffset("_DetailTex"), (engine::Vec2{0, 3}));
  renderer.setMaterialColor({1, 0, 0, 0.5f});
  EXPECT_EQ(renderer.materialColor(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(renderer.color, (engine::Color{}));  // the renderer's own tint is separate
}

TEST(Rendering, MainCameraIsTaggedFirstThenNamed) {
  testing_support::TestWorld t;
  EXPECT_EQ(engine::mainCamera(t.world()), nullptr);
  auto& named = t->createObject("Main Camera").addComponent<engine::Camera>();
  EXPECT_EQ(engine::mainCamera(t.world()), &named);
  auto& plainTagged = t->createObject("Marker");
  plainTagged.setTag("MainCamera");  // tagged but no camera: passed over
  auto& tagged = t->createObject("Room Camera").addComponent<engine::Camera>();
  tagged.gameObject().setTag("MainCamera");
  EXPECT_EQ(engine::mainCamera(t.world()), &tagged);
  // A tagged camera on an inactive object is passed over, so the choice falls back to the name.
  tagged.gameObject().setActive(false);
  EXPECT_EQ(engine::mainCamera(t.world()), &named);
  EXPECT_EQ(named.pixelHeight(), 144);
  // Half the pixel height, 144 / 2, which makes one world unit one pixel.
  EXPECT_EQ(named.orthographicSize, 72);
}

TEST(Rendering, SpriteSetsKeepTheirStoredOrder) {
  testing_support::TestWorld t;
  std::vector<engine::Sprite> pictures(2);
  // The names run against the alphabet, so sorting by name would swap the two and fail below.
  pictures[0].name = "terminal_b";
  pictures[1].name = "terminal_a";
  t.content().addSpriteSet("Sprites/Terminal", pictures);
  const engine::SpriteSet* set = engine::loadSprites(t.world(), "Sprites/Terminal");
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->sprites.size(), 2u);
  EXPECT_EQ(set->sprites[0]->name, "terminal_b");
  EXPECT_EQ(set->sprites[1]->name, "terminal_a");
  EXPECT_EQ(engine::loadSprites(t.world(), "Sprites/None"), nullptr);
}

}  // namespace
