#pragma once
// What was learnt about a vehicle's modules on earlier connections: the
// detected diagnostic systems, and each answering ECU with its address, name,
// protocol and information items (VIN, calibration ids and the like).
#include <cstdint>

#include "engine/database/VehicleXmlDocument.h"

class VehicleModuleInfo : public VehicleXmlDocument {
 public:
  YArrayString GetDetectedSystems() { return GetChildTexts(GetDetectedSystemsElement()); }
  // Case ignored.
  bool IsSystemDetected(const char* name) { return GetDetectedSystems().Find(name); }
  void AddDetectedSystem(const char* name) { AddSystem(GetDetectedSystemsElement(), name); }

  uint32_t GetModuleCount();
  // 0 for an index out of range or a module without an address.
  uint32_t GetModuleAddress(uint32_t index);
  YString GetModuleName(uint32_t index);
  bool HasModule(uint32_t address) { return FindModuleElement(address) != nullptr; }
  YXmlNode FindModuleElement(uint32_t address);
  // Renames an existing module (keeping its protocol), else appends one.
  void SetModule(uint32_t address, const char* name, uint32_t protocol);
  // Whether a module answered on that protocol (a module without one is on
  // protocol 0).
  bool HasModuleOn(uint32_t protocol);
  // Removes the modules of other protocols: those of another bus.
  void RemoveModulesNotOn(uint32_t protocol);

  // 0 when there is no such module.
  uint32_t GetModuleDataCount(uint32_t address);
  // False when the module or the item is missing; missing attributes of the
  // item are added with their defaults.
  bool GetModuleData(uint32_t address, uint32_t index, uint32_t& dataType, YString& dataName, YString& dataValue);
  bool HasModuleData(uint32_t address, uint32_t dataType, const char* dataName, const char* dataValue);
  // Adds the item unless the module has an equal one; nothing without the module.
  void AddModuleData(uint32_t address, uint32_t dataType, const char* dataName, const char* dataValue);

  // Each found under its parent, or created when missing.
  YXmlNode GetRootElement() { return FindOrAddChild(GetDocumentElement(), "vehicle_module_info_v1"); }
  YXmlNode GetDetectedSystemsElement() { return FindOrAddChild(GetRootElement(), "module_info_detected_systems"); }
  YXmlNode GetEcuListElement() { return FindOrAddChild(GetRootElement(), "ecu_list"); }
  // An item's attribute, added with its default ("Unknown", "0", "None")
  // when missing.
  static YString GetDataNameAttribute(YXmlNode item);
  static YString GetDataTypeAttribute(YXmlNode item);
  static YString GetDataValueAttribute(YXmlNode item);
};
