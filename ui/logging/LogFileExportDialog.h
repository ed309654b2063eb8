#pragma once
// "Log File Export": the user ticks header rows and columns of the open log,
// sees the result in a preview grid, and writes it as a CSV file. Nothing is
// ticked at first. The file is written as a whole or not at all: a failure
// is reported and leaves any file of that name as it was.
#include <cstdint>
#include <memory>

#include <wx/dialog.h>

#include "app/toolwindows/DialogRunners.h"
#include "ui/logging/ExportColumnInfo.h"

class LogExportPort;
class LogFileExportTable;
class wxCheckListBox;
class wxGrid;

class LogFileExportDialog : public wxDialog {
 public:
  static constexpr int kDialogId = 10296;
  static constexpr int kParameterListId = 10297;
  static constexpr int kPreviewGridId = 10298;
  static constexpr int kSelectAllId = 10300;
  static constexpr int kClearAllId = 10301;
  static constexpr int kExportId = 10302;
  static constexpr int kHeaderRowListId = 10303;

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  LogFileExportDialog();
  // Over the log the port reads (CreateProgramLogExportPort for the
  // program's).
  LogFileExportDialog(std::unique_ptr<LogExportPort> port, wxWindow* parent, wxWindowID id = kDialogId,
                      const wxString& caption = _("Log File Export"), const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX);
  ~LogFileExportDialog() override;

  wxCheckListBox* GetHeaderRowList() const { return m_headerRows; }
  wxCheckListBox* GetParameterList() const { return m_parameters; }
  wxGrid* GetPreviewGrid() const { return m_grid; }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void SetupPreviewGrid();
  void FillHeaderRowList();
  void FillParameterList();
  void RefreshPreview();
  void TickAllParameters(bool ticked);
  void OnExport(wxCommandEvent& event);

  std::unique_ptr<LogExportPort> m_port;
  wxCheckListBox* m_headerRows = nullptr;
  wxCheckListBox* m_parameters = nullptr;
  wxGrid* m_grid = nullptr;
  LogFileExportTable* m_table = nullptr;  // owned by the grid
  ExportColumnInfoArray m_columns;

  wxDECLARE_DYNAMIC_CLASS(LogFileExportDialog);
};

// The runner of "LogFileExportDialog" over the program's log; code: what
// ShowModal returned.
DialogResult RunLogFileExportDialog(ShellContext& shell, const DialogRequest& request);
