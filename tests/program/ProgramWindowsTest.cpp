// The program fills the shell's whole set of window creators: a window or
// dialog without its creator is a start-up error, never a blank stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/ProgramWindows.h"

TEST(ProgramWindows, TheProgramsSetLacksNothing) {
  EXPECT_EQ(MissingWindowCreators(ProgramWindowCreators()), std::vector<std::string>{});
}
