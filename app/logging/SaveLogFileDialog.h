#pragma once
// The Save As prompt of the log: its name and notes, saved into the vehicle
// database ("&Save", wxID_OK, only with a name), to a file ("Save To &File",
// wxID_NO) or not at all ("&Cancel"). Both save buttons store changed notes
// as the log's comment, even when the save that follows is cancelled.
#include <wx/dialog.h>

class LogFileDocument;
class wxTextCtrl;
class wxUpdateUIEvent;

class SaveLogFileDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10411;
  static constexpr wxWindowID kNameId = 10412;
  static constexpr wxWindowID kNotesId = 10413;

  SaveLogFileDialog() = default;
  // Set the name and comment before Create: the texts show them.
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

  // The log the notes are stored into; none stores nothing.
  void SetLog(LogFileDocument* log) { m_log = log; }
  // Not wxWindow's SetName: that names the window itself.
  void SetLogName(const wxString& name) { m_name = name; }
  const wxString& GetLogName() const { return m_name; }
  void SetComment(const wxString& comment) { m_comment = comment; }
  const wxString& GetComment() const { return m_comment; }

  wxTextCtrl* GetNameControl() const { return m_nameCtrl; }
  wxTextCtrl* GetNotesControl() const { return m_notesCtrl; }

 private:
  void CreateControls();
  void StoreChangedComment();
  void OnSave(wxCommandEvent& event);
  void OnUpdateSave(wxUpdateUIEvent& event);
  void OnSaveToFile(wxCommandEvent& event);

  wxTextCtrl* m_nameCtrl = nullptr;
  wxTextCtrl* m_notesCtrl = nullptr;
  wxString m_name;
  wxString m_comment;
  LogFileDocument* m_log = nullptr;

  wxDECLARE_DYNAMIC_CLASS(SaveLogFileDialog);
};
