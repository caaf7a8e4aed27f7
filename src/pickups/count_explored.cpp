/*
 * Fills the statistics labels once, in `start`, from the key-value store. Later changes to the
 * record don't reach the screen until a new one starts.
 */
#include "pickups/count_explored.h"

#include <string>

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/ui_widgets.h"

namespace game {
namespace {

// A label that is unset or has no text widget is skipped, so one missing label does not stop the
// others.
void setLabel(const engine::Ref<engine::GameObject>& label, std::string text) {
  if (auto* widget = componentOf<engine::Text>(label)) widget->text = std::move(text);
}

}  // namespace

void CountExplored::describe(engine::Describe<CountExplored>& d) {
  d.field("variables", &CountExplored::variables);
  d.field("killsVal", &CountExplored::killsVal);
  d.field("deathVal", &CountExplored::deathVal);
  d.field("timeVal", &CountExplored::timeVal);
}

void CountExplored::start() {
  variables = world().find(objects::kHeroVariables);
  // The hero variables serve only as a condition here: without them the labels keep the text they
  // had.
  if (!variables) return;
  // A stored count of 10 kills is shown as 13.
  const auto& store = world().store();
  // Widened first: a record near the integer limit still reads as its number.
  setLabel(killsVal, std::to_string(static_cast<long long>(store.getInt("killCount")) + kShownExtraKills));
  setLabel(deathVal, std::to_string(store.getInt("deathCount")));
  setLabel(timeVal, std::to_string(store.getInt("hours")) + ":" + std::to_string(store.getInt("minutes")));
}

}  // namespace game
