/*
 * Creates a dashboard with a single box for the edited item, and later sizes that box and the
 * dialog around it to the item. FitItemPreview needs the preview to sit in a top-level window with
 * a sizer, and changes nothing otherwise.
 */
#include "ui/dashboard-settings/ItemPreview.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "ui/dashboards/DashBoard.h"
#include "ui/dashboards/DashboardBox.h"

DashBoard* NewItemPreview(ShellContext& shell, wxWindow* parent, wxWindowID id, int32_t kind) {
  auto* preview =
      new DashBoard(shell, parent, id, wxDefaultPosition, wxSize(100, 100), wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
  preview->SetStandalone(true);
  preview->SetShowSettingsButtons(false);
  preview->SetShowCloseButtons(false);
  preview->SetContextMenuEnabled(false);
  preview->SetScaleWithView(false);
  preview->AddItem(kind);
  if (Box* box = preview->GetBox(0)) box->SetRect(0, 0, kItemPreviewWidth, kItemPreviewHeight, true, true);
  // The dialog opens showing the whole item.
  preview->SetMinClientSize(wxSize(kItemPreviewWidth, kItemPreviewHeight));
  return preview;
}

void FitItemPreview(DashBoard* preview) {
  DashboardBox* box = preview->GetDashboardBox(0);
  wxWindow* dialog = wxGetTopLevelParent(preview);
  if (!box || !dialog || !dialog->GetSizer()) return;
  const wxSize fitting = box->GetItem().GetFittingSize();
  if (fitting.x <= 0 || fitting.y <= 0) return;
  // The box's caption and edges around the item.
  const wxSize frame = box->GetClientSize() - box->GetFrameLayout().content.GetSize();
  wxSize size = fitting + frame;
  // What the dialog occupies outside the preview is taken off the screen's usable area: 1900 x
  // 1000 with 400 x 300 around the preview leaves 1500 x 700.
  size.DecTo(wxDisplay(dialog).GetClientArea().GetSize() - (dialog->GetSize() - preview->GetClientSize()));
  // Comes after the cap, so the minimum wins on a very small screen.
  size.IncTo(wxSize(kItemPreviewWidth, kItemPreviewHeight));
  if (box->GetSize() != size) box->SetRect(0, 0, size.x, size.y, true, true);
  preview->SetMinClientSize(size);
  // Must follow SetMinClientSize, whose new minimum the sizer counts in.
  const wxSize needed = dialog->GetSizer()->ComputeFittingClientSize(dialog);
  wxSize client = dialog->GetClientSize();
  if (needed.x <= client.x && needed.y <= client.y) return;
  client.IncTo(needed);
  dialog->SetClientSize(client);
  if (!dialog->IsShown()) dialog->Centre(wxBOTH);
}
