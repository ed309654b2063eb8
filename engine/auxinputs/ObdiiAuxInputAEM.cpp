/*
 * Turns bursts of ASCII text from the port into either an air/fuel ratio or a lambda. Worker
 * fetches a burst and hands it to Decode, which cuts it at line feeds and passes each line to
 * ProcessLine. A line must pass the checks there before it sets the frame time and one of the two
 * values; the other value keeps its earlier reading.
 */
#include "engine/auxinputs/ObdiiAuxInputAEM.h"

#include <cmath>

#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiAuxInputPortSetup.h"
#include "foundation/YEncoding.h"
#include "foundation/YNumberText.h"
#include "foundation/YString.h"

namespace {

const uint32_t kBlockSize = 16;
// Smaller numbers are lambdas.
const double kSmallestAfr = 5.0;

// No sign, exponent or space is accepted, so "-1.0" and "1e3" both fail.
bool IsNumberCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

ObdiiAuxInputAEM::ObdiiAuxInputAEM(ObdiiContext* context, ObdiiDataPort* port) : ObdiiAuxInput(context, port) {
  ObdiiAuxInputSetUpPort(port, 9600);
}

ObdiiStatus ObdiiAuxInputAEM::Worker() {
  const std::vector<uint8_t> bytes = ReadBurst(kBlockSize);
  if (bytes.empty()) return OBDII_STATUS_SUCCESS;
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Read %u bytes of data from the AEM UEGO controller.",
                  uint32_t(bytes.size()));
  Decode(bytes);
  return OBDII_STATUS_SUCCESS;
}

void ObdiiAuxInputAEM::Decode(const std::vector<uint8_t>& bytes) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Processing %u bytes of received data from the AEM UEGO controller.",
                  uint32_t(bytes.size()));
  std::string line;
  for (uint8_t byte : bytes) {
    line.push_back(static_cast<char>(byte));
    if (byte != '\n') continue;
    ProcessLine(line);
    line.clear();
  }
}

void ObdiiAuxInputAEM::ProcessLine(const std::string& line) {
  std::string text;
  for (char c : line) {
    if (c != '\n' && c != '\r') text.push_back(c);
  }
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Processing line: %s.", text.c_str());
  for (char c : text) {
    // One bad character drops the whole line before anything is stored.
    if (!IsNumberCharacter(c)) {
      ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Aborting!!! Found invalid character: %c.", c);
      return;
    }
  }
  YString ansi;
  YStringUtf8ToAnsi(YString(text.c_str()), ansi);
  const double value = YTextToDouble(ansi.c_str());
  // Hundreds of digits overflow to infinity, which no sensor reads.
  if (!std::isfinite(value)) {
    ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Aborting!!! Number out of range.");
    return;
  }
  SetFrameTimeToNow();
  // "14.7" sets afr_ and leaves lambda_ alone, "0.98" does the reverse, and exactly 5.0 counts as
  // a ratio.
  if (value >= kSmallestAfr) {
    afr_ = value;
  } else {
    lambda_ = value;
  }
}
