#pragma once
// Draws one sprite at its object, tinted by `color` and by its own material's colour. Drawing
// order is set by content: sorting layer, then order within the layer, then depth (z).
// Mirroring is done by a negative object scale; flipX/flipY mirror the picture alone.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {

// A texture property's offset on a material, in texture widths/heights (the texture repeats).
struct TextureOffset {
  std::string property;  // e.g. "_MainTex"
  Vec2 offset;
  static void describe(Describe<TextureOffset>& d);
};

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color;
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  static void describe(Describe<SpriteRenderer>& d);

  // The renderer's own material (each renderer has its own copy, as with a material instance).
  Color materialColor() const { return materialColor_; }
  void setMaterialColor(Color color) { materialColor_ = color; }
  // Zero for a property never set.
  Vec2 textureOffset(std::string_view property = "_MainTex") const;
  void setTextureOffset(const std::string& property, Vec2 offset);

 private:
  Color materialColor_;
  std::vector<TextureOffset> textureOffsets_;
};

}  // namespace engine
