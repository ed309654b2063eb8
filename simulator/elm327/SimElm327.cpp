/*
 * Plays the adapter's side of a serial conversation: bytes from the link are gathered into a line,
 * a carriage return ends it, and the answer goes back over the same link before the next byte is
 * looked at. Execute hands lines that begin with "AT" to AtCommand, which changes the settings,
 * and the rest to Request, which connects if needed, puts one frame on the vehicle's bus and
 * prints what comes back until a timeout. The settings are plain members used from Serve's thread.
 * The identification and the command list are under the mutex and the rate is atomic, because
 * other threads can reach them through the public methods.
 */
#include "simulator/elm327/SimElm327.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "simulator/SimIsoTp.h"
#include "simulator/SimLineFraming.h"

namespace {

// Start, eight data bits and stop: ten bit times for every byte.
const int kBitsPerByte = 10;

// Gives the parser a single spelling: "at sp 0" becomes "ATSP0". The cast is needed because
// toupper is undefined for negative char values.
std::string Packed(const std::string& line) {
  std::string packed;
  for (char c : line) {
    if (c != ' ') packed += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return packed;
}

// Empty text is not hexadecimal, so a caller that passes this test has at least one digit to
// convert.
bool IsHex(const std::string& text) {
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return !text.empty();
}

// Does not report bad input; callers test the text with IsHex first.
uint32_t HexNumber(const std::string& text) { return uint32_t(std::strtoul(text.c_str(), nullptr, 16)); }

void SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Indexed by the ELM327 protocol number. Entry 0 is blank because Description writes "AUTO" for
// it, and numbers from 10 up must not be looked up here.
const char* const kDescriptions[] = {
    "",
    "SAE J1850 PWM",
    "SAE J1850 VPW",
    "ISO 9141-2",
    "ISO 14230-4 (KWP slow init)",
    "ISO 14230-4 (KWP fast init)",
    "ISO 15765-4 (CAN 11 bit ID, 500K baud)",
    "ISO 15765-4 (CAN 29 bit ID, 500K baud)",
    "ISO 15765-4 (CAN 11 bit ID, 250K baud)",
    "ISO 15765-4 (CAN 29 bit ID, 250K baud)",
};

}  // namespace

SimElm327::SimElm327(SimVehicle& vehicle, const SimElm327Config& config)
    : vehicle_(vehicle),
      start_(std::chrono::steady_clock::now()),
      config_(config),
      identification_(config.identification),
      rate_(config.baudRate) {
  Reset();
}

void SimElm327::SetIdentification(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  identification_ = text;
}

std::vector<std::string> SimElm327::Commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

int64_t SimElm327::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

// Leaves the rate alone, so after "ATWS" or "ATD" a rate set by "ATBRD" stays in force; "ATZ"
// restores the rate itself.
void SimElm327::Reset() {
  echo_ = true;
  lineFeeds_ = config_.lineFeeds;
  headers_ = false;
  spaces_ = true;
  autoFormat_ = true;
  protocol_ = 0;
  automatic_ = true;
  connected_ = false;
  actual_ = 0;
  header_ = 0x7DF;
  lineHeader_[0] = 0x68;
  lineHeader_[1] = 0x6A;
  lineHeader_[2] = 0xF1;
  timeoutMs_ = 200;
}

// The chip's own rate divisor gives rates a little off the standard ones.
bool SimElm327::RateMatches(uint32_t lineRate) const {
  // Divisor 0x45 makes 57971 of a nominal 57600, a ratio of 0.994, which passes; a host at 9600
  // against 38400 gives 0.25 and does not.
  const double ratio = double(lineRate) / double(rate_.load());
  return ratio > 0.97 && ratio < 1.03;
}

// Reads one digit on either side of the dot: "ELM327 v1.4" gives 1 and 4. A text without " v", or
// cut short after it, counts as too old for any version. Takes the mutex, so it must not be called
// with it held.
bool SimElm327::VersionAtLeast(int major, int minor) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t at = identification_.find(" v");
  if (at == std::string::npos || at + 4 >= identification_.size()) return false;
  const int ma = identification_[at + 2] - '0';
  const int mi = identification_[at + 4] - '0';
  return ma > major || (ma == major && mi >= minor);
}

