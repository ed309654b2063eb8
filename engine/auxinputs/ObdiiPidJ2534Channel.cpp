/*
 * Reads add-on measuring channels through ioctls of a J2534 device, without an auxiliary-input
 * reader. DefaultPreScan asks the device through ReadChannel and keeps the raw number and its
 * time; DefaultScaleValue later turns these into the PID value without touching the device, so it
 * depends on a pre-scan that succeeded. The kind selects the ioctl, the description and the
 * scaling. Two functions at the end add the PIDs of each module to a list.
 */
#include "engine/auxinputs/ObdiiPidJ2534Channel.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPidList.h"
#include "engine/ObdiiTranslateText.h"
#include "engine/auxinputs/ObdiiThermocoupleTypeK.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"
#include "foundation/YEncoding.h"
#include "foundation/YTime.h"

namespace {

const unsigned long kKiltraxIoctlBase = 0x1000F;  // plus the channel
const uint32_t kKiltraxChannels = 6;
const unsigned long kUlvozIoctlBase = 0xFFFF;  // plus the channel
const uint32_t kUlvozChannels = 4;
// The pod is asked on channel id 0, not on the vehicle channel.
const unsigned long kUlvozChannelId = 0;

// Kiltrax counts: 6125 is 0 mV, each count 0.002538715410002539 mV.
const double kKiltraxZeroCount = 6125.0;
// A count of 7125 lies 1000 above zero, which makes about 2.54 mV.
const double kKiltraxMillivoltsPerCount = 0.002538715410002539;
const double kUlvozVoltsPerCount = 0.001;

// uniqueId and name are format strings that take the channel number as an int.
struct KindRow {
  uint32_t kind;
  const char* uniqueId;
  const char* name;
  const char* manufacturer;
  const char* category;
  int32_t englishPrecision;
  int32_t metricPrecision;
  bool degrees;  // units degree F / degree C, else volts
};

const KindRow kKinds[] = {
    {OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE, "AUX.KILTRAX.CH%d_V", "Kiltrax Channel %d Voltage", "Halvorn", "Temperature",
     3, 3, false},
    {OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE, "AUX.KILTRAX.CH%d_TEMP", "Kiltrax Channel %d Temperature", "Halvorn",
     "Temperature", 1, 1, true},
    {OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE, "AUX.ULVOZ.CH%d_V", "Channel %d Voltage", "Ulvoz", "Voltage", 3, 3, false},
};

const KindRow* FindKind(uint32_t kind) {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

YString DegreeUnits(const char* letter) {
  return YString::FromFormat("%s%s", YWideCharToAnsi(u'\u00B0').c_str(), letter);
}

}  // namespace

ObdiiPidJ2534Channel::ObdiiPidJ2534Channel(ObdiiContext* context, uint32_t channel, uint32_t kind)
    : ObdiiPid(context), channel_(channel), kind_(kind) {
  SetPriority(1);
  SetDefaults(GetDefaultEnglishPrecision(), GetDefaultMetricPrecision(), 1);
  const KindRow* row = FindKind(kind);
  // An unknown kind keeps the defaults set above and stays without a name.
  if (!row) return;
  const int n = static_cast<int>(channel);
  SetUniqueId(YString::FromFormat(row->uniqueId, n).c_str());
  // The pattern is translated before the number goes in, so one translated text serves all
  // channels.
  SetName(YString::FromFormat(Obdii_TranslateText(row->name).c_str(), n).c_str());
  SetManufacturer(row->manufacturer);
  SetCategory(row->category);
  SetDefaults(row->englishPrecision, row->metricPrecision, 1);
  SetEnglishPrecision(row->englishPrecision);
  SetMetricPrecision(row->metricPrecision);
  SetEnglishUnits(row->degrees ? DegreeUnits("F").c_str() : "V");
  SetMetricUnits(row->degrees ? DegreeUnits("C").c_str() : "V");
}

// Channels 1 to 6 give 0x10010 to 0x10015; a channel outside that range gives 0.
unsigned long ObdiiPidJ2534Channel::KiltraxIoctlId(uint32_t channel) {
  return channel >= 1 && channel <= kKiltraxChannels ? kKiltraxIoctlBase + channel : 0;
}

// Channels 1 to 4 give 0x10000 to 0x10003; a channel outside that range gives 0.
unsigned long ObdiiPidJ2534Channel::UlvozIoctlId(uint32_t channel) {
  return channel >= 1 && channel <= kUlvozChannels ? kUlvozIoctlBase + channel : 0;
}

// The module is an optional add-on to the device: its channel counts as
// supported only while the device answers for it.
bool ObdiiPidJ2534Channel::IsSupported() {
  // Each call performs a real device read. The reading is dropped, and the value kept for scaling
  // is not disturbed.
  double reading = 0.0;
  return ReadChannel(reading) == OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidJ2534Channel::DefaultPreScan() {
  double reading = 0.0;
  const ObdiiStatus status = ReadChannel(reading);
  if (status != OBDII_STATUS_SUCCESS) return status;
  // Value and time change together and only on success, so a failed read leaves the earlier pair
  // intact.
  rawValue_ = reading;
  readTime_ = YTimeGetLocalMs();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidJ2534Channel::ReadChannel(double& reading) {
  ObdiiInterface* link = GetContext()->GetObdiiLink();
  if (!link) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  // This check must come before the cast below, which is valid only for a J2534 link.
  if (link->GetInterfaceType() != OBDII_INTERFACE_J2534) return OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
  ObdiiInterfaceJ2534* j2534 = static_cast<ObdiiInterfaceJ2534*>(link);
  if (kind_ == OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE || kind_ == OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE) {
    // count goes in as the size of the block and is read back after the call to find the last
    // reading: a count of 1 takes readings[0].
    uint32_t count = kKiltraxReadings;
    uint32_t readings[kKiltraxReadings] = {};
    if (!j2534->IoctlJ2534(j2534->GetChannelId(), KiltraxIoctlId(channel_), &count, readings)) {
      return OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID;
    }
    // The count indexes the block: one outside it is a faulty answer, not a reading.
    if (count < 1 || count > kKiltraxReadings) return OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID;
    reading = readings[count - 1];
    return OBDII_STATUS_SUCCESS;
  }
  if (kind_ == OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE) {
    uint32_t value = 0;
    if (!j2534->IoctlJ2534(kUlvozChannelId, UlvozIoctlId(channel_), nullptr, &value)) {
      return OBDII_STATUS_AUX_INPUT_DATA_NOT_VALID;
    }
    reading = value;
    return OBDII_STATUS_SUCCESS;
  }
  // Reached only for an unknown kind, which therefore fails the pre-scan and is never supported.
  return OBDII_STATUS_INVALID_PARAMETER_TYPE;
}

ObdiiStatus ObdiiPidJ2534Channel::DefaultScaleValue() {
  const bool known = FindKind(kind_) != nullptr;
  const double r = known ? rawValue_ : 0.0;
  double english = r;
  double metric = r;
  if (kind_ == OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE) {
    // Counts become millivolts relative to the zero count before the type K conversion. Fahrenheit
    // then follows from the Celsius result, so 100 gives 212.
    metric = ThermocoupleTypeKMillivoltsToCelsius((r - kKiltraxZeroCount) * kKiltraxMillivoltsPerCount);
    english = metric * 1.8 + 32;
  } else if (kind_ == OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE) {
    english = r * kUlvozVoltsPerCount;
    metric = english;
  }
  const int64_t start = GetScanStartTime();
  PidValue value;
  value.uniqueId = GetUniqueId();
  value.valueType = PID_VALUE_TYPE_NUMBER;
  value.englishValue = english;
  value.metricValue = metric;
  // The time stamp is milliseconds since the scan began: a start of 10000 and a read at 10250 give
  // 250. Without a start time, or with a read that is not later than it, the stamp is 0 instead of
  // a wrapped difference.
  value.timeStamp = start != 0 && readTime_ > start ? static_cast<uint32_t>(readTime_ - start) : 0;
  SetPidValue(value);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidJ2534Channel::ScanValue() {
  // Refused before the base scan begins, since these channels have no freeze frame value.
  if (IsFreezeFrameScan()) return OBDII_STATUS_NO_AUX_INPUT_FREEZE_FRAME_VALUE;
  return ObdiiPid::ScanValue();
}

// Adds 12 PIDs, voltage then temperature for each channel. The device is not asked here;
// IsSupported finds out later whether a channel answers.
void ObdiiAddKiltraxChannelPids(ObdiiContext* context, ObdiiPidList& list) {
  for (uint32_t channel = 1; channel <= kKiltraxChannels; ++channel) {
    list.Add(new ObdiiPidJ2534Channel(context, channel, OBDII_J2534_CHANNEL_KILTRAX_VOLTAGE));
    list.Add(new ObdiiPidJ2534Channel(context, channel, OBDII_J2534_CHANNEL_KILTRAX_TEMPERATURE));
  }
}

// Adds one voltage PID for each of the four channels, also without asking the device.
void ObdiiAddUlvozChannelPids(ObdiiContext* context, ObdiiPidList& list) {
  for (uint32_t channel = 1; channel <= kUlvozChannels; ++channel) {
    list.Add(new ObdiiPidJ2534Channel(context, channel, OBDII_J2534_CHANNEL_ULVOZ_VOLTAGE));
  }
}
