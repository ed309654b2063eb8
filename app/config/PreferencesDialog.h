#pragma once
// The Preferences dialog: the program options users tune most (how logs are
// saved, how often lower-priority PIDs are scanned, how playback runs, where
// the vehicle database lives) on three notebook pages. It fills its controls
// from the settings when it opens and writes every one back on OK; Cancel
// writes nothing. New values take effect when their readers next read them.
#include <wx/dialog.h>

class AppSettings;
class wxCheckBox;
class wxNotebook;
class wxSlider;
class wxSpinCtrl;
class wxTextCtrl;

class PreferencesDialog : public wxDialog {
 public:
  // The control ids. Cancel keeps wxDialog's own handling: nothing is written.
  enum {
    ID_NOTEBOOK = 10001,
    ID_LOGGING_PAGE = 10089,
    ID_PRIVATIZE_VIN = 10090,
    ID_SAVE_VEHICLE_INFO = 10091,
    ID_SAVE_OWNER_INFO = 10092,
    ID_AUTO_SAVE = 10005,
    ID_PRIORITY2_WAIT = 10084,
    ID_PRIORITY3_WAIT = 10004,
    ID_PLAYBACK_PAGE = 10044,
    ID_PLAYBACK_SPEED = 10339,
    ID_LOOP_PLAYBACK = 10003,
    ID_PAUSE_DELAY = 10002,
    ID_SETTINGS_PAGE = 10374,
    ID_DATABASE_PATH = 10375,
    ID_BROWSE = 10376,
  };

  PreferencesDialog(wxWindow* parent, AppSettings& settings, wxWindowID id = 10000,
                    const wxString& title = wxString(), const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

 private:
  void CreateControls();
  void FillControls();
  void OnBrowse(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);

  AppSettings& m_settings;
  wxNotebook* m_notebook = nullptr;
  wxCheckBox* m_privatizeVin = nullptr;
  wxCheckBox* m_saveVehicleInfo = nullptr;
  wxCheckBox* m_saveOwnerInfo = nullptr;
  wxCheckBox* m_autoSave = nullptr;
  wxSpinCtrl* m_priority2Wait = nullptr;
  wxSpinCtrl* m_priority3Wait = nullptr;
  wxSlider* m_playbackSpeed = nullptr;
  wxCheckBox* m_loopPlayback = nullptr;
  wxSpinCtrl* m_pauseDelay = nullptr;
  wxTextCtrl* m_databasePath = nullptr;

  wxDECLARE_CLASS(PreferencesDialog);
};
