#include "ui/dashboard-settings/ItemPreview.h"

#include "ui/dashboards/Box.h"
#include "ui/dashboards/DashboardItem.h"
#include "ui/dashboards/ParameterLookups.h"

class ItemPreviewBox : public Box {
 public:
  explicit ItemPreviewBox(wxWindow* view) { Create(view, wxID_ANY); }

  void SetItem(std::unique_ptr<DashboardItem> item) {
    m_item = std::move(item);
    // The configuration's descriptions name the parameter; no log feeds it.
    m_item->SetParameterSource({nullptr, GetProgramParameterSource().selection});
    m_item->SetStaticPartDirty(true);
    RefreshContent(true);
  }
  const DashboardItem* GetItem() const { return m_item.get(); }

  void DrawContent(wxDC& dc, int x, int y, int width, int height, bool printing, bool transparentBackground,
                   bool blackText) override {
    if (!m_item) return;
    // As a dashboard box does: the item is drawn in the box's area, whatever
    // area it carries.
    m_item->SetArea(wxRect(x, y, width, height));
    m_item->Draw(dc, printing, transparentBackground, blackText);
  }
  wxString GetDescription() const override { return m_item ? m_item->GetDescription() : Box::GetDescription(); }

 private:
  std::unique_ptr<DashboardItem> m_item;
};

ItemPreview::ItemPreview(wxWindow* parent, wxWindowID id) {
  Create(parent, id, wxDefaultPosition, wxSize(100, 100), wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
  SetShowSettingsButtons(false);
  SetShowCloseButtons(false);
  SetContextMenuEnabled(false);
  SetScaleWithView(false);
  m_box = new ItemPreviewBox(this);
  AddBox(m_box, 0, 0, 25, 25);
  m_box->SetRect(0, 0, kBoxWidth, kBoxHeight, true, true);
}

const DashboardItem* ItemPreview::GetItem() const { return m_box->GetItem(); }

Box* ItemPreview::GetPreviewBox() const { return m_box; }

void ItemPreview::SetItem(std::unique_ptr<DashboardItem> item) { m_box->SetItem(std::move(item)); }
