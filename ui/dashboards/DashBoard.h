#pragma once
// The classic dashboard: a box layout view whose boxes each host one gauge,
// graph, table or map. It adds boxes by item kind at a cascading place,
// passes value updates and redraw requests on to its items, and reads and
// writes its layout, as a .vdl file of its own and as the layout element a
// dashboard tab keeps in a configuration. Unless it is standalone (a
// settings dialog's preview), its changes mark the configuration modified.
#include "ui/dashboards/BoxLayoutView.h"
#include "ui/dashboards/DashboardBox.h"

class ShellContext;

class DashBoard : public BoxLayoutView {
 public:
  DashBoard(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxPanelNameStr);

  // The context its boxes' items read from and their settings run in.
  ShellContext& GetShell() const { return m_shell; }

  // A box with a new default item of the kind, at the next cascade place;
  // nothing for a number that is no item kind.
  void AddItem(int32_t kind);
  // Copies the item into the item of the box at index; in a standalone
  // dashboard the copy shows no log's values.
  void UpdateItem(int index, const DashboardItem& item);
  DashboardBox* GetDashboardBox(int index) const;
  // A new box of the kind, child of this view, not yet placed.
  DashboardBox* CreateDashboardBox(int32_t kind);

  void ResetValues();
  // Every item takes the frame's values; only boxes whose shown values
  // changed repaint at the next RefreshItems without force.
  void UpdateValues();
  // With force every item redraws its static part too, and every box
  // repaints.
  void RefreshItems(bool force);

  // Shows "Invalid virtual dashboard layout file!" (with the reason) and keeps
  // the boxes when the file is no layout file; false then.
  bool LoadLayoutFile(const wxString& path);
  // Shows an error when the file cannot be written (the old file stays).
  bool SaveLayoutFile(const wxString& path);
  void ReadLayout(YXmlNode element);
  void WriteLayout(YXmlNode parent) const;
  void ClearLayout();

  void SetStandalone(bool standalone) { m_standalone = standalone; }
  bool IsStandalone() const { return m_standalone; }
  void NotifyModified();

  void RemoveAll() override;
  void LoadLayout() override;
  void SaveLayout() override;

 private:
  ShellContext& m_shell;
  bool m_standalone = false;
  double m_nextX = 0;
  double m_nextY = 0;

  wxDECLARE_ABSTRACT_CLASS(DashBoard);
};
