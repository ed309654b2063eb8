/*
 * Dispatches a request by its first byte to a service handler and collects the answers as plain
 * data bytes. Canned answers from the profile are tried first, then the service table. A handler
 * returns true when it has dealt with the request, even if it answers nothing; false lets Handle
 * choose between a negative response and silence. PID services share PidData and the trouble-code
 * services share CodeAnswers, both of which shape their output by bus type.
 */
#include "simulator/SimEcu.h"

#include "simulator/SimPidTable.h"

namespace {

// J1979 allows up to six PIDs in one request on CAN.
const size_t kMaxPidsPerRequest = 6;
// Elsewhere a trouble-code answer carries exactly three codes.
const size_t kLegacyCodesPerAnswer = 3;

// Keeps the profile's order and drops PIDs that have no encoder, so a profile may list more than
// can be encoded without those PIDs being offered.
std::vector<uint8_t> KnownPids(const std::vector<uint8_t>& pids) {
  std::vector<uint8_t> known;
  for (uint8_t pid : pids) {
    if (SimFindPidEncoder(pid)) known.push_back(pid);
  }
  return known;
}

}  // namespace

// infoTypes_ keeps a reference to the profile it is given, so it gets the member profile_ and not
// the parameter, which may be gone after construction. profile_ must stay declared before the
// members built from it, because members are initialized in declaration order.
SimEcu::SimEcu(const SimEcuProfile& profile, SimBus bus, const SimDriveCycle& cycle)
    : profile_(profile),
      bus_(bus),
      diagnostics_(profile_, cycle),
      mode01_(KnownPids(profile.pids)),
      tests_(profile.o2SensorsPresent, SimIsCan(bus)),
      infoTypes_(profile_, SimIsCan(bus)) {}

// Gives null for an id outside the table, which Handle reports as an unsupported service and not
// as a bad parameter.
SimEcu::Service SimEcu::FindService(uint8_t service) {
  static const struct {
    uint8_t id;
    Service handler;
  } kServices[] = {
      {0x01, &SimEcu::CurrentData},  {0x02, &SimEcu::FreezeFrame}, {0x03, &SimEcu::StoredCodes},
      {0x04, &SimEcu::ClearCodes},   {0x05, &SimEcu::O2Tests},     {0x06, &SimEcu::TestResults},
      {0x07, &SimEcu::PendingCodes}, {0x08, &SimEcu::Control},     {0x09, &SimEcu::VehicleInfo},
      {0x0A, &SimEcu::PermanentCodes}, {0x10, &SimEcu::Session},   {0x3E, &SimEcu::TesterPresent},
  };
  for (const auto& s : kServices) {
    if (s.id == service) return s.handler;
  }
  return nullptr;
}

std::vector<std::vector<uint8_t>> SimEcu::Handle(const std::vector<uint8_t>& request, bool functional, int64_t runMs) {
  std::vector<std::vector<uint8_t>> answers;
  if (request.empty()) return answers;
  // The whole request has to match, so a canned entry for one identifier leaves other requests of
  // the same service to the table. A match ends the search even when its answer list is empty,
  // which means silence.
  for (const SimCannedAnswer& canned : profile_.cannedAnswers) {
    if (canned.request == request) return canned.answers;
  }
  Service handler = FindService(request[0]);
  if (handler && (this->*handler)(request, runMs, answers)) return answers;
  // Drops anything a handler may have appended before it declined, so that a refusal never follows
  // partial data.
  answers.clear();
  // ISO 15765-4 and J1979: no negative answer to a broadcast for something unsupported.
  if (!functional) {
    // A known service that declined means its parameters were not accepted; a null handler means
    // the service itself is unknown. For an unknown service $22 the answer is $7F $22 and the
    // second code.
    uint8_t code = handler ? SIM_NRC_REQUEST_OUT_OF_RANGE : SIM_NRC_SERVICE_NOT_SUPPORTED;
    answers.push_back({0x7F, request[0], code});
  }
  return answers;
}

SimPidSet SimEcu::Mode02Pids() const {
  if (profile_.freezeFramePids.empty()) return SimPidSet();
  // Without a freeze frame only PID $02 answers, with the code $0000.
  return diagnostics_.HasFreezeFrame() ? SimPidSet(KnownPids(profile_.freezeFramePids)) : SimPidSet({0x02});
}

// Collects the data of the supported PIDs in one answer and skips the others without an error. It
// returns false only when nothing was added, so a request that mixes supported and unsupported
// PIDs still succeeds.
bool SimEcu::PidData(const std::vector<uint8_t>& request, const SimPidSet& pids, const SimPidInputs& in,
                     bool withFrame, std::vector<std::vector<uint8_t>>& answers) const {
  const size_t step = withFrame ? 2 : 1;
  const size_t maxPids = SimIsCan(bus_) ? kMaxPidsPerRequest : 1;
  std::vector<uint8_t> answer = {uint8_t(request[0] + 0x40)};
  // With frame numbers each entry takes two bytes, and the bound i + step ignores a last PID that
  // lacks its frame byte. Skipped PIDs count towards maxPids as well, so on other buses than CAN
  // only the first PID is looked at.
  for (size_t i = 1, n = 0; i + step <= request.size() && n < maxPids; i += step, ++n) {
    const uint8_t pid = request[i];
    // Only frame 0 is answered in Mode $02.
    if (!pids.Answers(pid) || (withFrame && request[i + 1] != 0)) continue;
    if (SimPidSet::IsBitmapId(pid)) {
      answer.push_back(pid);
      if (withFrame) answer.push_back(0);
      pids.AppendBitmap(pid, answer);
      continue;
    }
    std::vector<uint8_t> data;
    SimEncodePid(pid, in, data);
    answer.push_back(pid);
    if (withFrame) answer.push_back(0);
    // The first encoded byte is left out, since the PID, and the frame number if needed, were
    // written just before. The encoder must therefore deliver at least one byte.
    answer.insert(answer.end(), data.begin() + 1, data.end());
  }
  // Only the service byte is present, so no PID was answered.
  if (answer.size() == 1) return false;
  answers.push_back(answer);
  return true;
}

