/*
 * Checks a sound synthesizer from its JSON description to the 16-bit samples. The sound tests turn
 * a description into a Synth through parsed, render it with synthesize for a length in seconds,
 * and judge the samples by pitch, silence or peak. The refusal test stops at parseSynth and reads
 * the error it leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sound/synth.h"

namespace {

using nlohmann::json;

// A refused description fails the test with the parser's message, then yields a default Synth so
// that the caller can go on.
engine::Synth parsed(const json& j) {
  std::string error;
  auto synth = engine::parseSynth(j, error);
  EXPECT_TRUE(synth) << error;
  return synth.value_or(engine::Synth{});
}

// Rising zero crossings per second over [from, to) seconds: the pitch of a plain wave.
double pitch(const std::vector<std::int16_t>& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * engine::kClipSampleRate), b = static_cast<std::size_t>(to * engine::kClipSampleRate);
  int rises = 0;
  // Starts at a + 1 because each step looks one sample back. A cycle counts once, at its step from
  // negative to zero or above: 352 rises in 0.8 s give 440.
  for (std::size_t i = a + 1; i < b; ++i) rises += s[i - 1] < 0 && s[i] >= 0;
  return rises / (to - from);
}

TEST(Synth, MelodyPlaysItsNotesAndRestsAndRepeatsToFillTheClip) {
  // One beat a second: a4 for a second, a rest, a5 held two beats, then again from the top.
  const auto s = engine::synthesize(parsed({{"wave", "square"}, {"notes", "a4 - a5:2"}, {"tempo", 60}}), 8);
  ASSERT_EQ(s.size(), 8u * engine::kClipSampleRate);
  // The windows stay 0.1 s inside each note, so its edges can't disturb the count.
  EXPECT_NEAR(pitch(s, 0.1, 0.9), 440, 3);
  EXPECT_TRUE(std::all_of(s.begin() + engine::kClipSampleRate, s.begin() + 2 * engine::kClipSampleRate,
                          [](std::int16_t v) { return v == 0; }));
  EXPECT_NEAR(pitch(s, 2.1, 3.9), 880, 3);
  EXPECT_NEAR(pitch(s, 4.1, 4.9), 440, 3) << "the melody starts over";
}

TEST(Synth, ToneGlidesFromItsFirstToItsLastPitch) {
  const auto s = engine::synthesize(parsed({{"wave", "sine"}, {"from", 200}, {"to", 800}, {"attack", 0}, {"release", 0}}), 1);
  // One rise more or less in a tenth of a second moves the result by 10 Hz, hence the wide
  // tolerance.
  EXPECT_NEAR(pitch(s, 0, 0.1), 215, 20);
  EXPECT_NEAR(pitch(s, 0.9, 1), 760, 40);
  const auto quiet = engine::synthesize(parsed({{"wave", "square"}, {"from", 200}, {"volume", 0.25}}), 0.5f);
  // 32767 / 4 is 8191 in integer division; the 1 leaves room for rounding.
  EXPECT_LE(*std::max_element(quiet.begin(), quiet.end()), 32767 / 4 + 1);
  const auto mixed = engine::synthesize(
      parsed({{"volume", 0.8}, {"voices", {{{"notes", "c4"}}, {{"wave", "noise"}, {"from", 3000}, {"volume", 0.8}}}}}), 0.5f);
  EXPECT_EQ(*std::max_element(mixed.begin(), mixed.end()), 32767) << "loud voices clip instead of wrapping around";
}

TEST(Synth, BadParametersAreRefusedNamingTheKey) {
  struct Case {
    json description;
    const char* says;
  } cases[] = {
      {{{"wave", "organ"}, {"from", 100}}, "synth.wave"},
      {{{"notes", "c4 h2"}}, "synth.notes"},
      {{{"notes", "c4:0"}}, "synth.notes"},
      {{{"from", 100}, {"volume", 2}}, "synth.volume"},
      {{{"from", 100}, {"pitch", 1}}, "synth.pitch: unknown key"},
      {{{"wave", "square"}}, "needs \"notes\" or a pitch \"from\""},
      {{{"voices", {{{"wave", "saw"}}}}}, "synth.voices[0]: needs"},
      {json::array(), "synth: expected an object"},
      {{{"voices", json::array()}}, "synth.voices: expected an array of 1 to 16 voice objects"},
      {{{"voices", json(17, {{"from", 100}})}}, "synth.voices: expected an array of 1 to 16"},
      {{{"from", 100}, {"tempo", 1e12}}, "synth.tempo: expected a number from 1"},
      {{{"from", std::string(1000, 'x')}}, "got \"xxxxxxxxxx"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::parseSynth(c.description, error)) << c.description;
    // A fragment is enough. The empty array and the 17 voices try both ends of the range 1 to 16.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_LT(error.size(), 160u) << "a value is quoted short";
  }
}

}  // namespace
