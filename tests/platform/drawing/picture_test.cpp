/*
 * Draws worlds with drawPicture and checks the resulting pixels: a shipped room against the hero's
 * own sprite, then small rooms and UI trees built in code whose colours can be worked out by hand.
 * The room tests share a fixture that puts the camera at (80, 72), so world x equals picture
 * column while world y counts upwards and picture rows count downwards. Some tests draw into a
 * fresh picture each time; others pass the same picture to each draw, because what it keeps
 * between draws is what they check. The last test covers how the pixel font decodes and wraps
 * text, without drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/drawing/camera.h"
#include "platform/core/object.h"
#include "platform/drawing/picture.h"
#include "platform/drawing/pixel_font.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

using engine::Color;
using engine::Picture;
using engine::Sprite;

// Pixels are packed with red in the highest byte and alpha in the lowest, so 0xff0000ff is opaque
// red.
constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGreen = 0x00ff00ff, kBlack = 0x000000ff;

// Every opaque texel of `sprite` at its pixel, the picture's top left corner at (left, top).
int mismatches(const Picture& picture, const Sprite& sprite, int left, int top, bool mirrored) {
  // Texels that are not fully opaque are skipped, since their colour on screen depends on what
  // lies behind them. An opaque texel that falls outside the picture counts as wrong, so a result
  // of 0 also proves that the whole sprite is in view.
  int wrong = 0;
  for (int row = 0; row < sprite.height; ++row)
    for (int col = 0; col < sprite.width; ++col) {
      const std::uint32_t texel = sprite.pixels[static_cast<std::size_t>(row) * sprite.width + col];
      if ((texel & 0xff) != 0xff) continue;
      const int x = left + (mirrored ? sprite.width - 1 - col : col), y = top + row;
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || picture.at(x, y) != texel) ++wrong;
    }
  return wrong;
}

TEST(Picture, DemoRoomShowsTheHeroWhereHeStandsAndMirroredWhenFacingLeft) {
  auto t = testing_support::TestWorld::fromContent();
  std::string error;
  ASSERT_TRUE((*t)->loadSceneNow("scene_demo", &error)) << error;
  t->frames(30);  // lands on the floor
  auto* hero = (*t)->find("Player");
  ASSERT_NE(hero, nullptr);
  auto* renderer = hero->getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(renderer && renderer->sprite && !renderer->sprite->pixels.empty());
  auto* camera = engine::mainCamera(t->world());
  ASSERT_NE(camera, nullptr);

  // Reads the hero's and camera's positions at the time of the call, so it must be called again
  // after either moves. The camera's position lands on (80, 72), and height above it is subtracted
  // because rows run downwards. A 16 by 16 sprite with its pivot at (0.5, 0.5), standing at the
  // camera's position, gets left 80 - 8 = 72 and top 72 - 8 = 64. The same corner fits a mirrored
  // sprite when the pivot is halfway across.
  auto corner = [&](const Sprite& s) {  // one world unit is one pixel
    const engine::Vec3 at = hero->position(), camera3 = camera->gameObject().position();
    const float viewX = std::round(camera3.x), viewY = std::round(camera3.y);  // the view keeps to whole pixels
    return std::pair{static_cast<int>(std::lround(at.x - viewX + 80 - s.pivot.x * s.width)),
                     static_cast<int>(std::lround(72 - (at.y - viewY) - (1 - s.pivot.y) * s.height))};
  };
  Picture picture = engine::drawPicture(t->world());
  ASSERT_EQ(picture.width, 160);
  ASSERT_EQ(picture.height, 144);
  auto [left, top] = corner(*renderer->sprite);
  EXPECT_EQ(mismatches(picture, *renderer->sprite, left, top, false), 0) << "facing right at " << left << ", " << top;

  t->press("left");
  t->frames(12);
  t->release("left");
  ASSERT_LT(hero->localScale().x, 0) << "the hero should face left";
  picture = engine::drawPicture(t->world());
  // The renderer's sprite is read afresh here, as its size and pivot may differ from those of the
  // sprite shown before the walk.
  std::tie(left, top) = corner(*renderer->sprite);
  EXPECT_EQ(mismatches(picture, *renderer->sprite, left, top, true), 0) << "facing left at " << left << ", " << top;
  // Without this check a left-right symmetrical sprite would pass the mirrored comparison even if
  // nothing had been mirrored.
  EXPECT_GT(mismatches(picture, *renderer->sprite, left, top, false), 0) << "a mirrored hero must not look the same";
}

// A small room: a camera at the picture's centre and one-colour sprites made in code.
struct PictureFixture : ::testing::Test {
  // The layers are listed from back to front, which the sorting cases rely on.
  testing_support::TestWorld t{[](engine::Settings& s) { s.sortingLayers = {"Back", "Default", "Front"}; }};
  // Owns the sprites while renderers hold plain pointers to them. Each is allocated separately, so
  // its address stays the same when the vector grows.
  std::vector<std::unique_ptr<Sprite>> sprites;

  PictureFixture() {
    auto& camera = t->createObject("Main Camera").addComponent<engine::Camera>();
    camera.gameObject().setPosition({80, 72, -10});
    camera.backgroundColor = {0, 0, 0, 1};
  }
  const Sprite* sprite(std::vector<std::uint32_t> pixels, int width) {
    auto s = std::make_unique<Sprite>();
    s->width = width;
    // The number of pixels must be a multiple of the width: 8 pixels at width 4 give 2 rows, while
    // a remainder would be dropped by the division.
    s->height = static_cast<int>(pixels.size()) / width;
    s->pixels = std::move(pixels);
    sprites.push_back(std::move(s));
    return sprites.back().get();
  }
  engine::SpriteRenderer& place(const Sprite* s, engine::Vec3 at) {
    // The sorting test finds the objects to remove between cases by this name.
    auto& r = t->createObject("Sprite").addComponent<engine::SpriteRenderer>();
    r.sprite = s;
    r.gameObject().setPosition(at);
    return r;
  }
  Picture draw() { return engine::drawPicture(t.world()); }
};

// In each case red is made before blue, so blue wins when all else is equal. The cases that expect
// red therefore show that layer, order or depth outranks the order of creation.
TEST_F(PictureFixture, OverlapsFollowSortingLayerThenOrderThenDepth) {
  struct Case {
    const char* what;
    std::string layerA, layerB;
    int orderA, orderB;
    float zA, zB;
    std::uint32_t onTop;
  } cases[] = {
      {"later made wins a tie", "Default", "Default", 0, 0, 0, 0, kBlue},
      {"front layer over a higher order", "Front", "Default", 0, 9, 0, 0, kRed},
      {"unknown layer sorts as Default", "Nowhere", "Back", 0, 0, 0, 0, kRed},
      {"order within a layer", "Default", "Default", 2, 1, 0, 0, kRed},
      {"nearer (smaller z) over farther", "Default", "Default", 0, 0, -1, 3, kRed},
  };
  for (auto& c : cases) {
    for (auto* o : t->objects())
      if (o->name() == "Sprite") t->destroy(*o);
    // Runs a frame between removing the old pair and placing the new one, so the previous case's
    // sprites do not take part in the next draw.
    t.frames(1);
    auto& a = place(sprite({kRed, kRed, kRed, kRed}, 2), {80, 72, c.zA});  // covers pixels 79..80, 71..72
    auto& b = place(sprite({kBlue, kBlue, kBlue, kBlue}, 2), {80, 72, c.zB});
    a.sortingLayer = c.layerA;
    b.sortingLayer = c.layerB;
    a.sortingOrder = c.orderA;
    b.sortingOrder = c.orderB;
    EXPECT_EQ(draw().at(80, 72), c.onTop) << c.what;
  }
}

// A picture drawn again keeps what it collected only while nothing that orders it changed, and
// leaves out only what lies wholly outside the view.
TEST_F(PictureFixture, DrawingAgainFollowsChangedOrdersAndSkipsOnlyWhatTheCameraCannotSee) {
  // The same picture serves every draw in this test; a fresh one would have no earlier order to go
  // stale.
  Picture p;
  auto& red = place(sprite({kRed, kRed, kRed, kRed}, 2), {80, 72});
  auto& blue = place(sprite({kBlue, kBlue, kBlue, kBlue}, 2), {80, 72});
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(80, 72), kBlue) << "the later made on top";
  red.sortingOrder = 1;
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(80, 72), kRed) << "a changed order sorts again";
  blue.gameObject().setPosition({80, 72, -1});
  blue.sortingOrder = 1;
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(80, 72), kBlue) << "so does a changed depth";
  t->destroy(red.gameObject());
  t.frames(1);
  // Green is the newest but has order 0 against blue's 1, so it goes underneath. It shows at pixel
  // 78 because blue covers only 79 and 80.
  place(sprite(std::vector<std::uint32_t>(8, kGreen), 4), {80, 72});  // pixels 78..81, under the blue
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(80, 72), kBlue) << "one made in place of one removed takes its own place";
  EXPECT_EQ(p.at(78, 72), kGreen);

  const Sprite* wide = sprite({kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}, 4);
  // World y 135 is 144 - 135 = 9 rows from the top, so a sprite two rows high centred there fills
  // rows 8 and 9.
  auto& edge = place(wide, {0, 135});   // pixels -2..1 of rows 8..9: half of it shows
  auto& away = place(wide, {-50, 135});  // nothing of it shows
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(0, 9), kRed);
  EXPECT_EQ(p.at(1, 8), kRed);
  EXPECT_EQ(p.at(2, 9), kBlack);
  // Looks into the picture's kept draw list, since a sprite outside the view leaves no pixels that
  // could tell whether it was skipped.
  auto collected = [&](const engine::SpriteRenderer& r) {
    return std::any_of(p.order.entries.begin(), p.order.entries.end(), [&](auto& e) { return e.sprite == &r; });
  };
  EXPECT_TRUE(collected(edge));
  EXPECT_FALSE(collected(away));
  // At x 3 the sprite covers pixels 1 to 4, so pixel 2 turns from black to red. A sprite left out
  // of one draw must be considered again once it moves.
  away.gameObject().setPosition({3, 135});  // into the view
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(2, 9), kRed);
}

TEST_F(PictureFixture, TintMirrorAndMainTexOffsetPickTheTexel) {
  // Two equal rows, 4 wide, pivot in the middle: pixels 78..81 of rows 71 and 72.
  const Sprite* stripes = sprite({kRed, kGreen, kBlue, kBlack, kRed, kGreen, kBlue, kBlack}, 4);
  auto& r = place(stripes, {80, 72});
  auto row = [&] {
    Picture p = draw();
    return std::vector<std::uint32_t>{p.at(78, 72), p.at(79, 72), p.at(80, 72), p.at(81, 72)};
  };
  EXPECT_EQ(row(), (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kBlack}));
  // The offset is a fraction of the texture's width: 0.25 of 4 texels is 1, so the first pixel
  // reads the second texel. An offset of 2.25 is 9 texels, which wraps to the same 1.
  r.setTextureOffset("_MainTex", {0.25f, 0});  // the texture shifts one texel and repeats
  EXPECT_EQ(row(), (std::vector<std::uint32_t>{kGreen, kBlue, kBlack, kRed}));
  r.setTextureOffset("_MainTex", {2.25f, 0});  // whole turns change nothing
  EXPECT_EQ(row(), (std::vector<std::uint32_t>{kGreen, kBlue, kBlack, kRed}));
  r.setTextureOffset("_MainTex", {0, 0});
  // The negative scale stays in force for the rest of the test, so setting flipX below cancels it
  // and brings back the original order.
  r.gameObject().setLocalScale({-1, 1, 1});
  EXPECT_EQ(row(), (std::vector<std::uint32_t>{kBlack, kBlue, kGreen, kRed}));
  r.flipX = true;  // mirrored twice
  EXPECT_EQ(row(), (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kBlack}));
  // The product is (0, 1, 1, 0.5). The red texel loses its only channel and leaves the background
  // black; the green one gives 255 * 0.5 = 127.5 over black, rounded to 128, or 0x80.
  r.color = {1, 1, 1, 0.5f};
  r.setMaterialColor({0, 1, 1, 1});  // the two colours multiply: half-transparent, no red
  EXPECT_EQ(row()[0], kBlack);
  EXPECT_EQ(row()[1], 0x008000ffu);
}

TEST_F(PictureFixture, CanvasGroupAlphaFadesEverythingUnderIt) {
  auto& canvas = t->createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  auto& group = canvas.addComponent<engine::CanvasGroup>();
  auto& panel = t->createObject("Panel", &canvas);
  panel.addComponent<engine::UiRect>().size = {160, 144};
  panel.addComponent<engine::Image>().color = {1, 0, 0, 1};
  auto& label = t->createObject("Label", &panel);
  label.addComponent<engine::UiRect>().size = {160, 20};
  auto& text = label.addComponent<engine::Text>();
  text.text = "HELLO";
  text.color = {0, 0, 1, 1};

  struct Case {
    float alpha;
    std::uint32_t panelPixel;
  } cases[] = {{0, kBlack}, {0.5f, 0x800000ff}, {1, kRed}};
  for (auto& c : cases) {
    group.setAlpha(c.alpha);
    Picture p = draw();
    EXPECT_EQ(p.at(100, 100), c.panelPixel) << c.alpha;
    std::set<std::uint32_t> colours(p.pixels.begin(), p.pixels.end());
    if (c.alpha == 0) {
      EXPECT_EQ(colours, std::set<std::uint32_t>{kBlack}) << "nothing at all is drawn";
    } else {
      // The panel fills the picture, so no background colour is left. At half alpha the text
      // blends over the faded panel into a single further colour, which keeps the count at two.
      EXPECT_EQ(colours.size(), 2u) << "panel and text, over nothing else";
    }
  }
}

// A picture drawn again keeps the widget parts it found, and still follows what changes without
// adding or removing a component: a group above the canvas, rectangles, texts, alphas.
TEST_F(PictureFixture, DrawingAgainFollowsWidgetsThatChange) {
  Picture p;
  auto& holder = t->createObject("Holder");  // above the canvas: its group fades the canvas too
  auto& group = holder.addComponent<engine::CanvasGroup>();
  auto& canvas = t->createObject("Canvas", &holder);
  canvas.addComponent<engine::Canvas>();
  auto& panel = t->createObject("Panel", &canvas);
  auto& rect = panel.addComponent<engine::UiRect>();
  rect.position = {10, 10};
  rect.size = {4, 4};
  panel.addComponent<engine::Image>().color = {1, 0, 0, 1};
  auto& label = t->createObject("Label", &panel);
  auto& labelRect = label.addComponent<engine::UiRect>();  // measured from the panel's corner
  labelRect.position = {0, 20};
  labelRect.size = {40, 10};
  auto& text = label.addComponent<engine::Text>();
  text.text = "I";
  text.color = {0, 0, 1, 1};
  // Counts only pure blue, so it measures the text only while the group's alpha is 1. That is why
  // the alpha is restored before the second count.
  auto inked = [&] { return std::count(p.pixels.begin(), p.pixels.end(), kBlue); };

  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(11, 11), kRed);
  const auto oneLetter = inked();
  EXPECT_GT(oneLetter, 0);
  group.setAlpha(0.5f);
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(11, 11), 0x800000ffu) << "the group above the canvas fades it";
  group.setAlpha(1);
  // The label moves along with the panel's corner, so the text is compared by its amount of ink
  // and not by position: two equal letters have twice the pixels of one.
  rect.position = {20, 30};
  text.text = "II";
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(11, 11), kBlack) << "the panel moved away";
  EXPECT_EQ(p.at(21, 31), kRed);
  EXPECT_EQ(inked(), 2 * oneLetter) << "the changed text is broken into lines again";
  auto& badge = t->createObject("Badge", &canvas);  // made after the first draws
  auto& badgeRect = badge.addComponent<engine::UiRect>();
  badgeRect.position = {100, 100};
  badgeRect.size = {2, 2};
  badge.addComponent<engine::Image>().color = {0, 1, 0, 1};
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(100, 100), kGreen);
  // The badge keeps its own position of (100, 100), now measured from the panel's corner at (20,
  // 30), which puts it at (120, 130).
  badge.setParent(&panel, false);  // a new parent moves it with the panel's corner
  engine::drawPicture(t.world(), p);
  EXPECT_EQ(p.at(120, 130), kGreen);
}

TEST(PixelFont, WrapsBetweenWordsWithinTheWidth) {
  using namespace engine::pixel_font;
  const std::u32string text = U"The hero wakes up in a strange place";
  const int width = 60;
  const auto lines = wrap(text, width);
  ASSERT_GT(lines.size(), 1u);
  // Joining the lines with single spaces must give back the text exactly, which shows that
  // wrapping neither loses nor repeats a character and never splits a word.
  std::u32string joined;
  for (auto& line : lines) {
    EXPECT_LE(lineWidth(line), width);
    joined += (joined.empty() ? U"" : U" ") + line;
  }
  EXPECT_EQ(joined, text) << "only spaces become line breaks";
  // Both letters would fit in the width, so the second line comes from the newline alone.
  EXPECT_EQ(wrap(U"a\nb", 100).size(), 2u);
  // The bytes c3 a9 are the UTF-8 form of U+00E9. The byte ff cannot occur in UTF-8, so it decodes
  // to the replacement character U+FFFD.
  EXPECT_EQ(decode("caf\xc3\xa9 \xff"), (std::u32string{U'c', U'a', U'f', U'\u00e9', U' ', U'\uFFFD'}));
  EXPECT_EQ(glyph(U'\u00e9').rows[0], glyph(U'?').rows[0]) << "characters the font lacks show as '?'";
}

}  // namespace
