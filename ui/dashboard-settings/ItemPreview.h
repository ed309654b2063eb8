#pragma once
// The preview of a settings dialog: a standalone box layout holding one box
// that shows a copy of the edited item, 300 x 225 pixels at the top left
// however large the preview grows. It has no caption buttons and no layout
// menu, is never fed live values (the item shows no log's values) and
// reports no change to the configuration.
#include <memory>

#include "ui/dashboards/BoxLayoutView.h"

class DashboardItem;
class ItemPreviewBox;

class ItemPreview : public BoxLayoutView {
 public:
  static constexpr int kBoxWidth = 300;
  static constexpr int kBoxHeight = 225;

  ItemPreview(wxWindow* parent, wxWindowID id);

  // The box shows a copy of the item from now on, and is repainted.
  template <typename Item>
  void UpdateItem(const Item& item) {
    SetItem(std::make_unique<Item>(item));
  }
  // The copy the box shows; null before the first update.
  const DashboardItem* GetItem() const;
  Box* GetPreviewBox() const;

 private:
  void SetItem(std::unique_ptr<DashboardItem> item);

  ItemPreviewBox* m_box = nullptr;
};
