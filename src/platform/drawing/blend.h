#pragma once
// Source over on an opaque picture, in integers: pixels are 8-bit RGBA (0xRRGGBBAA), tints are
// fixed point with 1.0 as 65536. Each result is the exact blend rounded half up to 8 bits, so
// an untinted blend gives what (s * a + d * (255 - a)) / 255 rounds to.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/math.h"

namespace engine {

// An untinted texel over `dst`.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
  const std::uint32_t a = src & 0xffu;
  if (a == 0xffu) return src;
  if (a == 0) return dst;
  std::uint32_t out = 0xffu;
  for (int shift = 8; shift <= 24; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xffu, d = (dst >> shift) & 0xffu;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// Untinted texels over a run of the picture, `step` texels apart (-1 walks a row backwards, for
// a mirrored sprite). Opaque texels replace and clear ones leave the pixel in one pass the
// compiler turns into vector selects; only a run holding translucent texels takes a second pass.
template <int step>
inline void overRun(std::uint32_t* to, const std::uint32_t* from, int count) {
  std::uint32_t translucent = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t src = from[i * step], a = src & 0xffu;
    to[i] = a == 0xffu ? src : to[i];
    translucent |= static_cast<std::uint32_t>(a - 1u < 0xfeu);
  }
  if (!translucent) return;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t src = from[i * step];
    if ((src & 0xffu) - 1u < 0xfeu) to[i] = over(to[i], src);
  }
}

// A colour that multiplies texels: colour channels in steps of 1/65536, alpha in finer steps of
// 1/2^24 (as fine as a float near 1), so a fade that is a hair past halfway still rounds the way
// it leans. Channels beyond 1 brighten until the result saturates; beyond 16 they are held at 16,
// which saturates every texel that is not black.
struct FixedTint {
  static constexpr std::int64_t kOne = 1 << 16, kAlphaOne = 1 << 24;
  std::int64_t r = kOne, g = kOne, b = kOne, a = kAlphaOne;

  static FixedTint of(Color c) {
    auto fixed = [](float v, std::int64_t one) {
      // Rounded half away from zero, as llround, without its call: a float times a power of two
      // has at most 24 significant bits, so adding a half is exact.
      const double x = static_cast<double>(std::clamp(v, -16.0f, 16.0f)) * one;
      if (!(std::abs(x) <= 16.0 * one)) return static_cast<std::int64_t>(std::llround(x));  // not a number
      return static_cast<std::int64_t>(x < 0 ? x - 0.5 : x + 0.5);
    };
    return {fixed(c.r, kOne), fixed(c.g, kOne), fixed(c.b, kOne), fixed(c.a, kAlphaOne)};
  }
  bool white() const { return r == kOne && g == kOne && b == kOne && a == kAlphaOne; }
};

// A texel times `tint` over `dst`.
inline std::uint32_t overTinted(std::uint32_t dst, std::uint32_t src, const FixedTint& tint) {
  constexpr std::int64_t kFull = 255 * FixedTint::kAlphaOne;  // alpha 1 as texel alpha x tint alpha
  constexpr std::int64_t kScale = kFull * FixedTint::kOne;     // a blended channel of 1, x 255
  const std::int64_t alpha = static_cast<std::int64_t>(src & 0xffu) * tint.a;
  if (alpha <= 0) return dst;
  const std::int64_t channelTint[3] = {tint.b, tint.g, tint.r};
  std::uint32_t out = 0xffu;
  for (int i = 0, shift = 8; shift <= 24; ++i, shift += 8) {
    const std::int64_t s = static_cast<std::int64_t>((src >> shift) & 0xffu) * channelTint[i];
    std::int64_t value;
    if (alpha >= kFull) {
      value = (s + FixedTint::kOne / 2) / FixedTint::kOne;
    } else {
      const std::int64_t d = (dst >> shift) & 0xffu;
      value = (s * alpha + d * (kFull - alpha) * FixedTint::kOne + kScale / 2) / kScale;
    }
    out |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 255)) << shift;
  }
  return out;
}

}  // namespace engine
