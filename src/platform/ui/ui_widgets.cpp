/*
 * Works out where widgets lie, whether the pointer reaches them and what a press calls.
 * Button::update asks accepts, which combines the canvas groups above the object with the
 * rectangle's place on screen, then passes the action list to runActions to be called by operation
 * name. Positions and group states are worked out afresh at each query, so a moved parent or faded
 * group counts at once.
 */
#include "platform/ui/ui_widgets.h"

#include "platform/input/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {

// The right and bottom edges are outside, so adjoining rectangles never share a point: at x 0 with
// width 16, 15 is inside and 16 is not.
bool ScreenRect::contains(Vec2 point) const {
  return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
}

void Canvas::describe(Describe<Canvas>& d) { d.field("sortingOrder", &Canvas::sortingOrder); }

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
  d.field("alpha", &CanvasGroup::alpha_);
  d.field("interactable", &CanvasGroup::interactable);
  d.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// describe binds alpha_ itself, so a value from content bypasses setAlpha and is clamped here.
void CanvasGroup::awake() { alpha_ = clamp01(alpha_); }

void CanvasGroup::setAlpha(float alpha) { alpha_ = clamp01(alpha); }

// Groups at 0.5 on both the object and its parent give 0.25; a single 0 hides everything below it.
float groupAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) alpha *= group->alpha();
  return alpha;
}

bool groupsInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
        if (!group->interactable || !group->blocksRaycasts) return false;
  return true;
}

void UiRect::describe(Describe<UiRect>& d) {
  d.field("position", &UiRect::position);
  d.field("size", &UiRect::size).range(0, 1e6);  // pixels of the picture; a drawn rectangle is clipped to it
  d.field("anchor", &UiRect::anchor);
}

// Recurses up the chain of rectangles until none is above, then measures from the native picture.
// The search starts at the parent so that a rectangle is not measured from itself.
ScreenRect UiRect::screenRect() const {
  GameObject* parent = gameObject().parent();
  const UiRect* above = parent ? parent->getComponentInParent<UiRect>() : nullptr;
  const Settings& settings = world().settings();
  ScreenRect base = above ? above->screenRect()
                          : ScreenRect{{0, 0}, {static_cast<float>(settings.nativeWidth), static_cast<float>(settings.nativeHeight)}};
  return screenRectWithin(base);
}

// The anchor moves the corner but does not scale the size: in a 160 x 144 base, anchor {1,1} with
// position {-16,-16} puts the corner at {144,128}.
ScreenRect UiRect::screenRectWithin(const ScreenRect& base) const {
  return {{base.min.x + anchor.x * base.size.x + position.x, base.min.y + anchor.y * base.size.y + position.y}, size};
}

std::span<const EnumName<TextAlignment>> enumNames(TextAlignment) {
  static constexpr EnumName<TextAlignment> names[] = {
      {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
  return names;
}

void Text::describe(Describe<Text>& d) {
  d.field("text", &Text::text);
  d.field("color", &Text::color);
  d.field("fontSize", &Text::fontSize).range(1, 256);  // drawing time grows with the square of the size
  d.field("alignment", &Text::alignment);
}

void Image::describe(Describe<Image>& d) {
  d.field("sprite", &Image::sprite);
  d.field("color", &Image::color);
}

void RawImage::describe(Describe<RawImage>& d) {
  d.field("texture", &RawImage::texture);
  d.field("color", &RawImage::color);
}

void ButtonAction::describe(Describe<ButtonAction>& d) {
  d.field("target", &ButtonAction::target);
  d.field("operation", &ButtonAction::operation);
  d.field("argument", &ButtonAction::argument);
}

void Button::describe(Describe<Button>& d) {
  d.field("interactable", &Button::interactable);
  d.field("onPress", &Button::onPress);
  d.field("onRelease", &Button::onRelease);
  d.state("held", &Button::held_);
  d.op("press", &Button::press);
  d.op("release", &Button::release);
}

bool Button::accepts(Vec2 point) const {
  const UiRect* rect = getComponent<UiRect>();
  const GameObject& object = gameObject();
  return interactable && rect && groupsInteractable(object) && groupAlpha(object) > 0 &&
         rect->screenRect().contains(point);
}

void Button::update() {
  const Input& input = world().input();
  if (input.pointerPressed() && !held_ && accepts(input.pointerPosition())) {
    // Set before the actions run, so one that reads `held` already sees true.
    held_ = true;
    press();
  }
  // Tested after the press, so a press and release seen in the same update run both lists, in
  // order. The pointer's position is not asked for.
  if (held_ && input.pointerReleased()) {
    held_ = false;
    release();
  }
}

void Button::onDisable() { held_ = false; }

void Button::press() { runActions(onPress, gameObject()); }
void Button::release() { runActions(onRelease, gameObject()); }

void runActions(const std::vector<ButtonAction>& actions, const GameObject& owner) {
  auto calls = actions;  // an action may rebind its owner
  for (auto& action : calls) {
    Component* target = action.target.get();
    // The null test comes first because the call dereferences the target. A failed action is only
    // logged, and those after it still run.
    if (!target || !callOperation(*target, action.operation, action.argument))
      owner.world().log().warning("button action \"" + action.operation + "\" has no receiver", owner.name());
  }
}

}  // namespace engine
