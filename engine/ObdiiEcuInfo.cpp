/*
 * Asks the vehicle's ECUs to identify themselves and records the answers as module items. A VIN or
 * compliance read sends a functional J1979 request, or on J1850 a physical request to ECU $10,
 * picks the value bytes out of the answers, turns them into text and passes that to AddModuleItem,
 * which makes sure the module exists first. ReadVin points target_ at the document it was given
 * while it runs; otherwise Target() yields the context's document. The VIN methods run one after
 * another, and those for another physical protocol return before they send anything.
 */
#include "engine/ObdiiEcuInfo.h"

#include <cctype>

#include "engine/ObdiiBlockRead.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMessageList.h"
#include "engine/ObdiiMode09Reader.h"
#include "engine/ObdiiTrace.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/internal/ObdiiServiceRequest.h"

namespace {

// The GM and Ford methods ask the engine controller, and their VIN is its item.
const uint32_t kVinEcu = 0x10;
const uint32_t kVinLength = 17;
// Three blocks of six bytes hold one leading byte and the 17 VIN characters: 1 + 17 = 18.
const uint32_t kGmBlockLength = 6;
const uint32_t kFordVinOffset = 0x80;
const uint32_t kFordDumpLength = 256;
const uint32_t kFordBytesPerAnswer = 4;
// Three leading bytes plus the four memory bytes of one $23 answer.
const uint32_t kFordAnswerBytes = 7;

// Indexed by the value byte of PID $1C, so the order of the entries is fixed. Entry 0 also serves
// values past the end.
const char* const kComplianceNames[] = {
    "Unknown",
    "OBD-II (California ARB)",
    "OBD (Federal EPA)",
    "OBD and OBD-II",
    "OBD-I",
    "Not OBD Compliant",
    "EOBD (Europe)",
    "EOBD and OBD-II",
    "EOBD and OBD",
    "EOBD, OBD and OBD-II",
    "JOBD",
    "JOBD and OBD-II",
    "JOBD and EOBD",
    "JOBD, EOBD and OBD-II",
};

const uint8_t kGmMethod2Identifiers[3] = {0x42, 0x43, 0x44};
const uint8_t kGmMethod3Identifiers[3] = {0x6B, 0x6C, 0x6D};

}  // namespace

ObdiiEcuInfo::ObdiiEcuInfo(ObdiiContext* context) : context_(context), target_(nullptr) {}

// Writes go through here, so a method need not know whether ReadVin was given a document of its
// own.
VehicleModuleInfo& ObdiiEcuInfo::Target() const { return target_ ? *target_ : context_->GetVehicleModuleInfo(); }

bool ObdiiEcuInfo::IsPhysicalProtocol(uint8_t physical) const {
  return ObdiiServicePhysicalProtocol(context_) == physical;
}

const char* ObdiiEcuInfo::GetObdComplianceName(uint8_t value) {
  // The bound follows the table's size: 13 gives the last entry, 14 gives "Unknown".
  return value < sizeof(kComplianceNames) / sizeof(kComplianceNames[0]) ? kComplianceNames[value]
                                                                         : kComplianceNames[0];
}

// Drops padding and control bytes wherever they stand, so the result can be shorter than count;
// callers that need a full VIN must check the length.
YString ObdiiEcuInfo::KeepAlphanumerics(const uint8_t* bytes, uint32_t count) {
  YString text;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t c = bytes[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) text.Append(char(c));
  }
  return text;
}

// Stops at the first character outside the alphabet. The text must not be null; an empty one fails
// on its length.
bool ObdiiEcuInfo::IsValidVin(const char* text) {
  size_t length = 0;
  for (; text[length] != '\0'; ++length) {
    const char c = text[length];
    const bool digit = c >= '0' && c <= '9';
    const bool letter = c >= 'A' && c <= 'Z' && c != 'I' && c != 'O' && c != 'Q';
    if (!digit && !letter) return false;
  }
  return length == kVinLength;
}

