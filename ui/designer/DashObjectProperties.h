#pragma once
// The designer's property frame: the rows of the object selected in the
// object tree, in a property grid. The object fills a property sheet that
// the frame shows; every edit is written back into the sheet, which the
// object then reads in full. One frame lives as long as the designer; its
// close box only hides it.
#include <wx/propgrid/propgrid.h>

#include "ui/designer/DesignerToolFrame.h"
#include "vector-dashboard/KelvoPropertySheet.h"

class KelvoObject;

class DashObjectProperties : public DesignerToolFrame {
 public:
  enum : int { kGridId = 10012 };

  DashObjectProperties(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style);

  wxPropertyGrid* GetPropertyGrid() const { return m_grid; }
  // Replaces every row with the object's; nothing for no object, and the
  // grid keeps the rows it shows.
  void ShowObject(const KelvoObject* object);
  // The tip for the cell under the pointer as it reads now: a value that
  // the column cuts short, else none.
  void RefreshToolTip();

 private:
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnGridSize(wxSizeEvent& event);

  wxPropertyGrid* m_grid = nullptr;
  // The rows of the object shown last, as it filled them.
  KelvoPropertySheet m_sheet;

  wxDECLARE_CLASS(DashObjectProperties);
};
