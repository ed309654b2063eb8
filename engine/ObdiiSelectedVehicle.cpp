/*
 * Keeps the description of the chosen vehicle together with its diagnostic systems, which it owns,
 * its variables and its ECU variants. Set starts by clearing everything, so systems, variables and
 * variants have to be added after it. Variables are stored as text and converted each time a typed
 * getter asks for them.
 */
#include "engine/ObdiiSelectedVehicle.h"

#include <cstdlib>

#include "engine/ObdiiDiagnosticSystem.h"

ObdiiSelectedVehicle::~ObdiiSelectedVehicle() { Clear(); }

int32_t ObdiiSelectedVehicle::Set(const char* year, const char* make, const char* model, const char* type,
                                  const char* obdiiKey, uint32_t vehicleFlags) {
  // Runs before the arguments are copied, so none of them may point into this object's own
  // strings.
  Clear();
  year_ = year;
  make_ = make;
  model_ = model;
  type_ = type;
  obdiiKey_ = obdiiKey;
  vehicleFlags_ = vehicleFlags;
  selected_ = true;
  return 0;
}

void ObdiiSelectedVehicle::Clear() {
  selected_ = false;
  year_.Clear();
  make_.Clear();
  model_.Clear();
  type_.Clear();
  obdiiKey_.Clear();
  vehicleFlags_ = 0;
  for (uint32_t i = 0; i < systems_.GetCount(); ++i) {
    // The list stores untyped pointers; the cast lets the right destructor run. Pointers handed
    // out by the getters are invalid from here on.
    delete static_cast<ObdiiDiagnosticSystem*>(*systems_.GetAt(i));
  }
  systems_.RemoveAll();
  variableNames_.RemoveAll();
  variableValues_.RemoveAll();
  ecuVariants_.RemoveAll();
}

ObdiiDiagnosticSystem* ObdiiSelectedVehicle::GetDiagnosticSystem(uint32_t index) const {
  if (index >= systems_.GetCount()) return nullptr;
  return static_cast<ObdiiDiagnosticSystem*>(*systems_.GetAt(index));
}

ObdiiDiagnosticSystem* ObdiiSelectedVehicle::FindDiagnosticSystem(const char* systemId) const {
  for (uint32_t i = 0; i < systems_.GetCount(); ++i) {
    auto* system = static_cast<ObdiiDiagnosticSystem*>(*systems_.GetAt(i));
    if (system->GetSystemId() == systemId) return system;
  }
  return nullptr;
}

void ObdiiSelectedVehicle::AddDiagnosticSystem(ObdiiDiagnosticSystem* system) {
  systems_.Add(system);
  // Sorting after each addition keeps the lowest priority number first, so an index obtained
  // earlier may name another system afterwards.
  systems_.Sort(&CompareSystemPriority);
}

int ObdiiSelectedVehicle::CompareSystemPriority(const void* a, const void* b) {
  uint32_t pa = (*static_cast<ObdiiDiagnosticSystem* const*>(a))->GetSystemPriority();
  uint32_t pb = (*static_cast<ObdiiDiagnosticSystem* const*>(b))->GetSystemPriority();
  // Compared rather than subtracted: 0 minus 3000000000 wraps to 1294967296, which would sort the
  // smaller one last.
  return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

void ObdiiSelectedVehicle::AddVariable(const char* name, const char* value) {
  // Name and value share an index, so both lists must grow and be cleared together.
  variableNames_.Add(name);
  variableValues_.Add(value);
}

void ObdiiSelectedVehicle::AddEcuVariant(const char* name) { ecuVariants_.Add(name); }

bool ObdiiSelectedVehicle::GetVariableString(const char* name, YString& value) const {
  value.Clear();
  uint32_t index = 0;
  if (!variableNames_.Find(name, &index)) return false;
  value = variableValues_.GetAt(index);
  return true;
}

bool ObdiiSelectedVehicle::GetVariableUint32(const char* name, uint32_t& value) const {
  value = 0;
  YString text;
  if (!GetVariableString(name, text)) return false;
  // "$1F" and "31" both give 31. Text that is no number gives 0 and still returns true, since the
  // result only tells that the variable exists.
  if (text.StartsWith('$')) {
    value = static_cast<uint32_t>(strtoul(text.c_str() + 1, nullptr, 16));
  } else {
    value = static_cast<uint32_t>(strtoul(text.c_str(), nullptr, 10));
  }
  return true;
}

bool ObdiiSelectedVehicle::GetVariableFloat64(const char* name, double& value) const {
  value = 0.0;
  YString text;
  if (!GetVariableString(name, text)) return false;
  value = text.ToDouble();
  return true;
}

bool ObdiiSelectedVehicle::HasVariable(const char* name) const { return variableNames_.Find(name); }
