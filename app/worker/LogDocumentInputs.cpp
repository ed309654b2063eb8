#include "app/worker/LogDocumentInputs.h"

#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"

LogStampInfo MakeLogStampInfo(AppSettings& settings) {
  LogStampInfo info;
  info.privatizeVin = settings.GetPrivatizeVin();
  info.saveVehicleInfo = settings.GetSaveVehicleInfo();
  info.saveOwnerInfo = settings.GetSaveOwnerInfo();
  return info;
}

LogPidDescriber MakeLogPidDescriber(const PidSelection& selection) {
  return [&selection](const YString& uniqueId, LogPidInfo& info) {
    PidInfoRecord record;
    if (!selection.FindPidInfo(uniqueId.c_str(), record)) return false;
    info.name = record.name;
    info.englishUnits = record.englishUnits;
    info.metricUnits = record.metricUnits;
    info.englishPrecision = record.englishPrecision;
    info.metricPrecision = record.metricPrecision;
    return true;
  };
}
