/*
 * Plays clips through the SDL mixer by way of numbered voices and asks isPlaying after each
 * change. A test opens the device first, then creates voices and drives them, so pausing, losing
 * focus and silencing can be told apart by what comes back afterwards. The ALSA test needs no
 * mixer: it calls the library directly to provoke an error and watches standard error and the log.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "platform/content/assets.h"
#include "platform/core/log.h"
#include "platform/sdl/alsa_messages.h"
#include "platform/sdl/sdl_audio.h"

namespace {

// On SDL's dummy driver: no sound hardware, but a real mixer.
struct SdlAudioFixture : ::testing::Test {
  // This body runs after audio is constructed but before a test calls open(), so the driver is
  // chosen by the time the device is opened.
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

  // Only music is sounding here, because effect was paused by the game. The suspension must
  // remember just the voices it stopped itself, or resuming would also start effect.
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

TEST_F(SdlAudioFixture, SilenceStopsEveryVoiceForGoodEvenOnesHeldByLostFocus) {
  ASSERT_TRUE(audio.open());
  auto held = audio.createVoice(), playing = audio.createVoice();
  audio.play(held, clip, true, 1);
  // The order matters: held is suspended while sounding and playing starts afterwards, so
  // silence() meets one voice of each kind. The later resumeSuspended() would revive held if
  // silence() had left it remembered.
  audio.suspend();
  audio.play(playing, clip, true, 1);
  audio.silence();
  audio.resumeSuspended();
  EXPECT_FALSE(audio.isPlaying(held));
  EXPECT_FALSE(audio.isPlaying(playing));
}

// ALSA's complaints, made by asking it for a device that does not exist.
TEST(AlsaMessages, StayOffStandardErrorAndGoToTheLogOnlyWhenOneIsGiven) {
  // Loading the library at run time lets the test build and skip on machines without it.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) GTEST_SKIP() << "no ALSA on this machine";
  using Open = int (*)(void**, const char*, int, int);
  auto open = reinterpret_cast<Open>(dlsym(alsa, "snd_pcm_open"));
  ASSERT_NE(open, nullptr);
  auto complain = [&] {
    void* pcm = nullptr;
    EXPECT_LT(open(&pcm, "driftblade_no_such_device", 0, 0), 0);
  };
  for (bool logged : {false, true}) {
    SCOPED_TRACE(logged ? "with a log" : "without");
    engine::Log log;
    testing::internal::CaptureStderr();
    {
      // The inner scope ends the handler's life before the captured text is read and the library
      // closed; log is declared outside it and so outlives the handler that writes to it.
      engine::AlsaMessages messages(logged ? &log : nullptr);
      complain();
      messages.stopLogging();
      complain();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(log.lines().size(), logged ? 1u : 0u) << "only what came before stopLogging";
    if (logged) {
      EXPECT_NE(log.lines()[0].text.find("ALSA: Unknown PCM driftblade_no_such_device"), std::string::npos);
    }
  }
  dlclose(alsa);
}

}  // namespace
