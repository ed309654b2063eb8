/*
 * Moves a configuration between its XML element and the three records held here, passing the
 * alerts and dashboard tabs to and from the host. Reading takes two calls: ReadXml handles
 * version, connection, vehicle, alerts and tabs, and ReadPidSelectionXml handles the PIDs. The
 * version is read first because it decides which tab layout is looked for. WriteXml does
 * everything in one pass and produces version 2.0. m_lock covers just the two version numbers,
 * since the records lock themselves.
 */
#include "app/config/ConfigurationData.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <climits>
#include <cstdlib>

#include "app/status/StatusReporter.h"
#include "app/config/ConfigurationHost.h"
#include "foundation/YXmlFunctions.h"

namespace {

constexpr const char* kDataElement = "vexdral_configuration_data";

// The version-1 layouts and the titles of their tabs.
struct VersionOneTab {
  const char* element;
  const char* title;
};
// wxTRANSLATE only marks the titles for the message catalogue; the translation is looked up with
// wxGetTranslation when the tab is created, in the language active by then. The order here is the
// order in which the tabs are added.
constexpr VersionOneTab kVersionOneTabs[] = {
    {"dashboard_a", wxTRANSLATE("Dashboard A")},
    {"dashboard_b", wxTRANSLATE("Dashboard B")},
    {"dashboard_c", wxTRANSLATE("Dashboard C")},
    {"dashboard_d", wxTRANSLATE("Dashboard D")},
};

// A decimal attribute as the C library reads it, held to 32 bits; 0 when
// absent or not a number.
int32_t ReadIntAttribute(YXmlNode element, const char* name) {
  const char* text = YXmlGetAttribute(element, name);
  if (!text) return 0;
  // strtol stops at the first character that is not part of the number, so "2x" gives 2. Where
  // long has 64 bits, "3000000000" is cut to 2147483647 by the next test; where it has 32, strtol
  // already stops at that value.
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Progress for item index of count, from first up to but not including last: Between(20, 60, 1, 4)
// is 20 + 40 * 1 / 4 = 30. The product is formed in 64 bits so that it cannot overflow. count must
// not be 0; the callers call this from inside their item loops.
int32_t Between(int32_t first, int32_t last, size_t index, size_t count) {
  return first + static_cast<int32_t>((static_cast<int64_t>(last - first) * static_cast<int64_t>(index)) /
                                      static_cast<int64_t>(count));
}

}  // namespace

ConfigurationData::~ConfigurationData() { Reset(false); }

void ConfigurationData::GetVersion(int32_t& major, int32_t& minor) const {
  YMutexLocker hold(m_lock);
  major = m_major;
  minor = m_minor;
}

void ConfigurationData::SetVersion(int32_t major, int32_t minor) {
  YMutexLocker hold(m_lock);
  m_major = major;
  m_minor = minor;
}

// The records are reset one after another, each under its own lock, so the whole is not one atomic
// step for other threads.
void ConfigurationData::Reset(bool withDefaultPids) {
  m_connection.SetDefaults();
  m_vehicle.Clear();
  m_pids.SetDefaults(withDefaultPids);
  SetVersion(2, 0);
}

void ConfigurationData::ReadVersion(YXmlNode data) {
  YXmlNode version = YXmlFindChild(data, "version");
  SetVersion(ReadIntAttribute(version, "major"), ReadIntAttribute(version, "minor"));
}

void ConfigurationData::ReadXml(YXmlNode root, ConfigurationHost& host, StatusReporter& status) {
  YXmlNode data = YXmlFindChild(root, kDataElement);
  if (!data) return;
  ReadVersion(data);
  m_connection.ReadXml(YXmlFindChild(data, "connection_info_data"));
  m_vehicle.ReadXml(YXmlFindChild(data, "vehicle_info_data"));
  host.ReadAlertsList(YXmlFindChild(data, "alerts_data"));
  status.SetProgress(20);

  int32_t major = 0;
  int32_t minor = 0;
  GetVersion(major, minor);
  // Only major version 1 has the fixed layouts. A version that reads as 0, because its attribute
  // is absent or not a number, takes the dynamic list like version 2.
  if (major == 1) {
    host.CloseAllDashboardTabs();
    int32_t progress = 30;
    for (const VersionOneTab& tab : kVersionOneTabs) {
      host.AddClassicDashboardTabFromLayout(wxGetTranslation(tab.title), YXmlFindChild(data, tab.element));
      // The four tabs count 30, 40, 50 and 60; the last value is left to the call after the
      // branch, which both layouts share.
      if (progress <= 50) status.SetProgress(progress);
      progress += 10;
    }
  } else {
    ReadDynamicTabs(data, host, status, 20, 60);
  }
  status.SetProgress(60);
}

void ConfigurationData::ReadDynamicTabs(YXmlNode data, ConfigurationHost& host, StatusReporter& status,
                                        int32_t first, int32_t last) {
  // Closing comes before the search for the list, so data without a list leaves no tabs open
  // rather than those of the previous configuration.
  host.CloseAllDashboardTabs();
  YXmlNode list = YXmlFindChild(data, "dynamic_tab_list");
  if (!list) return;
  const size_t count = static_cast<size_t>(YXmlGetChildCount(list));
  size_t index = 0;
  for (YXmlNode item = YXmlGetChildAt(list, 0); item; item = YXmlGetNextSibling(list, item), ++index) {
    YXmlNode tabData = YXmlFindChild(item, "dynamic_tab_item_data");
    // The loop header still advances index for a skipped item, which keeps the progress in step
    // with count.
    if (!tabData) continue;
    const wxString title = wxString::FromUTF8(YXmlGetChildText(item, "tab_title"));
    const uint32_t type = YXmlGetChildUint32(item, "tab_type");
    if (type == uint32_t(DashboardTabKind::Classic) || type == uint32_t(DashboardTabKind::Vector)) {
      host.AddDashboardTab(DashboardTabKind(type), title, tabData);
    } else {
      host.ShowMessage(wxString::Format(_("Error: unsupported tab type %u!"), type), _("Config File Load Error"),
                       wxICON_EXCLAMATION);
    }
    status.SetProgress(Between(first, last, index, count));
  }
}

int ConfigurationData::ReadPidSelectionXml(YXmlNode root) {
  YXmlNode data = YXmlFindChild(root, kDataElement);
  if (!data) return 0;
  ReadVersion(data);
  return m_pids.ReadXml(YXmlFindChild(data, "pid_config_data"));
}

YXmlNode ConfigurationData::WriteXml(ConfigurationHost& host, StatusReporter& status) {
  SetVersion(2, 0);
  YXmlNode data = YXmlNewElement(kDataElement);
  YXmlNode version = YXmlAddChild(data, "version");
  YXmlSetAttribute(version, "major", "2");
  YXmlSetAttribute(version, "minor", "0");
  YXmlAppendChild(data, m_connection.WriteXml());
  YXmlAppendChild(data, m_vehicle.WriteXml());
  status.SetProgress(20);
  WriteDynamicTabs(data, host, status, 20, 80);
  status.SetProgress(80);
  YXmlAppendChild(data, m_pids.WriteXml());
  YXmlNode alerts = YXmlAddChild(data, "alerts_data");
  // The "alerts_data" element is written even when the host has no list to put in it.
  if (YXmlNode list = host.WriteAlertsList()) YXmlAppendChild(alerts, list);
  status.SetProgress(90);
  return data;
}

void ConfigurationData::WriteDynamicTabs(YXmlNode data, ConfigurationHost& host, StatusReporter& status,
                                         int32_t first, int32_t last) {
  YXmlNode list = YXmlAddChild(data, "dynamic_tab_list");
  const size_t count = host.GetDashboardTabCount();
  for (size_t i = 0; i < count; ++i) {
    YXmlNode item = YXmlAddChild(list, "dynamic_tab_item");
    YXmlSetChildText(item, "tab_title", host.GetDashboardTabTitle(i).utf8_str());
    const DashboardTabKind kind = host.GetDashboardTabKind(i);
    if (kind != DashboardTabKind::Other) YXmlSetChildUint32(item, "tab_type", uint32_t(kind));
    host.SaveDashboardTabData(i, YXmlAddChild(item, "dynamic_tab_item_data"));
    status.SetProgress(Between(first, last, i, count));
  }
}
