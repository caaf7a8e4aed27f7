/*
 * Describes the renderer's stored fields by name and keeps its texture offsets as a plain list
 * searched by property name from the front.
 */
#include "platform/drawing/sprite_renderer.h"

#include <algorithm>

namespace engine {

void TextureOffset::describe(Describe<TextureOffset>& d) {
  d.field("property", &TextureOffset::property);
  d.field("offset", &TextureOffset::offset).range(-1e6, 1e6);  // texture widths; beyond, the pixel index breaks
}

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
  d.field("sprite", &SpriteRenderer::sprite);
  d.field("color", &SpriteRenderer::color);
  d.field("flipX", &SpriteRenderer::flipX);
  d.field("flipY", &SpriteRenderer::flipY);
  d.field("sortingLayer", &SpriteRenderer::sortingLayer);
  d.field("sortingOrder", &SpriteRenderer::sortingOrder);
  d.field("materialColor", &SpriteRenderer::materialColor_);
  d.field("textureOffsets", &SpriteRenderer::textureOffsets_);
}

Vec2 SpriteRenderer::textureOffset(std::string_view property) const {
  // The first match wins: if described data listed a property twice, the later entry would never
  // be read.
  auto it = std::find_if(textureOffsets_.begin(), textureOffsets_.end(),
                         [&](const TextureOffset& t) { return t.property == property; });
  return it == textureOffsets_.end() ? Vec2{} : it->offset;
}

// Changes the entry in place when there is one and appends otherwise, so calls made here keep one
// entry per property: "_MainTex" set to (0.25, 0) and then to (0.5, 0) leaves a single entry
// holding 0.5.
void SpriteRenderer::setTextureOffset(const std::string& property, Vec2 offset) {
  auto it = std::find_if(textureOffsets_.begin(), textureOffsets_.end(),
                         [&](const TextureOffset& t) { return t.property == property; });
  if (it == textureOffsets_.end())
    textureOffsets_.push_back({property, offset});
  else
    it->offset = offset;
}

}  // namespace engine
