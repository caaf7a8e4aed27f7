#pragma once
// The frame-by-frame steps every fade shares. A panel is an object with a canvas group; each
// step moves its alpha by the frame time, so a full fade lasts about a second at any frame
// rate. The canvas group is looked up once, when the fade starts.
#include <functional>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace game {

// Clears the panel, then deactivates it.
engine::Sequence revealPanel(engine::Ref<engine::GameObject> panel);

// Raises the panel to opaque and leaves it so; `onOpaque` runs in the frame it gets there.
engine::Sequence darkenPanel(engine::Ref<engine::GameObject> panel, std::function<void()> onOpaque = {});

}  // namespace game
