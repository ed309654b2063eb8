#pragma once
// The content of the open configuration: connection settings, the vehicle
// and owner record and the PID selection, each under its own lock, and the
// version of the file last read. The alerts and the dashboard tabs live in
// the main window; the readers and writers move them through the host.
#include <cstdint>

#include "app/config/ConnectionSettings.h"
#include "app/config/PidSelection.h"
#include "app/config/VehicleInfoData.h"
#include "foundation/YMutex.h"
#include "foundation/YXmlDocument.h"

class ConfigurationHost;
class StatusReporter;

class ConfigurationData {
 public:
  ConfigurationData() = default;
  ~ConfigurationData();
  ConfigurationData(const ConfigurationData&) = delete;
  ConfigurationData& operator=(const ConfigurationData&) = delete;

  ConnectionSettings& GetConnectionSettings() { return m_connection; }
  VehicleInfoData& GetVehicleInfoData() { return m_vehicle; }
  PidSelection& GetPidSelection() { return m_pids; }
  void GetVersion(int32_t& major, int32_t& minor) const;

  // Connection settings at their defaults, the vehicle record empty, the PID
  // selection emptied (with the five default PIDs when asked), version 2.0.
  void Reset(bool withDefaultPids);

  // Reads the "vexdral_configuration_data" element under root; without it
  // nothing changes. Version-1 data gives four classic tabs from
  // "dashboard_a" to "dashboard_d", any other version the dynamic tab list.
  void ReadXml(YXmlNode root, ConfigurationHost& host, StatusReporter& status);
  // Closes every dashboard tab, then creates one per "dynamic_tab_list" item
  // that has tab data; an unknown tab type is reported and skipped.
  void ReadDynamicTabs(YXmlNode data, ConfigurationHost& host, StatusReporter& status, int32_t first,
                       int32_t last);
  // The PID selection from "pid_config_data"; 0.
  int ReadPidSelectionXml(YXmlNode root);

  // A new "vexdral_configuration_data" element, version 2.0.
  YXmlNode WriteXml(ConfigurationHost& host, StatusReporter& status);
  void WriteDynamicTabs(YXmlNode data, ConfigurationHost& host, StatusReporter& status, int32_t first,
                        int32_t last);

 private:
  void ReadVersion(YXmlNode data);
  void SetVersion(int32_t major, int32_t minor);

  ConnectionSettings m_connection;
  VehicleInfoData m_vehicle;
  PidSelection m_pids;
  mutable YMutex m_lock;
  int32_t m_major = 2;
  int32_t m_minor = 0;
};
