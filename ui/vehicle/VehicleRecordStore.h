#pragma once
// The current vehicle's descriptive and owner columns of the vehicle
// database, and the two records the vehicle info and owner info tabs show
// of them. Every value goes through the database's own getters and setters
// (the VIN's setter stores it upper-cased), one column at a time, through a
// store a test can replace.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "foundation/YString.h"
#include "ui/vehicle/VehicleInfoRules.h"

class TarnvikDatabase;

enum class VehicleColumn {
  Vin,
  Year,
  Make,
  Model,
  Type,
  Registration,
  Engine,
  Transmission,
  WeightPounds,
  VehicleNotes,
  OwnerName,
  OwnerAddress,
  OwnerPhone,
  OwnerFax,
  OwnerEmail,
  OwnerNotes,
};

class VehicleRecordStore {
 public:
  virtual ~VehicleRecordStore() = default;
  virtual bool IsOpen() const = 0;
  // The database's code (0 is success). WeightPounds is the one number;
  // every other column is text.
  virtual uint32_t ReadText(VehicleColumn column, uint32_t key, YString& value) = 0;
  virtual uint32_t WriteText(VehicleColumn column, uint32_t key, const YString& value) = 0;
  virtual uint32_t ReadNumber(VehicleColumn column, uint32_t key, uint32_t& value) = 0;
  virtual uint32_t WriteNumber(VehicleColumn column, uint32_t key, uint32_t value) = 0;
};

// The store over the vehicle database, which must outlive it.
std::unique_ptr<VehicleRecordStore> CreateTarnvikRecordStore(TarnvikDatabase& database);

struct VehicleInfoRecord {
  wxString vin, year, make, model, type, registration, engine, transmission;
  uint32_t pounds = 0;
  wxString notes;
  // Read for the status bar's description; never written by this record.
  wxString owner;
};

struct OwnerInfoRecord {
  wxString name, address, phone, fax, email, notes;
};

// The stored values of the vehicle (key -1: none); a column that cannot be
// read is empty, or 0.
VehicleInfoRecord LoadVehicleInfoRecord(VehicleRecordStore& store, int32_t key);
OwnerInfoRecord LoadOwnerInfoRecord(VehicleRecordStore& store, int32_t key);

// Writes the columns in the order of the tab's form and stops at the first
// write that fails. False when no vehicle is selected, the database is
// closed or a write failed.
bool SaveVehicleInfoRecord(VehicleRecordStore& store, int32_t key, const VehicleInfoRecord& record);
bool SaveOwnerInfoRecord(VehicleRecordStore& store, int32_t key, const OwnerInfoRecord& record);

// The rows of the printed reports, the kilograms derived from the pounds.
std::vector<InfoReportRow> BuildVehicleReportRows(const VehicleInfoRecord& record);
std::vector<InfoReportRow> BuildOwnerReportRows(const OwnerInfoRecord& record);
