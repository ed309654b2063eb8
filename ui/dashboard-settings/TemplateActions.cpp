/*
 * Runs the template buttons in the same steps for each kind: look up the kind's texts, ask for a
 * path, then read or write the item. An empty path ends the action silently, while a failed read
 * or write is reported in a message box over the parent. The reset function only asks; changing
 * the item is left to the caller.
 */
#include "ui/dashboard-settings/TemplateActions.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "ui/dashboards/DashboardItem.h"

namespace {

void ShowError(wxWindow* parent, const wxString& message) {
  wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE, parent);
}

}  // namespace

bool RunTemplateLoad(wxWindow* parent, TemplateKind kind, DashboardItem& item) {
  const ItemTemplateTexts& texts = GetTemplateTexts(kind);
  const wxString path = AskFileKindPath(parent, texts.fileKind, wxGetTranslation(texts.loadTitle), false);
  if (path.empty()) return false;
  YStatus status = YSTATUS_SUCCESS;
  if (LoadItemTemplate(path.utf8_str(), kind, item, &status)) return true;
  ShowError(parent, DescribeLoadFailure(wxGetTranslation(texts.loadError), status));
  return false;
}

void RunTemplateSaveAs(wxWindow* parent, TemplateKind kind, const DashboardItem& item) {
  const ItemTemplateTexts& texts = GetTemplateTexts(kind);
  const wxString path = AskFileKindPath(parent, texts.fileKind, wxGetTranslation(texts.saveTitle), true);
  if (path.empty()) return;
  if (!SaveItemTemplate(path.utf8_str(), kind, item))
    ShowError(parent, DescribeSaveFailure(wxGetTranslation(texts.saveError), path));
}

bool AskTemplateReset(wxWindow* parent, TemplateKind kind) {
  // Only an explicit Yes compares equal, so closing the box counts as No.
  return wxMessageBox(wxGetTranslation(GetTemplateTexts(kind).resetQuestion), _("Confirm"),
                      wxYES_NO | wxICON_EXCLAMATION | wxCENTRE, parent) == wxYES;
}