// The vehicle's bus as an ELM327 protocol number, to be compared with protocol_; 0 for a bus
// without one.
uint32_t SimElm327::VehicleNumber() const {
  switch (vehicle_.Bus()) {
    case SimBus::Can11Bit500: return 6;
    case SimBus::J1850Vpw: return 2;
    case SimBus::Iso9141: return 3;
  }
  return 0;
}

std::string SimElm327::Line(const std::string& text) const { return text + (lineFeeds_ ? "\r\n" : "\r"); }

// Sleeps for the text's time on the line before writing it: 96 bytes at 38400 take 25 ms. A link
// without a rate is written to at once.
void SimElm327::Send(SimElm327Link& link, const std::string& text) const {
  const uint32_t lineRate = link.LineRate();
  if (lineRate != 0) {
    // At another rate the host reads noise; it is left out.
    if (!RateMatches(lineRate)) return;
    std::this_thread::sleep_for(std::chrono::microseconds(int64_t(text.size()) * kBitsPerByte * 1000000 / rate_));
  }
  link.Write(text);
}

// The read waits at most 20 ms, so that a set `stop` is noticed soon. A line may arrive in several
// reads; its beginning is kept in `line` between them.
void SimElm327::Serve(SimElm327Link& link, const std::atomic<bool>& stop) {
  std::string line;
  while (!stop) {
    uint8_t buffer[256];
    size_t count = 0;
    if (!link.Read(buffer, sizeof buffer, count, 20)) return;
    if (count == 0) continue;
    const uint32_t lineRate = link.LineRate();
    if (lineRate != 0 && !RateMatches(lineRate)) {
      // What was gathered before the mismatch goes too, or it would be joined to the next good
      // command.
      line.clear();
      continue;
    }
    for (size_t i = 0; i < count; ++i) {
      const char c = char(buffer[i]);
      if (c == '\r') {
        const std::string command = line;
        line.clear();
        // The command took its time on the line before it was complete.
        if (lineRate != 0) {
          std::this_thread::sleep_for(
              std::chrono::microseconds(int64_t(command.size() + 1) * kBitsPerByte * 1000000 / rate_));
        }
        Execute(link, command);
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        // Control characters are left out, so the line feed of a host that ends lines with "\r\n"
        // does not become the start of the next command.
        line += c;
      }
    }
  }
}

// The line is recorded before anything is sent, so whoever has seen an answer finds its command in
// Commands(). The lock is released before Send, which may sleep.
void SimElm327::Execute(SimElm327Link& link, const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(line);
  }
  // The echo goes out before the command runs and as the host typed it, so "ATE0" is itself still
  // echoed.
  if (echo_) Send(link, line + "\r");
  SleepMs(config_.commandDelayMs);
  const std::string command = Packed(line);
  if (command.empty()) {
    Send(link, ">");
    return;
  }
  if (command.compare(0, 2, "AT") == 0) {
    std::string body;
    // False means that AtCommand has already sent its whole answer, prompt included.
    if (AtCommand(link, command.substr(2), body)) Send(link, body + Line("") + ">");
    return;
  }
  Request(link, command);
}

// Before a connection it names the protocol chosen, afterwards the one found: with protocol 0 that
// is "AUTO", then "AUTO, ISO 15765-4 (CAN 11 bit ID, 500K baud)".
std::string SimElm327::Description() const {
  const uint32_t number = connected_ ? actual_ : protocol_;
  const std::string text = number < 10 ? kDescriptions[number] : "";
  if (protocol_ == 0) return number == 0 ? "AUTO" : "AUTO, " + text;
  return text;
}

