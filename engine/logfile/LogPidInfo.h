#pragma once
// LogPidInfo and LogPidInfoList: the descriptions of the PIDs that occur in
// a log, in insertion order, looked up by unique id (byte for byte).
#include <cstdint>

#include "foundation/YArrayPointer.h"
#include "foundation/YHashTable.h"
#include "foundation/YString.h"

class LogFrame;

// Digits after the point when a description gives none, or too many.
constexpr uint32_t LOG_PID_DEFAULT_PRECISION = 6;

struct LogPidInfo {
  YString uniqueId;
  YString dataId;
  YString name;
  YString englishUnits;
  YString metricUnits;
  uint32_t englishPrecision = LOG_PID_DEFAULT_PRECISION;
  uint32_t metricPrecision = LOG_PID_DEFAULT_PRECISION;
};

class LogPidInfoList {
 public:
  LogPidInfoList() = default;
  LogPidInfoList(const LogPidInfoList&) = delete;
  LogPidInfoList& operator=(const LogPidInfoList&) = delete;
  virtual ~LogPidInfoList();

  void Clear();
  bool Has(const YString& uniqueId) const { return IndexOf(uniqueId) >= 0; }
  uint32_t GetCount() const { return entries_.GetCount(); }
  // The position of the id, -1 when absent.
  int32_t IndexOf(const YString& uniqueId) const;
  bool Get(const YString& uniqueId, LogPidInfo& out) const;
  bool GetAt(uint32_t n, LogPidInfo& out) const;
  // The record in place, or null when n is out of range.
  LogPidInfo* At(uint32_t n) const;
  // Overwrites the entry of the id (its unique id stays), or appends a copy.
  void Set(const YString& uniqueId, const LogPidInfo& info);
  // Describes every value of the frame whose id the list lacks: its unique
  // and data ids, no name or units, precisions 6.
  void AddMissingFromFrame(const LogFrame& frame);

  // The PID-info document: root "log_file_pid_info", one "pid_info" element
  // per entry.
  void ToXml(YString& text) const;
  // Empties the list, then adds one entry per child element of the root;
  // text that does not parse leaves the list empty.
  void FromXml(const char* text);

 private:
  // Takes the entry and maps its id to its position.
  void Append(LogPidInfo* entry);

  YArrayPointer entries_;  // of owned LogPidInfo
  YHashTable positions_;   // unique id -> position in entries_
};
