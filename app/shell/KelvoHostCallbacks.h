#pragma once
// The three value callbacks of the vector dashboard engine: what a
// dashboard object shows of a PID, read from the PID selection and the data
// log. The engine calls them on the GUI thread while it draws; the texts
// point into one shared reply, valid until the next call of either.
#include <cstdint>

// Unit system 1 is metric; any other value English.
enum : int32_t { KELVO_UNITS_METRIC = 1 };

// Value types.
enum : int32_t {
  KELVO_VALUE_NAME = 1,
  KELVO_VALUE_UNITS = 2,
  KELVO_VALUE_TEXT = 3,
  KELVO_VALUE_CURRENT = 4,
  KELVO_VALUE_MINIMUM = 5,
  KELVO_VALUE_MAXIMUM = 6,
  KELVO_VALUE_AVERAGE = 7,
};

// Slot 0: the text itself (as the shared reply).
const char* KelvoHostTextPassThrough(const char* text);
// Slot 1: the PID's name or units from the selection, or its current value
// in the log as text; empty when unknown.
const char* KelvoHostTextValue(const char* uniqueId, int32_t valueType, int32_t unitSystem);
// Slot 2: the PID's current, minimum, maximum or average value in the log;
// 0.0 for another type or when the log has none.
double KelvoHostNumericValue(const char* uniqueId, int32_t valueType, int32_t unitSystem);
