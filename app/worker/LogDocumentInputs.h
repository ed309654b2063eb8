#pragma once
// What the application gives the log document: the stamp of a new recording
// and the describer of PIDs that completes the log's PID descriptions.
#include <cstdint>

#include "app/logging/LogStampInfo.h"

class AppSettings;
class PidSelection;
class TarnvikDatabase;
class VehicleInfoData;

// The settings "PrivatizeVin", "SaveVehicleInfo" and "SaveOwnerInfo", the
// vehicle's row of the database (nothing without a database or for key -1;
// a failed read leaves its field empty or 0) and the owner fields of the
// configuration's record (nothing without one).
LogStampInfo MakeLogStampInfo(AppSettings& settings, TarnvikDatabase* database, int32_t vehicleKey,
                              const VehicleInfoData* owner);

// Describes a PID from the selection's PID information (which falls back to
// the open data log's descriptions).
LogPidDescriber MakeLogPidDescriber(const PidSelection& selection);
