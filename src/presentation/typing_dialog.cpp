/*
 * Two things run side by side: displayTimer() types the pages on a timer started by start(), and
 * update() handles keys and touches every frame. They meet in stringIndex and charIndex: advance()
 * moves the indices, and the timer shows the result at its next tick. Once the last page is
 * complete, a further press goes to finish(), whose body is chosen at compile time by `End`.
 */
#include "presentation/typing_dialog.h"

#include <algorithm>

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "hero/player_sounds.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "presentation/cutscene_manager.h"
#include "presentation/fade_to_next_scene.h"
#include "rooms/fading.h"
#include "rooms/next_scene_behavior.h"

namespace game {
namespace {

constexpr std::string_view kLineBreakMarker = "NEWLINE";

// A scene without hero variables counts as having effects on.
bool effectsOn(const engine::World& world) {
  const auto* variables = objects::find<HeroVariables>(world, objects::kHeroVariables);
  return !variables || variables->fxActive;
}

}  // namespace

// "ANEWLINEB" has its marker at 1 and becomes "A" + line break + "B"; the search goes on from 2,
// just past the break, so adjacent markers are found too. A second pass finds nothing, which lets
// displayTimer() call this at every tick.
void putLineBreaks(std::string& text) {
  for (auto at = text.find(kLineBreakMarker); at != std::string::npos; at = text.find(kLineBreakMarker, at + 1))
    text.replace(at, kLineBreakMarker.size(), "\n");
}

template <DialogEnd End>
void TypingDialog<End>::describe(engine::Describe<TypingDialog>& d) {
  d.field("textarea", &TypingDialog::textarea);
  d.field("strings", &TypingDialog::strings);
  d.state("speed", &TypingDialog::speed);
  d.field("stringIndex", &TypingDialog::stringIndex);
  d.field("charIndex", &TypingDialog::charIndex);
  d.field("audio", &TypingDialog::audio);
  d.field("click", &TypingDialog::click);
  d.field("arrow", &TypingDialog::arrow);
  // In the fading variant this member is an empty NoManager, so there is nothing to register.
  if constexpr (End == DialogEnd::HideCutscene) d.field("cutsceneManager", &TypingDialog::cutsceneManager);
  d.field("toched", &TypingDialog::toched);
  d.op("TouchedScreen", &TypingDialog::TouchedScreen);
}

template <DialogEnd End>
void TypingDialog<End>::start() {
  if (arrow) arrow->setActive(false);
  audio = getComponent<engine::AudioSource>();
  // Room for the longest page at once: typing a page then only copies letters.
  if (textarea) {
    std::size_t longest = 0;
    // Pages are measured with their markers still in; replacing markers only shortens them, so the
    // reserved room stays enough.
    for (const auto& page : strings) longest = std::max(longest, page.size());
    textarea->text.reserve(longest);
  }
  startSequence(displayTimer());
  if constexpr (End == DialogEnd::HideCutscene) {
    if (auto* sounds = objects::find<PlayerSounds>(world(), objects::kPlayer)) sounds->soundMessage();
  }
}

template <DialogEnd End>
void TypingDialog<End>::update() {
  // charIndex ends one past the page length once the whole page has been shown, hence >= and not
  // ==.
  if (onAPage() && arrow) arrow->setActive(charIndex >= pageLength());
  const engine::Input& input = world().input();
  if ((input.getKeyDown("space") || input.getKeyDown("z")) && onAPage()) advance();
  if (toched) {
    // Cleared before the page check, so a touch made while no page is current is dropped instead
    // of kept for later.
    toched = false;
    if (onAPage()) advance();
  }
}

// Records the touch for update() to act on; several touches before that count as one.
template <DialogEnd End>
void TypingDialog<End>::TouchedScreen() {
  toched = true;
}

// Guards page(), which indexes without a check: callers of page(), pageLength() and advance() must
// see true here first. It is false for an empty `strings`.
template <DialogEnd End>
bool TypingDialog<End>::onAPage() const {
  return stringIndex >= 0 && stringIndex < static_cast<int>(strings.size());
}

template <DialogEnd End>
const std::string& TypingDialog<End>::page() const {
  return strings[static_cast<std::size_t>(stringIndex)];
}

template <DialogEnd End>
int TypingDialog<End>::pageLength() const {
  return static_cast<int>(page().size());
}

// A page still typing completes at the next tick; a complete one turns, or ends the dialog.
template <DialogEnd End>
void TypingDialog<End>::advance() {
  // On a 5-letter page at charIndex 2, one press sets 5 and the next tick copies all five letters;
  // another press turns the page and restarts at 0.
  if (charIndex < pageLength()) {
    charIndex = pageLength();
  } else if (stringIndex + 1 < static_cast<int>(strings.size())) {
    ++stringIndex;
    charIndex = 0;
  } else {
    finish();
  }
}

template <DialogEnd End>
void TypingDialog<End>::finish() {
  if constexpr (End == DialogEnd::HideCutscene) {
    // The type of cutsceneManager depends on `End`, so `template` is needed for the call to parse.
    if (auto* manager = cutsceneManager ? cutsceneManager->template getComponent<CutsceneManager>() : nullptr)
      manager->hideCutscene();
  } else {
    auto* fading = objects::find<Fading>(world(), objects::kFadeCanvas);
    auto* next = objects::find<NextSceneBehavior>(world(), objects::kNextScene);
    if (!fading || !next) return;
    fading->nextLevelName = next->nextScene;
    fadeToNextScene(*fading, true);
  }
}

// Every page has its markers turned into line breaks before its first character shows, so
// the page's length is the length of what is typed.
template <DialogEnd End>
engine::Sequence TypingDialog<End>::displayTimer() {
  co_await engine::waitSeconds(1);
  for (;;) {
    if (onAPage()) putLineBreaks(strings[static_cast<std::size_t>(stringIndex)]);
    co_await engine::waitSeconds(speed);
    // Checked after the wait, because update() may have moved the indices meanwhile. Equality
    // still types: "Hi" shows "", "H" and "Hi" at charIndex 0, 1 and 2, then 3 is past the end and
    // later ticks stay silent until the page turns.
    if (!onAPage() || charIndex > pageLength()) continue;
    if (textarea) textarea->text.assign(page(), 0, static_cast<std::size_t>(charIndex));
    if (audio) {
      audio->setClip(click);
      if (click && effectsOn(world())) audio->play();
    }
    ++charIndex;
  }
}

// The template bodies live in this file, so each variant must be instantiated here to match the
// extern declarations in the header; a new DialogEnd needs both.
template class TypingDialog<DialogEnd::HideCutscene>;
template class TypingDialog<DialogEnd::FadeToNextScene>;

}  // namespace game
