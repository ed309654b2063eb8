#pragma once
// The configuration's vehicle and owner record, saved in the .cfg file as
// "vehicle_info_data". Every operation holds the record's own recursive lock;
// a setter that changes a value marks the configuration modified while it
// still holds it. No field is validated, and the two weights are independent.
#include <wx/string.h>

#include <cstdint>

#include "foundation/YMutex.h"
#include "foundation/YXmlDocument.h"

class VehicleInfoData {
 public:
  // The text fields, in the record's order.
  enum TextField {
    kVin,
    kRegistration,
    kVehicleYear,
    kVehicleMake,
    kVehicleModel,
    kVehicleType,
    kEngine,
    kTransmission,
    kVehicleNotes,
    kOwnerName,
    kOwnerAddress,
    kOwnerPhone,
    kOwnerFax,
    kOwnerEmail,
    kOwnerNotes,
    kTextFieldCount
  };

  VehicleInfoData();
  ~VehicleInfoData();
  VehicleInfoData(const VehicleInfoData&) = delete;
  VehicleInfoData& operator=(const VehicleInfoData&) = delete;

  // Empties every field; never marks the configuration modified.
  void Clear();

  wxString GetText(TextField field) const;
  // Stores and marks the configuration modified only when the text differs
  // (letter case counts).
  void SetText(TextField field, const wxString& text);

  wxString GetVin() const { return GetText(kVin); }
  wxString GetRegistration() const { return GetText(kRegistration); }
  wxString GetVehicleYear() const { return GetText(kVehicleYear); }
  wxString GetVehicleMake() const { return GetText(kVehicleMake); }
  wxString GetVehicleModel() const { return GetText(kVehicleModel); }
  // Held in memory only: the configuration file carries no type.
  wxString GetVehicleType() const { return GetText(kVehicleType); }
  wxString GetEngine() const { return GetText(kEngine); }
  wxString GetTransmission() const { return GetText(kTransmission); }
  uint32_t GetWeightPounds() const;
  uint32_t GetWeightKilograms() const;
  wxString GetVehicleNotes() const { return GetText(kVehicleNotes); }
  wxString GetOwnerName() const { return GetText(kOwnerName); }
  wxString GetOwnerAddress() const { return GetText(kOwnerAddress); }
  wxString GetOwnerPhone() const { return GetText(kOwnerPhone); }
  wxString GetOwnerFax() const { return GetText(kOwnerFax); }
  wxString GetOwnerEmail() const { return GetText(kOwnerEmail); }
  wxString GetOwnerNotes() const { return GetText(kOwnerNotes); }

  void SetVin(const wxString& text) { SetText(kVin, text); }
  void SetRegistration(const wxString& text) { SetText(kRegistration, text); }
  void SetVehicleYear(const wxString& text) { SetText(kVehicleYear, text); }
  void SetVehicleMake(const wxString& text) { SetText(kVehicleMake, text); }
  void SetVehicleModel(const wxString& text) { SetText(kVehicleModel, text); }
  void SetVehicleType(const wxString& text) { SetText(kVehicleType, text); }
  void SetEngine(const wxString& text) { SetText(kEngine, text); }
  void SetTransmission(const wxString& text) { SetText(kTransmission, text); }
  void SetWeightPounds(uint32_t pounds);
  void SetWeightKilograms(uint32_t kilograms);
  void SetVehicleNotes(const wxString& text) { SetText(kVehicleNotes, text); }
  void SetOwnerName(const wxString& text) { SetText(kOwnerName, text); }
  void SetOwnerAddress(const wxString& text) { SetText(kOwnerAddress, text); }
  void SetOwnerPhone(const wxString& text) { SetText(kOwnerPhone, text); }
  void SetOwnerFax(const wxString& text) { SetText(kOwnerFax, text); }
  void SetOwnerEmail(const wxString& text) { SetText(kOwnerEmail, text); }
  void SetOwnerNotes(const wxString& text) { SetText(kOwnerNotes, text); }

  // Clears, then reads the children of a "vehicle_info_data" element; any
  // other element, or null, leaves the record cleared.
  void ReadXml(YXmlNode element);
  // A new, unattached "vehicle_info_data" element; the caller attaches or frees it.
  YXmlNode WriteXml() const;

 private:
  void StoreWeight(uint32_t& member, uint32_t value);

  mutable YMutex m_lock;
  wxString m_texts[kTextFieldCount];
  uint32_t m_weightPounds = 0;
  uint32_t m_weightKilograms = 0;
};
