#pragma once
// Which texel column each screen column of a sprite shows, worked out once for all its rows.
// Where the columns follow the sprite's row one by one (forwards, or backwards for a mirror:
// what every unscaled sprite does), rows are drawn straight along the texels, without the table,
// and by run where the sprite has its runs.
#include <cstdint>
#include <vector>

#include "platform/content/assets.h"
#include "platform/drawing/blend.h"
#include "platform/drawing/pixel_runs.h"

namespace engine {

class TexelColumns {
 public:
  explicit TexelColumns(std::vector<int>& table) : table_(table) {}

  // The texel column of each screen column in [x0, x1).
  template <class ColumnOf>
  void pick(int x0, int x1, ColumnOf columnOf) {
    count_ = x1 - x0;
    if (table_.size() < static_cast<std::size_t>(count_)) table_.resize(static_cast<std::size_t>(count_));
    for (int x = x0; x < x1; ++x) table_[static_cast<std::size_t>(x - x0)] = columnOf(x);
    step_ = count_ == 1 ? 1 : table_[1] - table_[0];
    if (step_ != 1 && step_ != -1) step_ = 0;
    for (int i = 1; step_ != 0 && i < count_; ++i)
      if (table_[static_cast<std::size_t>(i)] - table_[static_cast<std::size_t>(i) - 1] != step_) step_ = 0;
  }

  // The columns follow the sprite's row one by one, forwards or backwards.
  bool followRow() const { return step_ != 0; }

  // Texel row `row` of `sprite` over the picture's pixels from `to`, the first screen column
  // picked for. Untinted rows of a sprite with runs go by run; `clear` (for those alone) paints
  // what the texels leave showing, on pixels not cleared yet.
  void draw(std::uint32_t* to, const Sprite& sprite, int row, const FixedTint& tint,
            const std::uint32_t* clear = nullptr) const {
    const std::uint32_t* texels = &sprite.pixels[static_cast<std::size_t>(row) * sprite.width];
    const int* cols = table_.data();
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
  std::vector<int>& table_;
  int count_ = 0;
  int step_ = 0;  // 1 or -1 while the columns follow the row one by one, else 0
};

}  // namespace engine
