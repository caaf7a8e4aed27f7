#pragma once
// The typing dialog: pages of text typed out letter by letter, one tick every `speed` seconds
// after a one-second pause. Space, Z or a touch completes the page being typed, then turns to
// the next one; past the last page the dialog ends its way. Room cutscenes end by hiding the
// cutscene on `cutsceneManager`; the introduction text fades out to the scene named on
// "NextScene". The marker "NEWLINE" inside a page is typed as a line break.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/ui_widgets.h"

namespace engine {
class GameObject;
}

namespace game {

enum class DialogEnd { HideCutscene, FadeToNextScene };

template <DialogEnd End>
class TypingDialog : public engine::Component {
  struct NoManager {};

 public:
  engine::Ref<engine::Text> textarea;
  std::vector<std::string> strings;

 private:
  float speed = 0.04f;

 public:
  int stringIndex = 0;
  int charIndex = 0;
  engine::Ref<engine::AudioSource> audio;
  const engine::AudioClip* click = nullptr;
  engine::Ref<engine::GameObject> arrow;
  // Only a room cutscene has a manager to hand back to.
  [[no_unique_address]] std::conditional_t<End == DialogEnd::HideCutscene, engine::Ref<engine::GameObject>, NoManager>
      cutsceneManager;
  bool toched = false;

  static void describe(engine::Describe<TypingDialog>& d);
  void start() override;
  void update() override;

  void TouchedScreen();

 private:
  bool onAPage() const;
  const std::string& page() const;
  int pageLength() const;
  void advance();
  void finish();
  engine::Sequence displayTimer();
};

using CutsceneBehavior = TypingDialog<DialogEnd::HideCutscene>;
using IntroDialog = TypingDialog<DialogEnd::FadeToNextScene>;

extern template class TypingDialog<DialogEnd::HideCutscene>;
extern template class TypingDialog<DialogEnd::FadeToNextScene>;

// Turns every "NEWLINE" marker of `text` into a line break, in place (the text only shrinks).
void putLineBreaks(std::string& text);

}  // namespace game
