/*
 * Keeps each written line, stamped with the frame and time last given to setClock, and also prints
 * it when an echo stream is set. The flush after each printed line means the echo is up to date
 * even if the program stops abruptly.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {

std::string formatLogLine(const LogLine& line) {
  char clock[64];
  std::snprintf(clock, sizeof clock, "[frame %ld t=%.3f] ", line.frame, line.time);
  std::string formatted = clock;
  if (line.level == LogLevel::Warning) formatted += "warning: ";
  formatted += line.text;
  if (!line.object.empty()) formatted += " (" + line.object + ")";
  return formatted;
}

void Log::write(LogLevel level, std::string text, std::string object) {
  lines_.push_back(LogLine{level, std::move(text), std::move(object), frame_, time_});
  if (echo_) *echo_ << formatLogLine(lines_.back()) << '\n' << std::flush;
}

void Log::info(std::string text, std::string object) {
  write(LogLevel::Normal, std::move(text), std::move(object));
}

void Log::warning(std::string text, std::string object) {
  write(LogLevel::Warning, std::move(text), std::move(object));
}

void Log::setClock(long frame, double time) {
  frame_ = frame;
  time_ = time;
}

// Null turns the echo off. The stream is not owned, so it must outlive its use here.
void Log::echoTo(std::ostream* out) { echo_ = out; }

const std::vector<LogLine>& Log::lines() const { return lines_; }

}  // namespace engine
