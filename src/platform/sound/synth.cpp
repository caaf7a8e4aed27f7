/*
 * Turns a JSON description into voices and renders them as 16-bit samples. parseSynth() reads the
 * outer object as defaults, then reads each entry of "voices" over a copy of them; its helpers
 * throw SynthError at the first bad value, which it catches and hands back as text. synthesize()
 * adds the voices into one float buffer, taking the wave from an Oscillator and the loudness from
 * envelope(), and limits the sum only at the end.
 */
#include "platform/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

struct SynthError {
  std::string text;
};

// Far above any sound of the game; each voice is mixed over the whole clip when it is made.
constexpr std::size_t kMostVoices = 16;

[[noreturn]] void refuse(const std::string& key, const std::string& expected, const Json& got) {
  std::string shown = got.dump();
  if (shown.size() > 60) shown = shown.substr(0, 60) + "...";
  throw SynthError{"synth" + (key.empty() ? "" : "." + key) + ": expected " + expected + ", got " + shown};
}

float number(const Json& j, const std::string& key, float min, float max) {
  // Both limits are allowed. The value is compared as a double, so one slightly beyond a limit is
  // refused instead of being rounded onto it.
  if (!j.is_number() || j.get<double>() < min || j.get<double>() > max)
    refuse(key, "a number from " + Json(min).dump() + " to " + Json(max).dump(), j);
  return j.get<float>();
}

Wave wave(const Json& j, const std::string& key) {
  static const std::pair<const char*, Wave> names[] = {
      {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"sine", Wave::Sine}, {"noise", Wave::Noise}};
  if (j.is_string())
    for (auto& [name, w] : names)
      if (j.get<std::string>() == name) return w;
  refuse(key, "\"square\", \"triangle\", \"saw\", \"sine\" or \"noise\"", j);
}

// "c4", "f#3", "bb2" (b flat), "-" for a rest; ":2" after it holds it for two beats.
SynthNote note(const std::string& token, const std::string& key) {
  auto bad = [&] { refuse(key, "notes such as \"c4\", \"f#3\", \"bb2\", \"-\" or \"e4:2\"", Json(token)); };
  SynthNote n;
  std::string pitch = token;
  if (auto colon = token.find(':'); colon != std::string::npos) {
    pitch = token.substr(0, colon);
    try {
      std::size_t used = 0;
      n.beats = std::stof(token.substr(colon + 1), &used);
      // The number must use up all the text after the colon, so "2x" is refused, and !(beats > 0)
      // also catches NaN. bad() throws a SynthError, which passes the handler below; that one is
      // for std::stof's own exceptions.
      if (used != token.size() - colon - 1 || !(n.beats > 0) || n.beats > 64) bad();
    } catch (const std::logic_error&) {
      bad();
    }
  }
  if (pitch == "-") return n;
  // Counted from the c of the same octave, so a and b are the highest although they come first.
  static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (pitch.size() < 2 || pitch[0] < 'a' || pitch[0] > 'g') bad();
  int semitone = semitones[pitch[0] - 'a'];
  std::size_t i = 1;
  // A b after the letter is a flat only when more text follows: "bb2" is b flat in octave 2, while
  // "b2" is plain b.
  if (pitch[i] == '#' || (pitch[i] == 'b' && i + 1 < pitch.size())) semitone += pitch[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must be left. For "c#" the index is already past the end, and the
  // length test settles it before pitch[i] is read.
  if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '8') bad();
  // "a4" gives 12 * 5 + 9 = 69, which the next line turns into 440 Hz; "c4" gives 60, about 261.6
  // Hz.
  const int midi = 12 * (pitch[i] - '0' + 1) + semitone;
  n.frequency = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
  return n;
}

std::vector<SynthNote> notes(const Json& j, const std::string& key) {
  if (!j.is_string()) refuse(key, "a text of notes", j);
  std::vector<SynthNote> out;
  std::istringstream words(j.get<std::string>());
  for (std::string token; words >> token;) out.push_back(note(token, key));
  if (out.empty()) refuse(key, "at least one note", j);
  return out;
}

// Keys of `j` over the defaults in `voice`; a voice's own keys come after those of the object
// around it.
void readVoice(const Json& j, SynthVoice& voice, const std::string& at, bool outer) {
  for (auto& [key, value] : j.items()) {
    const std::string where = at + key;
    if (key == "wave") voice.wave = wave(value, where);
    else if (key == "volume") voice.volume = number(value, where, 0, 1);
    else if (key == "duty") voice.duty = number(value, where, 0.01f, 0.99f);
    else if (key == "attack") voice.attack = number(value, where, 0, 60);
    else if (key == "release") voice.release = number(value, where, 0, 60);
    else if (key == "decay") voice.decay = number(value, where, 0, 1000);
    else if (key == "from") voice.from = number(value, where, 1, 20000);
    else if (key == "to") voice.to = number(value, where, 1, 20000);
    else if (key == "notes") voice.notes = notes(value, where);
    else if (key == "tempo") voice.tempo = number(value, where, 1, 2000);
    else if (key == "voices" && outer) continue;
    else throw SynthError{"synth." + where + ": unknown key"};
  }
}

// Runs on a voice with its defaults already in, so the notes or the pitch may come from the outer
// object. When "voices" is present the outer object is not checked itself and may hold defaults
// alone.
void checkSounds(const SynthVoice& v, const std::string& at) {
  if (v.notes.empty() && v.from <= 0) throw SynthError{"synth" + at + ": needs \"notes\" or a pitch \"from\""};
}

// One period of a wave at phase 0..1, from -1 to 1.
float shape(Wave wave, double phase, float duty) {
  switch (wave) {
    case Wave::Square: return phase < duty ? 1.0f : -1.0f;
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Wave::Saw: return static_cast<float>(2 * phase - 1);
    case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
    // Oscillator makes noise itself and does not call this function for it.
    case Wave::Noise: break;
  }
  return 0;
}

