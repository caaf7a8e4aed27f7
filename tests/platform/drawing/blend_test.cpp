#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/drawing/blend.h"

namespace {

using engine::FixedTint;

std::uint32_t pixel(int r, int g, int b, int a) {
  return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 | static_cast<std::uint32_t>(b) << 8 |
         static_cast<std::uint32_t>(a);
}
int channel(std::uint32_t p, int i) { return static_cast<int>(p >> (24 - 8 * i) & 0xffu); }  // 0 red .. 3 alpha

// The blend in exact arithmetic: tinted source over destination, clamped, rounded half up;
// -1 where the exact value is too near halfway for any finite precision to be held to it.
int exactChannel(int s, int texelAlpha, int d, double tint, double tintAlpha) {
  const double a = std::min(1.0, texelAlpha / 255.0 * tintAlpha);
  if (a <= 0) return d;
  const double value = std::clamp(s / 255.0 * tint * a + d / 255.0 * (1 - a), 0.0, 1.0) * 255;
  if (std::abs(value - std::floor(value) - 0.5) < 5e-3) return -1;
  return static_cast<int>(std::floor(value + 0.5));
}

TEST(Blend, UntintedAndTintedBlendsRoundTheExactValue) {
  const engine::Color tints[] = {
      {1, 1, 1, 1},          // untinted
      {1, 1, 1, 0.5f},       // a fade halfway
      {1, 0.25f, 0.7f, 1},   // a hit tint
      {0.3f, 0.9f, 0.6f, 0.37f},
      {2.5f, 1, 0.5f, 1},    // brighter than the texel: saturates
      {-1, 1, 1, 1},         // below black: black
      {1, 1, 1, 3},          // a translucent texel made opaque
      {1, 1, 1, 0},          // invisible
  };
  const int values[] = {0, 1, 37, 128, 200, 254, 255};
  for (const engine::Color& c : tints) {
    const FixedTint tint = FixedTint::of(c);
    const double channelTints[] = {c.r, c.g, c.b};
    for (int s : values)
      for (int a : values)
        for (int d : values) {
          const std::uint32_t src = pixel(s, 255 - s, s / 2, a), dst = pixel(d, 255 - d, d / 3, 255);
          const std::uint32_t out = tint.white() ? engine::over(dst, src) : engine::overTinted(dst, src, tint);
          EXPECT_EQ(out, engine::overTinted(dst, src, tint)) << "the untinted blend is the white tint's";
          ASSERT_EQ(channel(out, 3), 255) << "the picture stays opaque";
          for (int i = 0; i < 3; ++i) {
            const int want = exactChannel(channel(src, i), a, channel(dst, i), channelTints[i], c.a);
            if (want < 0) continue;
            EXPECT_EQ(channel(out, i), want) << "tint " << c.r << "," << c.g << "," << c.b << "," << c.a << " channel " << i
                                             << " src " << channel(src, i) << " alpha " << a << " dst " << channel(dst, i);
          }
        }
  }
}

// A fade a hair past halfway leans to its side: the tint's alpha is held finer than 1/65536.
TEST(Blend, AFadeJustPastHalfwayRoundsTheWayItLeans) {
  const float pastHalf = std::nextafter(0.5f, 1.0f), shortOfHalf = std::nextafter(0.5f, 0.0f);
  const std::uint32_t dst = pixel(23, 23, 23, 255);
  const std::uint32_t black = pixel(0, 0, 0, 255);
  EXPECT_EQ(channel(engine::overTinted(dst, black, FixedTint::of({1, 1, 1, pastHalf})), 0), 11);
  EXPECT_EQ(channel(engine::overTinted(dst, black, FixedTint::of({1, 1, 1, shortOfHalf})), 0), 12);
}

// Tints are rounded half away from zero, as llround does, halfway values and signs included.
TEST(Blend, TintsRoundToTheNearestStepHalvesAwayFromZero) {
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 16.0f, -16.0f, 40.0f, -40.0f, 1 / 3.0f, 0.99999994f};
  for (int k = -600; k <= 600; ++k) values.push_back(static_cast<float>(k) / (1 << 25));  // halfway steps of both
  for (int k = 0; k < 2000; ++k) values.push_back(std::sin(k * 1.7f) * 3);
  for (float v : values) {
    const FixedTint tint = FixedTint::of({v, v, v, v});
    const double held = std::clamp(v, -16.0f, 16.0f);
    EXPECT_EQ(tint.r, std::llround(held * FixedTint::kOne)) << v;
    EXPECT_EQ(tint.a, std::llround(held * FixedTint::kAlphaOne)) << v;
  }
}

}  // namespace
