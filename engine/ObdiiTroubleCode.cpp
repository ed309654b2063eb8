/*
 * Keeps a trouble code together with its display text, and a list that owns its codes singly. The
 * text is rebuilt whenever the code is set, so the two cannot drift apart.
 */
#include "engine/ObdiiTroubleCode.h"

namespace {

// SAE J2012 code types by bits 15-14.
const char kTypeLetters[] = {'P', 'C', 'B', 'U'};

}  // namespace

ObdiiTroubleCode::ObdiiTroubleCode() : code_(0), ecuAddress_(0), status_(0) { SetCode(0); }

ObdiiTroubleCode::~ObdiiTroubleCode() = default;

char ObdiiTroubleCode::GetTypeLetter() const { return kTypeLetters[GetTypeIndex()]; }

void ObdiiTroubleCode::SetCode(uint16_t code) {
  code_ = code;
  // The letter is read from code_, so the code must be stored first. 0xC123 has type bits 11,
  // which pick U, and the rest is 0x0123: "U0123".
  text_ = YString::FromFormat("%c%04X", GetTypeLetter(), code & 0x3FFFu);
}

ObdiiTroubleCodeList::ObdiiTroubleCodeList() = default;

ObdiiTroubleCodeList::~ObdiiTroubleCodeList() = default;

ObdiiTroubleCode ObdiiTroubleCodeList::GetAt(uint32_t index) const {
  return index < codes_.size() ? *codes_[index] : ObdiiTroubleCode();
}

void ObdiiTroubleCodeList::AddUnique(const ObdiiTroubleCode& code) {
  for (const auto& listed : codes_) {
    // The status is not compared. The same code from two ECUs gives two entries.
    if (listed->GetCode() == code.GetCode() && listed->GetEcuAddress() == code.GetEcuAddress()) return;
  }
  codes_.push_back(std::make_unique<ObdiiTroubleCode>(code));
}

bool ObdiiTroubleCodeList::ContainsCode(uint16_t code) const {
  for (const auto& listed : codes_) {
    if (listed->GetCode() == code) return true;
  }
  return false;
}
