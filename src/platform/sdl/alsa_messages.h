#pragma once
// ALSA writes its probing errors ("cannot find card '0'", "Unknown PCM default") straight to
// standard error through a handler of its own, whenever SDL tries it on a machine without
// sound. While one of these is alive, ALSA's messages go to the given log instead (--log), or
// nowhere. Our own errors are untouched: they never pass through ALSA.
#include <atomic>

namespace engine {

class Log;

class AlsaMessages {
 public:
  explicit AlsaMessages(Log* log);
  ~AlsaMessages();
  AlsaMessages(const AlsaMessages&) = delete;
  AlsaMessages& operator=(const AlsaMessages&) = delete;
  // From here on ALSA's messages are dropped: the mixer's thread may write them, and the log
  // belongs to the game's thread.
  void stopLogging();

 private:
  void* library_ = nullptr;  // held so the handler stays set until SDL lets ALSA go
};

}  // namespace engine
