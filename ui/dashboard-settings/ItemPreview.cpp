#include "ui/dashboard-settings/ItemPreview.h"

#include "ui/dashboards/DashBoard.h"

DashBoard* NewItemPreview(wxWindow* parent, wxWindowID id, int32_t kind) {
  auto* preview = new DashBoard(parent, id, wxDefaultPosition, wxSize(100, 100), wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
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
