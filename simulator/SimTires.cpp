/*
 * Keeps the tyre data of an ECU profile as canned service $22 answers, one for the pressure and
 * one for the transmitter id of each tyre.
 */
#include "simulator/SimTires.h"

#include <algorithm>

namespace {

const uint16_t kPressureDid = 0x2A01;
const uint16_t kTransmitterDid = 0x2A11;

// Matches exactly the requests SimSetTirePressures creates: $22 with $2A01 to $2A05 or $2A11 to
// $2A15. Other canned answers must not match, or they would be erased.
bool IsTireRequest(const SimCannedAnswer& canned) {
  if (canned.request.size() != 3 || canned.request[0] != 0x22) return false;
  const uint16_t did = uint16_t(canned.request[1] << 8 | canned.request[2]);
  return (did >= kPressureDid && did < kPressureDid + 5) || (did >= kTransmitterDid && did < kTransmitterDid + 5);
}

SimCannedAnswer ReadAnswer(uint16_t did, std::vector<uint8_t> data) {
  const uint8_t high = uint8_t(did >> 8);
  const uint8_t low = uint8_t(did);
  std::vector<uint8_t> answer = {0x62, high, low};
  answer.insert(answer.end(), data.begin(), data.end());
  return {{0x22, high, low}, {answer}};
}

}  // namespace

uint32_t SimTireTransmitterId(size_t tire) { return 0x0A1B2C01u + uint32_t(tire); }

void SimSetTirePressures(SimEcuProfile& profile, const SimTirePressures& psi) {
  auto& answers = profile.cannedAnswers;
  // Old tyre answers go first, so repeated calls do not pile up duplicates.
  answers.erase(std::remove_if(answers.begin(), answers.end(), IsTireRequest), answers.end());
  for (size_t tire = 0; tire < psi.size(); ++tire) {
    const uint32_t id = SimTireTransmitterId(tire);
    answers.push_back(ReadAnswer(uint16_t(kPressureDid + tire), {psi[tire]}));
    // The id goes out most significant byte first; tyre 1 has $0A1B2C02 and answers $62 $2A $12
    // $0A $1B $2C $02.
    answers.push_back(ReadAnswer(uint16_t(kTransmitterDid + tire),
                                 {uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id)}));
  }
}
