#pragma once
// The engine's way back into its host: a process-wide table of three value
// callbacks that every value-driven object reads its PID through. The host
// installs them at start-up; an empty slot is no error, texts then read as
// empty and numbers as 0.0. GUI thread only.
#include <cstdint>

#include "foundation/YString.h"

// Which aspect of a PID a value source asks for. 1-3 are texts, 4-7 numbers;
// any other code reads as a number, which the host answers with 0.0.
enum KelvoValueType : int32_t {
  kKelvoValueName = 1,
  kKelvoValueUnits = 2,
  kKelvoValueText = 3,
  kKelvoValueCurrent = 4,
  kKelvoValueMinimum = 5,
  kKelvoValueMaximum = 6,
  kKelvoValueAverage = 7,
};

// 1 selects metric values and units; the host takes any other code as English.
enum KelvoUnitSystem : int32_t {
  kKelvoUnitsMetric = 1,
  kKelvoUnitsEnglish = 2,
};

// Slot 0: returns the host's own copy of the text (installed, never called).
typedef const char* (*KelvoTextPassThroughCallback)(const char* text);
// Slot 1: a PID's text; the host owns it until its next callback.
typedef const char* (*KelvoTextValueCallback)(const char* pidName, int32_t valueType, int32_t unitSystem);
// Slot 2: a PID's number.
typedef double (*KelvoNumericValueCallback)(const char* pidName, int32_t valueType, int32_t unitSystem);

enum KelvoHostSlot : uint32_t {
  kKelvoSlotTextPassThrough = 0,
  kKelvoSlotTextValue = 1,
  kKelvoSlotNumericValue = 2,
};

// A function for one of the slots, or null to empty a slot. It remembers
// which slot type it holds, so that a function never lands in a slot that
// would call it with other arguments.
class KelvoHostCallback {
 public:
  KelvoHostCallback(std::nullptr_t) {}
  KelvoHostCallback(KelvoTextPassThroughCallback function) : textPassThrough_(function), slot_(0) {}
  KelvoHostCallback(KelvoTextValueCallback function) : textValue_(function), slot_(1) {}
  KelvoHostCallback(KelvoNumericValueCallback function) : numericValue_(function), slot_(2) {}

 private:
  friend uint32_t Kelvo_SetHostCallback(uint32_t slot, KelvoHostCallback function);

  KelvoTextPassThroughCallback textPassThrough_ = nullptr;
  KelvoTextValueCallback textValue_ = nullptr;
  KelvoNumericValueCallback numericValue_ = nullptr;
  // The slot the function is made for; -1 for null, which fits any.
  int32_t slot_ = -1;
};

struct KelvoHostCallbacks {
  KelvoTextPassThroughCallback textPassThrough = nullptr;
  KelvoTextValueCallback textValue = nullptr;
  KelvoNumericValueCallback numericValue = nullptr;
};

// Stores the function in slot 0, 1 or 2 (null empties it). A slot of 3 or
// more, or a function of another slot's type, changes nothing. Returns the
// slot.
uint32_t Kelvo_SetHostCallback(uint32_t slot, KelvoHostCallback function);

// The table as installed.
const KelvoHostCallbacks& Kelvo_GetHostCallbacks();

// Slot 1's text, copied; empty when the slot is empty or returns null.
YString KelvoHost_GetTextValue(const YString& pidName, int32_t valueType, int32_t unitSystem);
// Slot 2's number; 0.0 when the slot is empty.
double KelvoHost_GetNumericValue(const YString& pidName, int32_t valueType, int32_t unitSystem);
