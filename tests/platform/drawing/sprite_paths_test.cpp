// A sprite is drawn by whichever way fits it: by its runs (content sprites), texel by texel
// (sprites made in code), with its texels picked by sums (scaled or shifted textures) or straight
// along its rows (unscaled ones), and, as the first thing drawn, on a picture not cleared yet.
// Every way must give the same picture, to the byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/object.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/picture.h"
#include "platform/drawing/sprite_renderer.h"
#include "support/test_world.h"

namespace {

using engine::Sprite;
using engine::Vec3;

// 5 x 4 texels, all different: clear, opaque and translucent ones in every row.
std::vector<std::uint32_t> markPixels() {
  std::vector<std::uint32_t> pixels;
  const std::uint32_t alphas[] = {0x00, 0xff, 0xff, 0x80, 0xff, 0x00, 0x00, 0xff, 0x30, 0xff,
                                  0xff, 0xff, 0x00, 0xff, 0xc0, 0x10, 0xff, 0xff, 0x00, 0x00};
  for (std::uint32_t i = 0; i < 20; ++i) pixels.push_back((0x20u + 11 * i) << 24 | (0xf0u - 7 * i) << 16 | (i * 13) << 8 | alphas[i]);
  return pixels;
}

struct SpritePaths : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.nativeWidth = 24;
    s.nativeHeight = 16;
  }};
  const Sprite* withRuns = nullptr;
  Sprite withoutRuns{"mark", 5, 4, {0.5f, 0.5f}, markPixels()};
  Sprite dot{"dot", 1, 1, {0.5f, 0.5f}, {0xffffffffu}};
  Sprite backdrop{"backdrop", 24, 16, {0.5f, 0.5f}, {}};

  SpritePaths() {
    auto& camera = t->createObject("Main Camera").addComponent<engine::Camera>();
    camera.orthographicSize = 8;  // one pixel per unit
    camera.gameObject().setPosition({12, 8, -10});
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    t.content().addSprite(withoutRuns);
    withRuns = static_cast<const Sprite*>(t.content().findAsset(engine::AssetKind<Sprite>::name, "mark"));
    for (std::uint32_t i = 0; i < 24 * 16; ++i) backdrop.pixels.push_back((i * 37) << 24 | (i * 11) << 16 | (i * 5) << 8 | 0xffu);
  }

  enum class Way { FirstOnAPictureNotCleared, OverAHiddenSprite, TexelByTexel, BySums };
  struct Placing {
    Vec3 at, scale{1, 1, 1};
    bool flipX = false, flipY = false;
  };

  std::vector<std::uint32_t> draw(const Placing& c, Way way, bool overBackdrop) {
    std::vector<engine::GameObject*> made;
    auto place = [&](const Sprite* s, Vec3 at, int order) -> engine::SpriteRenderer& {
      auto& r = t->createObject("Sprite").addComponent<engine::SpriteRenderer>();
      r.sprite = s;
      r.sortingOrder = order;
      r.gameObject().setPosition(at);
      made.push_back(&r.gameObject());
      return r;
    };
    if (overBackdrop) place(&backdrop, {12, 8, 0}, -50);
    if (way != Way::FirstOnAPictureNotCleared) place(&dot, {3, 3, 0}, -100).color = {1, 1, 1, 0};  // drawn first, shows nothing
    auto& r = place(way == Way::TexelByTexel ? &withoutRuns : withRuns, c.at, 0);
    r.gameObject().setLocalScale(c.scale);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    if (way == Way::BySums) r.setTextureOffset("_MainTex", {3, -2});  // whole turns: the same texels
    const engine::Picture p = engine::drawPicture(t.world());
    for (auto* o : made) t->destroy(*o);
    t.frames(1);
    return p.pixels;
  }
};

TEST_F(SpritePaths, EveryWayOfDrawingASpriteGivesTheSamePicture) {
  const Placing placings[] = {
      {{12, 8, 0}},
      {{12.3f, 8.7f, 0}},                      // between pixels: edges land on whole ones
      {{0.4f, 1.2f, 0}},                       // cut by the left and bottom edges
      {{23.6f, 15.5f, 0}},                     // cut by the right and top edges
      {{12, 8, 0}, {-1, 1, 1}},                // mirrored by the scale
      {{7.5f, 8, 0}, {1, -1, 1}},
      {{1, 14.6f, 0}, {-1, -1, 1}},            // upside down, cut by two edges
      {{12, 8, 0}, {1, 1, 1}, true, false},    // flipped
      {{22.8f, 3, 0}, {-1, 1, 1}, true, true}, // mirrored twice across, flipped down
      {{12, 8, 0}, {2, 3, 1}},                 // scaled: texels repeat
      {{5.2f, 9, 0}, {-3, 1, 1}},
  };
  const Way ways[] = {Way::OverAHiddenSprite, Way::TexelByTexel, Way::BySums};
  for (const Placing& c : placings)
    for (bool overBackdrop : {false, true}) {
      SCOPED_TRACE("at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + " scale " + std::to_string(c.scale.x) +
                   ", " + std::to_string(c.scale.y) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "") +
                   (overBackdrop ? " over a backdrop" : ""));
      const auto first = draw(c, Way::FirstOnAPictureNotCleared, overBackdrop);
      Placing away = c;
      away.at = {-50, -50, 0};
      ASSERT_NE(first, draw(away, Way::FirstOnAPictureNotCleared, overBackdrop)) << "the sprite shows";
      for (Way way : ways) EXPECT_EQ(draw(c, way, overBackdrop), first) << "way " << static_cast<int>(way);
    }
}

}  // namespace
