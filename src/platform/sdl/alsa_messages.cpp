#include "platform/sdl/alsa_messages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

// ALSA's handler takes no user pointer, so the log it writes to is held here.
std::atomic<Log*> alsaLog{nullptr};

// The signature of ALSA's snd_lib_error_handler_t.
void takeAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* fmt, ...) {
  Log* log = alsaLog.load();
  if (!log || !fmt) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  log->info(std::string("ALSA: ") + text);
}

using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(Handler);

}  // namespace

AlsaMessages::AlsaMessages(Log* log) {
  // The library SDL itself loads, when the machine has it; without it there is nothing to hush.
  library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library_) return;
  auto set = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  if (!set) return;
  alsaLog.store(log);
  set(&takeAlsaMessage);
}

void AlsaMessages::stopLogging() { alsaLog.store(nullptr); }

AlsaMessages::~AlsaMessages() {
  stopLogging();
  if (!library_) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"))) set(nullptr);
  dlclose(library_);
}

}  // namespace engine