bool SimEcu::CurrentData(const std::vector<uint8_t>& request, int64_t runMs,
                         std::vector<std::vector<uint8_t>>& answers) {
  return PidData(request, mode01_, diagnostics_.CurrentInputs(runMs), false, answers);
}

bool SimEcu::FreezeFrame(const std::vector<uint8_t>& request, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  return PidData(request, Mode02Pids(), diagnostics_.FreezeFrameInputs(), true, answers);
}

// For service $03 with codes $0133 and $0301, CAN gives the single answer 43 02 01 33 03 01, with
// a count byte. Other buses give 43 01 33 03 01 00 00, without a count.
void SimEcu::CodeAnswers(uint8_t service, const std::vector<uint16_t>& codes,
                         std::vector<std::vector<uint8_t>>& answers) const {
  const uint8_t positive = uint8_t(service + 0x40);
  if (SimIsCan(bus_)) {
    std::vector<uint8_t> answer = {positive, uint8_t(codes.size())};
    for (uint16_t code : codes) answer.insert(answer.end(), {uint8_t(code >> 8), uint8_t(code)});
    answers.push_back(answer);
    return;
  }
  // Three codes per answer, padded with $0000; no codes still gives one answer.
  size_t i = 0;
  // Testing after the body gives the one all-zero answer for an empty list, and exactly three
  // codes do not cause a second answer. Four codes make two.
  do {
    std::vector<uint8_t> answer = {positive};
    for (size_t k = 0; k < kLegacyCodesPerAnswer; ++k, ++i) {
      uint16_t code = i < codes.size() ? codes[i] : 0;
      answer.insert(answer.end(), {uint8_t(code >> 8), uint8_t(code)});
    }
    answers.push_back(answer);
  } while (i < codes.size());
}

bool SimEcu::StoredCodes(const std::vector<uint8_t>&, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  CodeAnswers(0x03, diagnostics_.StoredCodes(), answers);
  return true;
}

bool SimEcu::PendingCodes(const std::vector<uint8_t>&, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  CodeAnswers(0x07, diagnostics_.PendingCodes(), answers);
  return true;
}

bool SimEcu::PermanentCodes(const std::vector<uint8_t>&, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  CodeAnswers(0x0A, diagnostics_.PermanentCodes(), answers);
  return true;
}

bool SimEcu::ClearCodes(const std::vector<uint8_t>&, int64_t runMs, std::vector<std::vector<uint8_t>>& answers) {
  diagnostics_.Clear(runMs);
  answers.push_back({0x44});
  return true;
}

namespace {

// Appends the single answer of an on-board test routine that accepted the request.
bool SingleAnswer(bool accepted, std::vector<uint8_t>& answer, std::vector<std::vector<uint8_t>>& answers) {
  if (accepted) answers.push_back(answer);
  return accepted;
}

}  // namespace

bool SimEcu::O2Tests(const std::vector<uint8_t>& request, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  std::vector<uint8_t> answer;
  // The answer is passed by reference, so SingleAnswer sees the bytes that Mode05 wrote during the
  // same call expression. The two handlers below rely on this too.
  return SingleAnswer(tests_.Mode05(request, answer), answer, answers);
}

bool SimEcu::TestResults(const std::vector<uint8_t>& request, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  std::vector<uint8_t> answer;
  return SingleAnswer(tests_.Mode06(request, answer), answer, answers);
}

bool SimEcu::Control(const std::vector<uint8_t>& request, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  std::vector<uint8_t> answer;
  return SingleAnswer(tests_.Mode08(request, answer), answer, answers);
}

bool SimEcu::VehicleInfo(const std::vector<uint8_t>& request, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  // The size test must come first, because request[1] does not exist in a one-byte request.
  return request.size() >= 2 && infoTypes_.Answer(request[1], answers);
}

bool SimEcu::Session(const std::vector<uint8_t>& request, int64_t, std::vector<std::vector<uint8_t>>& answers) {
  if (request.size() < 2) return false;
  answers.push_back({0x50, request[1]});
  return true;
}

bool SimEcu::TesterPresent(const std::vector<uint8_t>& request, int64_t,
                           std::vector<std::vector<uint8_t>>& answers) {
  const uint8_t sub = request.size() >= 2 ? request[1] : 0;
  // Bit 7 of the sub-function asks the ECU not to answer.
  if ((sub & 0x80) == 0) answers.push_back({0x7E, sub});
  // True even when nothing was appended: the requested silence counts as handled, and false would
  // make Handle send a negative response to a request addressed to this ECU alone.
  return true;
}
