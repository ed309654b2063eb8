/*
 * Carries a scan from the connected reader to a PID value. DefaultPreScan checks that a reader
 * exists and has a frame not yet delivered, then DefaultScaleValue lets the kind's ReadValue fetch
 * the numbers and stores them with the frame's time offset. That offset, kept in deliveredOffset_,
 * is what the next pre-scan compares against.
 */
#include "engine/auxinputs/ObdiiPidAuxInput.h"

#include <cstring>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTranslateText.h"
#include "foundation/YEncoding.h"

namespace {

YString Units(const char* units) {
  // Only the two characters "%s" are replaced, so a plain "%" for percent passes unchanged, while
  // "%s" alone becomes a bare degree sign.
  if (strncmp(units, "%s", 2) != 0) return units;
  YString text = YWideCharToAnsi(0xB0);
  text += units + 2;
  return text;
}

}  // namespace

ObdiiPidAuxInput::ObdiiPidAuxInput(ObdiiContext* context, uint32_t sensorId, ObdiiAuxInputType readerType,
                                   int32_t parameterType, const char* manufacturer)
    : ObdiiPid(context), sensorId_(sensorId), readerType_(readerType), parameterType_(parameterType) {
  SetManufacturer(manufacturer);
  SetDefaults(GetDefaultEnglishPrecision(), GetDefaultMetricPrecision(), 1);
  SetPriority(1);
}

// A null row leaves the constructor's defaults in place.
void ObdiiPidAuxInput::Describe(const ObdiiAuxInputPidRow* row) {
  if (!row) return;
  SetUniqueId(row->uniqueId);
  SetName(Obdii_TranslateText(row->name).c_str());
  SetCategory(row->category);
  SetDefaults(row->englishPrecision, row->metricPrecision, 1);
  SetEnglishPrecision(row->englishPrecision);
  SetMetricPrecision(row->metricPrecision);
  SetEnglishUnits(Units(row->englishUnits).c_str());
  SetMetricUnits(Units(row->metricUnits).c_str());
}

const ObdiiAuxInputPidRow* ObdiiPidAuxInput::FindRow(const ObdiiAuxInputPidRow* rows, size_t count,
                                                     uint32_t sensorId) {
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].sensorId == sensorId) return &rows[i];
  }
  return nullptr;
}

ObdiiAuxInput* ObdiiPidAuxInput::FindReader() { return GetContext()->FindAuxInput(readerType_); }

bool ObdiiPidAuxInput::IsSupported() { return FindReader() != nullptr; }

ObdiiStatus ObdiiPidAuxInput::DefaultPreScan() {
  ObdiiAuxInput* reader = FindReader();
  if (!reader) return OBDII_STATUS_AUX_INPUT_NOT_CONNECTED;
  const uint32_t offset = reader->GetFrameTimeOffset();
  // Zero means nothing has been delivered yet, so a first scan passes. After a delivery at offset
  // 1500 the reader must report another offset, say 1600, before the next one.
  if (deliveredOffset_ != 0 && offset == deliveredOffset_) return OBDII_STATUS_AUX_INPUT_DATA_NOT_READY;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidAuxInput::DefaultPostScan() { return OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPidAuxInput::DefaultPrimaryValidate() { return OBDII_STATUS_SUCCESS; }

ObdiiStatus ObdiiPidAuxInput::DefaultScaleValue() {
  ObdiiAuxInput* reader = FindReader();
  if (!reader) return OBDII_STATUS_AUX_INPUT_NOT_CONNECTED;
  PidValue value;
  value.uniqueId = GetUniqueId();
  value.valueType = PID_VALUE_TYPE_NUMBER;
  ReadValue(*reader, value.englishValue, value.metricValue);
  value.timeStamp = reader->GetFrameTimeOffset();
  SetPidValue(value);
  // Recorded only after the value is set, so a scan that finds no reader does not use up the
  // frame.
  deliveredOffset_ = value.timeStamp;
  return OBDII_STATUS_SUCCESS;
}
