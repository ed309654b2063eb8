/*
 * Holds the parts of the geometry rows that need the designer's windows, cairo or the grid's text
 * control. On a button press a row first takes over the text still being typed, then runs a pick
 * on the canvas through the floating status window, and lets its traits fold the picked point into
 * the value. The point row maps the pick into the space of the selected object's parent on the
 * way.
 */
#include "ui/designer/KelvoGeometryRows.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <cairo.h>

#include "foundation/YNumberText.h"
#include "ui/designer/DashEditFrame.h"
#include "ui/designer/DashObjectView.h"
#include "ui/designer/DesignerToolFrames.h"
#include "vector-dashboard/KelvoObject.h"

bool KelvoNearlyEqual(double a, double b) { return YDoubleNearlyEqual(a, b, 2); }

// The row's button handler uses this to tell whether a pick changed anything, so a difference of
// mere rounding counts as no change.
bool wxVector3dRowTraits::Equal(const Value& a, const Value& b) {
  return KelvoNearlyEqual(a.x, b.x) && KelvoNearlyEqual(a.y, b.y) && KelvoNearlyEqual(a.z, b.z);
}

bool YGPointRowTraits::TakePick(Value& value, const YGPoint& picked, const KelvoObject* selected) {
  const YGPoint mapped = KelvoMapPickToObject(selected, picked);
  if (mapped == value) return false;
  value = mapped;
  return true;
}

// The selected object plays no part here: x and y stay in dashboard units, unlike the point row's.
bool wxVector3dRowTraits::TakePick(Value& value, const YGPoint& picked, const KelvoObject*) {
  value.x = picked.x;
  value.y = picked.y;
  return true;
}

YGPoint KelvoMapPickToObject(const KelvoObject* selected, const YGPoint& picked) {
  if (!selected || !selected->GetParent()) return picked;
  cairo_matrix_t matrix;
  cairo_matrix_init_identity(&matrix);
  selected->GetParent()->GetTransform(matrix, true);
  // With a parent scaled by 2 and moved by (100, 50), a click at (130, 70) is stored as (15, 10),
  // which the parent draws at (130, 70) again. A parent scaled to 0 has no inverse.
  if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) return picked;
  YGPoint mapped = picked;
  cairo_matrix_transform_point(&matrix, &mapped.x, &mapped.y);
  return mapped;
}

bool KelvoPickCanvasPoint(YGPoint& picked) {
  DashEditFrame* frame = KelvoGetEditFrame();
  FloatingStatusFrame* status = frame ? frame->GetFloatingStatusFrame() : nullptr;
  // PickPoint returns only when the pick has ended; events are handled in its nested loop
  // meanwhile.
  return status && status->PickPoint(picked);
}

template <typename Traits>
void KelvoGeometryRow<Traits>::ReportPiecesThatAreNoNumbers(const wxString& text) const {
  wxStringTokenizer pieces(text, ";", wxTOKEN_RET_EMPTY_ALL);
  // Pieces beyond the row's components are not looked at. An empty piece is no error but still
  // counts as its component's place.
  for (int i = 0; i < Traits::kCount && pieces.HasMoreTokens(); ++i) {
    const wxString piece = pieces.GetNextToken().Strip(wxString::both);
    double number;
    if (piece.empty() || piece.ToDouble(&number)) continue;
    // The grid's StringToValue is const, while showing an error needs the row itself. Only the
    // first bad piece is reported: "a; b" names just "a".
    KelvoShowRowError(const_cast<KelvoGeometryRow&>(*this),
                      wxString::Format(_("\"%s\" is not a floating-point number."), piece));
    return;
  }
}

template <typename Traits>
typename Traits::Value KelvoGeometryRow<Traits>::ValueWithTypedText(wxPropertyGrid* grid) const {
  Value value = this->GetHeldValue();
  // The button's event names the button as the editor window: the text is
  // read from the grid's own editor control.
  auto* text = grid ? dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()) : nullptr;
  if (!text || !grid->IsEditorsValueModified()) return value;
  wxVariant typed = Data::MakeVariant(&value);
  // This is the row's own override, so a piece that is no number is reported here too, before the
  // pick starts.
  if (!StringToValue(typed, text->GetValue(), wxPG_EDITABLE_VALUE)) return value;
  // The text of a row with children can come back as a list of child values; folding it runs
  // ChildChanged for each entry and yields one whole Value.
  if (typed.GetType() == wxPG_VARIANT_TYPE_LIST) {
    wxVariant folded;
    this->AdaptListToValue(typed, &folded);
    typed = folded;
  }
  const Value* read = Data::ValueIn(typed);
  return read ? *read : value;
}

// Null when there is no designer, no object tree or no selection; KelvoMapPickToObject then keeps
// the point as picked.
template <typename Traits>
const KelvoObject* KelvoGeometryRow<Traits>::SelectedObject() {
  DashEditFrame* frame = KelvoGetEditFrame();
  DashObjectView* tree = frame ? frame->GetObjectView() : nullptr;
  return tree ? tree->GetSelectedObject() : nullptr;
}

// The header declares these instantiations extern and leaves three members without a body there,
// so a row with new traits needs a line here as well as in the header.
template class KelvoGeometryRow<YGSizeRowTraits>;
template class KelvoGeometryRow<YGPointRowTraits>;
template class KelvoGeometryRow<YGRectRowTraits>;
template class KelvoGeometryRow<wxVector3dRowTraits>;

// The plain names are functions and the classes end in PropertyClass; each pair below forwards to
// Create, with or without a starting value.
YGSizePropertyClass* YGSizeProperty(const wxString& label, const wxString& name, const YGSize& value) {
  return YGSizePropertyClass::Create(label, name, value);
}
YGSizePropertyClass* YGSizeProperty(const wxString& label, const wxString& name) {
  return YGSizePropertyClass::Create(label, name);
}
YGPointPropertyClass* YGPointProperty(const wxString& label, const wxString& name, const YGPoint& value) {
  return YGPointPropertyClass::Create(label, name, value);
}
YGPointPropertyClass* YGPointProperty(const wxString& label, const wxString& name) {
  return YGPointPropertyClass::Create(label, name);
}
YGRectPropertyClass* YGRectProperty(const wxString& label, const wxString& name, const YGRect& value) {
  return YGRectPropertyClass::Create(label, name, value);
}
YGRectPropertyClass* YGRectProperty(const wxString& label, const wxString& name) {
  return YGRectPropertyClass::Create(label, name);
}
wxVector3dPropertyClass* wxVector3dProperty(const wxString& label, const wxString& name, const wxVector3d& value) {
  return wxVector3dPropertyClass::Create(label, name, value);
}
wxVector3dPropertyClass* wxVector3dProperty(const wxString& label, const wxString& name) {
  return wxVector3dPropertyClass::Create(label, name);
}
