/*
 * Keeps the connection values under one lock and carries them to and from their XML element. Edits
 * go through Store, which compares, assigns and marks the configuration modified. Defaults and
 * file reads assign the members directly, so loading or resetting does not count as an edit.
 */
#include "app/config/ConnectionSettings.h"

#include "app/config/ConfigurationModified.h"
#include "foundation/YXmlFunctions.h"

namespace {

constexpr uint32_t kKeepAliveDefault = 3000;
constexpr uint32_t kResponseTimeoutDefault = 200;
constexpr uint32_t kElmResponseTimeoutDefault = 200;

// Changes value only when the child exists.
void ReadUint32IfPresent(YXmlNode parent, const char* name, uint32_t& value) {
  // The test for the child tells an absent value from a stored 0: without "obdii_response_timeout"
  // the default of 200 stays, while a stored 0 is taken as 0.
  if (YXmlFindChild(parent, name)) value = YXmlGetChildUint32(parent, name);
}

}  // namespace

ConnectionSettings::ConnectionSettings() { SetDefaults(); }

void ConnectionSettings::SetDefaults() {
  YMutexLocker hold(m_lock);
  m_primaryEcuAddress = 0;
  m_moduleInfoXml = "";
  m_diagnosticSystemId = "OBDII_GENERIC";
  m_keepAliveInterval = kKeepAliveDefault;
  m_responseTimeout = kResponseTimeoutDefault;
  m_disableMode09 = false;
  m_elmResponseTimeout = kElmResponseTimeoutDefault;
}

// Storing an equal value returns early and leaves the modified flag alone. The mark is made while
// m_lock is held, so the installed hook must not call back into this object.
template <typename T>
void ConnectionSettings::Store(T& member, const T& value) {
  YMutexLocker hold(m_lock);
  if (member == value) return;
  member = value;
  MarkConfigurationModified();
}

// Each getter returns a copy made while the lock is held, so a caller never keeps a reference to a
// member that another thread may change.
#define VEXDRAL_LOCKED_GET(Type, Name, member) \
  Type ConnectionSettings::Get##Name() const { \
    YMutexLocker hold(m_lock); \
    return member;                             \
  }
VEXDRAL_LOCKED_GET(uint32_t, PrimaryEcuAddress, m_primaryEcuAddress)
VEXDRAL_LOCKED_GET(YString, VehicleModuleInfoXml, m_moduleInfoXml)
VEXDRAL_LOCKED_GET(YString, DiagnosticSystemId, m_diagnosticSystemId)
VEXDRAL_LOCKED_GET(uint32_t, KeepAliveInterval, m_keepAliveInterval)
VEXDRAL_LOCKED_GET(uint32_t, ResponseTimeout, m_responseTimeout)
VEXDRAL_LOCKED_GET(bool, DisableMode09Support, m_disableMode09)
#undef VEXDRAL_LOCKED_GET

void ConnectionSettings::SetPrimaryEcuAddress(uint32_t address) { Store(m_primaryEcuAddress, address); }
void ConnectionSettings::SetVehicleModuleInfoXml(const YString& xml) { Store(m_moduleInfoXml, xml); }
void ConnectionSettings::SetDiagnosticSystemId(const YString& id) { Store(m_diagnosticSystemId, id); }
void ConnectionSettings::SetKeepAliveInterval(uint32_t milliseconds) { Store(m_keepAliveInterval, milliseconds); }
void ConnectionSettings::SetResponseTimeout(uint32_t milliseconds) { Store(m_responseTimeout, milliseconds); }
void ConnectionSettings::SetDisableMode09Support(bool disable) { Store(m_disableMode09, disable); }

void ConnectionSettings::ReadXml(YXmlNode element) {
  // SetDefaults takes m_lock itself, so it runs before the lock below is taken. It also clears
  // what the previous configuration left, for children that this element lacks.
  SetDefaults();
  if (!element) return;
  YMutexLocker hold(m_lock);
  m_primaryEcuAddress = YXmlGetChildUint32(element, "primary_ecu");
  const char* moduleInfo = YXmlGetChildText(element, "vehicle_module_info_v1");
  m_moduleInfoXml = moduleInfo ? moduleInfo : "";
  ReadUint32IfPresent(element, "iso_kwp_keep_alive_interval", m_keepAliveInterval);
  ReadUint32IfPresent(element, "obdii_response_timeout", m_responseTimeout);
  m_disableMode09 = YXmlGetChildBool(element, "disable_mode_09_support") != 0;
  ReadUint32IfPresent(element, "elm_response_timeout", m_elmResponseTimeout);
}

YXmlNode ConnectionSettings::WriteXml() const {
  // Held while the whole element is built, so a setter on another thread cannot put old and new
  // values into the same file.
  YMutexLocker hold(m_lock);
  YXmlNode element = YXmlNewElement("connection_info_data");
  YXmlSetChildUint32(element, "primary_ecu", m_primaryEcuAddress);
  YXmlSetChildText(element, "vehicle_module_info_v1", m_moduleInfoXml);
  YXmlSetChildUint32(element, "iso_kwp_keep_alive_interval", m_keepAliveInterval);
  YXmlSetChildUint32(element, "obdii_response_timeout", m_responseTimeout);
  YXmlSetChildBool(element, "disable_mode_09_support", m_disableMode09 ? 1 : 0);
  YXmlSetChildUint32(element, "elm_response_timeout", m_elmResponseTimeout);
  return element;
}
