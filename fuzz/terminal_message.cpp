// The OBD-II terminal's typed message on any text. A message never holds
// more than 255 bytes, an error keeps no byte, and the parse reads nothing
// past the text (it gets a copy of exactly the input's bytes). The bytes
// written back as "%02X" tokens, and in the log's "$%02X" form, parse back
// to the same bytes.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCommon.h"
#include "ui/diagnostics/ObdiiTerminalRules.h"

namespace {

std::string Write(const std::vector<uint8_t>& bytes, const char* format) {
  std::string text;
  char token[8];
  for (uint8_t byte : bytes) {
    std::snprintf(token, sizeof token, format, unsigned(byte));
    if (!text.empty()) text += ' ';
    text += token;
  }
  return text;
}

void CheckRoundTrip(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  for (const char* format : {"%02X", "$%02X", "0x%02x"}) {
    const TerminalMessage back = ParseTerminalMessage(Write(bytes, format));
    FUZZ_CHECK(back.error == TerminalMessageError::None);
    FUZZ_CHECK(back.bytes == bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<char[]> copy(new char[size ? size : 1]);
  if (size) std::memcpy(copy.get(), data, size);
  const std::string_view text(copy.get(), size);

  const TerminalMessage message = ParseTerminalMessage(text);
  FUZZ_CHECK(message.bytes.size() <= kTerminalMaxMessageBytes);
  FUZZ_CHECK((message.error == TerminalMessageError::None) == !message.bytes.empty());
  if (message.error == TerminalMessageError::BadToken) {
    FUZZ_CHECK(!message.badToken.empty());
    FUZZ_CHECK(text.find(message.badToken) != std::string_view::npos);
  }
  CheckRoundTrip(message.bytes);
  // Any bytes at all, as a message of at most 255 of them.
  CheckRoundTrip(std::vector<uint8_t>(data, data + std::min(size, kTerminalMaxMessageBytes)));
  return 0;
}
