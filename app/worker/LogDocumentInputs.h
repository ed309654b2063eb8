#pragma once
// What the application gives the log document: the stamp of a new recording
// and the describer of PIDs that completes the log's PID descriptions.
#include "app/logging/LogStampInfo.h"

class AppSettings;
class PidSelection;

// The settings "PrivatizeVin", "SaveVehicleInfo" and "SaveOwnerInfo". The
// vehicle and owner data stay empty: the worker reaches neither the vehicle
// database nor the configuration's owner record.
LogStampInfo MakeLogStampInfo(AppSettings& settings);

// Describes a PID from the selection's PID information (which falls back to
// the open data log's descriptions).
LogPidDescriber MakeLogPidDescriber(const PidSelection& selection);