// Takes the command without its "AT", packed and in upper case. True leaves the answer in `body`
// for Execute to send with the prompt.
bool SimElm327::AtCommand(SimElm327Link& link, const std::string& command, std::string& body) {
  const auto is = [&command](const char* name) { return command == name; };
  const auto starts = [&command](const char* name) { return command.compare(0, strlen(name), name) == 0; };
  // Built before the branches run, so the OK to "ATL1" still ends the old way, while the blank
  // line Execute adds after it already has the line feed.
  const std::string ok = Line("OK");
  std::string id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = identification_;
  }
  // Worked out anew for each AT command, since SetIdentification may have changed the text
  // meanwhile.
  twoByteIds_ = id.find("OBDKey") != std::string::npos;
  if (is("Z")) {
    Reset();
    // Takes effect before the answer is sent: a host still on another rate does not see the
    // identification.
    rate_ = config_.baudRate;
    body = Line("") + Line(id);
  } else if (is("WS")) {
    Reset();
    body = Line("") + Line(id);
  } else if (is("D")) {
    Reset();
    echo_ = true;
    body = ok;
  } else if (is("E0") || is("E1")) {
    echo_ = command[1] == '1' || config_.echoStuck;
    body = ok;
  } else if (is("L0") || is("L1")) {
    lineFeeds_ = command[1] == '1';
    body = ok;
  } else if (is("H0") || is("H1")) {
    headers_ = command[1] == '1';
    body = ok;
  } else if (is("S0") || is("S1")) {
    spaces_ = command[1] == '1';
    body = ok;
  } else if (is("M0") || is("M1") || is("BI") || starts("AT") || starts("SW")) {
    body = ok;
  } else if (is("CAF0") || is("CAF1") || is("CA0") || is("CA1")) {
    autoFormat_ = command.back() == '1';
    body = ok;
  } else if (is("PC")) {
    // Makes the next request go through Connect again.
    connected_ = false;
    body = ok;
  } else if (is("I")) {
    body = Line(id);
  } else if (is("@1")) {
    body = Line("OBDII to RS232 Interpreter");
  } else if (is("RV")) {
    body = Line("12.6V");
  } else if (is("DPN") || is("N")) {
    // After a search that found CAN "DPN" gives "A6"; with protocol 6 chosen by number it gives
    // "6".
    const uint32_t number = connected_ ? actual_ : protocol_;
    const char* mark = is("N") ? "F" : "A";
    body = Line((protocol_ == 0 ? std::string(mark) : std::string()) + std::to_string(number));
  } else if (is("DP")) {
    body = Line(Description());
  } else if (starts("SPA") || starts("TPA") || starts("PA") || starts("SP") || starts("TP")) {
    // "SPA h", "TPA h" (and the AGV's "PA h") fall back to the search when
    // protocol h fails; "SP h" and "TP h" keep to h; protocol 0 searches.
    const bool fallback = starts("SPA") || starts("TPA") || starts("PA");
    // Where the digit stands: at 2 in "SP6" and "PA6", at 3 in "SPA6". Anything but one digit
    // there is answered with "?".
    const size_t at = starts("PA") ? 2 : fallback ? 3 : 2;
    const std::string digit = command.substr(at);
    if (digit.size() != 1 || !IsHex(digit)) {
      body = Line("?");
      return true;
    }
    protocol_ = HexNumber(digit);
    automatic_ = fallback || protocol_ == 0;
    connected_ = false;
    body = ok;
  } else if (starts("SH") && IsHex(command.substr(2)) && (command.size() == 5 || command.size() == 8)) {
    const uint32_t value = HexNumber(command.substr(2));
    // One value fills both headers and the bus decides which is used: "SH7E0" gives the CAN
    // identifier 0x7E0, "SH686AF1" the line bytes 68 6A F1.
    header_ = value & 0x7FF;
    lineHeader_[0] = uint8_t(value >> 16);
    lineHeader_[1] = uint8_t(value >> 8);
    lineHeader_[2] = uint8_t(value);
    body = ok;
  } else if (starts("ST") && command.size() == 4 && IsHex(command.substr(2))) {
    const uint32_t value = HexNumber(command.substr(2));
    // Counted in steps of 4 ms: "ST19" is 25 steps or 100 ms, and "ST00" stands for 0x32, the
    // default 200 ms.
    timeoutMs_ = int(value == 0 ? 0x32 : value) * 4;
    body = ok;
  } else if (starts("BRD") && command.size() == 5 && IsHex(command.substr(3)) && VersionAtLeast(1, 2)) {
    SwitchRate(link, HexNumber(command.substr(3)), id);
    return false;
  } else {
    body = Line("?");
  }
  return true;
}

