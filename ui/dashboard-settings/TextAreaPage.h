#pragma once
// The "Text Areas" page of the gauge and graph settings dialogs, written
// once over the item's text areas (TextAreaOwner.h): a list chooses the
// area, and the controls beside it show and edit that area's visibility,
// font, colours, justification, format, digits, rotation and place. Each
// edit is stored in the dialog's copy at once and the preview updated;
// while the page is shown the selected area is outlined in the preview.
// GUI thread only.
#include <map>
#include <memory>
#include <string>

#include <wx/string.h>

#include "ui/dashboard-settings/SettingsBinders.h"
#include "ui/dashboard-settings/TextAreaOwner.h"

class wxListBox;
class wxPanel;
class wxSizer;
class wxTextCtrl;
class wxWindow;

class TextAreaPage {
 public:
  // Builds the page's panel under parent, the dialog's notebook, with the
  // list's first entry selected. owner outlives the page; updatePreview
  // copies the edited item into the dialog's preview.
  TextAreaPage(wxWindow* parent, TextAreaOwner& owner, std::function<void()> updatePreview);
  TextAreaPage(const TextAreaPage&) = delete;
  TextAreaPage& operator=(const TextAreaPage&) = delete;

  wxPanel* GetPanel() const { return m_panel; }
  // The notebook tab's label, untranslated; the page is recognised by it.
  static const char* Label();

  // Loads the selected area into the controls, then updates the preview.
  void Refresh();
  // A notebook page was selected: the page is entered (its label) or left
  // (any other). Entering outlines the selected area; leaving clears every
  // outline and "Highlight All". With refresh false (the dialog still
  // building its pages) only the flags change.
  void PageChanged(const wxString& label, bool refresh);
  size_t Selected() const;

  // A control by its untranslated label ("Left:", "Font"); the list is
  // "Text Area List", the sample "Sample Text". Null for any other.
  wxWindow* FindControl(const std::string& label) const;

 private:
  DashboardTextArea& Area();
  void OnSelected();
  void OnFont();
  void OnColour(bool background, wxWindow* button);
  wxSizer* CreateListGroup();
  wxSizer* CreateFontGroup();
  wxSizer* CreateFormattingGroup();
  wxSizer* CreateBoundariesGroup();
  // A labelled spin in a two-column grid, storing its whole number.
  void AddSpin(wxWindow* box, wxSizer* grid, const char* label, int maximum, std::function<int()> shown,
               std::function<void(int)> store);
  void Keep(const char* label, wxWindow* control) { m_controls[label] = control; }

  TextAreaOwner& m_owner;
  std::function<void()> m_updatePreview;
  SettingsBinders m_binders;
  wxPanel* m_panel = nullptr;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_sample = nullptr;
  std::map<std::string, wxWindow*> m_controls;
};
