/*
 * Cuts each row of a picture into runs of one kind of pixel, then uses them to draw a row without
 * testing every texel's alpha. of() does the scan once, and drawRunsOver() takes a row's runs
 * together with the same row's texels. Both rely on a row's runs being sorted and covering it
 * without gaps.
 */
#include "platform/drawing/pixel_runs.h"

#include <algorithm>
#include <cstring>

#include "platform/drawing/blend.h"

namespace engine {

PixelRuns PixelRuns::of(const std::vector<std::uint32_t>& pixels, int width, int height) {
  PixelRuns made;
  // The result stays without row starts, so cover() is false for it and callers can tell that
  // there are no runs to use.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return made;
  auto kindOf = [](std::uint32_t p) {
    const std::uint32_t a = p & 0xffu;
    return a == 0 ? Run::Kind::Clear : a == 0xffu ? Run::Kind::Opaque : Run::Kind::Translucent;
  };
  made.rowStarts.assign(1, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width;) {
      const Run::Kind kind = kindOf(row[x]);
      int end = x + 1;
      while (end < width && kindOf(row[end]) == kind) ++end;
      made.runs.push_back({x, end, kind});
      x = end;
    }
    made.rowStarts.push_back(made.runs.size());
  }
  // The extra last entry is the answer when nothing more shows. Filled from the bottom up, a
  // picture of 3 rows with ink only in row 1 gives 1, 1, 3, 3.
  made.shownFrom.assign(static_cast<std::size_t>(height) + 1, height);
  for (int y = height - 1; y >= 0; --y) {
    // Neighbouring runs differ in kind, so a wholly clear row is exactly one Clear run.
    const bool empty = made.rowStarts[y + 1] - made.rowStarts[y] == 1 && made.runs[made.rowStarts[y]].kind == Run::Kind::Clear;
    made.shownFrom[static_cast<std::size_t>(y)] = empty ? made.shownFrom[static_cast<std::size_t>(y) + 1] : y;
  }
  return made;
}

namespace {

// Most runs of a sprite are short: copied in place, they cost less than a call to memmove.
void copyTexels(const std::uint32_t* from, int count, std::uint32_t* to) {
  if (count > 16) {
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    return;
  }
  for (int i = 0; i < count; ++i) to[i] = from[i];
}

}  // namespace

void drawRunsOver(std::uint32_t* to, const std::uint32_t* from, std::pair<const PixelRuns::Run*, const PixelRuns::Run*> row,
                  int first, int count, int step, const std::uint32_t* clear) {
  using Kind = PixelRuns::Run::Kind;
  // Mirrored, `first` is the highest texel: first 7 with count 4 shows texels 4 to 7, so lo is 4
  // and hi is 8.
  const int lo = step > 0 ? first : first - count + 1, hi = lo + count;  // the texels shown
  auto [run, last] = row;
  if (!clear && last - run == 1 && run->kind == Kind::Clear) return;  // a row with nothing to show
  // The first run reaching into the texels shown: most rows hold a few runs, walked in turn.
  if (last - run > 8)
    run = std::upper_bound(run, last, lo, [](int column, const PixelRuns::Run& r) { return column < r.end; });
  else
    while (run != last && run->end <= lo) ++run;
  for (; run != last && run->start < hi; ++run) {
    const int begin = std::max(lo, run->start), end = std::min(hi, run->end);
    // Mirrored, a run's last texel comes first on screen: with first 7, the run [4, 6) starts at
    // pixel 2 with texel 5.
    std::uint32_t* at = step > 0 ? to + (begin - first) : to + (first - (end - 1));
    const int n = end - begin;
    switch (run->kind) {
      case Kind::Clear:
        if (clear) std::fill(at, at + n, *clear);
        break;
      case Kind::Opaque:
        if (step > 0)
          copyTexels(from + begin, n, at);
        else
          std::reverse_copy(from + begin, from + end, at);
        break;
      case Kind::Translucent:
        // With `clear`, the pixel still holds old content, so the blend takes the background
        // colour instead of reading it.
        for (int k = 0; k < n; ++k) at[k] = over(clear ? *clear : at[k], step > 0 ? from[begin + k] : from[end - 1 - k]);
        break;
    }
  }
}

}  // namespace engine
