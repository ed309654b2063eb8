/*
 * Pure decision functions over values the caller has gathered: they store nothing and show
 * nothing, but return the module address or the step to carry out. For a VIN, DecideVinMatch
 * judges a round first, and DecideVinChoice turns the dialog's answer into the next step.
 */
#include "app/shell/ConnectionRules.h"

#include <algorithm>

namespace {

// Works on a copy because Trim changes the string in place.
YString Trimmed(const YString& text) {
  YString copy = text;
  copy.Trim();
  return copy;
}

}  // namespace

uint32_t LowestEcuAddress(const std::vector<uint32_t>& moduleAddresses) {
  // On an empty vector min_element returns end(), which must not be dereferenced.
  if (moduleAddresses.empty()) return 0;
  return *std::min_element(moduleAddresses.begin(), moduleAddresses.end());
}

uint32_t PrimaryEcuAfterDetection(const std::vector<uint32_t>& moduleAddresses, uint32_t vehiclePrimaryEcu) {
  const bool detected =
      std::find(moduleAddresses.begin(), moduleAddresses.end(), vehiclePrimaryEcu) != moduleAddresses.end();
  // With modules 0x7E9 and 0x7E8, a vehicle value of 0x7E9 stays, while 0x7E0 gives 0x7E8. An
  // empty list gives 0.
  return detected ? vehiclePrimaryEcu : LowestEcuAddress(moduleAddresses);
}

bool VinNeedsLookup(const YString& vin, const YString& storedVin) {
  return storedVin.IsEmpty() || storedVin.CompareNoCase(Trimmed(vin).c_str()) != 0;
}

VinMatchStep DecideVinMatch(const VinMatchRound& round) {
  const YString vin = Trimmed(round.vin);
  if (!round.databaseOpen || vin.IsEmpty()) return VinMatchStep::Finish;
  if (round.exists) {
    // An empty stored VIN is filled in silently only if no other vehicle has this VIN; otherwise
    // the comparison below fails and the user is asked.
    if (round.storedVin.IsEmpty() && !round.otherFound) return VinMatchStep::StoreVin;
    if (round.storedVin.CompareNoCase(vin.c_str()) == 0) return VinMatchStep::Finish;
  }
  return VinMatchStep::AskUser;
}

VinMatchStep DecideVinChoice(int32_t choice, const VinMatchRound& round) {
  if (!round.databaseOpen) return VinMatchStep::Finish;
  // A choice that the round cannot carry out, such as updating a vehicle without a row, leads to a
  // new round.
  switch (choice) {
    case VIN_CHOICE_SELECT_ANOTHER:
      return VinMatchStep::ShowVehicleManager;
    case VIN_CHOICE_USE_OTHER:
      return round.otherFound ? VinMatchStep::UseOtherVehicle : VinMatchStep::Repeat;
    case VIN_CHOICE_UPDATE_VIN:
      return round.exists ? VinMatchStep::StoreVin : VinMatchStep::Repeat;
    case VIN_CHOICE_IGNORE:
      return round.exists ? VinMatchStep::Finish : VinMatchStep::Repeat;
    default:
      return VinMatchStep::Repeat;
  }
}
