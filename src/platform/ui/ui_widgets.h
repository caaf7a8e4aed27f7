#pragma once
// Screen-space interface widgets, drawn over the room picture in native picture pixels
// (160 x 144 by default, origin top left): canvases, canvas groups, rectangles, text, images,
// raw images and buttons that call a component's operation on press and release.
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {

class GameObject;

struct ScreenRect {
  Vec2 min;   // top left corner
  Vec2 size;
  bool contains(Vec2 point) const;
};

// The screen-space root of a widget tree; canvases draw in ascending sortingOrder.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  static void describe(Describe<Canvas>& d);
};

// Fades and locks everything under its object: the alphas of all groups on an object and its
// ancestors multiply.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;  // false: the pointer passes through its buttons

  static void describe(Describe<CanvasGroup>& d);
  void awake() override;  // holds a content-given alpha within 0..1

  // Held within 0..1: a larger value stores 1, a smaller one 0.
  void setAlpha(float alpha);
  float alpha() const { return alpha_; }

 private:
  float alpha_ = 1;
};

// Product of the alphas of the canvas groups on `object` and its ancestors (1 with none).
float groupAlpha(const GameObject& object);
// Every canvas group on `object` and its ancestors lets the pointer reach it.
bool groupsInteractable(const GameObject& object);

// A widget's rectangle: `position` is the top left corner, measured from the point `anchor`
// (0..1 of the parent's rectangle, or of the screen for a widget with no rectangle above it).
class UiRect : public Component {
 public:
  Vec2 position;
  Vec2 size{16, 16};
  Vec2 anchor;  // {0,0} top left, {1,1} bottom right of the parent

  static void describe(Describe<UiRect>& d);
  ScreenRect screenRect() const;
  // The rectangle within `base`, the one screenRect() measures from (the nearest rectangle
  // above, or the screen).
  ScreenRect screenRectWithin(const ScreenRect& base) const;
};

enum class TextAlignment { Left, Center, Right };
std::span<const EnumName<TextAlignment>> enumNames(TextAlignment);

class Text : public Component {
 public:
  std::string text;
  Color color;
  int fontSize = 8;  // pixel height of a line
  TextAlignment alignment = TextAlignment::Left;
  static void describe(Describe<Text>& d);
};

class Image : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color;
  static void describe(Describe<Image>& d);
};

// Shows a texture by name: a sprite's name, or a device picture such as a video's output.
class RawImage : public Component {
 public:
  std::string texture;
  Color color;
  static void describe(Describe<RawImage>& d);
};

// One call a button makes: `operation` of `target`, with `argument` as text (may be empty).
struct ButtonAction {
  Ref<Component> target;
  std::string operation;
  std::string argument;
  static void describe(Describe<ButtonAction>& d);
};

// Runs each action in order (a copy of the list: an action may rebind its owner); an action
// whose target or operation is missing is logged as a warning naming `owner`.
void runActions(const std::vector<ButtonAction>& actions, const GameObject& owner);

// A pointer press inside the button's rectangle, while the button and the canvas groups above
// it are interactable and visible (alpha above 0), calls `onPress`; the release of that press,
// wherever it happens, calls `onRelease`. A button that leaves play while held forgets the
// press without calling `onRelease`.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonAction> onPress;
  std::vector<ButtonAction> onRelease;

  static void describe(Describe<Button>& d);
  void update() override;
  void onDisable() override;

  // Run the actions at once, whatever the pointer does.
  void press();
  void release();
  bool held() const { return held_; }
  // The pointer would reach this button at `point` (native picture pixels).
  bool accepts(Vec2 point) const;

 private:
  bool held_ = false;
};

}  // namespace engine
