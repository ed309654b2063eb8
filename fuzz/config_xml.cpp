// The PID selection and connection parts of a configuration file: the input
// is the text of a configuration document; both parts read their element,
// and what they write reads back to the same text.
#include "FuzzCommon.h"
#include "app/config/ConnectionSettings.h"
#include "app/config/PidSelection.h"
#include "foundation/YXmlFunctions.h"

namespace {

// Both parts written into a fresh document, as text.
std::string WriteBoth(const PidSelection& selection, const ConnectionSettings& connection) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, "vexdral_configuration_data");
  YXmlAppendChild(root, selection.WriteXml());
  YXmlAppendChild(root, connection.WriteXml());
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
  selection.ReadXml(YXmlFindChild(root, "pid_config_data"));
  connection.ReadXml(YXmlFindChild(root, "connection_info_data"));
  PidInfoRecord record;
  const YArrayString selected = selection.GetSelectedPidList();
  for (uint32_t i = 0; i < selected.GetCount(); ++i) {
    FUZZ_CHECK(selection.IsPidSelected(selected.GetAt(i)));
    FUZZ_CHECK(!selection.FindPidInfo(selected.GetAt(i), record));
  }
  std::string written = WriteBoth(selection, connection);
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
