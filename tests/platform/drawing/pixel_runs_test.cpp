/*
 * Checks that splitting rows of RGBA pixels into runs changes nothing in what gets drawn. One test
 * looks at the run table itself, built from a pixel vector and a size. The other two draw a row
 * through the fast routines and compare the result, value for value, with over() applied to one
 * texel at a time; that plain loop is the reference.
 */
#include "platform/drawing/pixel_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/drawing/blend.h"

namespace engine {
namespace {

// The low byte is alpha: 0x80 makes kGlass translucent, while kBack is opaque.
constexpr std::uint32_t kClear = 0x00000000u, kRed = 0xff0000ffu, kGlass = 0x80c0ff80u, kGreen = 0x00ff00ffu,
                        kBack = 0x203040ffu;

TEST(PixelRuns, RowsSplitIntoRunsOfClearOpaqueAndTranslucentPixels) {
  // Two rows of 5: the second has nothing to show.
  const std::vector<std::uint32_t> pixels = {kClear, kRed, kGreen, kGlass, kClear, kClear, kClear, kClear, kClear, kClear};
  const PixelRuns runs = PixelRuns::of(pixels, 5, 2);
  ASSERT_TRUE(runs.cover(2));
  EXPECT_FALSE(runs.cover(3));
  using Kind = PixelRuns::Run::Kind;
  auto [run, last] = runs.row(0);
  ASSERT_EQ(last - run, 4);
  const Kind kinds[] = {Kind::Clear, Kind::Opaque, Kind::Translucent, Kind::Clear};
  // Kinds decide the split, not colours: red at 1 and green at 2 share the opaque run, so the next
  // starts at 3.
  const int starts[] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(run[i].kind, kinds[i]) << i;
    EXPECT_EQ(run[i].start, starts[i]) << i;
  }
  EXPECT_EQ(runs.row(1).second - runs.row(1).first, 1);
  EXPECT_EQ(runs.nextShownRow(0), 0);
  EXPECT_EQ(runs.nextShownRow(1), 2) << "no row from 1 on shows anything";
  EXPECT_FALSE(PixelRuns::of(pixels, 4, 2).cover(2)) << "pixels that do not fill the size give no runs";
}

// Drawing a row by its runs gives what blending each texel over the pixel gives, forwards and
// mirrored, for any part of the row; on a picture not cleared yet, what the background gives.
TEST(PixelRuns, ARowDrawnByRunsIsEveryTexelBlendedInTurn) {
  const std::vector<std::uint32_t> row = {kClear, kRed, kRed, kGlass, kClear, kClear, kGreen, kGlass, kGlass, kRed};
  const PixelRuns runs = PixelRuns::of(row, static_cast<int>(row.size()), 1);
  const std::uint32_t under[] = {0x111111ffu, 0x2222ffffu, 0x333333ffu, 0x4444aaffu, 0x55ff55ffu,
                                 0x666666ffu, 0x7777ffffu, 0x888888ffu, 0x99ff99ffu, 0xaaaaaaffu};
  // first is the texel for the first drawn pixel, and step the way on from there: {7, 4, -1} reads
  // texels 7, 6, 5, 4, starting inside the glass run 7-8 and ending inside the clear run 4-5.
  struct Case {
    int first, count, step;
  } cases[] = {{0, 10, 1}, {2, 5, 1}, {6, 1, 1}, {9, 10, -1}, {7, 4, -1}, {0, 1, -1}, {4, 3, 1}};
  for (const Case& c : cases)
    for (bool cleared : {true, false}) {
      std::vector<std::uint32_t> drawn(under, under + c.count), want(drawn);
      for (int i = 0; i < c.count; ++i) want[i] = over(cleared ? drawn[i] : kBack, row[c.first + i * c.step]);
      // Without clearing, the old values in drawn must not show through: even under a clear texel
      // the background has to replace them.
      drawRunsOver(drawn.data(), row.data(), runs.row(0), c.first, c.count, c.step, cleared ? nullptr : &kBack);
      EXPECT_EQ(drawn, want) << "first " << c.first << " count " << c.count << " step " << c.step
                             << (cleared ? "" : " on a picture not cleared");
    }
}

// The vector pass for rows without runs gives the plain blend of every texel.
TEST(PixelRuns, ARowWithoutRunsBlendsLikeEachTexelAlone) {
  std::vector<std::uint32_t> row;
  for (std::uint32_t a : {0u, 255u, 1u, 254u, 128u, 0u, 255u, 255u, 0u, 77u, 255u})
    row.push_back(0x90a0b000u | a);
  for (int step : {1, -1}) {
    std::vector<std::uint32_t> drawn(row.size(), 0x102030ffu), want(drawn);
    const std::uint32_t* from = step > 0 ? row.data() : row.data() + row.size() - 1;
    // The cast comes before the multiplication because an unsigned i times -1 would wrap to a huge
    // index instead of going backwards.
    for (std::size_t i = 0; i < row.size(); ++i) want[i] = over(want[i], from[static_cast<int>(i) * step]);
    if (step > 0)
      overRun<1>(drawn.data(), from, static_cast<int>(row.size()));
    else
      overRun<-1>(drawn.data(), from, static_cast<int>(row.size()));
    EXPECT_EQ(drawn, want) << "step " << step;
  }
}

}  // namespace
}  // namespace engine
