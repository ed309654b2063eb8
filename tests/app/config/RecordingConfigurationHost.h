#pragma once
// A main window stand-in for the configuration document: dashboard tabs and
// the alerts window keep the elements they read and write them back
// unchanged, every call is recorded by name, and the questions are answered
// from fields the test sets.
#include <wx/defs.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/ConfigurationHost.h"
#include "app/config/KeptXmlElement.h"
#include "app/status/StatusBoard.h"
#include "foundation/YXmlFunctions.h"

class RecordingConfigurationHost : public ConfigurationHost {
 public:
  struct Tab {
    DashboardTabKind kind = DashboardTabKind::Other;
    wxString title;
    // The tab data it read, or a version-1 layout.
    std::shared_ptr<KeptXmlElement> data = std::make_shared<KeptXmlElement>();
    bool fromLayout = false;
  };
  struct Message {
    wxString text;
    wxString caption;
    // The status entries still live when the message was shown.
    size_t tasksRunning = 0;
  };

  size_t GetDashboardTabCount() override { return tabs.size(); }
  wxString GetDashboardTabTitle(size_t index) override { return tabs[index].title; }
  DashboardTabKind GetDashboardTabKind(size_t index) override { return tabs[index].kind; }
  void SaveDashboardTabData(size_t index, YXmlNode element) override {
    const Tab& tab = tabs[index];
    if (tab.fromLayout) {
      // A classic tab writes its layout as one node under its tab data.
      tab.data->CopyChildrenTo(YXmlAddChild(element, "virtual_dashboard_layout"));
    } else {
      tab.data->CopyChildrenTo(element);
    }
  }
  void AddDashboardTab(DashboardTabKind kind, const wxString& title, YXmlNode data) override {
    Tab tab;
    tab.kind = kind;
    tab.title = title;
    tab.data->Keep(data);
    tabs.push_back(tab);
    calls.push_back("AddDashboardTab");
  }
  void AddClassicDashboardTabFromLayout(const wxString& title, YXmlNode layout) override {
    Tab tab;
    tab.kind = DashboardTabKind::Classic;
    tab.title = title;
    tab.data->Keep(layout);
    tab.fromLayout = true;
    tabs.push_back(tab);
    calls.push_back("AddClassicDashboardTabFromLayout");
  }
  void CloseAllDashboardTabs() override {
    tabs.clear();
    calls.push_back("CloseAllDashboardTabs");
  }

  void ClearAlerts() override {
    alerts.Clear();
    calls.push_back("ClearAlerts");
  }
  void ReadAlertsList(YXmlNode alertsData) override {
    alerts.Keep(YXmlFindChild(alertsData, "alerts_list"));
    calls.push_back("ReadAlertsList");
  }
  YXmlNode WriteAlertsList() override { return alerts.IsEmpty() ? YXmlNewElement("alerts_list") : alerts.Copy(); }

  void BroadcastConfigurationChanged() override { calls.push_back("BroadcastConfigurationChanged"); }
  void RefreshAllChildFrames(bool) override { calls.push_back("RefreshAllChildFrames"); }
  void UpdateTitle() override { calls.push_back("UpdateTitle"); }
  void RunSaveCommand(bool saveAs) override {
    calls.push_back(saveAs ? "SaveAs" : "Save");
    if (onSave) onSave(saveAs);
  }
  void PostPidInfoUpdate() override { calls.push_back("PostPidInfoUpdate"); }

  int AskSaveChanges() override {
    calls.push_back("AskSaveChanges");
    return saveAnswer;
  }
  void ShowMessage(const wxString& text, const wxString& caption, long) override {
    messages.push_back({text, caption, StatusBoard::Get().Take().size()});
  }
  bool AskPassword(wxString& password) override {
    ++passwordPrompts;
    password = passwordOk ? typedPassword : wxString();
    return passwordOk;
  }

  // Whether a call was recorded since the last ClearCalls.
  bool Called(const std::string& name) const {
    for (const std::string& call : calls)
      if (call == name) return true;
    return false;
  }

  std::vector<Tab> tabs;
  KeptXmlElement alerts;
  std::vector<std::string> calls;
  std::vector<Message> messages;
  int saveAnswer = wxCANCEL;
  bool passwordOk = true;
  wxString typedPassword;
  int passwordPrompts = 0;
  // What the save commands do.
  std::function<void(bool saveAs)> onSave;
};
