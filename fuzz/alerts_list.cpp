// The alerts of a configuration: the input is the text of a document whose
// root holds an "alerts_list". No sound larger than a configuration may
// carry is kept, a sound is made exactly for WAV bytes, and what is written
// reads back and writes again to the same text.
#include "FuzzCommon.h"
#include "app/sound/WavCheck.h"
#include "foundation/YXmlFunctions.h"
#include "ui/diagnostics/AlertsListXml.h"

namespace {

std::string Write(const std::vector<AlertEntry>& alerts) {
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, "alerts_data");
  YXmlAppendChild(root, WriteAlertsList(alerts));
  YString text;
  FUZZ_CHECK(YXmlSaveString(text, document) == 1);
  YXmlFreeDocument(document);
  return text.c_str();
}

std::string ReadAndWrite(const char* text) {
  YTinyXmlDocument* document = YXmlLoadString(text);
  if (!document) return std::string();
  const std::vector<AlertEntry> alerts = ReadAlertsList(YXmlGetRootElement(document));
  YXmlFreeDocument(document);
  for (const AlertEntry& entry : alerts) {
    FUZZ_CHECK(entry.alert.soundData.size() <= kMaxAlertSoundBytes);
    FUZZ_CHECK(entry.alert.soundMade == IsPlayableWav(entry.alert.soundData.data(), entry.alert.soundData.size()));
    FUZZ_CHECK(entry.alert.state == ALERT_STATE_NONE && !entry.alert.soundPlaying);
  }
  return Write(alerts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string once = ReadAndWrite(input.c_str());
  if (once.empty()) return 0;
  FUZZ_CHECK(ReadAndWrite(once.c_str()) == once);
  return 0;
}
