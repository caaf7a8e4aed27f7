/*
 * Decodes one film at a time on a worker thread and hands its pictures and sound to the game.
 * open() builds a Film and starts the worker, which fills a bounded queue of pictures and a sound
 * buffer; advance() moves the clock and takes the pictures that have come due. The film's mutex
 * guards the queue and the opened, failed and ended flags, and `changed` wakes whichever side is
 * waiting. stop() cancels, joins the worker and only then drops the Film, because the worker holds
 * it by plain reference.
 */
#include "platform/video/film_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/content/assets.h"

namespace engine {

namespace {

// Bounds memory as well as lead: 8 pictures of 1920 by 1080 at 4 bytes a pixel take about 66 MB,
// and at 25 a second they last 0.32 seconds.
constexpr std::size_t kQueuedPictures = 8;
constexpr std::size_t kSoundCapacity = 2 * SoundStream::kRate * 2;  // two seconds, stereo
// A packaged film's pictures are on the local disk; a headless step gives up waiting after this.
constexpr auto kLongestLocalWait = std::chrono::seconds(2);

using Clock = std::chrono::steady_clock;

std::int64_t nowTicks() { return Clock::now().time_since_epoch().count(); }

// The film's sound, between the worker that decodes it and the mixer's thread that reads it.
class FilmSound : public SoundStream {
 public:
  // Fills the whole buffer whatever is held: a request for 512 frames is 1024 samples, so with 600
  // held the other 424 become zero and a late worker is heard as silence.
  void read(std::int16_t* stereo, std::size_t frames) override {
    std::lock_guard lock(mutex_);
    const std::size_t wanted = frames * 2;
    const std::size_t taken = std::min(wanted, samples_.size());
    std::copy_n(samples_.begin(), taken, stereo);
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(taken));
    std::fill(stereo + taken, stereo + wanted, std::int16_t{0});
  }
  // When nobody reads (a headless run), the oldest sound goes.
  void write(const std::int16_t* stereo, std::size_t samples) {
    std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), stereo, stereo + samples);
    if (samples_.size() > kSoundCapacity)
      samples_.erase(samples_.begin(), samples_.end() - static_cast<std::ptrdiff_t>(kSoundCapacity));
  }

 private:
  std::mutex mutex_;
  std::deque<std::int16_t> samples_;
};

struct FilmPicture {
  double start = 0, length = 0;  // seconds into the film
  Sprite sprite;
};

}  // namespace

// `cancel` is atomic because FFmpeg's interrupt callback and the decode loop read it without
// taking the mutex.
struct FilmPlayer::Film {
  FilmLocation where;
  double timeout;
  std::atomic<bool> cancel{false};
  std::atomic<std::int64_t> deadline{0};  // steady-clock ticks after which a network read gives up

  std::mutex mutex;
  std::condition_variable changed;
  bool opened = false, failed = false, ended = false;
  std::deque<FilmPicture> pictures;
  std::shared_ptr<FilmSound> sound = std::make_shared<FilmSound>();
  std::thread worker;

  // The decoder's own state: touched by one thread at a time (the opener, then the worker).
  AVFormatContext* format = nullptr;
  AVCodecContext* videoCodec = nullptr;
  AVCodecContext* audioCodec = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  int videoStream = -1, audioStream = -1;
  // Seconds per picture, kept at 0.04 when the stream states no usable rate.
  double frameLength = 1.0 / 25;
  double startOffset = 0;

  Film(FilmLocation location, double seconds) : where(std::move(location)), timeout(seconds) {}
  // Each of these calls accepts null, so a film that failed partway through opening is released
  // the same way.
  ~Film() {
    sws_freeContext(scaler);
    swr_free(&resampler);
    avcodec_free_context(&videoCodec);
    avcodec_free_context(&audioCodec);
    avformat_close_input(&format);
  }

