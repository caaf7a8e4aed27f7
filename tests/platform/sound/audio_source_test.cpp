#include <gtest/gtest.h>

#include "platform/sound/audio_source.h"
#include "support/test_world.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

constexpr float kDt = 1.0f / 64.0f;  // binary fractions: clip ends land on exact frames

// Starts the music from its own creation call, like the game-state object does.
struct Jukebox : engine::Component {
  static void describe(engine::Describe<Jukebox>&) {}
  void awake() override { getComponent<AudioSource>()->play(); }
};

struct AudioFixture : ::testing::Test {
  testing_support::TestWorld t{{}, [](engine::Registry& r) { r.add<Jukebox>("Jukebox"); }};
  AudioClip jump = clip("jump", false);
  AudioClip theme = clip("bg01", true);

  static AudioClip clip(std::string name, bool loop) {
    AudioClip c;
    c.name = std::move(name);
    c.length = 0.5f;
    c.loop = loop;
    return c;
  }

  AudioSource& source(const std::string& name = "Speaker") {
    auto& s = t->createObject(name).addComponent<AudioSource>();
    s.playOnAwake = false;
    return s;
  }
  // What the headless device was last told for the source's voice (voices are made in order).
  const engine::HeadlessAudio::VoiceState* voice(int id) { return t.devices().headlessAudio().voice(id); }
};

TEST_F(AudioFixture, VolumeIsHeldWithinZeroToOne) {
  auto& s = source();
  s.setClip(&theme);
  s.play();
  struct Case {
    float set, held;
  } cases[] = {{0.3f, 0.3f}, {1.7f, 1}, {-0.5f, 0}, {1, 1}, {0, 0}};
  for (auto& c : cases) {
    s.setVolume(c.set);
    EXPECT_EQ(s.volume(), c.held) << c.set;
    EXPECT_EQ(voice(1)->volume, c.held) << c.set;
  }
  // A fade that overshoots stops exactly on the bound.
  s.setVolume(0.9f);
  s.setVolume(s.volume() + 0.25f);
  EXPECT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioFixture, HeadlessDeviceRecordsWhichClipPlaysWhereAndHowLoud) {
  auto& music = source("Music");
  auto& effects = source("Effects");
  music.setVolume(0.25f);
  music.setClip(&theme);
  music.play();
  effects.setClip(&jump);
  effects.play();
  ASSERT_NE(voice(1), nullptr);
  EXPECT_EQ(voice(1)->clip, &theme);
  EXPECT_TRUE(voice(1)->playing);
  EXPECT_TRUE(voice(1)->loop);
  EXPECT_EQ(voice(1)->volume, 0.25f);
  EXPECT_EQ(voice(2)->clip, &jump);
  EXPECT_TRUE(music.isPlaying() && effects.isPlaying());

  // Another clip stops the playback; playing it starts it over.
  music.setClip(&jump);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FALSE(voice(1)->playing);
  music.play();
  EXPECT_EQ(voice(1)->clip, &jump);
  EXPECT_EQ(voice(1)->plays, 2);

  // The voice goes with its object.
  t->destroy(music.gameObject());
  t.frames(1, kDt);
  EXPECT_EQ(voice(1), nullptr);
}

TEST_F(AudioFixture, ClipThatDoesNotLoopEndsAfterItsLengthOfGameTime) {
  auto& s = source();
  auto& looping = source("Loop");
  s.setClip(&jump);
  looping.setClip(&theme);
  s.play();
  looping.play();
  t.frames(31, kDt);  // 31/64 s at most: just short of half a second
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(voice(1)->playing);
  t.frames(2, kDt);  // the last frame runs at 32/64 s
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(voice(1)->playing) << "the device voice is stopped too";
  EXPECT_TRUE(looping.isPlaying());
}

TEST_F(AudioFixture, PauseKeepsThePlaceAndStopForgetsIt) {
  auto& s = source();
  s.setClip(&jump);
  t.frames(1, kDt);  // game time 0 in that frame and after it
  s.play();
  t.frames(16, kDt);  // a quarter second in
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(voice(1)->paused);
  t.frames(64, kDt);
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.playbackTime(), 0.25f);
  t.frames(15, kDt);
  EXPECT_TRUE(s.isPlaying());
  t.frames(1, kDt);
  EXPECT_FALSE(s.isPlaying());

  s.play();
  s.stop();
  s.unPause();  // nothing to resume after a stop
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioFixture, LeavingPlayStopsAndComingBackPlaysOnAwake) {
  auto& s = source();
  s.setClip(&theme);
  s.playOnAwake = true;
  s.gameObject().setActive(false);
  s.play();  // out of play: refused
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(voice(1)->playing);
}

TEST_F(AudioFixture, SiblingCanPlayTheSourceBeforeItsOwnCreationCall) {
  t.content().addClip(theme);
  t.loadScene("title", nlohmann::json::parse(R"({"objects": [{"name": "HeroVariables", "components": [
      {"type": "Jukebox"},
      {"type": "AudioSource", "fields": {"clip": "bg01", "volume": 2.5, "playOnAwake": false}}]}]})"));
  auto* music = t->find("HeroVariables")->getComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume(), 1.0f);
  ASSERT_NE(voice(1), nullptr);
  EXPECT_EQ(voice(1)->clip->name, "bg01");
  EXPECT_EQ(voice(1)->volume, 1.0f);
}

}  // namespace
