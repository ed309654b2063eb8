/*
 * Carries vehicle, owner and PID descriptions between the application's settings and database and
 * the data log. MakeLogStampInfo collects a log's stamp, preferring the vehicle's database row to
 * the configured record. The two lookup makers work in opposite directions: one describes a PID to
 * the log from the selection, the other describes it to the selection from what a log holds. Both
 * return functions that keep only a reference, so the selection or document must outlive them.
 */
#include "app/worker/LogDocumentInputs.h"

#include <cstring>

#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/config/VehicleInfoData.h"
#include "app/logging/LogFileDocument.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

wxString ToWx(const YString& text) { return wxString::FromUTF8(text.c_str()); }

void ReadVehicleRow(TarnvikDatabase& database, uint32_t key, LogVehicleInfo& vehicle) {
  struct TextColumn {
    uint32_t (TarnvikDatabase::*get)(uint32_t, YString&);
    wxString LogVehicleInfo::*field;
  };
  // Each row pairs a database getter with the field it fills, so a further text column needs only
  // a line here.
  static const TextColumn kColumns[] = {
      {&TarnvikDatabase::GetVin, &LogVehicleInfo::vin},
      {&TarnvikDatabase::GetYear, &LogVehicleInfo::year},
      {&TarnvikDatabase::GetMake, &LogVehicleInfo::make},
      {&TarnvikDatabase::GetModel, &LogVehicleInfo::model},
      {&TarnvikDatabase::GetRegistration, &LogVehicleInfo::registration},
      {&TarnvikDatabase::GetEngine, &LogVehicleInfo::engine},
      {&TarnvikDatabase::GetTransmission, &LogVehicleInfo::transmission},
  };
  for (const TextColumn& column : kColumns) {
    // A new string for each column keeps a getter that writes nothing from passing on the previous
    // column's text.
    YString text;
    (database.*column.get)(key, text);
    vehicle.*column.field = ToWx(text);
  }
  uint32_t pounds = 0;
  database.GetWeightPounds(key, pounds);
  vehicle.weightPounds = pounds;
}

// The owner's fields: the vehicle's row where it has them (what the vehicle's
// settings and the Owner Info tab keep), else the configuration's record.
void ReadOwner(TarnvikDatabase* database, int32_t vehicleKey, const VehicleInfoData* record, LogOwnerInfo& owner) {
  struct OwnerField {
    uint32_t (TarnvikDatabase::*row)(uint32_t, YString&);
    wxString (VehicleInfoData::*configured)() const;
    wxString LogOwnerInfo::*field;
  };
  static const OwnerField kFields[] = {
      {&TarnvikDatabase::GetOwnerName, &VehicleInfoData::GetOwnerName, &LogOwnerInfo::name},
      {&TarnvikDatabase::GetOwnerAddress, &VehicleInfoData::GetOwnerAddress, &LogOwnerInfo::address},
      {&TarnvikDatabase::GetOwnerPhone, &VehicleInfoData::GetOwnerPhone, &LogOwnerInfo::phone},
      {&TarnvikDatabase::GetOwnerFax, &VehicleInfoData::GetOwnerFax, &LogOwnerInfo::fax},
      {&TarnvikDatabase::GetOwnerEmail, &VehicleInfoData::GetOwnerEmail, &LogOwnerInfo::email},
  };
  for (const OwnerField& field : kFields) {
    YString text;
    if (database && vehicleKey >= 0) (database->*field.row)(static_cast<uint32_t>(vehicleKey), text);
    // The choice is made field by field. If the row has a name but no fax number and the record
    // has both, the name comes from the row and the fax number from the record. Without a record,
    // the row's text is taken even when empty.
    owner.*field.field = !text.IsEmpty() || !record ? ToWx(text) : (record->*field.configured)();
  }
}

}  // namespace

LogStampInfo MakeLogStampInfo(AppSettings& settings, TarnvikDatabase* database, int32_t vehicleKey,
                              const VehicleInfoData* configured) {
  LogStampInfo info;
  info.privatizeVin = settings.GetPrivatizeVin();
  info.saveVehicleInfo = settings.GetSaveVehicleInfo();
  info.saveOwnerInfo = settings.GetSaveOwnerInfo();
  // A negative key means that no vehicle is selected. It must be ruled out before the cast, which
  // would turn -1 into a very large key.
  if (database && vehicleKey >= 0) ReadVehicleRow(*database, static_cast<uint32_t>(vehicleKey), info.vehicle);
  // A weight the vehicle's row does not have may be the configuration's.
  if (info.vehicle.weightPounds == 0 && configured) info.vehicle.weightPounds = configured->GetWeightPounds();
  ReadOwner(database, vehicleKey, configured, info.owner);
  return info;
}

LogPidDescriber MakeLogPidDescriber(const PidSelection& selection) {
  return [&selection](const YString& uniqueId, LogPidInfo& info) {
    PidInfoRecord record;
    // For an unknown PID the result is false and info is left untouched. On success, info.uniqueId
    // is not filled in here.
    if (!selection.FindPidInfo(uniqueId.c_str(), record)) return false;
    info.name = record.name;
    info.englishUnits = record.englishUnits;
    info.metricUnits = record.metricUnits;
    info.englishPrecision = record.englishPrecision;
    info.metricPrecision = record.metricPrecision;
    return true;
  };
}

void DescribeFromLog(const LogPidInfo& info, PidInfoRecord& record) {
  // Clearing comes first, so that every field the log has no data for ends up as zero and nothing
  // of the caller's earlier record remains.
  std::memset(&record, 0, sizeof record);
  SetPidInfoText(record.uniqueId, info.uniqueId.c_str());
  SetPidInfoText(record.name, info.name.c_str());
  SetPidInfoText(record.englishUnits, info.englishUnits.c_str());
  SetPidInfoText(record.metricUnits, info.metricUnits.c_str());
  record.englishPrecision = info.englishPrecision;
  record.metricPrecision = info.metricPrecision;
}

PidSelection::LogPidLookup MakeLogPidLookup(LogFileDocument& document) {
  return [&document](const char* uniqueId, PidInfoRecord& record) {
    LogPidInfo info;
    // An entry without a name counts as not found, and the record is then left unchanged.
    if (!document.GetPidInfo(wxString::FromUTF8(uniqueId), info) || info.name.IsEmpty()) return false;
    DescribeFromLog(info, record);
    return true;
  };
}
