#pragma once
// What the log document is given from outside the data log: the vehicle and
// owner data a new recording is stamped with, with the three settings that
// choose among them, and the source of PID descriptions. The caller fills
// them from the vehicle database, the open configuration and its PID
// selection; the document only stores what they hold.
#include <cstdint>
#include <functional>

#include <wx/string.h>

#include "engine/logfile/LogPidInfo.h"

// The selected vehicle's row of the vehicle database.
struct LogVehicleInfo {
  wxString vin;
  wxString year;
  wxString make;
  wxString model;
  wxString registration;
  wxString engine;
  wxString transmission;
  uint32_t weightPounds = 0;
};

// The open configuration's vehicle and owner record.
struct LogOwnerInfo {
  wxString name;
  wxString address;
  wxString phone;
  wxString fax;
  wxString email;
};

struct LogStampInfo {
  bool privatizeVin = true;
  bool saveVehicleInfo = true;
  bool saveOwnerInfo = false;
  LogVehicleInfo vehicle;
  LogOwnerInfo owner;
};

// Fills the name, units and precisions of a PID's description; false when
// the PID is unknown.
using LogPidDescriber = std::function<bool(const YString& uniqueId, LogPidInfo& info)>;
