// The intro film's sequence on the real film device: the one-second wait, its log lines, one
// time line per frame of playback, and the title once the film no longer plays.
#include "presentation/stream_video.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/video/film_player.h"
#include "support/film_server.h"
#include "support/test_world.h"

namespace {

using testing_support::FilmServer;
using testing_support::TestWorld;
using nlohmann::json;

struct Intro {
  // Borrowed: the device is moved into the making of `t`, so this pointer must not be used once
  // `t` is gone.
  engine::FilmPlayer* film = nullptr;
  std::unique_ptr<TestWorld> t;
};

// The project's content with the film device; `server` set streams the film from it.
Intro intro(const std::string& server, const std::string& clip, double timeout = 5) {
  Intro i;
  auto film = std::make_unique<engine::FilmPlayer>(engine::FilmOptions{TestWorld::defaultContentDir(), timeout, true});
  // Taken before the move below, which leaves `film` empty; the tests need it later for picture()
  // and decoding().
  i.film = film.get();
  i.t = TestWorld::fromContent(TestWorld::defaultContentDir(), std::move(film));
  if (!server.empty()) i.t->settings().values[game::StreamVideo::kFilmServerSetting] = server;
  json video = {{"type", "StreamVideo"}, {"fields", {{"image", "Canvas/Screen"}}}};
  // An empty clip leaves the field out altogether, so the component keeps its own default and the
  // film comes from the server setting.
  if (!clip.empty()) video["fields"]["videoToPlay"] = clip;
  i.t->loadScene("intro_test", {{"objects",
                                 {{{"name", "Canvas"},
                                   {"components", {{{"type", "Canvas"}}}},
                                   {"children", {{{"name", "Screen"}, {"components", {{{"type", "RawImage"}}}}}}}},
                                  {{"name", "Intro"}, {"components", {video}}}}}});
  i.t->frames(1);  // the sequence starts before the first frame
  return i;
}

// Steps frames until the title is loaded; a streamed film is read at the network's pace.
bool untilTitle(TestWorld& t, bool streamed) {
  // Frames here run as fast as the machine allows, while a server answers in real time. The 2 ms
  // sleep gives the film's reader time between frames, so the limit of 5000 is not used up before
  // the network has delivered.
  return t.until([&] {
    if (streamed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return t->sceneName() == "scene_enter";
  }, 5000);
}

// Gives the time of the first line with exactly this text, or -1 when there is none. Log times
// start at 0, so -1 cannot be mistaken for a line from the first frame.
double timeOf(const TestWorld& t, const std::string& text) {
  for (const auto& line : const_cast<TestWorld&>(t).log().lines())
    if (line.text == text) return line.time;
  return -1;
}

// Counts the time lines per whole second of film. The 12 skips the prefix "Video Time: ", and a
// line with no number after it makes std::stoi throw and fail the test.
std::map<int, int> videoTimes(TestWorld& t) {
  std::map<int, int> counts;
  for (const auto& line : t.log().lines())
    if (line.text.starts_with("Video Time: ")) {
      EXPECT_EQ(line.level, engine::LogLevel::Warning);
      ++counts[std::stoi(line.text.substr(12))];
    }
  return counts;
}

TEST(StreamVideo, PackagedFilmPlaysAtOnceWithOneTimeLinePerFrameThenTheTitle) {
  auto i = intro("", "intro_film.mp4");
  auto& t = *i.t;
  EXPECT_EQ(timeOf(t, "Preparing Video"), -1) << "a packaged film needs no wait";
  EXPECT_EQ(timeOf(t, "Done Preparing Video"), 0);
  EXPECT_EQ(timeOf(t, "Playing Video"), 0);
  // intro() has already run one frame, so one frame less than two seconds ends at 2 s, halfway
  // through the film.
  t.seconds(2 - TestWorld::kDt);
  EXPECT_EQ(t->find("Canvas")->findChild("Screen")->getComponent<engine::RawImage>()->texture, "video");
  EXPECT_NE(i.film->picture(), nullptr) << "the film's picture is there to show";

  ASSERT_TRUE(untilTitle(t, false));
  EXPECT_NEAR(timeOf(t, "Done Playing Video"), 4.0, 0.05);
  // Whole seconds, one line a frame (60 frames a second), counting up.
  const auto counts = videoTimes(t);
  // Four seconds of film give the keys 0 to 3. The map walks them in ascending order, so the
  // running `expected` also catches a gap.
  ASSERT_EQ(counts.size(), 4u);
  int expected = 0;
  for (const auto& [second, lines] : counts) {
    EXPECT_EQ(second, expected++);
    EXPECT_NEAR(lines, 60, 1) << second;
  }
}

TEST(StreamVideo, SlowFilmServerGetsOneSecondThenPlaybackStarts) {
  FilmServer server(FilmServer::Answer::File, TestWorld::defaultContentDir() + "/videos/intro_film.mp4",
                    std::chrono::milliseconds(1500));
  auto i = intro(server.server(), "");
  auto& t = *i.t;
  EXPECT_EQ(timeOf(t, "Preparing Video"), 0);
  ASSERT_TRUE(untilTitle(t, true));
  // The server's 1500 ms are real time, the logged second is game time: playback is announced at
  // 1.0 whether or not the film has arrived.
  EXPECT_NEAR(timeOf(t, "Done Preparing Video"), 1.0, 0.02);
  EXPECT_NEAR(timeOf(t, "Playing Video"), 1.0, 0.02);
  EXPECT_TRUE(videoTimes(t).count(3)) << "the film played to its end";
  EXPECT_NE(timeOf(t, "Done Playing Video"), -1);
}

TEST(StreamVideo, FilmServerThatNeverAnswersOrIsNotThereLeadsToTheTitle) {
  FilmServer silent(FilmServer::Answer::Never);
  for (const std::string& server : {silent.server(), FilmServer::nobodyThere()}) {
    SCOPED_TRACE(server);
    auto i = intro(server, "", 0.3);
    ASSERT_TRUE(untilTitle(*i.t, true));
    EXPECT_NE(timeOf(*i.t, "Done Playing Video"), -1);
    // A line for second 0 is tolerated; reaching second 1 would mean that a film really ran.
    EXPECT_FALSE(videoTimes(*i.t).count(1)) << "no film played";
  }
}

TEST(StreamVideo, LeavingTheSceneStopsTheFilmsWorker) {
  FilmServer silent(FilmServer::Answer::Never);
  // The timeout of 600 keeps the device from giving up by itself, so only the scene change can end
  // the read.
  auto i = intro(silent.server(), "", 600);
  // Past the one-second wait, so the sequence has moved on while the worker is still reading.
  i.t->seconds(1.5);
  ASSERT_TRUE(i.film->decoding()) << "the read still waits for the server";
  i.t->loadScene("elsewhere", {{"objects", json::array()}});
  EXPECT_FALSE(i.film->decoding());
}

}  // namespace
