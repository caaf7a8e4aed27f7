/*
 * Switches the info, medkit and save bars, each shown for `kShowSeconds`. `SaveGameBehavior` calls
 * `saveGame` here at the end of its save show; the hiding is left to a sequence started by each
 * method.
 */
#include "pickups/disappear.h"

#include "platform/core/object.h"

namespace game {
namespace {

void setBar(const engine::Ref<engine::GameObject>& bar, bool shown) {
  if (bar) bar->setActive(shown);
}

}  // namespace

void Disappear::describe(engine::Describe<Disappear>& d) {
  d.field("infobar", &Disappear::infobar);
  d.field("medkitbar", &Disappear::medkitbar);
  d.field("savebar", &Disappear::savebar);
  d.op("show", &Disappear::show);
  d.op("showMedkit", &Disappear::showMedkit);
  d.op("saveGame", &Disappear::saveGame);
}

// The other bars go off before this one comes on, leaving the info bar alone on screen.
void Disappear::show() {
  setBar(infobar, false);
  setBar(medkitbar, false);
  setBar(savebar, false);
  setBar(infobar, true);
  startSequence(hideAfterShowing(infobar));
}

void Disappear::showMedkit() {
  setBar(infobar, false);
  setBar(medkitbar, false);
  setBar(savebar, false);
  setBar(medkitbar, true);
  // Returns to the caller at once; the wait runs in the sequence.
  startSequence(hideAfterShowing(medkitbar));
}

// The extra-life bar stays: a save right after a find still shows the new life.
void Disappear::saveGame() {
  setBar(infobar, false);
  setBar(savebar, false);
  setBar(savebar, true);
  startSequence(hideAfterShowing(savebar));
}

// Holds a reference across the wait, so the argument has to be a member of this component and not
// a temporary.
engine::Sequence Disappear::hideAfterShowing(const engine::Ref<engine::GameObject>& bar) {
  co_await engine::waitSeconds(kShowSeconds);
  setBar(bar, false);
}

}  // namespace game
