#pragma once
// The options of a picture export: file type (BMP, JPEG or PNG), greyscale
// or colour, and the picture's width and height in pixels. The chosen values
// are set only when the user leaves with OK; read them only after ShowModal
// answered wxID_OK. GUI thread.
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

class ImageExportOptionsDialog : public wxDialog {
 public:
  enum : wxWindowID { kDialogId = 10033, kFileTypeId = 10037, kGreyscaleId = 10054, kWidthId = 10053, kHeightId = 10034 };
  static constexpr int kMinWidth = 100, kMinHeight = 50, kMaxSide = 4096;

  ImageExportOptionsDialog() = default;
  ImageExportOptionsDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                           const wxSize& size, long style);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  // The wxWidgets bitmap type: 1 BMP, 17 JPEG, 15 PNG.
  int GetImageType() const { return m_imageType; }
  bool GetGreyscale() const { return m_greyscale; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

 private:
  void CreateControls();
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  wxChoice* m_fileTypeChoice = nullptr;
  wxCheckBox* m_greyscaleBox = nullptr;
  wxSpinCtrl* m_widthSpin = nullptr;
  wxSpinCtrl* m_heightSpin = nullptr;
  int m_imageType = wxBITMAP_TYPE_PNG;
  bool m_greyscale = false;
  int m_width = 800;
  int m_height = 600;

  wxDECLARE_DYNAMIC_CLASS(ImageExportOptionsDialog);
  wxDECLARE_EVENT_TABLE();
};
