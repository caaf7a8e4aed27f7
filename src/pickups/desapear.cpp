/*
 * Shows one of three information bars for a limited time. Each public method clears bars, turns
 * its own on and starts a sequence that turns it off after `kShowSeconds`.
 */
#include "pickups/desapear.h"

#include "platform/core/object.h"

namespace game {
namespace {

void setBar(const engine::Ref<engine::GameObject>& bar, bool shown) {
  if (bar) bar->setActive(shown);
}

}  // namespace

void Desapear::describe(engine::Describe<Desapear>& d) {
  d.field("infobar", &Desapear::infobar);
  d.field("medkitbar", &Desapear::medkitbar);
  d.field("savebar", &Desapear::savebar);
  d.op("show", &Desapear::show);
  d.op("showMedkit", &Desapear::showMedkit);
  d.op("saveGame", &Desapear::saveGame);
}

// Clears all three bars first, so the info bar doesn't share the screen with an older one.
void Desapear::show() {
  setBar(infobar, false);
  setBar(medkitbar, false);
  setBar(savebar, false);
  setBar(infobar, true);
  startSequence(hideAfterShowing(infobar));
}

void Desapear::showMedkit() {
  setBar(infobar, false);
  setBar(medkitbar, false);
  setBar(savebar, false);
  setBar(medkitbar, true);
  // The sequence hides only the bar it is given, not whichever is showing by then.
  startSequence(hideAfterShowing(medkitbar));
}

// The extra-life bar stays: a save right after a find still shows the new life.
void Desapear::saveGame() {
  setBar(infobar, false);
  setBar(savebar, false);
  setBar(savebar, true);
  startSequence(hideAfterShowing(savebar));
}

// The reference is used again after the wait, so it must outlive the sequence: pass a member,
// never a temporary.
engine::Sequence Desapear::hideAfterShowing(const engine::Ref<engine::GameObject>& bar) {
  co_await engine::waitSeconds(kShowSeconds);
  setBar(bar, false);
}

}  // namespace game
