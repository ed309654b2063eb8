/*
 * Moves vehicle and owner records between wxWidgets strings and the vehicle database, driven by
 * tables instead of code for each column. One table pairs the text columns with the database's
 * getters and setters; two more pair columns with record members, and LoadRecord and SaveRecord
 * walk these through the store interface. Reading is lenient and leaves a column that fails blank
 * or 0, whereas saving stops at the first failure. The report functions at the end only format a
 * record and touch no store.
 */
#include "ui/vehicle/VehicleRecordStore.h"

#include <wx/intl.h>

#include "tarnvik/TarnvikDatabase.h"

namespace {

// FromUTF8 answers an empty string for bytes that are not valid UTF-8, so such a value shows as
// blank.
wxString ToWx(const YString& text) { return wxString::FromUTF8(text.c_str()); }
YString ToY(const wxString& text) { return YString(text.utf8_str().data()); }

using TextGetter = uint32_t (TarnvikDatabase::*)(uint32_t, YString&);
using TextSetter = uint32_t (TarnvikDatabase::*)(uint32_t, const YString&);

// WeightPounds has no row, since its getter and setter take a number. A new text column needs one,
// or ReadText and WriteText answer kWrongColumn for it.
const struct {
  VehicleColumn column;
  TextGetter get;
  TextSetter set;
} kTextColumns[] = {
    {VehicleColumn::Vin, &TarnvikDatabase::GetVin, &TarnvikDatabase::SetVin},
    {VehicleColumn::Year, &TarnvikDatabase::GetYear, &TarnvikDatabase::SetYear},
    {VehicleColumn::Make, &TarnvikDatabase::GetMake, &TarnvikDatabase::SetMake},
    {VehicleColumn::Model, &TarnvikDatabase::GetModel, &TarnvikDatabase::SetModel},
    {VehicleColumn::Type, &TarnvikDatabase::GetType, &TarnvikDatabase::SetType},
    {VehicleColumn::Registration, &TarnvikDatabase::GetRegistration, &TarnvikDatabase::SetRegistration},
    {VehicleColumn::Engine, &TarnvikDatabase::GetEngine, &TarnvikDatabase::SetEngine},
    {VehicleColumn::Transmission, &TarnvikDatabase::GetTransmission, &TarnvikDatabase::SetTransmission},
    {VehicleColumn::VehicleNotes, &TarnvikDatabase::GetVehicleNotes, &TarnvikDatabase::SetVehicleNotes},
    {VehicleColumn::OwnerName, &TarnvikDatabase::GetOwnerName, &TarnvikDatabase::SetOwnerName},
    {VehicleColumn::OwnerAddress, &TarnvikDatabase::GetOwnerAddress, &TarnvikDatabase::SetOwnerAddress},
    {VehicleColumn::OwnerPhone, &TarnvikDatabase::GetOwnerPhone, &TarnvikDatabase::SetOwnerPhone},
    {VehicleColumn::OwnerFax, &TarnvikDatabase::GetOwnerFax, &TarnvikDatabase::SetOwnerFax},
    {VehicleColumn::OwnerEmail, &TarnvikDatabase::GetOwnerEmail, &TarnvikDatabase::SetOwnerEmail},
    {VehicleColumn::OwnerNotes, &TarnvikDatabase::GetOwnerNotes, &TarnvikDatabase::SetOwnerNotes},
};

// A column that is not of the kind asked for.
constexpr uint32_t kWrongColumn = 0xFFFFFFFF;

// Finds the database function for a column by searching kTextColumns and passes the database's
// code through unchanged. kWrongColumn is not 0, so callers that test for 0 treat a column of the
// wrong kind like any failed access.
class TarnvikRecordStore : public VehicleRecordStore {
 public:
  explicit TarnvikRecordStore(TarnvikDatabase& database) : m_database(database) {}

