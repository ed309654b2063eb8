#include "ui/dashboard-settings/TemplateActions.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/base/FileFailure.h"
#include "ui/dashboards/DashboardItem.h"

namespace {

// The chosen path, or an empty text when the dialog was not confirmed.
wxString AskPath(wxWindow* parent, const char* title, const char* filter, long style) {
  wxFileDialog dialog(parent, wxGetTranslation(title), wxEmptyString, wxEmptyString, wxGetTranslation(filter),
                      style, wxDefaultPosition, wxDefaultSize, "filedlg");
  return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void ShowError(wxWindow* parent, const wxString& message) {
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, parent);
}

}  // namespace

bool RunTemplateLoad(wxWindow* parent, TemplateKind kind, DashboardItem& item) {
  const ItemTemplateTexts& texts = GetTemplateTexts(kind);
  const wxString path = AskPath(parent, texts.loadTitle, texts.fileFilter, wxFD_OPEN);
  if (path.empty()) return false;
  YStatus status = YSTATUS_SUCCESS;
  if (LoadItemTemplate(path.utf8_str(), kind, item, &status)) return true;
  ShowError(parent, DescribeLoadFailure(wxGetTranslation(texts.loadError), status));
  return false;
}

void RunTemplateSaveAs(wxWindow* parent, TemplateKind kind, const DashboardItem& item) {
  const ItemTemplateTexts& texts = GetTemplateTexts(kind);
  const wxString path = AskPath(parent, texts.saveTitle, texts.fileFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (path.empty()) return;
  if (!SaveItemTemplate(path.utf8_str(), kind, item)) ShowError(parent, wxGetTranslation(texts.saveError));
}

bool AskTemplateReset(wxWindow* parent, TemplateKind kind) {
  return wxMessageBox(wxGetTranslation(GetTemplateTexts(kind).resetQuestion), _("Confirm"),
                      wxYES_NO | wxICON_EXCLAMATION | wxCENTRE, parent) == wxYES;
}
