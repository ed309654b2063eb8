#pragma once
// A scan mode samples a list of PIDs over and over while the host logs. It is
// a polled state machine: each Worker call runs one state handler (or a chain
// of them for up to the option "OBD-II Worker Timeout"), so the host's worker
// loop never waits inside it. PIDs are scanned in frames: first one frame of
// every PID, then priority 1 frames, with a priority 2 frame after every
// option-3 priority 1 frames and a priority 3 frame after every option-4
// priority 2 frames. Values, frame starts and frame ends go to the host's
// logging callback.
#include <cstdint>
#include <vector>
#include "engine/ObdiiStatus.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "foundation/YTime.h"

class ObdiiContext;
class ObdiiPid;

enum ScanModeState : uint32_t {
  ScanModeState_Unknown = 0,
  ScanModeState_Starting = 1,
  ScanModeState_Stopping = 2,
  ScanModeState_Stopped = 3,
  ScanModeState_Pausing = 4,
  ScanModeState_Paused = 5,
  ScanModeState_Resuming = 6,
  ScanModeState_PreScan = 7,
  ScanModeState_PostScan = 8,
  ScanModeState_Scaling = 9,
  ScanModeState_NextPidOrFrame = 10,
};

// Scan-mode kinds, as the facade's logging start receives them.
enum : uint32_t {
  OBDII_SCAN_MODE_SINGLE_PID = 1,
  OBDII_SCAN_MODE_TERMINAL = 2,
};

class ObdiiScanMode {
 public:
  explicit ObdiiScanMode(ObdiiContext* context);
  virtual ~ObdiiScanMode();
  ObdiiScanMode(const ObdiiScanMode&) = delete;
  ObdiiScanMode& operator=(const ObdiiScanMode&) = delete;

  virtual uint32_t GetKind() const { return 0; }

  ObdiiStatus StartLogging(const YArrayString& uniqueIds);
  ObdiiStatus StopLogging();
  ObdiiStatus PauseLogging();
  ObdiiStatus ResumeLogging();
  ObdiiStatus Worker();

  // Local-clock milliseconds (the clock of message time stamps) when the scan
  // started.
  int64_t GetStartTime() const { return startTime_; }
  ScanModeState GetState() const { return state_; }
  void SetState(ScanModeState state);
  static YString GetStateName(uint32_t state);
  ObdiiContext* GetContext() const { return context_; }
  // Null when no PID is being scanned.
  ObdiiPid* GetCurrentPid() const;

  virtual ObdiiStatus DefaultObdiiPidPreScan(ObdiiPid* pid);
  virtual ObdiiStatus DefaultObdiiPidPostScan(ObdiiPid* pid);

 protected:
  virtual ObdiiStatus StateUnknown();
  virtual ObdiiStatus StateStarting();
  virtual ObdiiStatus StateStopping();
  virtual ObdiiStatus StateStopped();
  virtual ObdiiStatus StatePausing();
  virtual ObdiiStatus StatePaused();
  virtual ObdiiStatus StateResuming();
  virtual ObdiiStatus StatePreScan();
  virtual ObdiiStatus StatePostScan();
  virtual ObdiiStatus StateScaling();
  virtual ObdiiStatus StateNextPidOrFrame();
  virtual void OnFrameStart(uint32_t frameKind);
  virtual void OnFrameEnd(uint32_t frameKind);

  void SetContinue() { continue_ = true; }

 private:
  ObdiiStatus RunStateHandler();
  bool BuildScanLists();
  uint32_t GetNextFrameKind() const;
  const std::vector<uint32_t>& GetNextFrameList(uint32_t frameKind);
  static void SortFrameList(std::vector<uint32_t>& list);
  uint32_t GetOptionUint32(uint32_t id, uint32_t fallback) const;
  double GetOptionDouble(uint32_t id, double fallback) const;
  bool IsBlackListed(uint32_t position) const;
  void EmptyLists();
  // The current PID's unique id, for traces.
  const char* CurrentId() const;
  // Blocks in the interface's receive for the current PID's answer.
  void WaitForAnswer(uint32_t remainingMs);

  // The longest one step sleeps waiting for an answer.
  static constexpr uint32_t kPostScanWaitSliceMs = 50;

  ObdiiContext* context_;
  ScanModeState state_ = ScanModeState_Stopped;
  ScanModeState previousState_ = ScanModeState_Stopped;
  bool continue_ = true;
  YArrayString requestedIds_;
  std::vector<ObdiiPid*> scanPids_;
  std::vector<uint32_t> allPidsFrame_;
  std::vector<uint32_t> priority1Frame_;
  std::vector<uint32_t> priority2Frame_;
  std::vector<uint32_t> priority3Frame_;
  std::vector<uint32_t> blackList_;
  std::vector<uint32_t> failCounts_;
  std::vector<uint32_t> successCounts_;
  int32_t currentPosition_ = -1;
  uint32_t currentFrameKind_ = 0;
  std::vector<uint32_t> pending_;
  YStopwatch postScanWatch_;
  bool scanAll_ = true;
  uint32_t priority1FrameCount_ = 0;
  uint32_t priority2FrameCount_ = 0;
  bool frameOpen_ = false;
  int64_t startTime_ = 0;
};

// A new scan mode of the kind; null for an unknown kind.
ObdiiScanMode* ObdiiCreateScanMode(ObdiiContext* context, uint32_t kind);
