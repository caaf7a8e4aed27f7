#include "platform/core/removal_queue.h"

#include <algorithm>

namespace engine {

namespace {
// For a heap with the earliest on top.
bool madeLater(const RemovalQueue::Entry& a, const RemovalQueue::Entry& b) { return a.id > b.id; }
bool madeEarlier(const RemovalQueue::Entry& a, const RemovalQueue::Entry& b) { return a.id < b.id; }
}  // namespace

void RemovalQueue::push(const Entry& entry) {
  if (next_ < ready_.size()) {
    late_.push_back(entry);
    std::push_heap(late_.begin(), late_.end(), madeLater);
  } else {
    waiting_.push_back(entry);
  }
}

RemovalQueue::Entry RemovalQueue::pop() {
  if (next_ == ready_.size() && !waiting_.empty()) {
    // Marks usually come in creation order (a volley marked as it was made): then no sort.
    ready_.swap(waiting_);
    waiting_.clear();
    next_ = 0;
    if (!std::is_sorted(ready_.begin(), ready_.end(), madeEarlier))
      std::sort(ready_.begin(), ready_.end(), madeEarlier);
  }
  Entry out;
  if (!late_.empty() && (next_ == ready_.size() || late_.front().id < ready_[next_].id)) {
    std::pop_heap(late_.begin(), late_.end(), madeLater);
    out = late_.back();
    late_.pop_back();
  } else {
    out = ready_[next_++];
  }
  if (next_ == ready_.size()) {
    ready_.clear();  // keeps its memory for the next frame's removals
    next_ = 0;
  }
  return out;
}

}  // namespace engine
