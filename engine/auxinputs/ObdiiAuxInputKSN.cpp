/*
 * Reads the KSN byte stream in two modes, live logging and the download of a recording. Worker
 * feeds the raw bytes to stream_, which calls back into OnFrame through the handler set in the
 * constructor. A frame sets the frame time in both modes; in a download it is also reported to the
 * host and counted. The import methods wrap the same Worker and logging calls, adding the host's
 * chance to cancel.
 */
#include "engine/auxinputs/ObdiiAuxInputKSN.h"

#include <memory>
#include <vector>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiAuxInputPortSetup.h"
#include "engine/auxinputs/ObdiiPidAuxInputKSN.h"

namespace {

const uint32_t kBlockSize = 4096;
const uint32_t kBaudRate = 19200;
const uint32_t kImportBaudRate = 150000;
// The progress callback's "no percentage available".
const double kNoPercentage = -1.0;

}  // namespace

ObdiiAuxInputKSN::ObdiiAuxInputKSN(ObdiiContext* context, ObdiiDataPort* port) : ObdiiAuxInput(context, port) {
  ObdiiAuxInputSetUpPort(port, kBaudRate);
  // The handler holds a bare pointer to this reader; stream_ is a member, so it does not outlive
  // it.
  stream_.SetFrameHandler([this] { OnFrame(); });
}

ObdiiStatus ObdiiAuxInputKSN::Worker() {
  std::vector<uint8_t> bytes;
  const uint32_t count = ReadBlock(kBlockSize, bytes);
  if (count == 0) return OBDII_STATUS_SUCCESS;
  receivedBytes_ += count;
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS,
                  "Read %u bytes of data from the KSN device (%u bytes total since data logging started).", count,
                  receivedBytes_);
  stream_.Feed(bytes.data(), count);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiAuxInputKSN::OnLoggingStarted() {
  // Cleared at both start and stop, so the total in Worker's trace covers one logging run.
  receivedBytes_ = 0;
  return ObdiiAuxInput::OnLoggingStarted();
}

ObdiiStatus ObdiiAuxInputKSN::OnLoggingStopped() {
  receivedBytes_ = 0;
  return ObdiiAuxInput::OnLoggingStopped();
}

bool ObdiiAuxInputKSN::ReportProgress(void* progress) {
  // A return of 0 from the host means cancel. The stream is then marked as done as well, which is
  // the state ImportIsDone() looks at.
  if (GetContext()->GetHostCallbacks().CallAuxInputProgress(kNoPercentage, progress) != 0) return true;
  stream_.SetImportDone();
  return false;
}

ObdiiStatus ObdiiAuxInputKSN::ImportStart(void* progress) {
  // The host is asked first, so a cancel here leaves the port's settings and the frame count
  // untouched.
  if (!ReportProgress(progress)) return OBDII_STATUS_CANCELLED;
  ObdiiAuxInputSetUpPort(GetDataPort(), kImportBaudRate, OBDII_PARITY_EVEN);
  const ObdiiStatus status = OnLoggingStarted();
  if (status != OBDII_STATUS_SUCCESS) return status;
  stream_.StartImport();
  importedFrames_ = 0;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiAuxInputKSN::ImportWorker(void* progress) {
  if (!ReportProgress(progress)) return OBDII_STATUS_CANCELLED;
  return Worker();
}

ObdiiStatus ObdiiAuxInputKSN::ImportStop() {
  stream_.StopImport();
  importedFrames_ = 0;
  return OnLoggingStopped();
}

uint32_t ObdiiAuxInputKSN::GetFrameTimeOffset() const {
  // Offsets follow the recording, not the transfer speed: with three frames already counted, the
  // fourth is at 3 * 100 = 300 ms.
  if (stream_.IsImportMode()) return importedFrames_ * kImportFrameMs;
  return ObdiiAuxInput::GetFrameTimeOffset();
}

double ObdiiAuxInputKSN::GetSensorData(uint16_t address, uint8_t instance) const {
  const ObdiiKsnSensorRecord* record = stream_.FindRecord(address, instance);
  return record ? record->data : 0.0;
}

bool ObdiiAuxInputKSN::HasSensorData(uint16_t address, uint8_t instance) const {
  return stream_.FindRecord(address, instance) != nullptr;
}

void ObdiiAuxInputKSN::OnFrame() {
  SetFrameTimeToNow();
  if (!stream_.IsImportMode()) return;
  // Reporting comes before counting, so the first frame is reported while the offset is still 0.
  ReportImportedFrame();
  ++importedFrames_;
}

void ObdiiAuxInputKSN::ReportImportedFrame() {
  const ObdiiHostCallbacks& host = GetContext()->GetHostCallbacks();
  uint32_t frameKind = 0;
  host.CallLogging(OBDII_LOGGING_FRAME_START, &frameKind);
  for (uint32_t sensorId : ObdiiPidAuxInputKSN::SensorIds()) {
    uint16_t address = 0;
    uint8_t instance = 0;
    // Sensors the frame does not carry are skipped, since GetSensorData would give 0.0 for them
    // and the host could not tell that from a real reading of 0.
    if (!ObdiiPidAuxInputKSN::GetRecordOf(sensorId, address, instance) || !HasSensorData(address, instance)) {
      continue;
    }
    ObdiiPidAuxInputKSN pid(GetContext(), sensorId, true);
    if (pid.DefaultScaleValue() == OBDII_STATUS_SUCCESS) host.CallLogging(OBDII_LOGGING_PID_VALUE, &pid.GetPidValue());
  }
  host.CallLogging(OBDII_LOGGING_FRAME_END, &frameKind);
}