// The order is the handshake: OK at the old rate, the change, the identification at the new rate,
// then the host's carriage return. It sends the prompt on each path itself.
void SimElm327::SwitchRate(SimElm327Link& link, uint32_t divisor, const std::string& id) {
  if (divisor == 0) {
    Send(link, Line("?") + Line("") + ">");
    return;
  }
  Send(link, Line("OK"));
  const uint32_t oldRate = rate_;
  // Divides 4 MHz, so 0x45 gives 57971. 0x23 would give 114285 and is set to 115200 instead.
  const uint32_t newRate = divisor == 0x23 ? 115200 : 4000000 / divisor;
  if (link.LineRate() == 0) {
    Send(link, Line("") + ">");
    return;
  }
  rate_ = newRate;
  // The chip says who it is at the new rate and waits for the host's
  // carriage return there; without one it returns to the old rate.
  const int64_t until = NowMs() + config_.rateSwitchWaitMs;
  while (!RateMatches(link.LineRate()) && NowMs() < until) SleepMs(1);
  Send(link, Line(id));
  bool confirmed = false;
  // Silence ends the wait at twice rateSwitchWaitMs after the change, 1000 ms by default.
  while (!confirmed && NowMs() < until + config_.rateSwitchWaitMs) {
    uint8_t buffer[64];
    size_t count = 0;
    if (!link.Read(buffer, sizeof buffer, count, 5) || count == 0) continue;
    // Bytes that came while the host was on another rate do not confirm anything.
    if (!RateMatches(link.LineRate())) continue;
    for (size_t i = 0; i < count; ++i) confirmed = confirmed || buffer[i] == '\r';
  }
  if (!confirmed) {
    // Must come before the prompt, which is for a host that stayed on the old rate.
    rate_ = oldRate;
    Send(link, Line("") + ">");
    return;
  }
  Send(link, Line("OK") + Line("") + ">");
}

// Takes what is on the bus while nobody asked: the chip drops it (first
// frames still get their flow control, so the ECU does not wait).
void SimElm327::Drain(int64_t nowMs) {
  SimFrame frame;
  while (vehicle_.Receive(nowMs, frame)) {
    if (SimIsCan(vehicle_.Bus()) && !frame.bytes.empty() && (frame.bytes[0] & 0xF0) == 0x10) {
      // An ECU's request identifier is 8 below its answer's: 0x7E8 is answered on 0x7E0.
      vehicle_.Transmit(SimIsoTpFlowControl(frame.id - 8, SIM_FC_CONTINUE, 0, 0, nowMs), nowMs);
    }
  }
}

// Asks the vehicle for its bus instead of trying protocols in turn, so it returns true in every
// case.
bool SimElm327::Search(SimElm327Link& link) {
  Send(link, Line("SEARCHING..."));
  SleepMs(config_.searchDelayMs);
  actual_ = VehicleNumber();
  if (actual_ == 3) vehicle_.InitializeKLine(NowMs());
  connected_ = true;
  return true;
}

// Protocols 3 to 5 announce a bus initialisation, and a wrong one ends in "...ERROR". Other wrong
// protocols are silent until the fallback search, or "UNABLE TO CONNECT" when no fallback was
// asked for.
bool SimElm327::Connect(SimElm327Link& link) {
  if (protocol_ == 0) return Search(link);
  const uint32_t vehicle = VehicleNumber();
  if (protocol_ >= 3 && protocol_ <= 5) {
    Send(link, "BUS INIT: ");
    SleepMs(config_.busInitDelayMs);
    if (protocol_ == vehicle) {
      vehicle_.InitializeKLine(NowMs());
      Send(link, Line("...OK"));
      actual_ = protocol_;
      connected_ = true;
      return true;
    }
    Send(link, Line("...ERROR"));
    if (!automatic_) return false;
  } else if (protocol_ == vehicle) {
    actual_ = protocol_;
    connected_ = true;
    return true;
  }
  if (automatic_) return Search(link);
  Send(link, Line("UNABLE TO CONNECT"));
  return false;
}

