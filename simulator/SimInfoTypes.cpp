/*
 * Works out at construction which InfoTypes the profile has data for, then builds answers on
 * request. Items produces the raw bytes the same way for both forms, apart from the VIN padding,
 * and Answer wraps them as one counted CAN answer or as numbered groups of four.
 */
#include "simulator/SimInfoTypes.h"

namespace {

const size_t kCalidLength = 16;
const size_t kEcuNameLength = 20;
// On links other than CAN the 17 VIN characters are preceded by three zeros
// so that they fill five answers of four bytes.
const size_t kLegacyVinPadding = 3;

// Gives exactly `length` bytes: longer text is cut and shorter text is filled with zeros.
void AppendText(std::vector<uint8_t>& out, const std::string& text, size_t length) {
  for (size_t i = 0; i < length; ++i) out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

}  // namespace

// Only a reference to the profile is kept, so the profile must outlive this object.
SimInfoTypes::SimInfoTypes(const SimEcuProfile& profile, bool can) : profile_(profile), can_(can) {
  std::vector<uint8_t> ids;
  if (!profile.vin.empty()) ids.push_back(0x02);
  if (!profile.calids.empty()) ids.push_back(0x04);
  if (!profile.cvns.empty()) ids.push_back(0x06);
  if (can) {
    ids.push_back(0x0A);
  } else {
    // The message-count InfoTypes exist only outside CAN.
    if (!profile.vin.empty()) ids.push_back(0x01);
    if (!profile.calids.empty()) ids.push_back(0x03);
    if (!profile.cvns.empty()) ids.push_back(0x05);
  }
  supported_ = SimPidSet(ids);
}

bool SimInfoTypes::Items(uint8_t infoType, std::vector<uint8_t>& bytes, int& count) const {
  switch (infoType) {
    case 0x02:
      if (!can_) bytes.assign(kLegacyVinPadding, 0);
      AppendText(bytes, profile_.vin, profile_.vin.size());
      count = 1;
      return true;
    case 0x04:
      for (const std::string& calid : profile_.calids) AppendText(bytes, calid, kCalidLength);
      count = int(profile_.calids.size());
      return true;
    case 0x06:
      for (uint32_t cvn : profile_.cvns) {
        // Most significant byte first: 0x1A2B3C4D becomes 1A 2B 3C 4D.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(cvn >> shift));
      }
      count = int(profile_.cvns.size());
      return true;
    case 0x0A:
      // The name field is always 20 bytes: 4 for the acronym, 1 for the dash and 15 for the name.
      // "ECM" gets one zero before the dash.
      AppendText(bytes, profile_.acronym, 4);
      bytes.push_back('-');
      AppendText(bytes, profile_.name, kEcuNameLength - 5);
      count = 1;
      return true;
  }
  return false;
}

bool SimInfoTypes::Answer(uint8_t infoType, std::vector<std::vector<uint8_t>>& answers) const {
  if (!supported_.Answers(infoType)) return false;
  std::vector<uint8_t> answer = {0x49, infoType};
  if (SimPidSet::IsBitmapId(infoType)) {
    supported_.AppendBitmap(infoType, answer);
    answers.push_back(answer);
    return true;
  }
  if (!can_ && infoType % 2 == 1) {
    // Message counts: how many numbered answers the next InfoType sends.
    std::vector<uint8_t> bytes;
    int count = 0;
    // Each odd InfoType is listed only together with the even one after it, so Items finds data
    // here. A VIN gives 20 / 4 = 5 answers, two calibration ids 32 / 4 = 8.
    Items(uint8_t(infoType + 1), bytes, count);
    answer.push_back(uint8_t(bytes.size() / 4));
    answers.push_back(answer);
    return true;
  }
  std::vector<uint8_t> bytes;
  int count = 0;
  Items(infoType, bytes, count);
  if (can_) {
    answer.push_back(uint8_t(count));
    answer.insert(answer.end(), bytes.begin(), bytes.end());
    answers.push_back(answer);
    return true;
  }
  // Only whole groups of four are sent, numbered from 1, in line with the count above.
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    std::vector<uint8_t> part = {0x49, infoType, uint8_t(i / 4 + 1)};
    part.insert(part.end(), bytes.begin() + i, bytes.begin() + i + 4);
    answers.push_back(part);
  }
  return true;
}
