#pragma once
// The designer's four composite geometry rows: a size, a point, a rectangle
// and a three-dimensional vector, each edited through one floating-point
// child row per component ("12.5; 40" as the row's text). The point row's
// button picks a point on the canvas, mapped into the selected object's own
// space; the vector row's picks x and y and keeps z.
#include <wx/propgrid/props.h>

#include "nivragfex/YGGeometry.h"
#include "ui/designer/KelvoPropertyRow.h"

class KelvoObject;

// The designer's three-dimensional vector.
struct wxVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  wxVector3d() = default;
  wxVector3d(double px, double py, double pz) : x(px), y(py), z(pz) {}
};

// Components compare within 2 units in the last place.
bool KelvoNearlyEqual(double a, double b);

struct YGSizeRowTraits {
  using Value = YGSize;
  static constexpr const char* kTypeName = "YGSize";
  static constexpr const char* kDataName = "wxVariantData_YGSize";
  static constexpr const wxChar* kRowName = wxS("YGSizeProperty");
  static constexpr bool kHasButton = false;
  static constexpr int kCount = 2;
  static constexpr const char* kChildLabels[kCount] = {wxTRANSLATE("X"), wxTRANSLATE("Y")};
  static double* Component(Value& v, int i) { return i == 0 ? &v.width : &v.height; }
  static Value Default() { return Value(); }
  static bool Equal(const Value& a, const Value& b) { return a == b; }
};

struct YGPointRowTraits {
  using Value = YGPoint;
  static constexpr const char* kTypeName = "YGPoint";
  static constexpr const char* kDataName = "wxVariantData_YGPoint";
  static constexpr const wxChar* kRowName = wxS("YGPointProperty");
  static constexpr bool kHasButton = true;
  static constexpr int kCount = 2;
  static constexpr const char* kChildLabels[kCount] = {wxTRANSLATE("X"), wxTRANSLATE("Y")};
  static double* Component(Value& v, int i) { return i == 0 ? &v.x : &v.y; }
  static Value Default() { return Value(); }
  static bool Equal(const Value& a, const Value& b) { return a == b; }
  // The value after a pick; false when it stays as it is.
  static bool TakePick(Value& value, const YGPoint& picked, const KelvoObject* selected);
};

struct YGRectRowTraits {
  using Value = YGRect;
  static constexpr const char* kTypeName = "YGRect";
  static constexpr const char* kDataName = "wxVariantData_YGRect";
  static constexpr const wxChar* kRowName = wxS("YGRectProperty");
  static constexpr bool kHasButton = false;
  static constexpr int kCount = 4;
  static constexpr const char* kChildLabels[kCount] = {wxTRANSLATE("X"), wxTRANSLATE("Y"), wxTRANSLATE("Width"),
                                                       wxTRANSLATE("Height")};
  static double* Component(Value& v, int i) {
    double* components[kCount] = {&v.x, &v.y, &v.width, &v.height};
    return components[i];
  }
  static Value Default() { return Value(); }
  static bool Equal(const Value& a, const Value& b) { return a == b; }
};

struct wxVector3dRowTraits {
  using Value = wxVector3d;
  static constexpr const char* kTypeName = "wxVector3d";
  static constexpr const char* kDataName = "wxVariantData_wxVector3d";
  static constexpr const wxChar* kRowName = wxS("wxVector3dProperty");
  static constexpr bool kHasButton = true;
  static constexpr int kCount = 3;
  static constexpr const char* kChildLabels[kCount] = {wxTRANSLATE("X"), wxTRANSLATE("Y"), wxTRANSLATE("Z")};
  static double* Component(Value& v, int i) {
    double* components[kCount] = {&v.x, &v.y, &v.z};
    return components[i];
  }
  static Value Default() { return Value(); }
  static bool Equal(const Value& a, const Value& b);
  // x and y become the picked point, z stays; always a change.
  static bool TakePick(Value& value, const YGPoint& picked, const KelvoObject* selected);
};

// The point stored for a click at `picked` (dashboard units) while
// `selected` is selected: through the inverse of its parent's whole
// transform, so that the parent draws it under the click; as picked when
// there is no parent or that transform cannot be inverted.
YGPoint KelvoMapPickToObject(const KelvoObject* selected, const YGPoint& picked);

