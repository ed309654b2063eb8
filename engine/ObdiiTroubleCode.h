#pragma once
// A trouble code as a vehicle reported it (the two code bytes, the ECU that
// sent it and its status) and the list of codes the last read produced.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/YString.h"

enum : uint32_t {
  OBDII_DTC_STATUS_STORED = 2,
  OBDII_DTC_STATUS_PENDING = 64,
};

class ObdiiTroubleCode {
 public:
  ObdiiTroubleCode();
  virtual ~ObdiiTroubleCode();
  ObdiiTroubleCode(const ObdiiTroubleCode&) = default;
  ObdiiTroubleCode& operator=(const ObdiiTroubleCode&) = default;

  uint16_t GetCode() const { return code_; }
  // The display form: P, C, B or U by bits 15-14, then bits 13-0 in hexadecimal.
  const YString& GetText() const { return text_; }
  uint32_t GetEcuAddress() const { return ecuAddress_; }
  uint32_t GetStatus() const { return status_; }
  uint32_t GetTypeIndex() const { return code_ >> 14; }
  char GetTypeLetter() const;

  // Sets the code and its display form together.
  void SetCode(uint16_t code);
  void SetEcuAddress(uint32_t address) { ecuAddress_ = address; }
  void SetStatus(uint32_t status) { status_ = status; }

 private:
  uint16_t code_;
  YString text_;
  uint32_t ecuAddress_;
  uint32_t status_;
};

class ObdiiTroubleCodeList {
 public:
  ObdiiTroubleCodeList();
  virtual ~ObdiiTroubleCodeList();
  ObdiiTroubleCodeList(const ObdiiTroubleCodeList&) = delete;
  ObdiiTroubleCodeList& operator=(const ObdiiTroubleCodeList&) = delete;

  uint32_t GetCount() const { return static_cast<uint32_t>(codes_.size()); }
  // A copy; an empty code for an index out of range.
  ObdiiTroubleCode GetAt(uint32_t index) const;
  // Appends a copy unless a listed code has the same value from the same
  // ECU; the listed one keeps its status.
  void AddUnique(const ObdiiTroubleCode& code);
  // Whatever ECU reported it.
  bool ContainsCode(uint16_t code) const;
  void Clear() { codes_.clear(); }

 private:
  std::vector<std::unique_ptr<ObdiiTroubleCode>> codes_;
};
