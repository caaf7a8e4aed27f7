#pragma once
// The one connection to the game portal's page-side interface. At start it asks the host page
// to call back `OnZorbitaneAPILoaded` on the object "ZorbitaneAPI" with "<user id>|<name>|<token>";
// until then, and wherever there is no page, statistics are refused with a warning. The
// portal's token lives in memory only: it is no field, so neither the dump nor the store nor
// the log ever sees it.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class ZorbitaneAPI : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ZorbitaneAPI";
  static constexpr const char* kSubmitFunction = "zorbitane.stats.submit";

  static void describe(engine::Describe<ZorbitaneAPI>& d);
  void start() override;
  void onDestroy() override;

  // The page calls this once, by object and operation name, when its interface is ready.
  void OnZorbitaneAPILoaded(const std::string& userInfo);

  bool connected() const { return connected_; }

  // The live instance's answers, usable without it.
  static bool GetConnected();
  static std::int32_t GetUserId();
  static std::string GetUsername();
  static std::string GetGameAuthToken();
  static void Submit(engine::World& world, const std::string& statisticName, std::int32_t value);

 private:
  static ZorbitaneAPI* instance_;

  bool connected_ = false;
  std::int32_t userId_ = 0;
  std::string username_;
  std::string gameAuthToken_;
};

// "<decimal id>|<name>|<token>": false, with nothing set, when a part is missing or the id is no
// whole 32-bit number. Fields beyond the third are ignored.
struct PortalUser {
  std::int32_t id = 0;
  std::string name, token;
};
bool parsePortalUser(const std::string& text, PortalUser& user);

}  // namespace game
