// The WAV check on any bytes: it reads nothing past them (it gets a copy of
// exactly the input), more bytes after a playable file keep it playable,
// and an alert carrying the bytes in a configuration reads back with the
// same bytes and the same answer.
#include "FuzzCommon.h"
#include "app/sound/WavCheck.h"
#include "foundation/YXmlFunctions.h"
#include "ui/diagnostics/AlertsListXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
  if (size) std::memcpy(copy.get(), data, size);
  const bool playable = IsPlayableWav(copy.get(), size);
  if (playable) {
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    FUZZ_CHECK(IsPlayableWav(longer.data(), longer.size()));
  }

  std::vector<AlertEntry> alerts(1);
  SetAlertSound(alerts[0].alert, bytes);
  FUZZ_CHECK(alerts[0].alert.soundMade == playable);
  YTinyXmlDocument* document = YXmlNewDocument();
  YXmlNode root = YXmlCreateRootElement(document, "alerts_data");
  YXmlAppendChild(root, WriteAlertsList(alerts));
  const std::vector<AlertEntry> back = ReadAlertsList(root);
  YXmlFreeDocument(document);
  FUZZ_CHECK(back.size() == 1);
  FUZZ_CHECK(back[0].alert.soundData == bytes);
  FUZZ_CHECK(back[0].alert.soundMade == playable);
  return 0;
}