// For example 00 00 31 47 FF becomes "1G\xFF". Bytes that are all 0 give an empty text, which
// ReadVinSae takes as no VIN.
YString ObdiiEcuInfo::FormatVinItem(const std::vector<uint8_t>& bytes) {
  size_t first = 0;
  while (first < bytes.size() && bytes[first] == 0) ++first;
  YString text;
  for (size_t i = first; i < bytes.size(); ++i) {
    const uint8_t c = bytes[i];
    // The backslash is escaped too, as "\x5C", so that a backslash in the result can only start an
    // escape. A 0 after the first other byte becomes "\x00".
    if (c >= 32 && c <= 126 && c != '\\') {
      text.Append(static_cast<char>(c));
    } else {
      text.Append(YString::FromFormat("\\x%02X", c));
    }
  }
  return text;
}

void ObdiiEcuInfo::EnsureModule(uint32_t ecuAddress) {
  VehicleModuleInfo& document = Target();
  // A module that is already there keeps its name and protocol.
  if (document.HasModule(ecuAddress)) return;
  YString name;
  ObdiiSelectedVehicle& vehicle = context_->GetSelectedVehicle();
  for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
    if (vehicle.GetDiagnosticSystem(i)->GetModuleName(ecuAddress, name)) break;
  }
  ObdiiInterface* link = ObdiiServiceLink(context_);
  // Without a link the module is still added, with no protocol.
  document.SetModule(ecuAddress, name, link ? link->GetProtocol() : OBDII_PROTOCOL_NONE);
}

void ObdiiEcuInfo::AddModuleItem(uint32_t ecuAddress, uint32_t dataType, const char* dataName, const char* value) {
  // The module has to be in the document before data can be attached to its address.
  EnsureModule(ecuAddress);
  Target().AddModuleData(ecuAddress, dataType, dataName, value);
}

