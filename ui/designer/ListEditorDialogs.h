#pragma once
// The designer's three list editor dialogs, opened by the point, path and
// colour-stop rows of the property grid: each adds its fields to the shared
// list mechanics (ListEditorDialog). A row creates one with its list, runs
// it modally and takes the list back only after OK with m_Modified set.
#include <wx/dialog.h>

#include "ui/designer/ListEditorDialog.h"

class wxTextCtrl;

// Points typed into X and Y or picked on the canvas.
class wxArrayPointDoubleEditorDialog : public ListEditorDialog<YGPoint> {
 public:
  enum : int { kXId = 10014, kYId = 10000, kAddId = 10015, kPickId = 10022 };

  wxArrayPointDoubleEditorDialog() = default;
  wxArrayPointDoubleEditorDialog(const wxArrayYGPoint& points, wxWindow* parent, wxWindowID id,
                                 const wxString& caption, const wxPoint& position, const wxSize& size, long style);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  const wxArrayYGPoint& GetPoints() const { return Edited(); }
  // Adds or writes over the selected entry as typed: to three decimals.
  void AddPoint(double x, double y);
  void UpdateSelectedPoint(double x, double y);
  const YGPoint* GetSelectedPoint() const { return GetSelectedEntry(); }
  const YGPoint* GetPoint(int index) const { return GetEntry(index); }

 private:
  void CreateFields(wxSizer* top) override;
  wxString EntryText(const YGPoint& point) const override;
  void ShowInFields(const YGPoint& point) override;

  wxTextCtrl* m_x = nullptr;
  wxTextCtrl* m_y = nullptr;

  wxDECLARE_DYNAMIC_CLASS(wxArrayPointDoubleEditorDialog);
};

// Path items built from up to three points typed or picked.
class PathEditorDialog : public ListEditorDialog<KelvoPathStruct> {
 public:
  enum : int {
    kX1Id = 10001, kY1Id = 10002, kPick1Id = 10003,
    kX2Id = 10000, kY2Id = 10004, kPick2Id = 10005,
    kX3Id = 10006, kY3Id = 10007, kPick3Id = 10008,
    kMoveToId = 10028, kLineToId = 10029, kCurveToId = 10031, kClosePathId = 10032,
  };

  PathEditorDialog() = default;
  PathEditorDialog(const KelvoPathStructArray& items, wxWindow* parent, wxWindowID id, const wxString& caption,
                   const wxPoint& position, const wxSize& size, long style);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  const KelvoPathStructArray& GetPathItems() const { return Edited(); }
  // Adds or writes over the selected entry as typed: to three decimals.
  void AddPathItem(const KelvoPathStruct& item);
  void UpdateSelectedPathItem(const KelvoPathStruct& item);
  const KelvoPathStruct* GetSelectedPathItem() const { return GetSelectedEntry(); }
  const KelvoPathStruct* GetPathItem(int index) const { return GetEntry(index); }

 private:
  void CreateFields(wxSizer* top) override;
  wxString EntryText(const KelvoPathStruct& item) const override;
  void ShowInFields(const KelvoPathStruct& item) override;
  YGPoint FieldPoint(int row) const;
  void AddFromFields(int32_t type);
  void UpdateFromFields();

  wxTextCtrl* m_fields[6] = {};  // X1, Y1, X2, Y2, X3, Y3

  wxDECLARE_DYNAMIC_CLASS(PathEditorDialog);
};

// Gradient colour stops: an offset, a colour (typed or chosen) and an
// opacity.
class ColorStopEditorDialog : public ListEditorDialog<KelvoColorStop> {
 public:
  enum : int {
    kOffsetId = 10033, kRedId = 10001, kGreenId = 10002, kBlueId = 10000,
    kPickColorId = 10004, kOpacityId = 10003, kAddId = 10034,
  };

  ColorStopEditorDialog() = default;
  ColorStopEditorDialog(const KelvoColorStopArray& stops, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& position, const wxSize& size, long style);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position, const wxSize& size,
              long style);

  const KelvoColorStopArray& GetColorStops() const { return Edited(); }
  // Adds or writes over the selected entry as typed: the offset to six
  // decimals.
  void AddColorStop(const KelvoColorStop& stop);
  void UpdateSelectedColorStop(const KelvoColorStop& stop);
  const KelvoColorStop* GetSelectedColorStop() const { return GetSelectedEntry(); }
  const KelvoColorStop* GetColorStop(int index) const { return GetEntry(index); }

 private:
  void CreateFields(wxSizer* top) override;
  wxString EntryText(const KelvoColorStop& stop) const override;
  void ShowInFields(const KelvoColorStop& stop) override;
  // After every stop whose offset is not greater: a gradient's stops run
  // from offset 0 to 100.
  size_t PlaceOf(const KelvoColorStop& stop) const override;
  KelvoColorStop FieldStop() const;
  void ChooseColour();

  wxTextCtrl* m_offset = nullptr;
  wxTextCtrl* m_red = nullptr;
  wxTextCtrl* m_green = nullptr;
  wxTextCtrl* m_blue = nullptr;
  wxTextCtrl* m_opacity = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ColorStopEditorDialog);
};
