// The debug log's lines as device replies and file texts reach them through
// "%s": the first byte picks the kind, the rest is the message (to its first
// NUL, as "%s" reads it). Every line keeps its time stamp and its text: no
// byte empties a line, and what arrives is well-formed text.
#include "FuzzCommon.h"
#include "app/status/DebugLog.h"
#include "engine/ObdiiTrace.h"

// Debug lines reach the console queue only at the debug levels that ask
// for them: the highest level lets every kind through.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugLevel(9);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      LogMessage("%s", message.c_str());
      break;
    case 1:
      LogError("invalid echo: %s", message.c_str());
      break;
    default:
      LogDebug("%s", message.c_str());
      break;
  }
  DebugLogLine line;
  FUZZ_CHECK(PopLogLine(line));
  const std::string text = line.text.utf8_string();
  // "[hh:mm:ss.mmm] " and at least the kind or the message after it.
  FUZZ_CHECK(text.size() >= 15 && text[0] == '[' && text[13] == ']');
  FUZZ_CHECK(wxString::FromUTF8(text.c_str(), text.size()) == line.text);
  FUZZ_CHECK(!PopLogLine(line));
  return 0;
}
