/*
 * Puts a recording layer over the real record store: reads pass straight through, and writes are
 * logged before they are forwarded or refused. The log and the list of failing columns live in a
 * StoreSeam owned by the test, so a test can change them between calls. The store keeps only a
 * reference, so the seam must outlive it.
 */
#pragma once
// The vehicle database's columns as the vehicle info and owner info tabs see
// them, with a seam: every write is recorded as "COLUMN=value" and one
// column or more can be made to fail (its setter answers TARNVIK_WRITE_FAILED).
#include <algorithm>
#include <string>
#include <vector>

#include "tarnvik/TarnvikDatabase.h"
#include "ui/vehicle/VehicleRecordStore.h"

// The enum value is used directly as the index with no range check, so the names must stay in the
// order of VehicleColumn.
inline const char* ColumnName(VehicleColumn column) {
  static const char* const kNames[] = {"VIN",          "YEAR",          "MAKE",        "MODEL",
                                       "TYPE",         "REGISTRATION",  "ENGINE",      "TRANSMISSION",
                                       "WEIGHT_POUNDS", "VEHICLE_NOTES", "OWNER_NAME",  "OWNER_ADDRESS",
                                       "OWNER_PHONE",  "OWNER_FAX",     "OWNER_EMAIL", "OWNER_NOTES"};
  return kNames[static_cast<int>(column)];
}

struct StoreSeam {
  std::vector<std::string> writes;
  std::vector<VehicleColumn> failing;
  bool Fails(VehicleColumn column) const { return std::find(failing.begin(), failing.end(), column) != failing.end(); }
};

class SeamRecordStore : public VehicleRecordStore {
 public:
  SeamRecordStore(TarnvikDatabase& database, StoreSeam& seam)
      : m_store(CreateTarnvikRecordStore(database)), m_seam(seam) {}

  bool IsOpen() const override { return m_store->IsOpen(); }
  uint32_t ReadText(VehicleColumn column, uint32_t key, YString& value) override {
    return m_store->ReadText(column, key, value);
  }
  uint32_t ReadNumber(VehicleColumn column, uint32_t key, uint32_t& value) override {
    return m_store->ReadNumber(column, key, value);
  }
  uint32_t WriteText(VehicleColumn column, uint32_t key, const YString& value) override {
    // Logging comes before the failure check, so a refused write still shows in the log although
    // it never reaches the database.
    m_seam.writes.push_back(std::string(ColumnName(column)) + "=" + value.c_str());
    return m_seam.Fails(column) ? TARNVIK_WRITE_FAILED : m_store->WriteText(column, key, value);
  }
  uint32_t WriteNumber(VehicleColumn column, uint32_t key, uint32_t value) override {
    // Numbers are logged in decimal, so 3000 in WEIGHT_POUNDS reads "WEIGHT_POUNDS=3000".
    m_seam.writes.push_back(std::string(ColumnName(column)) + "=" + std::to_string(value));
    return m_seam.Fails(column) ? TARNVIK_WRITE_FAILED : m_store->WriteNumber(column, key, value);
  }

 private:
  std::unique_ptr<VehicleRecordStore> m_store;
  StoreSeam& m_seam;
};
