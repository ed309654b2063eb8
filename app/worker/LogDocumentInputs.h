#pragma once
// What the application gives the log document: the stamp of a new recording
// and the describer of PIDs that completes the log's PID descriptions; and
// what the log gives the PID selection: its own descriptions of the PIDs no
// connection has described.
#include <cstdint>

#include "app/config/PidSelection.h"
#include "app/logging/LogStampInfo.h"

class AppSettings;
class LogFileDocument;
struct LogPidInfo;
class TarnvikDatabase;
class VehicleInfoData;

// The settings "PrivatizeVin", "SaveVehicleInfo" and "SaveOwnerInfo", and
// the vehicle's row of the database with its owner (nothing without a
// database or for key -1; a failed read leaves its field empty or 0). A
// field the row leaves empty, the weight 0, is the configuration's record's
// (nothing without one).
LogStampInfo MakeLogStampInfo(AppSettings& settings, TarnvikDatabase* database, int32_t vehicleKey,
                              const VehicleInfoData* configured);

// Describes a PID from the selection's PID information (which falls back to
// the open data log's descriptions).
LogPidDescriber MakeLogPidDescriber(const PidSelection& selection);

// The record of a PID made from a log's description of it: unique id, name,
// units and precisions, every other field zero.
void DescribeFromLog(const LogPidInfo& info, PidInfoRecord& record);

// The selection's fallback to the log's description of a PID: unique id,
// name, units and precisions, every other field zero. A description without
// a name (what a save writes for an undescribed id) describes nothing.
PidSelection::LogPidLookup MakeLogPidLookup(LogFileDocument& document);
