#pragma once
// Calls an operation by name on every component of one object that has it, in the object's
// order, as a walk over all its components would, but keeps the list of those that have it:
// an animation event that fires on thousands of objects at once touches only its receivers.
// An object's components are only ever added at the end and go only with the object, so the
// list stays right; components added since (also during the calls) are looked at as they come.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

class OperationReceivers {
 public:
  // Whether any component took the call.
  bool call(const GameObject& object, std::string_view operation, const std::string& argument);

 private:
  struct Listing {
    std::string operation;
    std::vector<Component*> receivers;
    std::size_t searched = 0;  // the object's components looked at so far
  };
  std::size_t listingOf(std::string_view operation);
  static void catchUp(Listing& listing, const GameObject& object);

  std::vector<Listing> listings_;  // one per operation called, few per object
};

}  // namespace engine
