#pragma once
// A set of places in a list of slots, visited in the list's order: the bodies and colliders
// physics must look at in its next sync. Visiting in the list's order, not in the order of
// marking, keeps the order in which Box2D hears of changes (which orders its new contacts) the
// same as a walk over the whole list would.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SlotMarks {
 public:
  void mark(std::size_t i) {
    if (i / kBits >= words_.size()) words_.resize(i / kBits + 1, 0);
    words_[i / kBits] |= bit(i);
  }
  void unmark(std::size_t i) {
    if (i / kBits < words_.size()) words_[i / kBits] &= ~bit(i);
  }
  bool marked(std::size_t i) const { return i / kBits < words_.size() && (words_[i / kBits] & bit(i)); }
  // The slot at `at` left its list and the list's last one, at `last`, took its place.
  void fill(std::size_t at, std::size_t last) {
    const bool was = marked(last);
    unmark(last);
    unmark(at);
    if (was && at != last) mark(at);
  }
  // Calls `visit(i)` for every marked place in increasing order, unmarking each first.
  template <class F>
  void take(F&& visit) {
    for (std::size_t w = 0; w < words_.size(); ++w)
      while (words_[w]) {
        const std::size_t i = w * kBits + static_cast<std::size_t>(std::countr_zero(words_[w]));
        words_[w] &= words_[w] - 1;
        visit(i);
      }
  }
  // The same, keeping the marks.
  template <class F>
  void each(F&& visit) const {
    for (std::size_t w = 0; w < words_.size(); ++w)
      for (std::uint64_t left = words_[w]; left; left &= left - 1)
        visit(w * kBits + static_cast<std::size_t>(std::countr_zero(left)));
  }

 private:
  static constexpr std::size_t kBits = 64;
  static std::uint64_t bit(std::size_t i) { return std::uint64_t{1} << (i % kBits); }
  std::vector<std::uint64_t> words_;
};

}  // namespace engine
