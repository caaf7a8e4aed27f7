#pragma once
// Objects marked for removal, handed out earliest made first. Marks come in any order; those
// made while the queue is being emptied (an object's last calls removing others) still come out
// in creation order among what is left. No tree and no look at the objects themselves: entries
// carry the object's id and its place in the world's list, so an entry whose object went with
// its parent is recognised by the world without touching freed memory.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class RemovalQueue {
 public:
  struct Entry {
    std::uint64_t id;
    std::size_t slot;    // where the object sat in the world's list when marked
    GameObject* object;  // read only once the slot shows the object is still there
  };
  void push(const Entry& entry);
  bool empty() const { return next_ == ready_.size() && waiting_.empty() && late_.empty(); }
  Entry pop();  // the earliest made; the queue must not be empty
  // Every entry waiting, to be rewritten when the world's list closes its gaps.
  template <class Visit>
  void forEach(Visit&& visit) {
    for (std::size_t i = next_; i < ready_.size(); ++i) visit(ready_[i]);
    for (auto& e : waiting_) visit(e);
    for (auto& e : late_) visit(e);
  }

 private:
  std::vector<Entry> ready_;    // sorted by id, handed out from next_
  std::size_t next_ = 0;
  std::vector<Entry> waiting_;  // marked while nothing is being handed out
  std::vector<Entry> late_;     // marked while ready_ is being handed out: a heap, earliest on top
};

}  // namespace engine
