#pragma once
// The bookmark prompt: a frame number and a note. Add Bookmark presets the
// current frame; the bookmark strip uses it in edit mode ("Edit Bookmark",
// the frame fixed) to change a bookmark's note. A frame number above the
// log's last frame index is set back to it as it is typed.
#include <cstdint>

#include <wx/dialog.h>

class LogFileDocument;
class wxSpinCtrl;
class wxSpinEvent;
class wxTextCtrl;

class AddBookmarkDialog : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10185;
  static constexpr wxWindowID kFrameNumberId = 10186;
  static constexpr wxWindowID kNotesId = 10187;

  AddBookmarkDialog() = default;
  AddBookmarkDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  // The log whose last frame bounds the frame number; none bounds nothing.
  void SetLog(LogFileDocument* log) { m_log = log; }
  void SetEditMode(bool edit) { m_editMode = edit; }
  bool IsEditMode() const { return m_editMode; }
  void SetFrameNumber(int32_t frame) { m_frameNumber = frame; }
  int32_t GetFrameNumber() const { return m_frameNumber; }
  void SetNote(const wxString& note) { m_note = note; }
  const wxString& GetNote() const { return m_note; }

  wxSpinCtrl* GetFrameNumberControl() const { return m_frameNumberCtrl; }
  wxTextCtrl* GetNotesControl() const { return m_notesCtrl; }

 private:
  void CreateControls();
  void OnInitDialog(wxInitDialogEvent& event);
  void OnFrameNumberChanged(wxCommandEvent& event);
  void OnFrameNumberSpin(wxSpinEvent& event);
  void ClampFrameNumber();
  void OnOk(wxCommandEvent& event);

  wxSpinCtrl* m_frameNumberCtrl = nullptr;
  wxTextCtrl* m_notesCtrl = nullptr;
  bool m_editMode = false;
  int32_t m_frameNumber = 0;
  wxString m_note;
  LogFileDocument* m_log = nullptr;

  wxDECLARE_DYNAMIC_CLASS(AddBookmarkDialog);
};
