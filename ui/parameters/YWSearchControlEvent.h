#pragma once
// The event a search control raises when a choice is taken: the choice's
// text and data string. Processed synchronously on the control's handler
// chain (so it reaches the control's parents), never queued.
#include <wx/event.h>

class YWSearchControlEvent : public wxCommandEvent {
 public:
  YWSearchControlEvent(wxEventType type = wxEVT_NULL, int id = 0, const wxString& text = wxString(),
                       const wxString& data = wxString())
      : wxCommandEvent(type, id), m_text(text), m_data(data) {}

  const wxString& GetText() const { return m_text; }
  const wxString& GetData() const { return m_data; }
  wxEvent* Clone() const override { return new YWSearchControlEvent(*this); }

 private:
  wxString m_text;
  wxString m_data;
};

wxDECLARE_EVENT(EVT_YW_SEARCH_SELECTED, YWSearchControlEvent);
