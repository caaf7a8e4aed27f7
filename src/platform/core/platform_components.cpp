#include "platform/core/platform_components.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/one_way_platform.h"
#include "platform/physics/rigidbody2d.h"

#include "platform/drawing/animator.h"
#include "platform/input/key_zone.h"
#include "platform/sound/audio_source.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/tile_layer.h"
#include "platform/ui/touch_only.h"
#include "platform/ui/ui_widgets.h"
#include "platform/ui/video_player.h"

namespace engine {

// Every engine component type content can name, grouped by module. Keep each group's lines
// together under its heading.
void registerPlatformComponents(Registry& registry) {
  (void)registry;
  // -- physics --
  registry.add<Rigidbody2D>("Rigidbody2D");
  registry.add<BoxCollider2D>("BoxCollider2D");
  registry.add<CircleCollider2D>("CircleCollider2D");
  registry.add<OneWayPlatform>("OneWayPlatform");
  // -- rendering and animation --
  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<Camera>("Camera");
  registry.add<Animator>("Animator");
  registry.add<TileLayer>("TileLayer");
  // -- audio --
  registry.add<AudioSource>("AudioSource");
  // -- interface widgets --
  registry.add<Canvas>("Canvas");
  registry.add<CanvasGroup>("CanvasGroup");
  registry.add<UiRect>("UiRect");
  registry.add<Text>("Text");
  registry.add<Image>("Image");
  registry.add<RawImage>("RawImage");
  registry.add<Button>("Button");
  registry.add<TouchOnly>("TouchOnly");
  // -- input --
  registry.add<KeyZone>("KeyZone");
  // -- video and page --
  registry.add<VideoPlayer>("VideoPlayer");
}

}  // namespace engine
