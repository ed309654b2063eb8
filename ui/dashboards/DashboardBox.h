#pragma once
// The box a classic dashboard places on its view: it hosts one dashboard
// item (gauge, graph, table or map), draws it as its content, opens the
// item's settings dialog, and reads and writes its layout entry.
#include <memory>
#include <vector>

#include "ui/dashboards/Box.h"
#include "ui/dashboards/DashboardLayout.h"

class DashBoard;
class ShellContext;

class DashboardBox : public Box {
 public:
  DashboardBox(int32_t kind, DashBoard* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
               long style, const wxString& name = wxPanelNameStr);

  // Replaces the item with a new default one of the kind.
  void CreateItem(int32_t kind);
  DashboardItem& GetItem() { return *m_item; }
  const DashboardItem& GetItem() const { return *m_item; }

  // Takes the entry's item and places the box at its percent rectangle,
  // without storing the rectangle again and without updating the view.
  void TakeLayoutEntry(DashboardLayoutEntry entry);
  // Reads a box element into this box; false, and the box unchanged, for an
  // element of no item kind.
  bool ReadXml(YXmlNode element);
  void WriteXml(YXmlNode parent) const;

  // Copies an item of the same kind into the box's item, then repaints.
  void SetItem(const DashboardItem& item);
  void ResetItemValues();
  // The item takes the current values; the box notes whether what its item
  // shows of them changed since the box last took them.
  void UpdateItemValues();
  bool HaveItemValuesChanged() const { return m_valuesChanged; }
  void SetItemStaticPartDirty(bool dirty);

  void Remove() override;
  // Runs the settings dialog of the item's kind, the box its subject. The
  // dialogs build on the dashboard, so the program registers them.
  void ShowSettings() override;
  // What an accepted settings dialog gives back: the settings of its edited
  // copy of the item; the box keeps its kind, reserved number and place.
  void TakeSettings(std::unique_ptr<DashboardItem> edited);
  void DrawContent(wxDC& dc, int x, int y, int width, int height, bool printing, bool transparentBackground,
                   bool blackText) override;
  wxString GetDescription() const override;
  wxString GetTypeName() const override;
  bool CanZoom() const override;
  // A graph shows fewer or more frames; other items do not zoom.
  void ZoomIn() override;
  void ZoomOut() override;
  wxSize GetBestItemSize() const override;

 private:
  DashBoard* GetDashboard() const;
  // The item reads from the dashboard's shell, whatever item it was copied
  // from; a right click on its windows opens the box's menu.
  void FollowItem();

  // What an item shows of one parameter: its value text and its minimum,
  // maximum and average; for a graph also its window's frame and count.
  // Numbers compare by their bits, as their exact texts would.
  struct ShownValue {
    wxString text;
    double numbers[3] = {};
    bool operator==(const ShownValue& other) const;
    bool operator!=(const ShownValue& other) const { return !(*this == other); }
  };
  static std::vector<ShownValue> ShownValues(const DashboardItem& item);

  ShellContext& m_shell;
  std::unique_ptr<DashboardItem> m_item;
  // What the item shows of its parameters, as of the last update.
  std::vector<ShownValue> m_shownValues;
  bool m_valuesChanged = false;

  wxDECLARE_ABSTRACT_CLASS(DashboardBox);
};
