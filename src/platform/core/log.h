#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Normal, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
  std::string object;  // empty when the line names no object
  long frame;
  double time;
};

// "[frame 12 t=0.200] warning: text (object)"; normal lines carry no level word.
std::string formatLogLine(const LogLine& line);

// Debug log: every line is kept for the dump; echoing to a stream is optional.
class Log {
public:
  void write(LogLevel level, std::string text, std::string object = {});
  void info(std::string text, std::string object = {});
  void warning(std::string text, std::string object = {});

  // The frame loop tells the log where it is, so each line carries its frame and game time.
  void setClock(long frame, double time);
  void echoTo(std::ostream* out);

  const std::vector<LogLine>& lines() const;

private:
  std::vector<LogLine> lines_;
  std::ostream* echo_ = nullptr;
  long frame_ = 0;
  double time_ = 0.0;
};

}  // namespace engine
