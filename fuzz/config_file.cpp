// The configuration file (.cfg) as the program opens it: the input is the
// file, encoded or plain. Whatever opens is written out as version 2.0, with
// the dashboard tabs, alerts and vehicle record kept by stand-ins, and the
// written configuration opens again to the same text.
#include "FuzzCommon.h"
#include "app/status/DebugLog.h"
#include "app/status/StatusReporter.h"
#include "app/config/ConfigurationDocument.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YXmlFunctions.h"
#include "tests/app/config/RecordingConfigurationHost.h"

namespace {

std::string Write(ConfigurationDocument& configuration, RecordingConfigurationHost& host) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, "pyroltj2534_configuration_file");
  StatusReporter status("writing");
  YXmlAppendChild(root, configuration.GetData().WriteXml(host, status));
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

// Empty when the configuration did not open.
std::string OpenAndWrite(YTinyXmlDocument* loaded) {
  RecordingConfigurationHost host;
  // A protected file is refused without hashing.
  host.passwordOk = false;
  host.saveAnswer = wxNO;
  ConfigurationDocument configuration(host);
  StatusReporter status("opening");
  if (!configuration.ReadLoaded(loaded, "fuzz.cfg", status, YSTATUS_SUCCESS).empty()) return std::string();
  FUZZ_CHECK(!configuration.IsModified());
  FUZZ_CHECK(!configuration.IsUntitled());
  return Write(configuration, host);
}

// The status entries write debug-log lines; no console drains them here.
void DropLogLines() {
  DebugLogLine line;
  while (PopLogLine(line)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  struct LogDrain {
    ~LogDrain() { DropLogLines(); }
  } drain;
  YMemoryStream stream;
  // An empty block gives no stream; it is no file either.
  if (stream.OpenBuffer(data, static_cast<int64_t>(size)) != 0) return 0;
  const std::string once = OpenAndWrite(YXmlLoadStream(&stream));
  if (once.empty()) return 0;
  YTinyXmlDocument* again = YXmlLoadString(once.c_str());
  FuzzCheckLoaded(again != nullptr, once);
  FUZZ_CHECK(OpenAndWrite(again) == once);
  return 0;
}
