#pragma once
// Content assets that components refer to by name: sprites, audio clips, animation clips and
// object templates. The content loader owns them; components hold plain pointers, which stay
// valid for the whole run.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/drawing/pixel_runs.h"

namespace engine {

struct Sprite {
  std::string name;
  int width = 0, height = 0;           // in pixels (= world units)
  Vec2 pivot{0.5f, 0.5f};              // 0..1 within the picture
  std::vector<std::uint32_t> pixels;   // RGBA8, row 0 on top; empty when the content gives none
  PixelRuns runs = {};                 // of the pixels, made as the content takes the sprite; none for others
};

struct AudioClip {
  std::string name;
  float length = 0;                    // seconds
  bool loop = false;
  std::vector<std::int16_t> samples;   // mono, 22050 Hz; empty when the content gives none
};

struct AnimationEvent {
  int frame = 0;
  std::string operation;  // called on the animated object's components by name
  std::string argument;
};

struct AnimationClip {
  std::string name;
  float frameRate = 10;
  bool loop = true;
  std::vector<const Sprite*> frames;
  std::vector<AnimationEvent> events;
};

// Chooses an animation from the animator's integer parameters: the first state whose
// conditions all hold plays (a state with no conditions always holds).
struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;
  std::vector<std::pair<std::string, int>> when;  // parameter == value
};

struct AnimatorController {
  std::string name;
  std::vector<std::pair<std::string, int>> parameters;  // with their starting values
  std::vector<AnimatorState> states;
};

// A stored object that can be copied into a room; kept as its content description and built
// by the content loader on every copy, so references inside it point inside each copy.
struct Template {
  std::string name;
  std::string file;
  nlohmann::json object;
};

// A named set of sprites stored under a resource path, in stored order.
struct SpriteSet {
  std::string path;
  std::vector<const Sprite*> sprites;
};

}  // namespace engine
