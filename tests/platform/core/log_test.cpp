/*
 * Writes lines before, during and after echoing to a stream, and checks that the log keeps all
 * four while the stream gets only the middle two.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

TEST(LogTest, KeepsEveryLineWithItsClockAndEchoesWhenAsked) {
  Log log;
  log.info("before echo");
  std::ostringstream out;
  log.echoTo(&out);
  log.setClock(12, 0.2);
  log.warning("hero fell out of the room", "Hero");
  log.info("Data cleared");
  log.echoTo(nullptr);
  log.info("after echo");

  // Info lines carry no level word, and the object's name is added only when given.
  EXPECT_EQ(out.str(),
            "[frame 12 t=0.200] warning: hero fell out of the room (Hero)\n"
            "[frame 12 t=0.200] Data cleared\n");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0].frame, 0);
  EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[1].object, "Hero");
  EXPECT_EQ(log.lines()[1].frame, 12);
  EXPECT_DOUBLE_EQ(log.lines()[1].time, 0.2);
  EXPECT_EQ(log.lines()[3].text, "after echo");
}

}  // namespace
}  // namespace engine
