#pragma once
// The simulated vehicle on its bus: ECUs that see the tester's frames and put
// their answers on the bus after their response delays. Time is whatever the
// caller says it is (milliseconds on any monotonic scale), so a test that
// drives a virtual clock gets the same answers at the same times on every run.
#include <cstdint>
#include <memory>
#include <vector>

#include "simulator/SimDriveCycle.h"
#include "simulator/SimEcu.h"
#include "simulator/SimFaults.h"
#include "simulator/SimIsoTp.h"
#include "simulator/SimTypes.h"

struct SimVehicleConfig {
  SimBus bus = SimBus::Can11Bit500;
  uint64_t seed = 1;
  double ambientC = 20;
  int64_t engineStartMs = 0;  // the bus time at which the engine started
  SimDriveSettings drive;     // counted from the engine's start
  std::vector<SimEcuProfile> ecus = {SimEngineEcuProfile(), SimTransmissionEcuProfile()};
};

class SimVehicle {
 public:
  explicit SimVehicle(const SimVehicleConfig& config = SimVehicleConfig());

  SimBus Bus() const { return config_.bus; }
  size_t EcuCount() const { return ecus_.size(); }
  SimEcu& Ecu(size_t index) { return *ecus_[index]; }
  SimFaults& Faults() { return faults_; }
  const SimDriveCycle& DriveCycle() const { return cycle_; }
  // The drive starts at `nowMs` instead of at its own start second.
  void StartDrive(int64_t nowMs) { cycle_.StartDriveAt(nowMs - config_.engineStartMs); }

  // ISO 9141-2: the 5-baud initialisation at address $33. Afterwards the ECUs
  // answer until the bus has been quiet for longer than kKLineIdleMs; then
  // they wait for the next initialisation. False on the other buses.
  bool InitializeKLine(int64_t nowMs);
  bool IsKLineAwake(int64_t nowMs) const;

  // The tester puts a frame on the bus. Frames the ECUs do not understand
  // (bad check byte, unknown identifier, malformed transport bytes) are ignored.
  void Transmit(const SimFrame& frame, int64_t nowMs);
  // Takes the next frame that is on the bus at or before `nowMs`.
  bool Receive(int64_t nowMs, SimFrame& out);
  // When the next frame appears without the tester sending anything; -1 for never.
  int64_t NextFrameMs() const;

  // ISO 9141-2 P3 maximum: the ECUs drop the session after this much silence.
  static const int kKLineIdleMs = 5000;
  // Gap between the answers of one ECU to one request on J1850 and K-line.
  static const int kLineAnswerGapMs = 10;
  // ISO 9141-2 on the K-line at 10.4 kbit/s: ten bits a byte, the tester's
  // bytes at least P4 min apart, a request no sooner than P3 min after the
  // line fell quiet, and one frame on the line at a time.
  static constexpr double kKLineByteMs = 10.0 / 10.4;
  static const int kKLineP4MinMs = 5;
  static const int kKLineP3MinMs = 55;

 private:
  void Advance(int64_t nowMs);
  void Deliver(size_t ecu, const std::vector<uint8_t>& request, bool functional, bool physicalHeader, int64_t nowMs);
  void Emit(size_t ecu, const std::vector<uint8_t>& payload, int64_t atMs, const SimFault* fault,
            bool physicalHeader);
  void Output(SimFrame frame);
  void TransmitCan(const SimFrame& frame, int64_t nowMs);
  void TransmitLine(const SimFrame& frame, int64_t nowMs);
  // When a K-line frame of `bytes` bytes, begun at startMs with gapMs
  // between its bytes, has its last byte on the line.
  static int64_t KLineFrameEndMs(int64_t startMs, size_t bytes, int gapMs);

  SimVehicleConfig config_;
  SimDriveCycle cycle_;
  std::vector<std::unique_ptr<SimEcu>> ecus_;
  std::vector<SimIsoTpSender> senders_;  // one per ECU, on CAN
  SimFaults faults_;
  std::vector<SimFrame> bus_;  // frames the ECUs have put on the bus, in time order
  bool kLineInitialized_ = false;
  int64_t kLineLastTrafficMs_ = 0;
  int64_t kLineFreeMs_ = 0;  // when the last frame on the K-line ends
};
