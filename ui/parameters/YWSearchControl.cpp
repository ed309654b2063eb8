#include "ui/parameters/YWSearchControl.h"

#include "ui/parameters/YWSearchControlPopup.h"

wxDEFINE_EVENT(EVT_YW_SEARCH_SELECTED, YWSearchControlEvent);

wxIMPLEMENT_CLASS(YWSearchControl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(YWSearchControl, wxTextCtrl)
  EVT_SET_FOCUS(YWSearchControl::OnSetFocus)
  EVT_KILL_FOCUS(YWSearchControl::OnKillFocus)
  EVT_TEXT(wxID_ANY, YWSearchControl::OnText)
  EVT_TEXT_ENTER(wxID_ANY, YWSearchControl::OnTextEnter)
  EVT_KEY_DOWN(YWSearchControl::OnKeyDown)
  EVT_CHAR(YWSearchControl::OnChar)
  EVT_SIZE(YWSearchControl::OnSize)
  EVT_MOVE(YWSearchControl::OnMove)
wxEND_EVENT_TABLE()

YWSearchControl::YWSearchControl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& position,
                                 const wxSize& size, long style, const wxValidator& validator)
    : wxTextCtrl(parent, id, value, position, size, style | wxTE_PROCESS_ENTER, validator, "text") {
  m_popup = new YWSearchControlPopup(parent);
  m_popup->SetOwner(this);
}

YWSearchControl::~YWSearchControl() {
  // The popup belongs to the parent's window tree and may outlive the
  // control there; it must not follow a control that is gone.
  m_popup->SetOwner(nullptr);
  m_popup->Destroy();
}

void YWSearchControl::SetChoices(const wxArrayString& texts, const wxArrayString& data) {
  m_popup->SetChoices(texts, data);
}

void YWSearchControl::SetNoMatchText(const wxString& text) { m_popup->SetNoMatchText(text); }

void YWSearchControl::SetCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }

void YWSearchControl::OnSelect(const wxString& data, const wxString& text) {
  SetValue(text);
  SetInsertionPointEnd();
  m_suppressPopup = true;
  m_popup->Hide();
  // A click in the list may have taken the focus.
  TakeBackFocus();
  YWSearchControlEvent event(EVT_YW_SEARCH_SELECTED, GetId(), text, data);
  event.SetEventObject(this);
  GetEventHandler()->ProcessEvent(event);
}

void YWSearchControl::TakeBackFocus() {
  if (FindFocus() == this) return;
  long from = 0, to = 0;
  GetSelection(&from, &to);
  SetFocus();
  SetSelection(from, to);
}

void YWSearchControl::OnSetFocus(wxFocusEvent& event) {
  UpdatePopup();
  event.Skip();
}

// Losing the focus leaves the popup as it is: the focus may be in its list.
void YWSearchControl::OnKillFocus(wxFocusEvent& event) { event.Skip(); }

void YWSearchControl::OnText(wxCommandEvent& event) {
  RefreshMatches();
  UpdatePopup();
  event.Skip();
}

void YWSearchControl::OnTextEnter(wxCommandEvent&) { m_popup->ChooseMatch(); }

// The arrows move through the listed rows while the popup shows them; the
// control keeps the focus, so typing goes on.
void YWSearchControl::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
  const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
  if ((!down && !up) || !m_popup->IsShown()) {
    event.Skip();
    return;
  }
  m_popup->MoveHighlight(down ? 1 : -1);
}

void YWSearchControl::OnChar(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
      m_popup->Hide();
      break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      m_popup->ChooseMatch();
      break;
    default:
      event.Skip();
  }
}

void YWSearchControl::OnSize(wxSizeEvent& event) {
  UpdatePopup();
  event.Skip();
}

void YWSearchControl::OnMove(wxMoveEvent& event) {
  UpdatePopup();
  event.Skip();
}

void YWSearchControl::RefreshMatches() {
  if (!m_popup) return;
  m_popup->SetSearch(GetValue(), m_caseSensitive, true);
  m_suppressPopup = false;
}

void YWSearchControl::UpdatePopup() {
  if (!m_popup) return;
  if (!GetValue().empty() && !m_suppressPopup) {
    // Sized before it shows, so that its list lays out at the size it
    // shows at; placed on the screen once it shows (MovePopupOnScreen).
    m_popup->Reposition();
    if (!m_popup->IsShown()) {
      m_popup->Show();
      m_popup->Reposition();
    }
    TakeBackFocus();
  } else {
    m_popup->Hide();
  }
}
