// The instance lock between processes: a second process finds the first
// one's id, a lock whose process has ended is taken over, and the file names
// the holder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "StreamTestSupport.h"
#include "foundation/YInstanceLock.h"

using namespace streamtest;

namespace {

// What Acquire answers in a child process, and the holder it names.
struct ChildAnswer {
  YInstanceLock::Result result;
  pid_t holder;
};

ChildAnswer AcquireInChild(const std::string& path) {
  int pipeFds[2];
  EXPECT_EQ(0, pipe(pipeFds));
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    YInstanceLock lock;
    ChildAnswer answer{};
    answer.result = lock.Acquire(path.c_str(), answer.holder);
    const ssize_t written = write(pipeFds[1], &answer, sizeof answer);
    _exit(written == sizeof answer ? 0 : 1);
  }
  close(pipeFds[1]);
  ChildAnswer answer{YInstanceLock::Result::Unavailable, -1};
  EXPECT_EQ(static_cast<ssize_t>(sizeof answer), read(pipeFds[0], &answer, sizeof answer));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return answer;
}

class YInstanceLockTest : public testing::Test {
 protected:
  ScratchDir dir_;
};

TEST_F(YInstanceLockTest, ASecondProcessFindsTheHolder) {
  const std::string path = dir_.Path("vexdral.lock");
  YInstanceLock lock;
  pid_t holder = -1;
  ASSERT_EQ(YInstanceLock::Result::Acquired, lock.Acquire(path.c_str(), holder));
  EXPECT_TRUE(lock.IsHeld());
  const ChildAnswer second = AcquireInChild(path);
  EXPECT_EQ(YInstanceLock::Result::HeldByOther, second.result);
  EXPECT_EQ(getpid(), second.holder);
  lock.Release();
  EXPECT_FALSE(lock.IsHeld());
  // A clean end leaves no file behind.
  EXPECT_NE(0, access(path.c_str(), F_OK));
  EXPECT_EQ(YInstanceLock::Result::Acquired, AcquireInChild(path).result);
}

// A process that ended without releasing (killed) leaves its id in the
// file; the next start takes the lock over.
TEST_F(YInstanceLockTest, AStaleLockIsTakenOver) {
  const std::string path = dir_.Path("vexdral.lock");
  int ready[2];
  ASSERT_EQ(0, pipe(ready));
  const pid_t first = fork();
  if (first == 0) {
    close(ready[0]);
    YInstanceLock lock;
    pid_t holder = 0;
    const char held = lock.Acquire(path.c_str(), holder) == YInstanceLock::Result::Acquired ? 1 : 0;
    if (write(ready[1], &held, 1) != 1 || !held) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(1, read(ready[0], &held, 1));
  close(ready[0]);
  ASSERT_EQ(1, held);
  EXPECT_EQ(std::to_string(first) + "\n", ReadFile(path));
  EXPECT_EQ(YInstanceLock::Result::HeldByOther, AcquireInChild(path).result);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  YInstanceLock lock;
  pid_t holder = -1;
  EXPECT_EQ(YInstanceLock::Result::Acquired, lock.Acquire(path.c_str(), holder));
  EXPECT_EQ(ReadFile(path), std::to_string(getpid()) + "\n");
}

TEST_F(YInstanceLockTest, AFolderThatCannotHoldTheFileGivesNoLock) {
  YInstanceLock lock;
  pid_t holder = -1;
  EXPECT_EQ(YInstanceLock::Result::Unavailable, lock.Acquire(dir_.Path("absent/vexdral.lock").c_str(), holder));
  EXPECT_FALSE(lock.IsHeld());
}

}  // namespace
