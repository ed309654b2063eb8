/*
 * Holds one channel's parameter values, limited to those its link has. The constructor fills the
 * map from a table of defaults, and from then on the presence of a key is what marks a parameter
 * as supported for Get. Set goes back to the table for the limits, except for the data rate, which
 * is checked against a separate list of rates for each link.
 */
#include "simulator/passthru/SimPassThruParameters.h"

#include "j2534/J2534.h"
#include "simulator/passthru/SimPassThruStatus.h"

namespace {

// Each link is one bit, so a table row can name several links at once and a single AND tells
// whether a row applies.
const unsigned kCan = 1u << int(SimPassThruLink::Can);
const unsigned kIso15765 = 1u << int(SimPassThruLink::Iso15765);
const unsigned kJ1850 = 1u << int(SimPassThruLink::J1850Vpw);
const unsigned kKLine = 1u << int(SimPassThruLink::KLine);
const unsigned kCanLinks = kCan | kIso15765;
const unsigned kAll = kCanLinks | kJ1850 | kKLine;

// The lower limit is zero for every row because the values are unsigned; only max needs storing.
struct Parameter {
  unsigned long id;
  unsigned links;
  unsigned long initial;
  unsigned long max;
};

// J2534-1 defaults; the K-line timings count 0.5 ms steps, the others ms.
const Parameter kParameters[] = {
    {LOOPBACK, kAll, 0, 1},
    {J1962_PINS, kAll, 0, 0xFFFF},
    {BIT_SAMPLE_POINT, kCanLinks, 80, 100},
    {SYNC_JUMP_WIDTH, kCanLinks, 15, 100},
    {ISO15765_BS, kIso15765, 0, 0xFF},
    {ISO15765_STMIN, kIso15765, 0, 0xFF},
    {BS_TX, kIso15765, 0xFFFF, 0xFFFF},
    {STMIN_TX, kIso15765, 0xFFFF, 0xFFFF},
    {ISO15765_WFT_MAX, kIso15765, 0, 0xFF},
    {CAN_MIXED_FORMAT, kIso15765, CAN_MIXED_FORMAT_OFF, CAN_MIXED_FORMAT_ALL_FRAMES},
    {P1_MIN, kKLine, 0, 0xFFFF},
    {P1_MAX, kKLine, 40, 0xFFFF},
    {P2_MIN, kKLine, 50, 0xFFFF},
    {P2_MAX, kKLine, 100, 0xFFFF},
    {P3_MIN, kKLine, 110, 0xFFFF},
    {P3_MAX, kKLine, 10000, 0xFFFF},
    {P4_MIN, kKLine, 10, 0xFFFF},
    {P4_MAX, kKLine, 40, 0xFFFF},
    {W0, kKLine, 300, 0xFFFF},
    {W1, kKLine, 300, 0xFFFF},
    {W2, kKLine, 20, 0xFFFF},
    {W3, kKLine, 20, 0xFFFF},
    {W4, kKLine, 50, 0xFFFF},
    {W5, kKLine, 300, 0xFFFF},
    {TIDLE, kKLine, 300, 0xFFFF},
    {TINIL, kKLine, 25, 0xFFFF},
    {TWUP, kKLine, 50, 0xFFFF},
    {PARITY, kKLine, 0, 2},
    {DATA_BITS, kKLine, 0, 1},
    {FIVE_BAUD_MOD, kKLine, 0, 3},
};

// Unused places in rates are zero, which IsBaudRate skips so that a rate of 0 is never accepted.
struct BaudRates {
  SimPassThruLink link;
  unsigned long rates[4];
};
const BaudRates kBaudRates[] = {
    {SimPassThruLink::Can, {500000, 250000, 125000, 0}},
    {SimPassThruLink::Iso15765, {500000, 250000, 125000, 0}},
    {SimPassThruLink::J1850Vpw, {10416, 41666, 0, 0}},
    {SimPassThruLink::KLine, {10400, 9600, 0, 0}},
};

// A parameter that exists only on other links gives null, just like an unknown id: ISO15765_BS is
// found for Iso15765 but not for Can.
const Parameter* Find(SimPassThruLink link, unsigned long id) {
  for (const Parameter& p : kParameters) {
    if (p.id == id && (p.links & (1u << int(link)))) return &p;
  }
  return nullptr;
}

}  // namespace

bool SimPassThruParameters::IsBaudRate(SimPassThruLink link, unsigned long baudRate) {
  for (const BaudRates& b : kBaudRates) {
    if (b.link != link) continue;
    for (unsigned long rate : b.rates) {
      if (rate != 0 && rate == baudRate) return true;
    }
  }
  return false;
}

// The baud rate is stored unchecked, so a caller that needs a valid one has to ask IsBaudRate
// first. DATA_RATE has no row in the table and must be set here for Get to find it.
SimPassThruParameters::SimPassThruParameters(SimPassThruLink link, unsigned long baudRate) : link_(link) {
  values_[DATA_RATE] = baudRate;
  for (const Parameter& p : kParameters) {
    if (p.links & (1u << int(link))) values_[p.id] = p.initial;
  }
}

long SimPassThruParameters::Get(unsigned long parameter, unsigned long& value) const {
  auto it = values_.find(parameter);
  if (it == values_.end()) return SimPassThruFail(ERR_NOT_SUPPORTED, "Parameter not supported on this channel");
  value = it->second;
  return STATUS_NOERROR;
}

long SimPassThruParameters::Set(unsigned long parameter, unsigned long value) {
  // Handled before the table lookup, which would report the data rate as unsupported. A refused
  // rate leaves the old one in place.
  if (parameter == DATA_RATE) {
    if (!IsBaudRate(link_, value)) return SimPassThruFail(ERR_INVALID_BAUDRATE);
    values_[DATA_RATE] = value;
    return STATUS_NOERROR;
  }
  const Parameter* p = Find(link_, parameter);
  if (!p) return SimPassThruFail(ERR_NOT_SUPPORTED, "Parameter not supported on this channel");
  // BS_TX and STMIN_TX hold a byte, or 0xFFFF for the receiver's own value.
  const bool byteOrUnset = parameter == BS_TX || parameter == STMIN_TX;
  // The max of these two is 0xFFFF, so the gap below it needs its own test: 0x20 and 0xFFFF are
  // accepted, 0x100 is not.
  if (value > p->max || (byteOrUnset && value > 0xFF && value != 0xFFFF)) {
    return SimPassThruFail(ERR_INVALID_IOCTL_VALUE, "Parameter value out of range");
  }
  values_[parameter] = value;
  return STATUS_NOERROR;
}

// Unlike Get, this records no error for a missing parameter and returns 0, which can't be told
// from a stored 0.
unsigned long SimPassThruParameters::Value(unsigned long parameter) const {
  auto it = values_.find(parameter);
  return it == values_.end() ? 0 : it->second;
}