// The status of each step is dropped on purpose of the sequence: a vehicle that does not answer
// one query is still asked the next ones, so 0 does not mean that anything was found.
ObdiiStatus ObdiiEcuInfo::DetectAll(ObdiiDiagnosticSystem& system) {
  ObdiiInterface* link = ObdiiServiceLink(context_);
  const auto keepAlive = [link] {
    if (link) link->KeepAlive();
  };
  DetectEcus(system);
  keepAlive();
  ReadVin(system, nullptr);
  keepAlive();
  ReadCalibrationIds(system);
  keepAlive();
  ReadCalibrationVerificationNumbers(system);
  keepAlive();
  ReadObdCompliance(system);
  keepAlive();
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiEcuInfo::PingEcu(ObdiiDiagnosticSystem& system) {
  uint32_t ecu = 0;
  const ObdiiStatus status = system.Ping(&ecu);
  // A functional ping does not say which ECU answered.
  if (status == OBDII_STATUS_SUCCESS && ecu != 0) EnsureModule(ecu);
  return status;
}

ObdiiStatus ObdiiEcuInfo::DetectEcus(ObdiiDiagnosticSystem&) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x01, 0x00});
  if (!ObdiiServiceSend(context_, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  // A negative answer counts as well, since it also shows that an ECU is present at that address.
  for (const ObdiiMessage& answer : ObdiiServiceCollect(context_, request)) EnsureModule(answer.GetEcuAddress());
  // Counts the whole document, so modules from an earlier detection also lead to success.
  return context_->GetVehicleModuleInfo().GetModuleCount() > 0 ? OBDII_STATUS_SUCCESS : OBDII_STATUS_NO_RESPONSE;
}

ObdiiStatus ObdiiEcuInfo::ReadVin(ObdiiDiagnosticSystem& system, VehicleModuleInfo* document) {
  // Must be set before the first method runs, as the methods take no document and reach it through
  // Target().
  target_ = document;
  ReadVinSae(system);
  ReadVinGmMethod1(system);
  ReadVinGmMethod2(system);
  ReadVinGmMethod3(system);
  ReadVinFordVidBlock(system, true);
  ReadVinFordVidBlock(system, false);
  // The document belongs to the caller, so the pointer must not outlive this call; later reads go
  // to the context's document again.
  target_ = nullptr;
  return OBDII_STATUS_SUCCESS;
}

// InfoType $02 holds one item, the VIN: all bytes an ECU sends form it, so
// that an answer of another length is kept as sent, never cut to 17.
ObdiiStatus ObdiiEcuInfo::ReadVinSae(ObdiiDiagnosticSystem&) {
  ObdiiTracePrint("Trying SAE method for retrieving VIN (via Mode $09 Pid $02)...\n");
  ObdiiMessageList messages;
  const ObdiiStatus status = ObdiiMode09Reader::CollectMessages(context_, 0x02, messages);
  if (status != OBDII_STATUS_SUCCESS) {
    ObdiiTracePrint("Failed to collect Mode $09 messages for InfoType $%02X!\n", 0x02u);
    return status;
  }
  uint32_t added = 0;
  const YArrayUint32 ecus = ObdiiMode09Reader::GetResponseEcus(messages);
  for (uint32_t e = 0; e < ecus.GetCount(); ++e) {
    const uint32_t ecu = *ecus.GetAt(e);
    const YString value = FormatVinItem(ObdiiMode09Reader::GetItemBytes(messages, ecu));
    ObdiiTracePrint("Found full InfoType value for InfoType $%02X! ECU = $%02X Value = %s\n", 0x02u, ecu,
                    value.c_str());
    // Only NUL padding came from this ECU; it gets no item and does not count as a find.
    if (value.IsEmpty()) continue;
    AddModuleItem(ecu, OBDII_MODULE_ITEM_VIN, "VIN", value);
    ++added;
  }
  return added > 0 ? OBDII_STATUS_SUCCESS : OBDII_STATUS_MODULE_INFO_VALUE_NOT_FOUND;
}

ObdiiStatus ObdiiEcuInfo::ReadCalibrationIds(ObdiiDiagnosticSystem&) {
  // J1979 calibration ids are items of 16 bytes, and one ECU may report several.
  return ObdiiMode09Reader::ReadInfoTypeItems(*this, OBDII_MODULE_ITEM_CALID, 0x04, 16, true, "CALID");
}

ObdiiStatus ObdiiEcuInfo::ReadCalibrationVerificationNumbers(ObdiiDiagnosticSystem&) {
  // A J1979 CVN is a four-byte item.
  return ObdiiMode09Reader::ReadInfoTypeItems(*this, OBDII_MODULE_ITEM_CVN, 0x06, 4, false, "CVN");
}

ObdiiStatus ObdiiEcuInfo::ReadObdCompliance(ObdiiDiagnosticSystem&) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x01, 0x1C});
  if (!ObdiiServiceSend(context_, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  const std::vector<ObdiiMessage> answers = ObdiiServiceCollect(context_, request);
  for (const ObdiiMessage& answer : answers) {
    // A negative answer carries no value byte, so it adds no item, yet it still counts as an
    // answer for the status below.
    if (answer.IsNegativeResponse()) continue;
    AddModuleItem(answer.GetEcuAddress(), OBDII_MODULE_ITEM_OBD_COMPLIANCE, "OBD Compliance",
                  GetObdComplianceName(answer.GetDataByte(2)));
  }
  return answers.empty() ? OBDII_STATUS_NO_RESPONSE : OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiEcuInfo::ReadVinGmMethod1(ObdiiDiagnosticSystem&) {
  if (!IsPhysicalProtocol(OBDII_PHYSICAL_J1850VPW)) return OBDII_STATUS_WRONG_PROTOCOL_TYPE;
  ObdiiTracePrint("Trying GM method 1 for retrieving VIN...\n");
  YString vin;
  for (uint8_t block = 1; block <= 3; ++block) {
    ObdiiBlockRead read;
    read.SetTargetAddress(kVinEcu);
    read.SetBlockNumber(block);
    const ObdiiStatus status = read.Read(context_);
    // Leaving at the first failed block means that a VIN with a missing part is never stored.
    if (status != OBDII_STATUS_SUCCESS) return status;
    if (read.GetReceivedDataLength() != kGmBlockLength) return OBDII_STATUS_UNRECOGNIZED_RESPONSE;
    // Block 1 starts with a byte that is not part of the VIN.
    const uint32_t first = block == 1 ? 1 : 0;
    vin.Append(KeepAlphanumerics(read.GetReceivedData().data() + first, kGmBlockLength - first));
  }
  if (!vin.IsEmpty()) AddModuleItem(kVinEcu, OBDII_MODULE_ITEM_VIN, "VIN", vin);
  return OBDII_STATUS_SUCCESS;
}

// Shared step of the GM and Ford methods. The answer may be used only when the status is 0: on a
// negative response it is filled, but holds no requested data.
ObdiiStatus ObdiiEcuInfo::AskVinEcu(ObdiiProtocol protocol, std::initializer_list<uint8_t> data,
                                    ObdiiMessage& answer) {
  ObdiiMessage request = ObdiiServicePhysicalRequest(kVinEcu, protocol, data);
  if (!ObdiiServiceSend(context_, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  if (!ObdiiServiceLink(context_)->ReceiveResponse(request, answer, -1)) return OBDII_STATUS_NO_RESPONSE;
  return answer.IsNegativeResponse() ? OBDII_STATUS_GENERAL_RESPONSE : OBDII_STATUS_SUCCESS;
}

// The VIN is joined from three answers, 6 + 6 + 5 = 17 characters, and stored only after all three
// passed. The array reference makes the compiler insist on exactly three identifiers.
ObdiiStatus ObdiiEcuInfo::ReadVinGmIdentifiers(const uint8_t (&identifiers)[3]) {
  YString vin;
  for (uint32_t i = 0; i < 3; ++i) {
    ObdiiMessage answer;
    const ObdiiStatus status = AskVinEcu(OBDII_PROTOCOL_OBDII_J1850VPW, {0x2A, 0x01, identifiers[i]}, answer);
    if (status != OBDII_STATUS_SUCCESS) return status;
    // Byte 1 must echo the identifier, or a part could land in the wrong place of the VIN. A 0 in
    // byte 2, the first character of the part, means there is no text to take.
    if (answer.GetDataByte(1) != identifiers[i] || answer.GetDataByte(2) == 0) {
      return OBDII_STATUS_UNRECOGNIZED_RESPONSE;
    }
    // Six VIN bytes in the first two answers, five in the third.
    const uint32_t count = i < 2 ? 6 : 5;
    uint8_t bytes[6] = {};
    for (uint32_t k = 0; k < count; ++k) bytes[k] = answer.GetDataByte(2 + k);
    vin.Append(KeepAlphanumerics(bytes, count));
  }
  if (!vin.IsEmpty()) AddModuleItem(kVinEcu, OBDII_MODULE_ITEM_VIN, "VIN", vin);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiEcuInfo::ReadVinGmMethod2(ObdiiDiagnosticSystem&) {
  if (!IsPhysicalProtocol(OBDII_PHYSICAL_J1850VPW)) return OBDII_STATUS_WRONG_PROTOCOL_TYPE;
  ObdiiTracePrint("Trying GM method 2 for retrieving VIN...\n");
  return ReadVinGmIdentifiers(kGmMethod2Identifiers);
}

ObdiiStatus ObdiiEcuInfo::ReadVinGmMethod3(ObdiiDiagnosticSystem&) {
  if (!IsPhysicalProtocol(OBDII_PHYSICAL_J1850VPW)) return OBDII_STATUS_WRONG_PROTOCOL_TYPE;
  ObdiiTracePrint("Trying GM method 3 for retrieving VIN...\n");
  return ReadVinGmIdentifiers(kGmMethod3Identifiers);
}

// Works in two stages: $22 $1100 yields the address of the block, then $23 reads memory from
// there, four bytes at a time. For 17 bytes it takes five reads, the last giving one byte. A
// failure midway leaves the bytes read so far in the vector, so callers must check the status
// before using them.
ObdiiStatus ObdiiEcuInfo::ReadFordVidBlockBytes(ObdiiDiagnosticSystem&, std::vector<uint8_t>& bytes,
                                                uint32_t offset, uint32_t count, bool addressIsHighBytes,
                                                bool alternativeRequest) {
  if (!IsPhysicalProtocol(OBDII_PHYSICAL_J1850PWM)) return OBDII_STATUS_WRONG_PROTOCOL_TYPE;
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ReadFordVidBlockBytes() Offset = 0x%02x ByteCount = 0x%02x bPTEC = %d\n",
                  offset, count, alternativeRequest ? 1 : 0);
  bytes.clear();
  ObdiiMessage answer;
  ObdiiStatus status = AskVinEcu(OBDII_PROTOCOL_J1850PWM, {0x22, 0x11, 0x00}, answer);
  if (status != OBDII_STATUS_SUCCESS) return status;
  // The 24-bit address starts right after the three leading bytes, or one byte later. With 01 20
  // 00 at the chosen place the block is at 0x012000, and offset 0x80 starts reading at 0x012080.
  const uint32_t at = addressIsHighBytes ? 3 : 4;
  const uint32_t block = uint32_t(answer.GetDataByte(at)) << 16 | uint32_t(answer.GetDataByte(at + 1)) << 8 |
                         answer.GetDataByte(at + 2);
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ReadFordVidBlockBytes() VID block address is 0x%08x", block);
  for (uint32_t address = block + offset; bytes.size() < count; address += kFordBytesPerAnswer) {
    ObdiiInterface* link = ObdiiServiceLink(context_);
    // Set again ahead of each memory read, as one ECU is asked and one answer is due.
    link->SetExpectedResponseCount(1);
    status = AskVinEcu(OBDII_PROTOCOL_J1850PWM,
                       {0x23, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address)}, answer);
    if (status != OBDII_STATUS_SUCCESS) return status;
    if (answer.GetDataByteCount() < kFordAnswerBytes) return OBDII_STATUS_MESSAGE_TOO_SHORT;
    // Data starts at byte 3. The second condition cuts the last answer when count is not a
    // multiple of four.
    for (uint32_t i = 3; i < kFordAnswerBytes && bytes.size() < count; ++i) bytes.push_back(answer.GetDataByte(i));
  }
  return OBDII_STATUS_SUCCESS;
}

void ObdiiEcuInfo::DumpFordVidBlock(ObdiiDiagnosticSystem& system, bool addressIsHighBytes) {
  // Checked before any traffic: a full dump costs one address request and 64 memory reads.
  if (ObdiiGetDebugLevel() < OBDII_DEBUG_TRAFFIC) return;
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Dumping Ford VID block...");
  std::vector<uint8_t> bytes;
  if (ReadFordVidBlockBytes(system, bytes, 0, kFordDumpLength, addressIsHighBytes, false) != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Failed to read Ford VID block data!");
    return;
  }
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "Got %u bytes of Ford VID block data:\n", uint32_t(bytes.size()));
  ObdiiDebugHexDump(OBDII_DEBUG_TRAFFIC, bytes.data(), uint32_t(bytes.size()));
}

ObdiiStatus ObdiiEcuInfo::ReadVinFordVidBlock(ObdiiDiagnosticSystem& system, bool addressIsHighBytes) {
  if (!IsPhysicalProtocol(OBDII_PHYSICAL_J1850PWM)) return OBDII_STATUS_WRONG_PROTOCOL_TYPE;
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC,
                  "Trying Ford VID block (bVidAddrIsHighBytes = %d) method for retrieving VIN...\n",
                  addressIsHighBytes ? 1 : 0);
  DumpFordVidBlock(system, addressIsHighBytes);
  std::vector<uint8_t> bytes;
  const ObdiiStatus status =
      ReadFordVidBlockBytes(system, bytes, kFordVinOffset, kVinLength, addressIsHighBytes, false);
  if (status != OBDII_STATUS_SUCCESS) return status;
  const YString vin = KeepAlphanumerics(bytes.data(), uint32_t(bytes.size()));
  // The wrong address layout can read unrelated memory without an error, so only 17 letters and
  // digits are accepted as a VIN. Otherwise nothing is stored, though the status is still 0.
  if (static_cast<uint32_t>(vin.Length()) == kVinLength) AddModuleItem(kVinEcu, OBDII_MODULE_ITEM_VIN, "VIN", vin);
  return OBDII_STATUS_SUCCESS;
}