std::string SimElm327::FormatFrame(const SimFrame& frame) const {
  const char* separator = spaces_ ? " " : "";
  std::vector<uint8_t> shown = frame.bytes;
  std::string text;
  char hex[8];
  if (SimIsCan(vehicle_.Bus())) {
    if (headers_) {
      // OBDKey chips print the identifier as two whole bytes.
      snprintf(hex, sizeof hex, twoByteIds_ ? "%04X" : "%03X", unsigned(frame.id));
      text = std::string(hex) + separator;
    }
    const uint8_t pci = shown.empty() ? 0 : shown[0];
    // A first byte up to 7 is a single frame's length, and the padding after it is cut. 04 41 0C
    // 1A F8 00 00 00 prints as "41 0C 1A F8 ", or with headers as "7E8 04 41 0C 1A F8 ". First and
    // consecutive frames are printed whole.
    if (autoFormat_ && pci <= 0x07 && pci + 1u <= shown.size()) {
      shown.resize(pci + 1u);
      if (!headers_) shown.erase(shown.begin());
    }
  } else if (!headers_ && shown.size() >= 4) {
    // Cuts the three header bytes and the checksum; with fewer than four bytes the range would be
    // invalid.
    shown = std::vector<uint8_t>(shown.begin() + 3, shown.end() - 1);
  }
  for (uint8_t byte : shown) {
    snprintf(hex, sizeof hex, "%02X", byte);
    text += hex;
    text += separator;
  }
  return text;
}

// An odd last digit is the number of answers to wait for, from v1.3 on: "010C1" sends 01 0C and
// stops after one answer.
void SimElm327::Request(SimElm327Link& link, const std::string& hex) {
  std::string digits = hex;
  int wanted = 0;
  if (!IsHex(digits) || (digits.size() % 2 == 1 && !VersionAtLeast(1, 3))) {
    Send(link, Line("?") + Line("") + ">");
    return;
  }
  if (digits.size() % 2 == 1) {
    wanted = int(HexNumber(digits.substr(digits.size() - 1)));
    digits.pop_back();
  }
  std::vector<uint8_t> data;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) data.push_back(uint8_t(HexNumber(digits.substr(i, 2))));
  const bool can = SimIsCan(vehicle_.Bus());
  // A CAN single frame has room for seven bytes beside its length. A lone digit also ends here, as
  // it leaves no data.
  if (data.empty() || (can && data.size() > 7)) {
    Send(link, Line("?") + Line("") + ">");
    return;
  }
  // Old frames must be gone before the request, or they would be printed as its answers.
  Drain(NowMs());
  if (!connected_ && !Connect(link)) {
    Send(link, Line("") + ">");
    return;
  }
  int64_t now = NowMs();
  // A K-line that has gone to sleep is woken without the "BUS INIT" text, as the chip still counts
  // as connected.
  if (actual_ == 3 && !vehicle_.IsKLineAwake(now)) vehicle_.InitializeKLine(now);
  SimFrame request;
  if (can) {
    request = SimIsoTpSingleFrame(header_, data, now);
  } else {
    request.bytes = SimLineFrame(vehicle_.Bus(), lineHeader_, data);
    request.timeMs = now;
  }
  vehicle_.Transmit(request, now);
  int64_t deadline = now + timeoutMs_;
  int responses = 0;
  int remaining = 0;
  bool any = false;
  for (;;) {
    now = NowMs();
    SimFrame frame;
    while (vehicle_.Receive(now, frame)) {
      any = true;
      const uint8_t pci = frame.bytes.empty() ? 0 : frame.bytes[0];
      if (can && (pci & 0xF0) == 0x10 && frame.bytes.size() >= 2) {
        vehicle_.Transmit(SimIsoTpFlowControl(frame.id - 8, SIM_FC_CONTINUE, 0, 0, now), now);
        // The first frame carries six bytes of the message: 10 14 announces 20, leaving 14, which
        // two consecutive frames of seven bring to 0. The message then counts as one answer.
        remaining = ((pci & 0x0F) << 8 | frame.bytes[1]) - 6;
      } else if (can && (pci & 0xF0) == 0x20) {
        remaining -= 7;
        if (remaining <= 0) ++responses;
      } else {
        ++responses;
      }
      Send(link, Line(FormatFrame(frame)));
      // The timeout starts again after each frame, counted from the end of its printing.
      deadline = NowMs() + timeoutMs_;
    }
    if (wanted > 0 && responses >= wanted) break;
    now = NowMs();
    if (now >= deadline) break;
    // Wakes at the bus time of the next frame, not a whole step after it.
    const int64_t next = vehicle_.NextFrameMs();
    std::this_thread::sleep_until(start_ + std::chrono::milliseconds(next >= 0 && next < deadline ? next : deadline));
  }
  if (!any) Send(link, Line("NO DATA"));
  Send(link, Line("") + ">");
}
