#pragma once
// The first component of a type on an object, looked up once and kept, for lookups made every
// frame (a cast over every component each time otherwise). An object's components are only
// ever added at the end and go only with the object, so the first one found stays the first;
// while none is found, the object is searched again whenever it has gained components.
#include <cstddef>

#include "platform/core/object.h"

namespace engine {

template <class T>
class KeptComponent {
 public:
  T* get(const GameObject& object) {
    if (!found_ && object.components().size() != searched_) {
      searched_ = object.components().size();
      found_ = object.getComponent<T>();
    }
    return found_;
  }

 private:
  T* found_ = nullptr;
  std::size_t searched_ = 0;  // the object's number of components at the last search
};

}  // namespace engine
