#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/content/assets.h"
#include "platform/sdl/sdl_audio.h"

namespace {

// On SDL's dummy driver: no sound hardware, but a real mixer.
struct SdlAudioFixture : ::testing::Test {
  SdlAudioFixture() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  engine::AudioClip clip{"beep", 1, false, std::vector<std::int16_t>(22050, 3000)};
  engine::SdlAudio audio{nullptr};
};

TEST_F(SdlAudioFixture, VoicesPlayPauseStopAndComeBackAfterFocusOnlyIfTheGameHadThemPlaying) {
  ASSERT_TRUE(audio.open()) << "the dummy driver is always there";
  auto music = audio.createVoice(), effect = audio.createVoice();
  audio.play(music, clip, true, 0.5f);
  audio.play(effect, clip, false, 1);
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(effect));
  audio.pause(effect);
  EXPECT_FALSE(audio.isPlaying(effect));

  audio.suspend();  // the window lost focus
  EXPECT_FALSE(audio.isPlaying(music));
  audio.resumeSuspended();
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_FALSE(audio.isPlaying(effect)) << "the game's own pause holds";

  audio.resume(effect);
  EXPECT_TRUE(audio.isPlaying(effect));
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(effect)) << "each voice is its own channel";

  audio.destroyVoice(effect);
  auto again = audio.createVoice();  // takes the freed channel, silent until played
  EXPECT_FALSE(audio.isPlaying(again));
  engine::AudioClip silent{"nothing", 1, false, {}};
  audio.play(again, silent, false, 1);  // a clip with no sound plays nothing, and breaks nothing
  EXPECT_FALSE(audio.isPlaying(again));
}

}  // namespace
