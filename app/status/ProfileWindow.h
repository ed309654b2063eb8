#pragma once
// A small floating window that measures how fast the main window refreshes
// its views: the time of the last view-update pass, the rate it implies, and
// the rate achieved over the last second. It lives as long as the main window;
// its close box only hides it, and it goes on measuring while hidden.
#include <wx/frame.h>
#include <wx/timer.h>

#include "app/status/ProfileMeter.h"

class wxTextCtrl;

class ProfileWindow : public wxFrame {
 public:
  // For creation by class name: the members without the window.
  ProfileWindow();
  ProfileWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize,
              long style = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);

  // Called once per view-update pass of the main window.
  void FrameTick();

  const ProfileMeter& GetMeter() const { return m_meter; }

 private:
  void CreateControls();
  void OnTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);

  ProfileMeter m_meter;
  wxTimer m_timer;
  wxTextCtrl* m_timePerFrame = nullptr;
  wxTextCtrl* m_calculatedFps = nullptr;
  wxTextCtrl* m_actualFps = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ProfileWindow);
};
