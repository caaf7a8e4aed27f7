/*
 * Keeps a single persistent object connected to the portal's page and passes statistics on to it.
 * start claims the static instance and runs the page script; the page later answers through
 * OnZorbitaneAPILoaded, which parses the user string and opens the connection. The static
 * functions read that instance, and Submit refuses to send until the connection is open.
 */
#include "portal/zorbitane_api.h"

#include <charconv>

#include "platform/app/devices.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

ZorbitaneAPI* ZorbitaneAPI::instance_ = nullptr;

namespace {

// Asks the portal's page-side support object, when the page has one, to call back the object
// "ZorbitaneAPI" with "OnZorbitaneAPILoaded".
constexpr const char* kStartScript =
    "if (typeof ZorbitaneAPIBridge !== 'undefined') ZorbitaneAPIBridge.init('ZorbitaneAPI', 'OnZorbitaneAPILoaded');";

}  // namespace

void ZorbitaneAPI::describe(engine::Describe<ZorbitaneAPI>& d) {
  d.state("Connected", &ZorbitaneAPI::connected_);
  d.state("UserId", &ZorbitaneAPI::userId_);
  d.state("Username", &ZorbitaneAPI::username_);
  d.op("OnZorbitaneAPILoaded", &ZorbitaneAPI::OnZorbitaneAPILoaded);
}

void ZorbitaneAPI::start() {
  // A second object, for example from a scene loaded again, destroys itself and leaves the first
  // one's connection untouched.
  if (instance_) {
    world().log().warning("You have created more than one ZorbitaneAPI instance.", gameObject().name());
    world().destroy(gameObject());
    return;
  }
  instance_ = this;
  gameObject().markPersistent();
  // The name must be set before the script runs, because the script asks the page to call back an
  // object of this name.
  gameObject().setName(kObjectName);
  world().devices().page().evaluate(kStartScript);
  world().log().info("Attempting to connect to Zorbitane API...", gameObject().name());
}

void ZorbitaneAPI::onDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the pointer to the live instance.
  if (instance_ == this) instance_ = nullptr;
}

// Cuts the text at its bars: "42|ann|t0k|x" has them at 2, 6 and 10, which gives id 42, name "ann"
// and token "t0k". Nothing is written to user until the id has been accepted.
bool parsePortalUser(const std::string& text, PortalUser& user) {
  const auto first = text.find('|');
  if (first == std::string::npos) return false;
  const auto second = text.find('|', first + 1);
  if (second == std::string::npos) return false;
  const auto third = text.find('|', second + 1);
  const char* begin = text.data();
  const char* end = begin + first;
  std::int32_t id = 0;
  const auto [stop, fault] = std::from_chars(begin, end, id);
  // Stopping short of the first bar, as "4x" does at the x, counts as failure, as do an empty id
  // and one too large for 32 bits.
  if (begin == end || fault != std::errc() || stop != end) return false;
  user.id = id;
  user.name = text.substr(first + 1, second - first - 1);
  user.token = text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
  return true;
}

void ZorbitaneAPI::OnZorbitaneAPILoaded(const std::string& userInfo) {
  if (instance_ && instance_->connected_) {
    world().log().warning("Invalid call to ZorbitaneAPI.OnZorbitaneAPILoaded(). Do not call this method manually.",
                          gameObject().name());
    return;
  }
  PortalUser user;
  // A user string that cannot be read leaves the connection closed rather than half made.
  if (!parsePortalUser(userInfo, user)) {
    world().log().warning("The portal's user information cannot be read; not connected.", gameObject().name());
    return;
  }
  world().log().info("Connection to Zorbitane API successful.", gameObject().name());
  connected_ = true;
  userId_ = user.id;
  username_ = std::move(user.name);
  gameAuthToken_ = std::move(user.token);
}

bool ZorbitaneAPI::GetConnected() { return instance_ && instance_->connected_; }

// -1 means there is no instance; one that is not yet connected answers 0.
std::int32_t ZorbitaneAPI::GetUserId() { return instance_ ? instance_->userId_ : -1; }

std::string ZorbitaneAPI::GetUsername() { return instance_ ? instance_->username_ : std::string(); }

std::string ZorbitaneAPI::GetGameAuthToken() { return instance_ ? instance_->gameAuthToken_ : std::string(); }

void ZorbitaneAPI::Submit(engine::World& world, const std::string& statisticName, std::int32_t value) {
  if (!GetConnected()) {
    world.log().warning("Cannot submit the statistic \"" + statisticName +
                        "\" before connecting to the Zorbitane API: create a scene object carrying ZorbitaneAPI first.");
    return;
  }
  // The number goes to the page as decimal text, like the name beside it.
  world.devices().page().call(kSubmitFunction, {statisticName, std::to_string(value)});
}

}  // namespace game
