#pragma once
// Vehicle protocol ids and the protocol table. An id holds four bytes, least
// significant first: the physical protocol, a variant, the OBD-II start-up
// and the bus class. Id 0 is no protocol, id 1 the set of every OBD-II
// protocol.
#include <cstddef>
#include <cstdint>

#include "engine/ObdiiStatus.h"

class YArrayUint32;

typedef uint32_t ObdiiProtocol;

enum : ObdiiProtocol {
  OBDII_PROTOCOL_NONE = 0x00000000,
  OBDII_PROTOCOL_ALL_OBDII = 0x00000001,
  OBDII_PROTOCOL_OBDII_J1850VPW = 0x10010010,
  OBDII_PROTOCOL_OBDII_J1850PWM = 0x11010011,
  OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT = 0x22030012,
  OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT = 0x22030013,
  OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT = 0x22050013,
  OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500 = 0x41010014,
  OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500 = 0x41010015,
  OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250 = 0x42010014,
  OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250 = 0x42010015,
  OBDII_PROTOCOL_OBDII_ISO15765_11BIT_125 = 0x43010014,
  OBDII_PROTOCOL_OBDII_ISO15765_29BIT_125 = 0x43010015,
  OBDII_PROTOCOL_J1850VPW = 0x10000010,
  OBDII_PROTOCOL_J1850PWM = 0x11000011,
  OBDII_PROTOCOL_ISO9141_NO_INIT = 0x22000012,
  OBDII_PROTOCOL_ISO14230_NO_INIT = 0x22000013,
  OBDII_PROTOCOL_ISO15765_11BIT_500 = 0x41000014,
  OBDII_PROTOCOL_ISO15765_29BIT_500 = 0x41000015,
  OBDII_PROTOCOL_ISO15765_11BIT_250 = 0x42000014,
  OBDII_PROTOCOL_ISO15765_29BIT_250 = 0x42000015,
  OBDII_PROTOCOL_ISO15765_11BIT_125 = 0x43000014,
  OBDII_PROTOCOL_ISO15765_29BIT_125 = 0x43000015,
  OBDII_PROTOCOL_FORD_ISO9141 = 0x22000020,
  OBDII_PROTOCOL_FORD_UBP = 0x21000321,
  OBDII_PROTOCOL_FORD_MSCAN = 0x43003B14,
};

// Physical protocols (byte 0 of an id).
enum : uint8_t {
  OBDII_PHYSICAL_J1850VPW = 0x10,
  OBDII_PHYSICAL_J1850PWM = 0x11,
  OBDII_PHYSICAL_ISO9141 = 0x12,
  OBDII_PHYSICAL_ISO14230 = 0x13,
  OBDII_PHYSICAL_ISO15765_11BIT = 0x14,
  OBDII_PHYSICAL_ISO15765_29BIT = 0x15,
  OBDII_PHYSICAL_FORD_ISO9141 = 0x20,
  OBDII_PHYSICAL_FORD_UBP = 0x21,
};

inline uint8_t ObdiiGetPhysicalProtocol(ObdiiProtocol id) { return static_cast<uint8_t>(id); }

// One row of the protocol table. Pins are connector pin numbers, 0 for the
// protocol's standard pins.
struct ObdiiProtocolEntry {
  const char* name;
  ObdiiProtocol id;
  bool isSet;
  uint8_t pin1;
  uint8_t pin2;
};

const ObdiiProtocolEntry* ObdiiGetProtocolTable(size_t* count);
// The ids the set ALL_OBDII stands for, in the order they are tried.
const ObdiiProtocol* ObdiiGetAllObdiiProtocols(size_t* count);

// Appends the id, or the ids of a set, then removes repeats; 110 for id 0.
ObdiiStatus ObdiiGetProtocolIdList(ObdiiProtocol id, YArrayUint32& list);
// Appends the id, or each id of a set, that the list does not hold yet; 110
// for id 0. A list without repeats stays without.
ObdiiStatus ObdiiAddProtocolIds(ObdiiProtocol id, YArrayUint32& list);
// Appends the ids of the named row (case-sensitive); 110 for an unknown name.
ObdiiStatus ObdiiGetProtocolIdsByName(const char* name, YArrayUint32& list);
// The id of the named row; 110 with the id 0xFFFFFFFF for an unknown name.
ObdiiStatus ObdiiGetProtocolIdByName(const char* name, ObdiiProtocol* id);
// "UNKNOWN PROTOCOL" for an id without a row.
const char* ObdiiGetProtocolName(ObdiiProtocol id);
// Same protocol type: the same physical protocol.
bool ObdiiIsSameProtocolType(ObdiiProtocol a, ObdiiProtocol b);
bool ObdiiIsProtocolInList(const YArrayUint32& list, ObdiiProtocol id);
uint8_t ObdiiGetProtocolPin1(ObdiiProtocol id);
uint8_t ObdiiGetProtocolPin2(ObdiiProtocol id);
