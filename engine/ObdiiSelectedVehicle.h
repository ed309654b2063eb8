#pragma once
// The vehicle the user picked from the OBD-II databases: its names, key and
// flags, its diagnostic systems (owned, kept sorted by priority), and the
// vehicle variables and ECU variants its database rows carry. One per
// engine context.
#include <cstdint>

#include "foundation/YArrayPointer.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdiiDiagnosticSystem;

enum : uint32_t {
  // Also read the row shared by all OBD-II vehicles.
  OBDII_VEHICLE_FLAG_INCLUDE_GENERIC = 0x1,
};

class ObdiiSelectedVehicle {
 public:
  ObdiiSelectedVehicle() = default;
  virtual ~ObdiiSelectedVehicle();
  ObdiiSelectedVehicle(const ObdiiSelectedVehicle&) = delete;
  ObdiiSelectedVehicle& operator=(const ObdiiSelectedVehicle&) = delete;

  // Clears, then stores the values and marks the vehicle selected; 0.
  int32_t Set(const char* year, const char* make, const char* model, const char* type, const char* obdiiKey,
              uint32_t vehicleFlags);
  void Clear();

  bool IsSelected() const { return selected_; }
  const YString& GetYear() const { return year_; }
  const YString& GetMake() const { return make_; }
  const YString& GetModel() const { return model_; }
  const YString& GetType() const { return type_; }
  const YString& GetObdiiKey() const { return obdiiKey_; }
  uint32_t GetVehicleFlags() const { return vehicleFlags_; }

  uint32_t GetDiagnosticSystemCount() const { return systems_.GetCount(); }
  // Null when the index is out of range.
  ObdiiDiagnosticSystem* GetDiagnosticSystem(uint32_t index) const;
  // The first system whose id equals the text byte for byte.
  ObdiiDiagnosticSystem* FindDiagnosticSystem(const char* systemId) const;
  // Takes ownership, then re-sorts by ascending priority.
  void AddDiagnosticSystem(ObdiiDiagnosticSystem* system);
  static int CompareSystemPriority(const void* a, const void* b);

  void AddVariable(const char* name, const char* value);
  void AddEcuVariant(const char* name);
  const YArrayString& GetEcuVariants() const { return ecuVariants_; }

  // The first variable whose name matches ignoring case; the out value is
  // emptied (or zeroed) first.
  bool GetVariableString(const char* name, YString& value) const;
  // "$" and hexadecimal digits, else decimal; reading stops at the first
  // character that is not a digit.
  bool GetVariableUint32(const char* name, uint32_t& value) const;
  bool GetVariableFloat64(const char* name, double& value) const;
  bool HasVariable(const char* name) const;

 private:
  bool selected_ = false;
  YString year_;
  YString make_;
  YString model_;
  YString type_;
  YString obdiiKey_;
  uint32_t vehicleFlags_ = 0;
  YArrayPointer systems_;
  YArrayString variableNames_;
  YArrayString variableValues_;
  YArrayString ecuVariants_;
};
