#pragma once
// The "Data View" tab: the values of the log's current frame as a read-only
// table, one row per PID with its name, value, units and the minimum,
// average and maximum the log has seen, in the PID's own units. While
// monitoring or recording it follows every incoming value; during playback
// the played frame. An instruction panel takes the table's place while
// there is nothing to show. It prints as an HTML report.
#include <array>
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "app/shell/ToolWindowInterfaces.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "ui/logging/DataViewRules.h"
#include "ui/logging/LoggingWindowPort.h"

class ShellContext;
class wxGrid;

// The instructions shown while the table has no rows.
class DataViewOverlay : public wxPanel {
 public:
  DataViewOverlay() = default;
  DataViewOverlay(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

 private:
  void CreateControls();

  wxDECLARE_DYNAMIC_CLASS(DataViewOverlay);
};

class DataViewFrame : public VexdralChildFrame, public DataViewWindow {
 public:
  enum : wxWindowID { kOverlayId = 17001, kGridId = 17004 };

  // With the program's port.
  DataViewFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                const wxPoint& position, const wxSize& size, long style);
  DataViewFrame(ShellContext& shell, std::unique_ptr<LoggingWindowPort> port, wxAuiMDIParentFrame* parent,
                wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size, long style);
  ~DataViewFrame() override;

  bool HasValueRows() const override;
  void OnPidValue(const PidValue& value) override;
  void OnPidListChanged() override;
  void OnLoggingStateChanged(int state) override;
  void OnLogFileOpened() override;
  void OnConfigurationChanged() override;
  void UpdateView(bool pidListChanged) override;
  bool CanPrint() override { return true; }
  wxPrintout* CreatePrintout() override;

  // Rebuilds the table from the log's current frame. A rebuild that would
  // show the same frame with the same values as the last one is skipped.
  void RebuildGrid();
  // The value's cell, when its PID has a row, becomes the framed current
  // cell; the next paint shows it.
  void UpdatePidRow(const PidValue& value);
  // Shows the table when it has rows, else the instructions.
  void UpdateOverlay();
  wxString BuildReportBody() const;

  wxGrid* GetGrid() const { return m_grid; }
  DataViewOverlay* GetOverlay() const { return m_overlay; }

 private:
  // What the last rebuild showed; a value arriving since changes the view.
  struct Shown {
    bool valid = false;
    uint32_t frame = 0, frameCount = 0, valueCount = 0;
  };

  void CreateControls();
  void WriteRows();
  void SizeRows();
  // Notes each column's longest text; true when one grew (or on a reset,
  // which forgets them). Values arrive by the hundred per second: measuring
  // each on screen would cost more than drawing it, so the columns are
  // refitted only when a text grows longer than its column has held.
  bool NoteLongerTexts(bool reset);
  void OnSize(wxSizeEvent& event);

  std::unique_ptr<LoggingWindowPort> m_port;
  ShellContext& m_shell;
  wxGrid* m_grid = nullptr;
  DataViewOverlay* m_overlay = nullptr;
  std::vector<DataViewRow> m_rows;
  Shown m_shown;
  std::array<size_t, kDataViewColumnCount> m_longest{};

  wxDECLARE_EVENT_TABLE();
};