// Volume at `t` seconds into a sound of `length` seconds.
float envelope(const SynthVoice& v, double t, double length) {
  double e = 1;
  // The lower of the two ramps wins, so a sound too short for both never reaches full volume: with
  // attack, release and length all 0.1, the peak is 0.5 in the middle. A time of zero skips its
  // ramp, which also avoids dividing by zero.
  if (v.attack > 0) e = std::min(e, t / v.attack);
  if (v.release > 0) e = std::min(e, (length - t) / v.release);
  if (v.decay > 0) e *= std::exp(-v.decay * t);
  return static_cast<float>(std::clamp(e, 0.0, 1.0));
}

// Carries its phase from sample to sample, so a change of frequency bends the wave without a jump.
// It keeps a reference to the voice, which must outlive it.
class Oscillator {
 public:
  explicit Oscillator(const SynthVoice& v) : voice_(v) {}
  float next(double frequency) {
    phase_ += frequency / kClipSampleRate;
    if (voice_.wave != Wave::Noise) {
      phase_ -= std::floor(phase_);
      return shape(voice_.wave, phase_, voice_.duty);
    }
    // Noise holds each value for one "period", so its pitch sets how rough it sounds.
    while (phase_ >= 1) {
      phase_ -= 1;
      // The xor of the two lowest bits enters at bit 14 as the register shifts down: 0x7fff
      // becomes 0x3fff.
      lfsr_ = static_cast<std::uint16_t>((lfsr_ >> 1) | (((lfsr_ ^ (lfsr_ >> 1)) & 1u) << 14));
    }
    return (lfsr_ & 1u) ? 1.0f : -1.0f;
  }

 private:
  const SynthVoice& voice_;
  double phase_ = 0;
  // Must not start at zero, or the register would stay there and the noise would be a constant -1.
  // The fixed start makes the same voice sound the same each time.
  std::uint16_t lfsr_ = 0x7fff;
};

void addVoice(const SynthVoice& v, std::vector<float>& mix) {
  Oscillator osc(v);
  const double length = static_cast<double>(mix.size()) / kClipSampleRate;
  if (v.notes.empty()) {
    // Without "to" the ratio below is 1 and the pitch stays level. Otherwise it moves by equal
    // ratios: from 400 to 100 Hz it is at 200 halfway, not 250.
    const double to = v.to > 0 ? v.to : v.from;
    for (std::size_t i = 0; i < mix.size(); ++i) {
      const double t = static_cast<double>(i) / kClipSampleRate;
      const double frequency = v.from * std::pow(to / v.from, length > 0 ? t / length : 0);  // an even glide in pitch
      mix[i] += osc.next(frequency) * v.volume * envelope(v, t, length);
    }
    return;
  }
  const double beat = 60.0 / v.tempo;
  double beats = 0;  // note ends come from the beats so far, so rounding never drifts the loop
  std::size_t i = 0;
  for (std::size_t n = 0; i < mix.size(); n = (n + 1) % v.notes.size()) {
    const SynthNote& note = v.notes[n];
    const double noteLength = note.beats * beat;
    beats += note.beats;
    // At tempo 120, notes of one beat end at samples 11025, 22050 and so on. Each note takes at
    // least one sample, so the loop moves on even where rounding would leave a note none.
    const auto end = std::min(mix.size(), std::max(i + 1, static_cast<std::size_t>(std::llround(beats * beat * kClipSampleRate))));
    for (std::size_t start = i; i < end; ++i) {
      // Time restarts with each note, giving each its own attack and release. A note cut off by
      // the end of the clip is still shaped for its full length.
      const double t = static_cast<double>(i - start) / kClipSampleRate;
      if (note.frequency > 0) mix[i] += osc.next(note.frequency) * v.volume * envelope(v, t, noteLength);
    }
  }
}

}  // namespace

std::optional<Synth> parseSynth(const Json& description, std::string& error) {
  try {
    if (!description.is_object()) refuse("", "an object", description);
    SynthVoice outer;
    readVoice(description, outer, "", true);
    Synth synth;
    if (!description.contains("voices")) {
      checkSounds(outer, "");
      synth.voices.push_back(outer);
      return synth;
    }
    const Json& voices = description["voices"];
    if (!voices.is_array() || voices.empty() || voices.size() > kMostVoices)
      refuse("voices", "an array of 1 to " + std::to_string(kMostVoices) + " voice objects", voices);
    for (std::size_t i = 0; i < voices.size(); ++i) {
      const std::string at = "voices[" + std::to_string(i) + "]";
      if (!voices[i].is_object()) refuse(at, "a voice object", voices[i]);
      // A fresh copy each time, so the keys of one voice do not leak into the next.
      SynthVoice voice = outer;
      readVoice(voices[i], voice, at + ".", false);
      checkSounds(voice, "." + at);
      synth.voices.push_back(std::move(voice));
    }
    return synth;
  } catch (const SynthError& e) {
    error = e.text;
    return std::nullopt;
  }
}

std::vector<std::int16_t> synthesize(const Synth& synth, float seconds) {
  // 0.1 seconds make 2205 samples; a negative length makes none.
  std::vector<float> mix(static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * kClipSampleRate))));
  for (const SynthVoice& voice : synth.voices) addVoice(voice, mix);
  std::vector<std::int16_t> samples(mix.size());
  // Voices are summed without scaling down, so loud ones together can pass 1 and are cut flat
  // here. Multiplying by 32767 keeps both ends within 16 bits.
  std::transform(mix.begin(), mix.end(), samples.begin(),
                 [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); });
  return samples;
}

}  // namespace engine
