#pragma once
// The two-hour log that the big-log walk and the big-log benchmark share:
// 144,000 frames at 20 Hz (50 ms apart) of 50 described PIDs, written as a
// .lgf file through LogFileV4. The frames follow the engine's scan with its
// default wait counts: the first frame holds every PID; then ten priority 1
// frames, one priority 2 frame, and after the fifth priority 2 frame one
// priority 3 frame, over and over. As when recording, every stored frame
// carries the latest value of each PID, so the priority 2 and 3 PIDs keep
// the time stamp of the frame that last scanned them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/PidValue.h"
#include "engine/logfile/LogFileV4.h"
#include "engine/logfile/LogPidInfo.h"

namespace two_hour_log {

constexpr uint32_t kFrames = 144000;
constexpr uint64_t kFrameSpacingMs = 50;
constexpr uint32_t kPids = 50;
constexpr uint64_t kStartTime = 1700000000000ull;
// PIDs 0-39 are priority 1, 40-44 priority 2, 45-49 priority 3.
constexpr uint32_t kFirstPriority2 = 40;
constexpr uint32_t kFirstPriority3 = 45;
// The engine's default wait counts.
constexpr uint32_t kPriority2WaitCount = 10;
constexpr uint32_t kPriority3WaitCount = 5;

inline uint32_t Priority(uint32_t pid) { return pid >= kFirstPriority3 ? 3 : pid >= kFirstPriority2 ? 2 : 1; }

inline std::string PidId(uint32_t pid) {
  char id[16];
  std::snprintf(id, sizeof id, "BIG.PID%02u", unsigned(pid));
  return id;
}

// 0 for the first frame (every PID), else the priority the frame scans.
inline std::vector<uint8_t> FrameKinds() {
  std::vector<uint8_t> kinds(kFrames);
  uint32_t priority1Count = 0, priority2Count = 0;
  uint8_t kind = 0;
  for (uint32_t frame = 0; frame < kFrames; ++frame) {
    kinds[frame] = kind;
    // The first frame counts as a priority 1 frame.
    if (kind <= 1) {
      ++priority1Count;
    } else if (kind == 2) {
      priority1Count = 0;
      ++priority2Count;
    } else {
      priority2Count = 0;
    }
    kind = priority2Count >= kPriority3WaitCount ? 3 : priority1Count >= kPriority2WaitCount ? 2 : 1;
  }
  return kinds;
}

// The English value of the PID in the frame that scanned it; metric is
// 1.609344 times it. Two decimals, so that both unit systems show a point.
inline double EnglishValue(uint32_t frame, uint32_t pid) { return double((frame * 37 + pid * 11) % 1000) * 0.25; }

// Writes the log to path; the LogFile status (0 success).
inline uint32_t WriteTwoHourLog(const std::string& path) {
  LogFileV4 log;
  log.SetStartTime(kStartTime);
  log.SetVin("1HGCM82633Axxxxxx");
  log.SetComment("Two hours on the test track");
  std::vector<YString> ids;
  for (uint32_t pid = 0; pid < kPids; ++pid) {
    ids.push_back(PidId(pid).c_str());
    LogPidInfo info;
    info.uniqueId = ids.back();
    info.dataId = ids.back();
    info.name = YString::FromFormat("Test Parameter %02u", unsigned(pid));
    info.englishUnits = "mph";
    info.metricUnits = "km/h";
    info.englishPrecision = 2;
    info.metricPrecision = 2;
    log.GetPidInfoList().Set(ids.back(), info);
  }
  const std::vector<uint8_t> kinds = FrameKinds();
  PidValue value;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  for (uint32_t frame = 0; frame < kFrames; ++frame) {
    const uint64_t elapsed = kFrameSpacingMs * frame;
    log.BeginFrame(kStartTime + elapsed);
    for (uint32_t pid = 0; pid < kPids; ++pid) {
      if (kinds[frame] != 0 && Priority(pid) != kinds[frame]) continue;
      value.uniqueId = ids[pid];
      value.dataId = ids[pid];
      value.englishValue = EnglishValue(frame, pid);
      value.metricValue = value.englishValue * 1.609344;
      value.timeStamp = uint32_t(elapsed + pid);
      log.AddFrameValue(value);
    }
    log.EndFrame();
  }
  return log.SaveToFile(path.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace two_hour_log
