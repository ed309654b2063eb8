#pragma once
// "Log File Manager": the logs stored in the vehicle database, filtered by
// vehicle, with name, vehicle, time and size, the selected log's notes and
// the totals. From it the user loads a stored log (or a log file) as the
// open log, renames and deletes stored logs, imports a .lgf file into the
// database and exports a stored log to one. It ends with wxID_OK after a
// log was loaded, else with wxID_CANCEL.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/dialog.h>

#include "app/toolwindows/DialogRunners.h"
#include "ui/logging/LogManagerRules.h"

class LogManagerPort;
class ShellContext;
class wxComboBox;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class LogFileManagerDialog : public wxDialog {
 public:
  static constexpr int kDialogId = 10345;
  static constexpr int kListId = 10347;
  static constexpr int kNotesId = 10408;
  static constexpr int kCurrentVehicleId = 10414;
  static constexpr int kAllVehiclesId = 10415;
  static constexpr int kSpecificVehicleId = 10416;
  static constexpr int kVehicleBoxId = 10417;
  static constexpr int kVehicleLabelId = 10418;
  static constexpr int kLoadId = 10350;
  static constexpr int kLoadFromFileId = 10001;
  static constexpr int kRenameId = 10000;
  static constexpr int kDeleteId = 10360;
  static constexpr int kImportId = 10370;
  static constexpr int kExportId = 10410;

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  LogFileManagerDialog();
  // On the shell's vehicle database and main window; the import's error
  // boxes sit on the shell's main window.
  LogFileManagerDialog(ShellContext& shell, wxWindow* parent, wxWindowID id = kDialogId,
                       const wxString& caption = _("Log File Manager"), const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  LogFileManagerDialog(ShellContext& shell, std::unique_ptr<LogManagerPort> port, wxWindow* parent,
                       wxWindowID id = kDialogId, const wxString& caption = _("Log File Manager"),
                       const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
  ~LogFileManagerDialog() override;

  // The item data of the one selected item; -1 unless exactly one is.
  int32_t GetSelectedLogFileKey() const;
  // The key of the vehicle box's entry; -1 without one.
  int32_t GetChosenVehicleKey() const;
  void RefreshList();

  wxListCtrl* GetList() const { return m_list; }
  wxTextCtrl* GetNotes() const { return m_notes; }
  wxStaticText* GetCountText() const { return m_countText; }
  wxStaticText* GetSizeText() const { return m_sizeText; }
  wxComboBox* GetVehicleBox() const { return m_vehicles; }

 private:
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);
  void CreateControls();
  void FillVehicleChoice();
  void UpdateNotes();
  StoredLogFilter GetFilter() const;
  std::vector<uint32_t> GetSelectedKeys() const;
  void Load(int32_t logKey);
  void ShowError(const wxString& text, const wxString& caption);

  void OnItemSelectionChanged(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  void OnFilterChanged(wxCommandEvent& event);
  void OnUpdateVehicleFilter(wxUpdateUIEvent& event);
  void OnUpdateSingleSelection(wxUpdateUIEvent& event);
  void OnUpdateDelete(wxUpdateUIEvent& event);
  void OnLoad(wxCommandEvent& event);
  void OnLoadFromFile(wxCommandEvent& event);
  void OnRename(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnImport(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);

  std::unique_ptr<LogManagerPort> m_port;
  ShellContext* m_shell = nullptr;
  wxListCtrl* m_list = nullptr;
  wxTextCtrl* m_notes = nullptr;
  wxRadioButton* m_currentVehicle = nullptr;
  wxRadioButton* m_allVehicles = nullptr;
  wxRadioButton* m_specificVehicle = nullptr;
  wxComboBox* m_vehicles = nullptr;
  wxStaticText* m_countText = nullptr;
  wxStaticText* m_sizeText = nullptr;

  wxDECLARE_DYNAMIC_CLASS(LogFileManagerDialog);
};

// The runner of "LogFileManagerDialog" over the program's database; code:
// what ShowModal returned.
DialogResult RunLogFileManagerDialog(ShellContext& shell, const DialogRequest& request);