  bool IsOpen() const override { return m_database.IsOpen(); }
  uint32_t ReadText(VehicleColumn column, uint32_t key, YString& value) override {
    for (const auto& c : kTextColumns)
      if (c.column == column) return (m_database.*c.get)(key, value);
    return kWrongColumn;
  }
  uint32_t WriteText(VehicleColumn column, uint32_t key, const YString& value) override {
    for (const auto& c : kTextColumns)
      if (c.column == column) return (m_database.*c.set)(key, value);
    return kWrongColumn;
  }
  uint32_t ReadNumber(VehicleColumn column, uint32_t key, uint32_t& value) override {
    return column == VehicleColumn::WeightPounds ? m_database.GetWeightPounds(key, value) : kWrongColumn;
  }
  uint32_t WriteNumber(VehicleColumn column, uint32_t key, uint32_t value) override {
    return column == VehicleColumn::WeightPounds ? m_database.SetWeightPounds(key, value) : kWrongColumn;
  }

 private:
  TarnvikDatabase& m_database;
};

// The record's text fields with their columns, in the order of the form; a
// null field stands for the pounds.
template <class Record>
struct RecordField {
  VehicleColumn column;
  wxString Record::*text;
};

// SaveRecord writes every column listed here, in this order. The owner member is left out on
// purpose of that: LoadVehicleInfoRecord reads it separately, and saving vehicle info never
// touches the owner's name.
const RecordField<VehicleInfoRecord> kVehicleFields[] = {
    {VehicleColumn::Vin, &VehicleInfoRecord::vin},
    {VehicleColumn::Year, &VehicleInfoRecord::year},
    {VehicleColumn::Make, &VehicleInfoRecord::make},
    {VehicleColumn::Model, &VehicleInfoRecord::model},
    {VehicleColumn::Type, &VehicleInfoRecord::type},
    {VehicleColumn::Registration, &VehicleInfoRecord::registration},
    {VehicleColumn::Engine, &VehicleInfoRecord::engine},
    {VehicleColumn::Transmission, &VehicleInfoRecord::transmission},
    {VehicleColumn::WeightPounds, nullptr},
    {VehicleColumn::VehicleNotes, &VehicleInfoRecord::notes},
};

// Every entry has a text member, so the number branches of LoadRecord and SaveRecord are never
// taken for an owner.
const RecordField<OwnerInfoRecord> kOwnerFields[] = {
    {VehicleColumn::OwnerName, &OwnerInfoRecord::name},   {VehicleColumn::OwnerAddress, &OwnerInfoRecord::address},
    {VehicleColumn::OwnerPhone, &OwnerInfoRecord::phone}, {VehicleColumn::OwnerFax, &OwnerInfoRecord::fax},
    {VehicleColumn::OwnerEmail, &OwnerInfoRecord::email}, {VehicleColumn::OwnerNotes, &OwnerInfoRecord::notes},
};

wxString ReadTextOrEmpty(VehicleRecordStore& store, VehicleColumn column, uint32_t key) {
  YString value;
  // The text is used only when the code is 0, so whatever a failed read left in value never
  // reaches the form.
  return store.ReadText(column, key, value) == 0 ? ToWx(value) : wxString();
}

// The table's length N is deduced from the array, so a row can be added to a table without
// changing a count elsewhere.
template <class Record, size_t N>
Record LoadRecord(VehicleRecordStore& store, int32_t key, const RecordField<Record> (&fields)[N], uint32_t* pounds) {
  Record record;
  // This has to come before the cast below, which would turn the key -1 into row 4294967295. The
  // record answered here is blank, and the caller's pounds keep their value.
  if (key < 0 || !store.IsOpen()) return record;
  const auto row = static_cast<uint32_t>(key);
  for (const RecordField<Record>& field : fields) {
    // The null member pointer must be tested before it is applied to the record. Number columns go
    // to the second branch, which does nothing when the caller passed no pounds.
    if (field.text) {
      record.*field.text = ReadTextOrEmpty(store, field.column, row);
    } else if (pounds && store.ReadNumber(field.column, row, *pounds) != 0) {
      *pounds = 0;
    }
  }
  return record;
}

// Writes column by column without a transaction of its own. If Model, the fourth vehicle column,
// fails, then Vin, Year and Make are already stored and the six columns after it are not tried; a
// repeated save starts again from the first column.
template <class Record, size_t N>
bool SaveRecord(VehicleRecordStore& store, int32_t key, const Record& record, const RecordField<Record> (&fields)[N],
                uint32_t pounds) {
  if (key < 0 || !store.IsOpen()) return false;
  const auto row = static_cast<uint32_t>(key);
  for (const RecordField<Record>& field : fields) {
    // Only the chosen side of the conditional is evaluated, so the null member pointer of the
    // weight is never applied to the record.
    const uint32_t code = field.text ? store.WriteText(field.column, row, ToY(record.*field.text))
                                     : store.WriteNumber(field.column, row, pounds);
    if (code != 0) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<VehicleRecordStore> CreateTarnvikRecordStore(TarnvikDatabase& database) {
  return std::make_unique<TarnvikRecordStore>(database);
}

VehicleInfoRecord LoadVehicleInfoRecord(VehicleRecordStore& store, int32_t key) {
  uint32_t pounds = 0;
  // The weight travels through a separate variable because the field table can only point to
  // wxString members.
  VehicleInfoRecord record = LoadRecord(store, key, kVehicleFields, &pounds);
  record.pounds = pounds;
  // The guard is repeated because a blank record does not tell whether LoadRecord read anything or
  // turned back at its own check.
  if (key >= 0 && store.IsOpen())
    record.owner = ReadTextOrEmpty(store, VehicleColumn::OwnerName, static_cast<uint32_t>(key));
  return record;
}

OwnerInfoRecord LoadOwnerInfoRecord(VehicleRecordStore& store, int32_t key) {
  return LoadRecord(store, key, kOwnerFields, nullptr);
}

bool SaveVehicleInfoRecord(VehicleRecordStore& store, int32_t key, const VehicleInfoRecord& record) {
  return SaveRecord(store, key, record, kVehicleFields, record.pounds);
}

bool SaveOwnerInfoRecord(VehicleRecordStore& store, int32_t key, const OwnerInfoRecord& record) {
  // The 0 only fills the pounds parameter; kOwnerFields has no number column that would write it.
  return SaveRecord(store, key, record, kOwnerFields, 0);
}

std::vector<InfoReportRow> BuildVehicleReportRows(const VehicleInfoRecord& record) {
  // Format arguments have to match their specifiers exactly, hence the cast for %u. A weight that
  // could not be read arrives here as 0 and is printed as 0 pounds.
  const wxString weight = wxString::Format(_("Pounds: %u Kilograms: %u"), record.pounds,
                                           static_cast<unsigned>(PoundsToKilograms(record.pounds)));
  // Each label is looked up for translation together with its HTML cell, so a translation has to
  // keep the td and b tags for the report's table to hold together.
  return {
      {_("    <td width=\"30%\" valign=middle align=right><b>VIN</b></td>"), record.vin},
      {_("    <td width=\"30%\" valign=middle align=right><b>Year</b></td>"), record.year},
      {_("    <td width=\"30%\" valign=middle align=right><b>Make</b></td>"), record.make},
      {_("    <td width=\"30%\" valign=middle align=right><b>Model</b></td>"), record.model},
      {_("    <td width=\"30%\" valign=middle align=right><b>Type</b></td>"), record.type},
      {_("    <td width=\"30%\" valign=middle align=right><b>Registration</b></td>"), record.registration},
      {_("    <td width=\"30%\" valign=middle align=right><b>Engine</b></td>"), record.engine},
      {_("    <td width=\"30%\" valign=middle align=right><b>Transmission</b></td>"), record.transmission},
      {_("    <td width=\"30%\" valign=middle align=right><b>Weight</b></td>"), weight},
      {_("    <td width=\"30%\" valign=middle align=right><b>Notes</b></td>"), record.notes, true},
  };
}

std::vector<InfoReportRow> BuildOwnerReportRows(const OwnerInfoRecord& record) {
  return {
      {_("    <td width=\"30%\" valign=middle align=right><b>Name</b></td>"), record.name},
      {_("    <td width=\"30%\" valign=middle align=right><b>Address</b></td>"), record.address, true},
      {_("    <td width=\"30%\" valign=middle align=right><b>Phone</b></td>"), record.phone},
      {_("    <td width=\"30%\" valign=middle align=right><b>Fax</b></td>"), record.fax},
      {_("    <td width=\"30%\" valign=middle align=right><b>Email</b></td>"), record.email},
      {_("    <td width=\"30%\" valign=middle align=right><b>Notes</b></td>"), record.notes, true},
  };
}