  // Restarts the allowance, so the time-out limits one step and not the whole film: with 5
  // seconds, a read begun at 100 gives up after 105.
  void extendDeadline() {
    deadline = nowTicks() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout)).count();
  }

  // FFmpeg polls this during blocking calls, and a 1 makes the call give up with an error. A
  // packaged film has no deadline and is interrupted by `cancel` alone.
  static int interrupted(void* data) {
    auto* film = static_cast<Film*>(data);
    if (film->cancel) return 1;
    return film->where.network && nowTicks() > film->deadline ? 1 : 0;
  }

  // The notice also wakes takeDuePictures(), which may be waiting for a picture that will not
  // come.
  void finish(bool failure) {
    std::lock_guard lock(mutex);
    (failure ? failed : ended) = true;
    changed.notify_all();
  }

  AVCodecContext* openCodec(int stream) {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    // avcodec_free_context() sets the pointer to null, so a failed setup returns null just as a
    // missing decoder does.
    if (!context || avcodec_parameters_to_context(context, parameters) < 0 || avcodec_open2(context, codec, nullptr) < 0)
      avcodec_free_context(&context);
    return context;
  }

  bool openInput() {
    format = avformat_alloc_context();
    if (!format) return false;
    // Must be in place before avformat_open_input(), which can already block on the network; that
    // is why the context is allocated by hand.
    format->interrupt_callback = {&Film::interrupted, this};
    AVDictionary* settings = nullptr;
    // Only the protocols the source asks for: an address cannot lead the reader to a file.
    av_dict_set(&settings, "protocol_whitelist", where.network ? "http,https,tcp,tls" : "file", 0);
    extendDeadline();
    const int result = avformat_open_input(&format, where.path.c_str(), nullptr, &settings);
    av_dict_free(&settings);
    if (result < 0) return false;  // the format is freed on failure
    extendDeadline();
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    videoStream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    audioStream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (videoStream < 0 || !(videoCodec = openCodec(videoStream))) return false;
    // A film without a usable sound decoder plays silent. The -1 keeps decodeAll() from sending
    // packets to a null decoder.
    if (audioStream >= 0 && !(audioCodec = openCodec(audioStream))) audioStream = -1;
    const AVStream* video = format->streams[videoStream];
    // The average rate is preferred, and its inverse is the length: 30000/1001 pictures a second
    // gives about 0.0334 seconds.
    const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) frameLength = av_q2d(av_inv_q(rate));
    // Some streams do not start at zero: a start of 126000 in units of 1/90000 is 1.4 seconds,
    // which queuePicture() takes off each stamp.
    if (video->start_time != AV_NOPTS_VALUE) startOffset = static_cast<double>(video->start_time) * av_q2d(video->time_base);
    if (audioCodec) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      // Converts the decoder's format to the interleaved 16-bit stereo that the sound buffer
      // holds. On failure the pointer goes back to null and queueSound() drops the sound.
      if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SoundStream::kRate, &audioCodec->ch_layout,
                              audioCodec->sample_fmt, audioCodec->sample_rate, 0, nullptr) < 0 ||
          swr_init(resampler) < 0)
        swr_free(&resampler);
    }
    // Comes last, so prepared() turns true only once the decoders and timing are set.
    std::lock_guard lock(mutex);
    opened = true;
    changed.notify_all();
    return true;
  }

  // Waits for room in the queue; false when the film was stopped meanwhile.
  bool queuePicture(const AVFrame& frame) {
    FilmPicture picture;
    const std::int64_t stamp = frame.best_effort_timestamp;
    const double base = av_q2d(format->streams[videoStream]->time_base);
    // With an offset of 1.4, a stamp of 1.44 seconds starts at 0.04. A picture without a stamp
    // starts at 0 and so is due at once.
    picture.start = stamp == AV_NOPTS_VALUE ? 0 : std::max(0.0, static_cast<double>(stamp) * base - startOffset);
    picture.length = frameLength;
    picture.sprite.name = "video";
    picture.sprite.width = frame.width;
    picture.sprite.height = frame.height;
    picture.sprite.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    // 0xRRGGBBAA in each 32-bit pixel, as the picture keeps its own.
    scaler = sws_getCachedContext(scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                  frame.height, AV_PIX_FMT_RGB32_1, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    std::uint8_t* target[4] = {reinterpret_cast<std::uint8_t*>(picture.sprite.pixels.data()), nullptr, nullptr, nullptr};
    const int stride[4] = {frame.width * 4, 0, 0, 0};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, target, stride);
    // Taken only after the scaling, so the slow conversion does not hold up the game's side.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return pictures.size() < kQueuedPictures || cancel; });
    if (cancel) return false;
    pictures.push_back(std::move(picture));
    changed.notify_all();
    return true;
  }

  void queueSound(const AVFrame& frame) {
    if (!resampler) return;
    // An upper bound that includes what the resampler still holds; `made` is the real count. Both
    // count frames, hence the doubling for stereo samples.
    const int room = swr_get_out_samples(resampler, frame.nb_samples);
    if (room <= 0) return;
    std::vector<std::int16_t> stereo(static_cast<std::size_t>(room) * 2);
    std::uint8_t* out = reinterpret_cast<std::uint8_t*>(stereo.data());
    const int made = swr_convert(resampler, &out, room, const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    if (made > 0) sound->write(stereo.data(), static_cast<std::size_t>(made) * 2);
  }

  // Sends a packet (null: the end) and takes every frame it yields; false when stopped.
  bool decode(AVCodecContext* codec, const AVPacket* packet, AVFrame* frame, bool video) {
    if (avcodec_send_packet(codec, packet) < 0 && packet) return true;  // a damaged packet is skipped
    // One packet may yield no frame or several; emptying the decoder makes room for the next
    // packet.
    while (avcodec_receive_frame(codec, frame) == 0) {
      const bool kept = video ? queuePicture(*frame) : (queueSound(*frame), true);
      av_frame_unref(frame);
      if (!kept) return false;
    }
    return true;
  }

  void decodeAll() {
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool going = packet && frame;
    while (going && !cancel) {
      // Renewed before each read, since the worker may have waited in queuePicture() for longer
      // than the time-out.
      extendDeadline();
      if (av_read_frame(format, packet) < 0) break;  // the end, or a read that failed or timed out
      if (packet->stream_index == videoStream) going = decode(videoCodec, packet, frame, true);
      else if (packet->stream_index == audioStream) going = decode(audioCodec, packet, frame, false);
      av_packet_unref(packet);
    }
    // Decoders hold some frames back, so a null packet drains the last ones. After a stop they are
    // not wanted.
    if (going && !cancel) {
      decode(videoCodec, nullptr, frame, true);
      if (audioCodec) decode(audioCodec, nullptr, frame, false);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    finish(false);
  }
};

// The log level is global to FFmpeg, so this quiets its other uses in the process too.
FilmPlayer::FilmPlayer(FilmOptions options) : options_(std::move(options)) { av_log_set_level(AV_LOG_QUIET); }

FilmPlayer::~FilmPlayer() { stop(); }

void FilmPlayer::open(const std::string& source) {
  stop();
  film_ = std::make_shared<Film>(locateFilm(source, options_.contentDir), options_.networkTimeout);
  Film& film = *film_;
  // An unusable source leaves a film marked as failed, so prepared(), playing() and decoding()
  // answer false.
  if (film.where.path.empty()) return film.finish(true);
  if (film.where.network) {
    // Opening waits on the network: all of it happens on the worker.
    film.worker = std::thread([&film] {
      if (film.openInput()) film.decodeAll();
      else film.finish(true);
    });
    return;
  }
  // A packaged film opens at once, so it is ready when asked.
  if (!film.openInput()) return film.finish(true);
  // Starting the thread hands the decoder's state to the worker; this side leaves it alone until
  // the join in stop().
  film.worker = std::thread([&film] { film.decodeAll(); });
}

bool FilmPlayer::prepared() const {
  if (!film_) return false;
  std::lock_guard lock(film_->mutex);
  return film_->opened && !film_->failed;
}

// Only records the request. advance() ignores time until the film is prepared, so this may be
// called while an address is still opening.
void FilmPlayer::play() {
  if (film_) playRequested_ = true;
}

void FilmPlayer::stop() {
  playRequested_ = false;
  clock_ = 0;
  shown_ = Sprite{};
  if (!film_) return;
  {
    std::lock_guard lock(film_->mutex);
    // Set under the mutex although it is atomic: otherwise the worker could test it, miss the
    // notice and sleep on in queuePicture(), and the join below would hang.
    film_->cancel = true;
    film_->changed.notify_all();
  }
  if (film_->worker.joinable()) film_->worker.join();
  film_.reset();
}

bool FilmPlayer::playing() const {
  if (!film_ || !playRequested_) return false;
  std::lock_guard lock(film_->mutex);
  if (film_->failed) return false;
  // The last picture counts until its length has passed: one that starts at 9.96 and lasts 0.04
  // plays until the clock reaches 10.
  return !(film_->ended && film_->pictures.empty() && clock_ >= shownEnd_);
}

double FilmPlayer::time() const { return clock_; }

void FilmPlayer::advance(double seconds) {
  if (!film_ || !playRequested_ || seconds <= 0 || !prepared()) return;
  clock_ += seconds;
  takeDuePictures();
}

void FilmPlayer::takeDuePictures() {
  Film& film = *film_;
  const bool wait = options_.waitForPackagedFrames && !film.where.network;
  const auto giveUp = Clock::now() + kLongestLocalWait;
  std::unique_lock lock(film.mutex);
  for (;;) {
    // Takes each picture that is due and keeps the latest: with starts of 0, 0.04, 0.08 and 0.12
    // queued and the clock at 0.1, it shows 0.08 and leaves 0.12.
    while (!film.pictures.empty() && film.pictures.front().start <= clock_) {
      shownEnd_ = film.pictures.front().start + film.pictures.front().length;
      shown_ = std::move(film.pictures.front().sprite);
      film.pictures.pop_front();
      film.changed.notify_all();
    }
    // A picture left in the queue is not due yet, which proves the shown one is right for this
    // clock. Otherwise a headless run waits, releasing the lock so the worker can add more.
    const bool settled = !film.pictures.empty() || film.ended || film.failed;
    if (settled || !wait || film.changed.wait_until(lock, giveUp) == std::cv_status::timeout) break;
  }
  // The film's time follows what has been decoded: while the next picture has not arrived,
  // the clock holds at the end of the one shown.
  if (film.pictures.empty() && !film.ended) clock_ = std::min(clock_, shownEnd_);
}

// Null until the first picture is taken and again after stop(). The pointer leads to a member that
// advance() overwrites.
const Sprite* FilmPlayer::picture() const { return shown_.pixels.empty() ? nullptr : &shown_; }

// Shared ownership lets the mixer keep reading after the film is gone; it gets what is left, then
// silence.
std::shared_ptr<SoundStream> FilmPlayer::sound() { return film_ ? film_->sound : nullptr; }

bool FilmPlayer::decoding() const {
  if (!film_) return false;
  std::lock_guard lock(film_->mutex);
  return !film_->ended && !film_->failed;
}

}  // namespace engine
