#pragma once
// Which texel each screen pixel of a sprite shows: its column for each screen column and its row
// for each screen row, worked out once per sprite in tight loops. Where the columns follow the
// sprite's row one by one (forwards, or backwards for a mirror: what every unscaled sprite does),
// rows are drawn straight along the texels, without the table, and by run where the sprite has
// its runs.
#include <cstdint>
#include <vector>

#include "platform/content/assets.h"
#include "platform/drawing/blend.h"
#include "platform/drawing/pixel_runs.h"

namespace engine {

// Storage for the picks, kept with the picture so drawing does not allocate.
struct TexelTables {
  std::vector<int> columns, rows;
};

class TexelPicks {
 public:
  explicit TexelPicks(TexelTables& tables) : tables_(tables) {}

  // The texel column of each screen column in [x0, x1).
  template <class ColumnOf>
  void pickColumns(int x0, int x1, ColumnOf columnOf) {
    std::vector<int>& table = fit(tables_.columns, x1 - x0);
    count_ = x1 - x0;
    for (int x = x0; x < x1; ++x) table[static_cast<std::size_t>(x - x0)] = columnOf(x);
    step_ = count_ == 1 ? 1 : table[1] - table[0];
    if (step_ != 1 && step_ != -1) step_ = 0;
    for (int i = 1; step_ != 0 && i < count_; ++i)
      if (table[static_cast<std::size_t>(i)] - table[static_cast<std::size_t>(i) - 1] != step_) step_ = 0;
  }
  // The texel row of each screen row in [y0, y1).
  template <class RowOf>
  void pickRows(int y0, int y1, RowOf rowOf) {
    std::vector<int>& table = fit(tables_.rows, y1 - y0);
    y0_ = y0;
    for (int y = y0; y < y1; ++y) table[static_cast<std::size_t>(y - y0)] = rowOf(y);
  }
  // The same where the picks are known to go one by one: screen column x0 + i shows texel
  // column `first + i * step` (step 1 or -1), screen row y0 + i texel row `firstRow + i * rowStep`.
  void columnsInStep(int x0, int x1, int first, int step) {
    pickColumns(x0, x1, [&](int x) { return first + (x - x0) * step; });
  }
  void rowsInStep(int y0, int y1, int firstRow, int rowStep) {
    pickRows(y0, y1, [&](int y) { return firstRow + (y - y0) * rowStep; });
  }
  int row(int y) const { return tables_.rows[static_cast<std::size_t>(y - y0_)]; }

  // The columns follow the sprite's row one by one, forwards or backwards.
  bool followRow() const { return step_ != 0; }

  // Texel row `row` of `sprite` over the picture's pixels from `to`, the first screen column
  // picked for. Untinted rows of a sprite with runs go by run; `clear` (for those alone) paints
  // what the texels leave showing, on pixels not cleared yet.
  void draw(std::uint32_t* to, const Sprite& sprite, int row, const FixedTint& tint,
            const std::uint32_t* clear = nullptr) const {
    const std::uint32_t* texels = &sprite.pixels[static_cast<std::size_t>(row) * sprite.width];
    const int* cols = tables_.columns.data();
    if (tint.white() && step_ != 0 && sprite.runs.cover(sprite.height)) {
      drawRunsOver(to, texels, sprite.runs.row(row), cols[0], count_, step_, clear);
    } else if (!tint.white()) {
      for (int i = 0; i < count_; ++i) to[i] = overTinted(to[i], texels[cols[i]], tint);
    } else if (step_ == 1) {
      overRun<1>(to, texels + cols[0], count_);
    } else if (step_ == -1) {
      overRun<-1>(to, texels + cols[0], count_);
    } else {
      for (int i = 0; i < count_; ++i) to[i] = over(to[i], texels[cols[i]]);
    }
  }

 private:
  static std::vector<int>& fit(std::vector<int>& table, int count) {
    if (table.size() < static_cast<std::size_t>(count)) table.resize(static_cast<std::size_t>(count));
    return table;
  }
  TexelTables& tables_;
  int count_ = 0;
  int step_ = 0;  // 1 or -1 while the columns follow the row one by one, else 0
  int y0_ = 0;
};

}  // namespace engine
