// The sound output without a sound card: SDL's disk driver writes what the
// device would play to a file (16-bit stereo at 44.1 kHz, in real time),
// which the tests read back in 50 ms windows. Also the silent output when no
// device opens, SIGTERM after a play, and the WAV check.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/sound/SoundOutput.h"
#include "app/sound/WavCheck.h"
#include "tests/support/WavBytes.h"

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kWindow = kRate / 20;  // 50 ms of frames

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A 0.1 s sound in the device's own format, so its samples reach the file unchanged.
std::vector<uint8_t> TenthOfASecond(int16_t level) { return MakeWav(kRate / 10, level, kRate, 2); }

// Runs of equal levels in the output: the level of a frame's left sample
// and how many frames in a row hold it.
struct LevelRun {
  int level;
  uint32_t frames;
};

class DiskSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_file = ::testing::TempDir() + "vexdral-sound-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
    std::remove(m_file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
  }
  void TearDown() override { std::remove(m_file.c_str()); }

  // What the device played, once the output is closed.
  std::vector<LevelRun> Played() {
    std::ifstream in(m_file, std::ios::binary);
    std::vector<LevelRun> runs;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
      if (runs.empty() || runs.back().level != frame[0])
        runs.push_back({frame[0], 1});
      else
        ++runs.back().frames;
    }
    return runs;
  }

  std::string m_file;
};

// Frames in 50 ms windows.
double Windows(uint32_t frames) { return double(frames) / kWindow; }

TEST_F(DiskSoundTest, ALoopPlaysUntilStoppedAndAOneShotPlaysItsLengthOnce) {
  const std::vector<uint8_t> wav = TenthOfASecond(8000);
  {
    std::unique_ptr<SoundOutput> output = CreateSdlSoundOutput();
    ASSERT_TRUE(output->Play(wav.data(), wav.size(), true));
    EXPECT_TRUE(output->IsPlaying());
    Wait(500);
    output->Stop();
    EXPECT_FALSE(output->IsPlaying());
    Wait(300);
    ASSERT_TRUE(output->Play(wav.data(), wav.size(), false));
    Wait(400);
    EXPECT_FALSE(output->IsPlaying());
  }
  std::vector<LevelRun> runs = Played();
  // The device may start a buffer before the first sound.
  if (!runs.empty() && runs.front().level == 0) runs.erase(runs.begin());
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].level, 8000);
  EXPECT_NEAR(Windows(runs[0].frames), 10, 2);
  EXPECT_EQ(runs[1].level, 0);
  EXPECT_NEAR(Windows(runs[1].frames), 6, 2);
  EXPECT_EQ(runs[2].level, 8000);
  EXPECT_EQ(runs[2].frames, kRate / 10);
  EXPECT_EQ(runs[3].level, 0);
}

TEST_F(DiskSoundTest, ASecondPlayReplacesTheFirst) {
  const std::vector<uint8_t> first = TenthOfASecond(8000);
  const std::vector<uint8_t> second = TenthOfASecond(16000);
  {
    std::unique_ptr<SoundOutput> output = CreateSdlSoundOutput();
    ASSERT_TRUE(output->Play(first.data(), first.size(), true));
    Wait(250);
    ASSERT_TRUE(output->Play(second.data(), second.size(), true));
    Wait(250);
    output->Stop();
    Wait(100);
  }
  std::vector<LevelRun> runs = Played();
  if (!runs.empty() && runs.front().level == 0) runs.erase(runs.begin());
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].level, 8000);
  EXPECT_NEAR(Windows(runs[0].frames), 5, 2);
  // The first sound may end at a buffer boundary before the second starts.
  size_t next = runs[1].level == 0 ? 2 : 1;
  ASSERT_LT(next, runs.size());
  EXPECT_EQ(runs[next].level, 16000);
  EXPECT_NEAR(Windows(runs[next].frames), 5, 2);
  for (size_t i = next + 1; i < runs.size(); ++i) EXPECT_EQ(runs[i].level, 0);
}

TEST_F(DiskSoundTest, BytesThePlayerCannotDecodeStartNothing) {
  std::unique_ptr<SoundOutput> output = CreateSdlSoundOutput();
  const std::vector<uint8_t> noise(1000, 0x55);
  EXPECT_FALSE(output->Play(noise.data(), noise.size(), true));
  EXPECT_FALSE(output->Play(nullptr, 0, false));
  EXPECT_FALSE(output->IsPlaying());
}

TEST(SilentSoundTest, WithoutADeviceTheOutputStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<SoundOutput> output = CreateSdlSoundOutput();
  const std::vector<uint8_t> wav = TenthOfASecond(8000);
  EXPECT_FALSE(output->Play(wav.data(), wav.size(), true));
  EXPECT_FALSE(output->IsPlaying());
  output->Stop();
  EXPECT_FALSE(output->Play(wav.data(), wav.size(), false));
}

// SDL would otherwise catch SIGTERM and turn it into an event nobody reads.
TEST(SoundSignalTest, SigtermStillEndsTheProcessAfterAPlay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        std::unique_ptr<SoundOutput> output = CreateSdlSoundOutput();
        const std::vector<uint8_t> wav = TenthOfASecond(8000);
        if (!output->Play(wav.data(), wav.size(), true)) std::exit(3);
        std::raise(SIGTERM);
        Wait(200);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, const char* text) {
  for (size_t i = 0; text[i]; ++i) bytes[at + i] = uint8_t(text[i]);
  return bytes;
}

TEST(WavCheckTest, HeaderFormatAndDataChunksMustLieInsideTheBytes) {
  const std::vector<uint8_t> wav = MakeWav(10);  // 44-byte header, 20 bytes of samples
  std::vector<uint8_t> withListChunk = wav;
  const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  withListChunk.insert(withListChunk.begin() + 12, std::begin(list), std::end(list));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool playable;
  } cases[] = {
      {"whole", wav, true},
      {"an odd chunk with its pad before fmt", withListChunk, true},
      {"no samples", MakeWav(0), true},
      {"data cut short", Cut(wav, wav.size() - 1), false},
      {"header only", Cut(wav, 36), false},
      {"RIFF only", Cut(wav, 12), false},
      {"nothing", {}, false},
      {"not RIFF", Patched(wav, 0, "RIFX"), false},
      {"not WAVE", Patched(wav, 8, "AVI "), false},
      {"no fmt", Patched(wav, 12, "junk"), false},
      {"no data", Patched(wav, 36, "junk"), false},
      {"fmt too small", Patched(wav, 16, "\x0e"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlayableWav(c.bytes.data(), c.bytes.size()), c.playable) << c.what;
  EXPECT_FALSE(IsPlayableWav(nullptr, 100));
}

}  // namespace
