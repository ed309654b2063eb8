/*
 * Answers questions about protocols from two constant tables: one row per known id with its name
 * and pins, and the members of the OBD-II set. Names and ids are resolved by a linear search for
 * an exact match, and sets are expanded into a caller's list. Type comparisons do not use the
 * tables: they look only at the physical protocol byte of the ids.
 */
#include "engine/ObdiiProtocol.h"

#include <cstring>
#include <iterator>

#include "foundation/YArrayNumeric.h"

namespace {

// ALL_OBDII is the only row marked as a set; its members are in kAllObdii. Id 0 has no row, so a
// lookup of it finds nothing.
const ObdiiProtocolEntry kProtocols[] = {
    {"ALL_OBDII", OBDII_PROTOCOL_ALL_OBDII, true, 0, 0},
    {"OBDII_J1850VPW", OBDII_PROTOCOL_OBDII_J1850VPW, false, 0, 0},
    {"OBDII_J1850PWM", OBDII_PROTOCOL_OBDII_J1850PWM, false, 0, 0},
    {"OBDII_ISO9141_SLOW_INIT", OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, false, 0, 0},
    {"OBDII_ISO14230_SLOW_INIT", OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT, false, 0, 0},
    {"OBDII_ISO14230_FAST_INIT", OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, false, 0, 0},
    {"OBDII_ISO15765_11BIT_500", OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, false, 0, 0},
    {"OBDII_ISO15765_29BIT_500", OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500, false, 0, 0},
    {"OBDII_ISO15765_11BIT_250", OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250, false, 0, 0},
    {"OBDII_ISO15765_29BIT_250", OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250, false, 0, 0},
    {"OBDII_ISO15765_11BIT_125", OBDII_PROTOCOL_OBDII_ISO15765_11BIT_125, false, 0, 0},
    {"OBDII_ISO15765_29BIT_125", OBDII_PROTOCOL_OBDII_ISO15765_29BIT_125, false, 0, 0},
    {"J1850VPW", OBDII_PROTOCOL_J1850VPW, false, 0, 0},
    {"J1850PWM", OBDII_PROTOCOL_J1850PWM, false, 0, 0},
    {"ISO9141_NO_INIT", OBDII_PROTOCOL_ISO9141_NO_INIT, false, 0, 0},
    {"ISO14230_NO_INIT", OBDII_PROTOCOL_ISO14230_NO_INIT, false, 0, 0},
    {"ISO15765_11BIT_500", OBDII_PROTOCOL_ISO15765_11BIT_500, false, 0, 0},
    {"ISO15765_29BIT_500", OBDII_PROTOCOL_ISO15765_29BIT_500, false, 0, 0},
    {"ISO15765_11BIT_250", OBDII_PROTOCOL_ISO15765_11BIT_250, false, 0, 0},
    {"ISO15765_29BIT_250", OBDII_PROTOCOL_ISO15765_29BIT_250, false, 0, 0},
    {"ISO15765_11BIT_125", OBDII_PROTOCOL_ISO15765_11BIT_125, false, 0, 0},
    {"ISO15765_29BIT_125", OBDII_PROTOCOL_ISO15765_29BIT_125, false, 0, 0},
    {"FORD_ISO9141", OBDII_PROTOCOL_FORD_ISO9141, false, 0, 0},
    {"FORD_UBP", OBDII_PROTOCOL_FORD_UBP, false, 3, 0},
    {"FORD_MSCAN", OBDII_PROTOCOL_FORD_MSCAN, false, 3, 11},
};

// The order matters, as lists are filled in this sequence. The set's own id must stay out, because
// members are added as they stand and not expanded again.
const ObdiiProtocol kAllObdii[] = {
    OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500,
    OBDII_PROTOCOL_OBDII_J1850VPW,           OBDII_PROTOCOL_OBDII_J1850PWM,
    OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT,  OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT,
    OBDII_PROTOCOL_OBDII_ISO14230_SLOW_INIT, OBDII_PROTOCOL_OBDII_ISO15765_11BIT_250,
    OBDII_PROTOCOL_OBDII_ISO15765_29BIT_250, OBDII_PROTOCOL_OBDII_ISO15765_11BIT_125,
    OBDII_PROTOCOL_OBDII_ISO15765_29BIT_125,
};

const ObdiiProtocolEntry* FindById(ObdiiProtocol id) {
  for (const ObdiiProtocolEntry& row : kProtocols) {
    if (row.id == id) {
      return &row;
    }
  }
  return nullptr;
}

// A null name is a name not in the table.
const ObdiiProtocolEntry* FindByName(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  for (const ObdiiProtocolEntry& row : kProtocols) {
    if (std::strcmp(row.name, name) == 0) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

const ObdiiProtocolEntry* ObdiiGetProtocolTable(size_t* count) {
  *count = std::size(kProtocols);
  return kProtocols;
}

const ObdiiProtocol* ObdiiGetAllObdiiProtocols(size_t* count) {
  *count = std::size(kAllObdii);
  return kAllObdii;
}

// Repeats already in the list are removed first; ObdiiAddProtocolIds then adds only missing ids,
// so the result has none. Id 0 returns before the list is touched.
ObdiiStatus ObdiiGetProtocolIdList(ObdiiProtocol id, YArrayUint32& list) {
  if (id == OBDII_PROTOCOL_NONE) {
    return OBDII_STATUS_INVALID_PROTOCOL;
  }
  list.RemoveDuplicates();
  return ObdiiAddProtocolIds(id, list);
}

ObdiiStatus ObdiiAddProtocolIds(ObdiiProtocol id, YArrayUint32& list) {
  if (id == OBDII_PROTOCOL_NONE) {
    return OBDII_STATUS_INVALID_PROTOCOL;
  }
  // A single id is treated as an array of one, pointing at the parameter itself, so one loop
  // serves both cases.
  const ObdiiProtocol* members = &id;
  size_t count = 1;
  if (id == OBDII_PROTOCOL_ALL_OBDII) {
    members = kAllObdii;
    count = std::size(kAllObdii);
  }
  for (size_t i = 0; i < count; ++i) {
    // For a list that already holds 0x41010014, adding ALL_OBDII appends the other ten of the
    // eleven members.
    if (!list.Find(members[i])) list.Add(members[i]);
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiGetProtocolIdsByName(const char* name, YArrayUint32& list) {
  const ObdiiProtocolEntry* row = FindByName(name);
  if (row == nullptr) {
    return OBDII_STATUS_INVALID_PROTOCOL;
  }
  if (row->isSet) {
    return ObdiiGetProtocolIdList(row->id, list);
  }
  // A single protocol is appended even when the list already holds it; only the set row goes
  // through duplicate removal.
  list.Add(row->id);
  return OBDII_STATUS_SUCCESS;
}

// The id is written on failure too, so the pointer must be valid in both cases.
ObdiiStatus ObdiiGetProtocolIdByName(const char* name, ObdiiProtocol* id) {
  const ObdiiProtocolEntry* row = FindByName(name);
  *id = row != nullptr ? row->id : 0xFFFFFFFFu;
  return row != nullptr ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INVALID_PROTOCOL;
}

const char* ObdiiGetProtocolName(ObdiiProtocol id) {
  const ObdiiProtocolEntry* row = FindById(id);
  return row != nullptr ? row->name : "UNKNOWN PROTOCOL";
}

// Bit rate, variant and start-up are ignored: 0x41010014 and 0x43003B14 both end in 0x14 and count
// as the same type.
bool ObdiiIsSameProtocolType(ObdiiProtocol a, ObdiiProtocol b) {
  return ObdiiGetPhysicalProtocol(a) == ObdiiGetPhysicalProtocol(b);
}

// Matches by type, not by exact id: a list holding only 0x41010014 also reports 0x42000014 as
// present.
bool ObdiiIsProtocolInList(const YArrayUint32& list, ObdiiProtocol id) {
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    if (ObdiiIsSameProtocolType(*list.GetAt(i), id)) {
      return true;
    }
  }
  return false;
}

// An id without a row gives 0, the same answer as a protocol on its standard pins.
uint8_t ObdiiGetProtocolPin1(ObdiiProtocol id) {
  const ObdiiProtocolEntry* row = FindById(id);
  return row != nullptr ? row->pin1 : 0;
}

uint8_t ObdiiGetProtocolPin2(ObdiiProtocol id) {
  const ObdiiProtocolEntry* row = FindById(id);
  return row != nullptr ? row->pin2 : 0;
}
