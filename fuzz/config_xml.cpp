// The PID selection, connection and vehicle parts of a configuration file:
// the input is the text of a configuration document; each part reads its
// element, and what they write reads back to the same text.
#include "FuzzCommon.h"
#include "app/config/ConnectionSettings.h"
#include "app/config/PidSelection.h"
#include "app/config/VehicleInfoData.h"
#include "foundation/YXmlFunctions.h"

namespace {

// The parts written into a fresh document, as text.
std::string WriteAll(const PidSelection& selection, const ConnectionSettings& connection,
                     const VehicleInfoData& vehicle) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, "vexdral_configuration_data");
  YXmlAppendChild(root, selection.WriteXml());
  YXmlAppendChild(root, connection.WriteXml());
  YXmlAppendChild(root, vehicle.WriteXml());
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

std::string ReadAndWrite(const char* text) {
  YTinyXmlDocument* document = YXmlLoadString(text);
  if (!document) return std::string();
  YXmlNode root = YXmlGetRootElement(document);
  PidSelection selection;
  ConnectionSettings connection;
  VehicleInfoData vehicle;
  selection.ReadXml(YXmlFindChild(root, "pid_config_data"));
  connection.ReadXml(YXmlFindChild(root, "connection_info_data"));
  vehicle.ReadXml(YXmlFindChild(root, "vehicle_info_data"));
  PidInfoRecord record;
  const YArrayString selected = selection.GetSelectedPidList();
  for (uint32_t i = 0; i < selected.GetCount(); ++i) {
    FUZZ_CHECK(selection.IsPidSelected(selected.GetAt(i)));
    FUZZ_CHECK(!selection.FindPidInfo(selected.GetAt(i), record));
  }
  std::string written = WriteAll(selection, connection, vehicle);
  YXmlFreeDocument(document);
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string once = ReadAndWrite(input.c_str());
  if (once.empty()) return 0;
  FUZZ_CHECK(ReadAndWrite(once.c_str()) == once);
  return 0;
}
