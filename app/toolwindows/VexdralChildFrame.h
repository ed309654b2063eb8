#pragma once
// The base of every tab of the main window: a child of the main window's
// tab notebook with the notification slots the main window calls on all of
// them, the slots through which a tab keeps its own data in the
// configuration file, and the printing slots. Every default does nothing.
//
// A tab may be taken out of the notebook without being destroyed and added
// again later (wx 3.2 on GTK handles that for an AUI MDI child: removing the
// page hides it, adding it again shows it); a tab created with wxMINIMIZE
// joins the notebook without being selected. A child that is not a page
// when it is destroyed is put back first: the notebook's own page deletion
// is the only safe way to destroy one, and the parent frame's destruction
// crashes on a child left outside the notebook.
#include <wx/defs.h>

#include <wx/aui/tabmdi.h>

#include "foundation/YArrayString.h"
#include "foundation/YXmlDocument.h"

class ObdOxygenSensorResultsEvent;
class ObdTerminalDataEvent;
class VexdralChildFrame;
class wxPrintout;
struct PidValue;

class wxPageSetupDialogData;

// What a tab asks of the main window: its close, and the page header,
// footer and setup shared by every printed report.
class VexdralChildFrameHost {
 public:
  virtual ~VexdralChildFrameHost() = default;
  virtual void CloseChildFrame(wxWindow* window, bool confirm) = 0;
  virtual wxString GetReportHtmlHeader() const = 0;
  virtual wxString GetReportHtmlFooter() const = 0;
  virtual wxPageSetupDialogData* GetPageSetupData() const = 0;
};

// Codes of OnLoggingStateChanged.
enum : int {
  LOGGING_STATE_STARTED = 1,
  LOGGING_STATE_STOPPED = 2,
  LOGGING_STATE_PAUSED = 3,
  LOGGING_STATE_RESUMED = 4,
};

class VexdralChildFrame : public wxAuiMDIChildFrame {
 public:
  VexdralChildFrame() = default;
  // The tab's caption is the title; the main frame must implement
  // VexdralChildFrameHost for the tab's close to reach it.
  bool Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE);
  bool Destroy() override;
#ifdef __WXGTK__
  // A tab is a plain window of the toolkit, not a top-level one: wx's
  // top-level handling of its realization would treat it as one (a warning
  // and a critical on the standard error stream for every tab shown).
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif

  // The main frame as the tabs' host; null when it is none.
  VexdralChildFrameHost* GetHost() const;

  // Whether the tab is a page of its notebook now (it is hidden otherwise).
  bool IsTabShown() const;

  virtual void OnConnected() {}
  virtual void OnDisconnected() {}
  virtual void OnLoggingStateChanged(int /*state*/) {}
  virtual void OnPidValue(const PidValue& /*value*/) {}
  virtual void OnFrameUpdate(uint32_t /*frameIndex*/) {}
  virtual void OnPidListChanged() {}
  virtual void OnVehicleInfoDetected() {}
  virtual void OnTerminalData(const ObdTerminalDataEvent& /*event*/) {}
  virtual void OnOxygenSensorResults(const ObdOxygenSensorResultsEvent& /*event*/) {}
  virtual void OnLogFileOpened() {}
  virtual void OnFrameChanged() {}
  virtual void UpdateView(bool /*pidListChanged*/) {}
  virtual void OnConfigurationChanged() {}
  virtual void OnVehicleChanged() {}
  // Another vehicle was selected (it comes before OnVehicleChanged): a tab
  // that shows what was read from the vehicle shows what it shows before
  // any read. An edit of the same vehicle does not come here.
  virtual void OnOtherVehicleSelected() {}
  // Requests of the main window's connection flow to one named tab: the
  // vehicle tab reloads the selected vehicle, the connection tab posts the
  // module detection, the trouble-code tab takes the parameter set's
  // manufacturers.
  virtual void RefreshFromSelectedVehicle() {}
  virtual void PostDetectVehicleInfoCommand() {}
  virtual void SetManufacturerList(const YArrayString& /*manufacturers*/) {}
  // The tab's own element "dynamic_tab_item_data" of the configuration.
  virtual void SaveTabData(YXmlDocument* /*document*/, YXmlNode /*element*/) {}
  virtual void LoadTabData(YXmlDocument* /*document*/, YXmlNode /*element*/) {}
  virtual bool CanPrint() { return false; }
  // The caller owns the printout; null when the tab does not print.
  virtual wxPrintout* CreatePrintout() { return nullptr; }

 private:
  void OnClose(wxCloseEvent& event);

  wxDECLARE_DYNAMIC_CLASS(VexdralChildFrame);
};
