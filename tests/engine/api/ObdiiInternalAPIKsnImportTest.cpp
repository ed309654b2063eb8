// A KSN logger's recording imported through the facade: the logger's end of
// a loopback TCP port sends a fast download, and every downloaded frame
// reaches the host as a logging frame, 100 ms after the one before.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoggingFacadeTest.h"
#include "engine/ObdiiAuxInputHooks.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "simulator/auxinputs/SimKsn.h"
#include "tests/engine/ports/Loopback.h"

namespace {

// One logging event: a frame start or end with its frame kind, or a value.
struct Imported {
  uint32_t event;
  uint32_t frameKind;
  std::string uniqueId;
  uint32_t timeStamp;
  double english;
};

std::vector<Imported>& ImportedEvents() {
  static std::vector<Imported> events;
  return events;
}

void OnImportLogging(uint32_t event, void* data) {
  if (event == OBDII_LOGGING_PID_VALUE) {
    const PidValue& value = *static_cast<PidValue*>(data);
    ImportedEvents().push_back({event, 0, value.uniqueId.c_str(), value.timeStamp, value.englishValue});
  } else {
    ImportedEvents().push_back({event, *static_cast<uint32_t*>(data), "", 0, 0});
  }
}

int32_t gProgressCalls = 0;
int32_t OnImportProgress(double percent, void*) {
  EXPECT_EQ(-1.0, percent);
  ++gProgressCalls;
  return 1;
}

class KsnImportFacadeTest : public LoggingFacadeTest {
 protected:
  void SetUp() override {
    ObdiiInstallAuxInputs();
    LoggingFacadeTest::SetUp();
    ImportedEvents().clear();
    gProgressCalls = 0;
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnImportLogging));
    api_->SetHostCallback(OBDII_HOST_AUX_INPUT_PROGRESS, reinterpret_cast<ObdiiHostFunction>(&OnImportProgress));
  }
  void TearDown() override {
    LoggingFacadeTest::TearDown();
    ObdiiRegisterAuxInputs(nullptr, nullptr);
  }

  // Starts the import on a loopback port; the logger's end is logger_.
  void StartImport() {
    LoopbackSocket listener(SOCK_STREAM);
    ASSERT_EQ(0, listen(listener.Fd(), 1));
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->AuxInputImportStart(listener.Url("tcp").c_str(), "KSN", nullptr));
    ASSERT_TRUE(listener.WaitReadable());
    logger_.reset(new LoopbackSocket(accept(listener.Fd(), nullptr, nullptr), true));
  }

  // Import steps until the download is done; false when the step limit comes first.
  bool ImportUntilDone(int steps = 5000) {
    for (int i = 0; i < steps && !api_->AuxInputImportIsDone(); ++i) {
      EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->AuxInputImportWorker(nullptr));
      clock_.Advance(1);
      // The logger's bytes travel in real time.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return api_->AuxInputImportIsDone();
  }

  std::unique_ptr<LoopbackSocket> logger_;
};

TEST_F(KsnImportFacadeTest, RecordingImportsWithItsFrameTimes) {
  StartImport();
  EXPECT_FALSE(api_->AuxInputImportIsDone());
  EXPECT_EQ(1, gProgressCalls);
  const Bytes download = SimKsnDownload(2, {{{0, 0, 135}, {1, 0, 700}}, {{1, 0, 710}}, {{1, 0, 720}, {6, 0, 300}}});
  ASSERT_TRUE(logger_->Send(Bytes(download.begin(), download.begin() + 9)));
  ASSERT_TRUE(logger_->Send(Bytes(download.begin() + 9, download.end())));
  ASSERT_TRUE(ImportUntilDone());

  std::string frames;
  for (const Imported& e : ImportedEvents()) {
    if (e.event == OBDII_LOGGING_FRAME_START) frames += "[" + std::to_string(e.frameKind);
    if (e.event == OBDII_LOGGING_PID_VALUE) frames += " " + e.uniqueId + "@" + std::to_string(e.timeStamp);
    if (e.event == OBDII_LOGGING_FRAME_END) frames += "]" + std::to_string(e.frameKind);
  }
  EXPECT_EQ(frames,
            "[0 AUX.KSN.LAMBDA_0@0 AUX.KSN.GAS_AFR_0@0 AUX.KSN.EGT_0@0]0"
            "[0 AUX.KSN.EGT_0@100]0"
            "[0 AUX.KSN.EGT_0@200 AUX.KSN.RPM@200]0");
  EXPECT_NEAR(ImportedEvents()[1].english, 1.04, 1e-9);
  EXPECT_NEAR(ImportedEvents().rbegin()[1].english, 300 * 19.55, 1e-9);
  EXPECT_GT(gProgressCalls, 1);

  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->AuxInputImportStop());
  EXPECT_EQ(nullptr, api_->GetContext().GetImportAuxInput());
  EXPECT_TRUE(api_->AuxInputImportIsDone());
}

TEST_F(KsnImportFacadeTest, StoppingMidwayEndsTheImport) {
  StartImport();
  const Bytes download = SimKsnDownload(1, {{{0, 0, 135}}, {{0, 0, 136}}});
  ASSERT_TRUE(logger_->Send(Bytes(download.begin(), download.end() - 1)));
  EXPECT_FALSE(ImportUntilDone(200));
  EXPECT_EQ(OBDII_STATUS_SUCCESS, api_->AuxInputImportStop());
  EXPECT_TRUE(api_->AuxInputImportIsDone());
  EXPECT_EQ(OBDII_STATUS_NOT_INITIALIZED, api_->AuxInputImportWorker(nullptr));
}

}  // namespace
