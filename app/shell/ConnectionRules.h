#pragma once
// The decisions of the connection flow that need no window: which detected
// module becomes the primary ECU, and what to do with the VIN the connected
// vehicle reported.
#include <cstdint>
#include <vector>

#include "foundation/YString.h"

// The smallest module address; 0 when no module was detected.
uint32_t LowestEcuAddress(const std::vector<uint32_t>& moduleAddresses);
// The primary ECU after a module detection: the vehicle's own while it is
// one of the detected modules (a person's choice stays), else the lowest.
uint32_t PrimaryEcuAfterDetection(const std::vector<uint32_t>& moduleAddresses, uint32_t vehiclePrimaryEcu);

// One round of matching the connected VIN with the selected vehicle.
struct VinMatchRound {
  bool databaseOpen = false;
  YString vin;        // as reported; trimmed here
  YString storedVin;  // the selected vehicle's VIN
  bool exists = false;      // the selected vehicle has a row
  bool otherFound = false;  // another stored vehicle has this VIN
};

enum class VinMatchStep {
  Finish,              // nothing (more) to do
  StoreVin,            // store the VIN with the selected vehicle, then finish
  AskUser,             // show the wrong-VIN dialog
  ShowVehicleManager,  // let the user pick a vehicle, then a new round
  UseOtherVehicle,     // select the vehicle that has this VIN, then finish
  Repeat,              // a new round
};

// Wrong-VIN dialog choices; a dialog closed without OK counts as ignore.
enum : int32_t {
  VIN_CHOICE_SELECT_ANOTHER = 0,
  VIN_CHOICE_USE_OTHER = 1,
  VIN_CHOICE_UPDATE_VIN = 2,
  VIN_CHOICE_IGNORE = 3,
};

// Whether another vehicle must be looked up by this VIN (trimmed): the
// stored one is empty or differs (ASCII case ignored).
bool VinNeedsLookup(const YString& vin, const YString& storedVin);

// The step for one round: Finish without a database or with an empty VIN.
VinMatchStep DecideVinMatch(const VinMatchRound& round);

// The step after the user's choice in the wrong-VIN dialog. Without a
// database nothing can be stored or looked up again, so it finishes (as
// ignore) instead of asking for ever.
VinMatchStep DecideVinChoice(int32_t choice, const VinMatchRound& round);
