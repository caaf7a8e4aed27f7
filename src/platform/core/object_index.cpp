#include "platform/core/object_index.h"

#include <algorithm>

#include "platform/core/object.h"

namespace engine {

void ObjectIndex::add(std::string_view key, GameObject& object) {
  auto it = lists_.find(key);
  if (it == lists_.end())
    it = lists_.emplace(std::string(key), List{}).first;
  else if (it->second.entries.empty())
    --emptyLists_;
  List& list = it->second;
  // A new object is the latest made: it goes at the end. Only renaming an older one inserts.
  if (list.entries.empty() || list.entries.back().id < object.id()) {
    object.*place_ = list.base + list.entries.size();
    list.entries.push_back({object.id(), &object});
    return;
  }
  auto at = std::upper_bound(list.entries.begin(), list.entries.end(), object.id(),
                             [](std::uint64_t id, const Entry& e) { return id < e.id; });
  const auto first = static_cast<std::size_t>(at - list.entries.begin());
  list.entries.insert(at, {object.id(), &object});
  for (std::size_t i = first; i < list.entries.size(); ++i)
    if (GameObject* o = list.entries[i].object) o->*place_ = list.base + i;
  list.head = std::min(list.head, first);
}

void ObjectIndex::remove(std::string_view key, GameObject& object) {
  auto it = lists_.find(key);
  if (it == lists_.end()) return;
  List& list = it->second;
  const std::size_t at = object.*place_ - list.base;
  if (object.*place_ < list.base || at >= list.entries.size() || list.entries[at].object != &object) return;
  list.entries[at].object = nullptr;
  if (++list.gaps == list.entries.size()) {
    list.entries.clear();
    list.gaps = list.head = list.base = 0;
    if (++emptyLists_ > 64 && emptyLists_ * 2 > lists_.size()) dropEmptyLists();
    return;
  }
  while (!list.entries[list.head].object) ++list.head;
  if (list.gaps * 2 > list.entries.size()) closeGaps(list);
}

// Paid for by the removals that made the gaps.
void ObjectIndex::closeGaps(List& list) {
  if (list.gaps == list.head) {  // all before the first object: no place changes
    list.entries.erase(list.entries.begin(), list.entries.begin() + static_cast<std::ptrdiff_t>(list.head));
    list.base += list.head;
  } else {
    std::erase_if(list.entries, [](const Entry& e) { return !e.object; });
    for (std::size_t i = 0; i < list.entries.size(); ++i) list.entries[i].object->*place_ = list.base + i;
  }
  list.gaps = list.head = 0;
}

// Keys seen once (objects renamed over time) do not pile up: emptied lists go once they are most.
void ObjectIndex::dropEmptyLists() {
  std::erase_if(lists_, [](const auto& entry) { return entry.second.entries.empty(); });
  emptyLists_ = 0;
}

}  // namespace engine
