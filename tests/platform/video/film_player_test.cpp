// The film device on FFmpeg: packaged films and streamed ones, their pictures, sound and clock,
// and the sources it refuses or gives up on.
#include "platform/video/film_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/film_server.h"
#include "support/test_world.h"

namespace {

using engine::FilmOptions;
using engine::FilmPlayer;
using testing_support::FilmServer;

const std::string kContent = testing_support::TestWorld::defaultContentDir();
const std::string kFilm = "clip:intro_film.mp4";
// Seconds of film per step: 30 steps make 2 seconds, and the four-second film ends after about 60.
constexpr double kStep = 1.0 / 15;

// Steps the film's clock until it stops playing (or `limit` steps); waits a little between
// steps for a streamed film, as its worker reads at the network's pace.
int playThrough(FilmPlayer& film, int limit, bool streamed = false) {
  int steps = 0;
  // The limit keeps a film that never ends from hanging the test. Callers check playing()
  // afterwards, since it is still true if the limit was what ended the loop.
  while (film.playing() && steps < limit) {
    film.advance(kStep);
    ++steps;
    if (streamed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return steps;
}

bool hasSound(FilmPlayer& film) {
  std::vector<std::int16_t> stereo(4096);
  // 4096 samples are 2048 left and right pairs, and read() is given the number of pairs. The
  // buffer starts as zeros, so a read that writes nothing counts as silence.
  film.sound()->read(stereo.data(), stereo.size() / 2);
  return std::any_of(stereo.begin(), stereo.end(), [](std::int16_t s) { return s != 0; });
}

TEST(FilmPlayer, PackagedFilmIsReadyAtOnceAndPlaysItsPicturesAndSoundToTheEnd) {
  FilmPlayer film(FilmOptions{kContent, 5, true});
  film.open(kFilm);
  EXPECT_TRUE(film.prepared());
  EXPECT_FALSE(film.playing()) << "nothing plays before it is asked";
  film.play();
  EXPECT_EQ(film.picture(), nullptr);
  bool heard = false;
  for (int i = 0; i < 30; ++i) {
    film.advance(kStep);
    // Sound is read after each step only until some is heard; from then on the short circuit skips
    // hasSound() and nothing more is taken.
    heard = heard || hasSound(film);
  }
  EXPECT_NEAR(film.time(), 2.0, 1e-6);
  ASSERT_NE(film.picture(), nullptr);
  EXPECT_EQ(film.picture()->width, 160);
  EXPECT_EQ(film.picture()->height, 144);
  EXPECT_TRUE(heard);
  EXPECT_TRUE(film.playing());

  playThrough(film, 200);
  EXPECT_FALSE(film.playing());
  EXPECT_NEAR(film.time(), 4.0, 0.1) << "the film is four seconds long";
  EXPECT_FALSE(film.decoding());
}

TEST(FilmPlayer, TakesOnlyWebAddressesAndFilmsInsideTheContentFolder) {
  namespace fs = std::filesystem;
  const fs::path outside = fs::temp_directory_path() / "driftblade_outside_film.mp4";
  // The copy outside the folder is a real film, so the cases that point at it are refused for
  // where it lies and not for a missing file.
  fs::copy_file(kContent + "/videos/intro_film.mp4", outside, fs::copy_options::overwrite_existing);
  const fs::path link = fs::path(kContent) / "videos" / "driftblade_test_link.mp4";
  // A link left by an interrupted run would make create_symlink throw.
  fs::remove(link);
  fs::create_symlink(outside, link);
  struct Case {
    std::string source;
    bool found, network;
  } cases[] = {
      {"clip:intro_film.mp4", true, false},
      {"https://films.example/intro/648x432_v1.m4v", true, true},
      {"http://127.0.0.1:8080/a.m4v", true, true},
      {"clip:missing.mp4", false, false},
      {"clip:../project.json", false, false},
      {"clip:.hidden", false, false},
      {"clip:driftblade_test_link.mp4", false, false},  // leads out of the folder
      {"clip:" + outside.string(), false, false},
      {outside.string(), false, false},
      {"file://" + outside.string(), false, false},
      {"ftp://films.example/a.mp4", false, false},
      {"http://films.example/a b.mp4", false, false},
      {"clip:", false, false},
  };
  for (const auto& c : cases) {
    // A web address counts as found by its form alone, with no film behind films.example, while a
    // clip must exist inside the folder.
    const auto where = engine::locateFilm(c.source, kContent);
    EXPECT_EQ(!where.path.empty(), c.found) << c.source;
    EXPECT_EQ(where.network, c.network) << c.source;
  }
  fs::remove(link);
  fs::remove(outside);
}

TEST(FilmPlayer, RefusedOrMissingSourceNeverPlays) {
  for (const std::string source : {"clip:missing.mp4", "file:///etc/passwd", "clip:../project.json"}) {
    FilmPlayer film(FilmOptions{kContent, 5, true});
    film.open(source);
    film.play();
    EXPECT_FALSE(film.prepared()) << source;
    EXPECT_FALSE(film.playing()) << source;
  }
}

TEST(FilmPlayer, StreamedFilmPreparesOffTheCallerAndPlays) {
  // The server is declared before the film, so it is destroyed after it and outlives any reading
  // the film still does. Its 300 ms delay leaves time to check the film's state before it is
  // prepared.
  FilmServer server(FilmServer::Answer::File, kContent + "/videos/intro_film.mp4", std::chrono::milliseconds(300));
  FilmPlayer film(FilmOptions{kContent, 5, true});
  film.open(server.server() + "/intro/648x432_v1.m4v");
  EXPECT_FALSE(film.prepared()) << "the answer is still on its way";
  film.play();
  EXPECT_TRUE(film.playing()) << "a film being prepared counts as playing";
  film.advance(kStep);
  EXPECT_EQ(film.time(), 0) << "its clock waits for the film";
  playThrough(film, 2000, true);
  EXPECT_FALSE(film.playing());
  EXPECT_NEAR(film.time(), 4.0, 0.1);
}

TEST(FilmPlayer, SourceThatNeverAnswersOrIsNotThereStopsPlaying) {
  FilmServer silent(FilmServer::Answer::Never);
  for (const std::string& server : {silent.server(), FilmServer::nobodyThere()}) {
    FilmPlayer film(FilmOptions{kContent, 0.3, true});
    film.open(server + "/intro/648x432_v1.m4v");
    film.play();
    // 2000 steps with 5 ms sleeps last at least ten seconds, far beyond the 0.3 second time-out.
    // The film therefore has to give up by itself: if the step limit ended the loop, playing()
    // would still be true.
    playThrough(film, 2000, true);
    EXPECT_FALSE(film.playing()) << server;
    EXPECT_FALSE(film.prepared()) << server;
    EXPECT_EQ(film.time(), 0) << server;
  }
}

TEST(FilmPlayer, StopEndsAStalledReadAndTheWorker) {
  FilmServer silent(FilmServer::Answer::Never);
  FilmPlayer film(FilmOptions{kContent, 600, false});
  film.open(silent.server() + "/intro/648x432_v1.m4v");
  film.play();
  EXPECT_TRUE(film.decoding());
  film.stop();  // would wait out the ten-minute time-out if the read were not interrupted
  // Checked right after stop() returns, with no waiting, so the worker must have ended by then.
  EXPECT_FALSE(film.decoding());
  EXPECT_FALSE(film.playing());
}

}  // namespace
