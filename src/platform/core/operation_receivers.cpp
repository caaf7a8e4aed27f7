#include "platform/core/operation_receivers.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace engine {

bool OperationReceivers::call(const GameObject& object, std::string_view operation, const std::string& argument) {
  const std::size_t at = listingOf(operation);
  bool received = false;
  // By index, catching up before each step: a call may add components, even receivers, and
  // may call another operation through here (so no reference into the listings is held).
  for (std::size_t i = 0;; ++i) {
    catchUp(listings_[at], object);
    if (i >= listings_[at].receivers.size()) break;
    received = callOperation(*listings_[at].receivers[i], operation, argument) || received;
  }
  return received;
}

std::size_t OperationReceivers::listingOf(std::string_view operation) {
  for (std::size_t i = 0; i < listings_.size(); ++i)
    if (listings_[i].operation == operation) return i;
  listings_.push_back(Listing{std::string(operation), {}, 0});
  return listings_.size() - 1;
}

void OperationReceivers::catchUp(Listing& listing, const GameObject& object) {
  const auto& components = object.components();
  for (; listing.searched < components.size(); ++listing.searched) {
    Component& c = *components[listing.searched];
    if (c.type() && c.type()->table.findOperation(listing.operation)) listing.receivers.push_back(&c);
  }
}

}  // namespace engine
