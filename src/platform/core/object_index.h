#pragma once
// Objects by a key (their name or their tag), each key's objects in creation order. An object
// knows where it sits in its key's list, so leaving is one write and never a search or a
// rehash; a list closes its gaps once they are half of it, and an emptied list keeps its memory
// for the next objects of that key (the next volley of arrows adds without allocating).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class ObjectIndex {
 public:
  // The member of GameObject that holds where the object sits in this index's list.
  using Place = std::size_t GameObject::*;
  explicit ObjectIndex(Place place) : place_(place) {}

  void add(std::string_view key, GameObject& object);
  void remove(std::string_view key, GameObject& object);
  // Visits the key's objects earliest made first until `visit` returns true; returns that object.
  template <class Visit>
  GameObject* findFirst(std::string_view key, Visit&& visit) const {
    auto it = lists_.find(key);
    if (it == lists_.end()) return nullptr;
    const List& list = it->second;
    for (std::size_t i = list.head; i < list.entries.size(); ++i)
      if (GameObject* o = list.entries[i].object; o && visit(*o)) return o;
    return nullptr;
  }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  struct Entry {
    std::uint64_t id;    // kept after the object left, so the list stays sorted for inserts
    GameObject* object;  // null once the object left
  };
  struct List {
    std::vector<Entry> entries;
    std::size_t gaps = 0;
    std::size_t head = 0;  // no object before it: lookups start there
    // An object's place is base + its entry's index, so dropping leading gaps (the oldest gone
    // first, as a volley goes) moves no object's place and touches no object.
    std::size_t base = 0;
  };
  void closeGaps(List& list);
  void dropEmptyLists();

  Place place_;
  std::unordered_map<std::string, List, KeyHash, std::equal_to<>> lists_;
  std::size_t emptyLists_ = 0;
};

}  // namespace engine
