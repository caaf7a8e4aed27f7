#pragma once
// Sound clips made from their synthesis parameters (the "synth" object of an audio file, see
// docs/content-format.md): a tone that sweeps from one pitch to another, or a melody of notes,
// or several such voices mixed. Made at 22050 Hz mono, like the clips' own samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

constexpr int kClipSampleRate = 22050;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct SynthNote {
  float frequency = 0;  // 0: a rest
  float beats = 1;
};

struct SynthVoice {
  Wave wave = Wave::Square;
  float volume = 0.5f;
  float duty = 0.5f;        // share of a square wave's period spent high
  float attack = 0.005f;    // seconds to full volume, per note (the whole clip for a tone)
  float release = 0.05f;    // seconds back to silence at the end
  float decay = 0;          // per second: the volume falls as e^(-decay t)
  float from = 0, to = 0;   // a tone's pitch at its start and end (noise: changes per second)
  std::vector<SynthNote> notes;  // a melody instead of a tone, repeated to fill the clip
  float tempo = 120;        // beats per minute
};

struct Synth {
  std::vector<SynthVoice> voices;
};

// The parameters of a "synth" object, or nothing with `error` set (naming the key at fault).
std::optional<Synth> parseSynth(const nlohmann::json& description, std::string& error);

// `seconds` of the sound, mixed and held within 16 bits.
std::vector<std::int16_t> synthesize(const Synth& synth, float seconds);

}  // namespace engine
