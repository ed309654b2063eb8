#pragma once
// The connection part of a configuration: saved in the .cfg file as
// "connection_info_data". Every accessor takes the record's own lock; a
// setter that changes a value marks the configuration modified.
#include <cstdint>

#include "foundation/YMutex.h"
#include "foundation/YString.h"
#include "foundation/YXmlDocument.h"

class ConnectionSettings {
 public:
  ConnectionSettings();
  ConnectionSettings(const ConnectionSettings&) = delete;
  ConnectionSettings& operator=(const ConnectionSettings&) = delete;

  void SetDefaults();

  uint32_t GetPrimaryEcuAddress() const;
  YString GetVehicleModuleInfoXml() const;
  YString GetDiagnosticSystemId() const;
  uint32_t GetKeepAliveInterval() const;
  uint32_t GetResponseTimeout() const;
  bool GetDisableMode09Support() const;

  void SetPrimaryEcuAddress(uint32_t address);
  void SetVehicleModuleInfoXml(const YString& xml);
  void SetDiagnosticSystemId(const YString& id);
  void SetKeepAliveInterval(uint32_t milliseconds);
  void SetResponseTimeout(uint32_t milliseconds);
  void SetDisableMode09Support(bool disable);

  // Resets, then reads the element's children; null leaves the defaults.
  void ReadXml(YXmlNode element);
  // A new "connection_info_data" element; the caller attaches or frees it.
  YXmlNode WriteXml() const;

 private:
  template <typename T>
  void Store(T& member, const T& value);

  mutable YMutex m_lock;
  uint32_t m_primaryEcuAddress = 0;
  YString m_moduleInfoXml;
  YString m_diagnosticSystemId;
  uint32_t m_keepAliveInterval = 0;
  uint32_t m_responseTimeout = 0;
  bool m_disableMode09 = false;
  uint32_t m_elmResponseTimeout = 0;
};
