#pragma once
// What was learnt about a vehicle's PIDs on earlier connections: the
// diagnostic systems whose PIDs were validated, and the PID settings element
// that the PID list writes and reads.
#include "engine/database/VehicleXmlDocument.h"

class VehiclePidInfo : public VehicleXmlDocument {
 public:
  YArrayString GetValidatedSystems() { return GetChildTexts(GetValidatedSystemsElement()); }
  // Case ignored.
  bool IsSystemValidated(const char* name) { return GetValidatedSystems().Find(name); }
  void AddValidatedSystem(const char* name) { AddSystem(GetValidatedSystemsElement(), name); }

  // Each found under its parent, or created when missing.
  YXmlNode GetRootElement() { return FindOrAddChild(GetDocumentElement(), "pid_info_v1"); }
  YXmlNode GetPidSettingsElement() { return FindOrAddChild(GetRootElement(), "pid_settings"); }
  YXmlNode GetValidatedSystemsElement() { return FindOrAddChild(GetRootElement(), "validated_systems"); }
};