// Lets the user pick a point on the designer's canvas; false when there is
// no designer or the user cancelled.
bool KelvoPickCanvasPoint(YGPoint& picked);

template <typename Traits>
class KelvoGeometryRow : public KelvoValueRow<Traits, KelvoGeometryRow<Traits>> {
  using Base = KelvoValueRow<Traits, KelvoGeometryRow<Traits>>;

 public:
  using Value = typename Traits::Value;
  using Data = KelvoRowVariantData<Traits>;

  KelvoGeometryRow(const wxString& label, const wxString& name) : Base(label, name) {
    Value value = Traits::Default();
    for (int i = 0; i < Traits::kCount; ++i)
      this->AddPrivateChild(new wxFloatProperty(wxGetTranslation(Traits::kChildLabels[i]), wxPG_LABEL,
                                                *Traits::Component(value, i)));
  }

  void RefreshChildren() override {
    if (this->GetChildCount() == 0) return;
    Value value = this->GetHeldValue();
    for (int i = 0; i < Traits::kCount; ++i) this->Item(i)->SetValue(*Traits::Component(value, i));
  }

  wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override {
    const Value* current = Data::ValueIn(thisValue);
    Value value = current ? *current : this->GetHeldValue();
    if (childIndex >= 0 && childIndex < Traits::kCount && !childValue.IsNull())
      *Traits::Component(value, childIndex) = childValue.GetDouble();
    return Data::MakeVariant(&value);
  }

  // The grid's text entry for rows with children, with every piece that is
  // not a number reported; the pieces that are go to their children.
  bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override {
    ReportPiecesThatAreNoNumbers(text);
    return Base::StringToValue(variant, text, flags);
  }

  bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override {
    if constexpr (Traits::kHasButton) {
      if (event.GetEventType() != wxEVT_BUTTON) return false;
      Value value = ValueWithTypedText(grid);
      YGPoint picked;
      if (KelvoPickCanvasPoint(picked)) Traits::TakePick(value, picked, SelectedObject());
      if (Traits::Equal(value, this->GetHeldValue())) return false;
      this->SetValueInEvent(Data::MakeVariant(&value));
      return true;
    } else {
      return Base::OnEvent(grid, primary, event);
    }
  }

 private:
  void ReportPiecesThatAreNoNumbers(const wxString& text) const;
  // The value with the text still in the editor applied to it, so that a
  // pick starts from what the user typed.
  Value ValueWithTypedText(wxPropertyGrid* grid) const;
  static const KelvoObject* SelectedObject();
};

using YGSizePropertyClass = KelvoGeometryRow<YGSizeRowTraits>;
using YGPointPropertyClass = KelvoGeometryRow<YGPointRowTraits>;
using YGRectPropertyClass = KelvoGeometryRow<YGRectRowTraits>;
using wxVector3dPropertyClass = KelvoGeometryRow<wxVector3dRowTraits>;

extern template class KelvoGeometryRow<YGSizeRowTraits>;
extern template class KelvoGeometryRow<YGPointRowTraits>;
extern template class KelvoGeometryRow<YGRectRowTraits>;
extern template class KelvoGeometryRow<wxVector3dRowTraits>;

YGSizePropertyClass* YGSizeProperty(const wxString& label, const wxString& name, const YGSize& value);
YGSizePropertyClass* YGSizeProperty(const wxString& label, const wxString& name);
YGPointPropertyClass* YGPointProperty(const wxString& label, const wxString& name, const YGPoint& value);
YGPointPropertyClass* YGPointProperty(const wxString& label, const wxString& name);
YGRectPropertyClass* YGRectProperty(const wxString& label, const wxString& name, const YGRect& value);
YGRectPropertyClass* YGRectProperty(const wxString& label, const wxString& name);
wxVector3dPropertyClass* wxVector3dProperty(const wxString& label, const wxString& name, const wxVector3d& value);
wxVector3dPropertyClass* wxVector3dProperty(const wxString& label, const wxString& name);
