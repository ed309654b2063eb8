#pragma once
// The designer's five list-valued rows: points, path items, gradient colour
// stops, 32-bit integers and doubles. Each shows its whole list as one line
// of text that can be edited in place (ListRowText.h); the point, path and
// colour-stop rows also open their editor dialog from the row's button and
// honour the grid's floating-point precision attribute in the shown text.
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "ui/designer/KelvoPropertyRow.h"
#include "ui/designer/ListEditorDialogs.h"
#include "ui/designer/ListRowText.h"

struct wxArrayYGPointRowTraits {
  using Value = wxArrayYGPoint;
  using Dialog = wxArrayPointDoubleEditorDialog;
  static constexpr const char* kTypeName = "wxArrayYGPoint";
  static constexpr const char* kDataName = "wxVariantData_wxArrayYGPoint";
  static constexpr const wxChar* kRowName = wxS("wxArrayYGPointProperty");
  static constexpr bool kHasButton = true;
  static constexpr const char* kDialogTitle = wxTRANSLATE("Point Editor");
  static Value Default() { return Value(); }
  // Points compare within 2 units in the last place.
  static bool Equal(const Value& a, const Value& b) { return a == b; }
  static wxString Text(const Value& v, int precision, bool removeZeros) {
    return PointListText(v, precision, removeZeros);
  }
  static bool Read(const wxString& text, Value& v, wxString& error) { return ReadPointListText(text, v, error); }
  static const Value& Edited(const Dialog& dialog) { return dialog.GetPoints(); }
};

struct KelvoPathStructArrayRowTraits {
  using Value = KelvoPathStructArray;
  using Dialog = PathEditorDialog;
  static constexpr const char* kTypeName = "KelvoPathStructArray";
  static constexpr const char* kDataName = "wxVariantData_KelvoPathStructArray";
  static constexpr const wxChar* kRowName = wxS("KelvoPathStructArrayProperty");
  static constexpr bool kHasButton = true;
  static constexpr const char* kDialogTitle = wxTRANSLATE("Path Editor");
  static Value Default() { return Value(); }
  // Same types, same point counts, points within 2 units in the last place.
  static bool Equal(const Value& a, const Value& b) { return a == b; }
  static wxString Text(const Value& v, int precision, bool removeZeros) {
    return PathItemsText(v, precision, removeZeros);
  }
  static bool Read(const wxString& text, Value& v, wxString& error) { return ReadPathItemsText(text, v, error); }
  static const Value& Edited(const Dialog& dialog) { return dialog.GetPathItems(); }
};

struct KelvoColorStopArrayRowTraits {
  using Value = KelvoColorStopArray;
  using Dialog = ColorStopEditorDialog;
  static constexpr const char* kTypeName = "KelvoColorStopArray";
  static constexpr const char* kDataName = "wxVariantData_KelvoColorStopArray";
  static constexpr const wxChar* kRowName = wxS("KelvoColorStopArrayProperty");
  static constexpr bool kHasButton = true;
  static constexpr const char* kDialogTitle = wxTRANSLATE("Color Stop Editor");
  static Value Default() { return Value(); }
  // Offsets compare exactly here: a typed offset that differs in the last
  // place is a change the user made.
  static bool Equal(const Value& a, const Value& b);
  static wxString Text(const Value& v, int precision, bool removeZeros) {
    return ColorStopsText(v, precision, removeZeros);
  }
  static bool Read(const wxString& text, Value& v, wxString& error) { return ReadColorStopsText(text, v, error); }
  static const Value& Edited(const Dialog& dialog) { return dialog.GetColorStops(); }
};

struct YArrayUint32RowTraits {
  using Value = YArrayUint32;
  static constexpr const char* kTypeName = "YArrayUint32";
  static constexpr const char* kDataName = "wxVariantData_YArrayUint32";
  static constexpr const wxChar* kRowName = wxS("YArrayUint32Property");
  static constexpr bool kHasButton = false;
  static Value Default() { return Value(); }
  static bool Equal(const Value& a, const Value& b) { return a == b; }
  static wxString Text(const Value& v, int, bool) { return Uint32ListText(v); }
  static bool Read(const wxString& text, Value& v, wxString&) {
    ReadUint32ListText(text, v);
    return true;
  }
};

struct YArrayFloat64RowTraits {
  using Value = YArrayFloat64;
  static constexpr const char* kTypeName = "YArrayFloat64";
  static constexpr const char* kDataName = "wxVariantData_YArrayFloat64";
  static constexpr const wxChar* kRowName = wxS("YArrayFloat64Property");
  static constexpr bool kHasButton = false;
  static Value Default() { return Value(); }
  static bool Equal(const Value& a, const Value& b) { return a == b; }
  static wxString Text(const Value& v, int, bool) { return Float64ListText(v); }
  static bool Read(const wxString& text, Value& v, wxString&) {
    ReadFloat64ListText(text, v);
    return true;
  }
};

template <typename Traits>
class KelvoListRow : public KelvoValueRow<Traits, KelvoListRow<Traits>> {
  using Base = KelvoValueRow<Traits, KelvoListRow<Traits>>;

 public:
  using Value = typename Traits::Value;
  using Data = KelvoRowVariantData<Traits>;

  // The dialog's window id.
  enum : int { kDialogId = 10013 };

  KelvoListRow(const wxString& label, const wxString& name) : Base(label, name) { Regenerate(); }

  // The row's precision for the shown numbers; -1 for none.
  int GetPrecision() const { return m_precision; }

  // The list's text: the display text, or with wxPG_FULL_VALUE every number
  // in full (six decimals, no zeros cut) so that nothing is lost.
  wxString ValueToString(wxVariant& value, int flags) const override {
    if (!(flags & wxPG_FULL_VALUE)) return m_display;
    const Value* list = Data::ValueIn(value);
    return Traits::Text(list ? *list : this->GetHeldValue(), -1, false);
  }

  // A typed text: true only when it gives another list. A rejected token is
  // shown and leaves the list as it is.
  bool StringToValue(wxVariant& variant, const wxString& text, int) const override {
    Value list;
    wxString error;
    if (!Traits::Read(text, list, error)) {
      KelvoShowRowError(const_cast<KelvoListRow&>(*this), error);
      return false;
    }
    if (Traits::Equal(list, this->GetHeldValue())) return false;
    variant = Data::MakeVariant(&list);
    return true;
  }

  bool DoSetAttribute(const wxString& name, wxVariant& value) override {
    if constexpr (Traits::kHasButton) {
      if (name == wxPG_FLOAT_PRECISION) {
        m_precision = int(value.GetLong());
        Regenerate();
        return true;
      }
    }
    return false;
  }

  // The button opens the row's editor dialog on a copy of the list; the
  // list comes back only after OK with a change made in the dialog.
  bool OnEvent(wxPropertyGrid* grid, wxWindow*, wxEvent& event) override {
    if constexpr (Traits::kHasButton) {
      if (event.GetEventType() != wxEVT_BUTTON || !grid) return false;
      const Value start = ValueWithTypedText(grid);
      typename Traits::Dialog dialog(start, grid, kDialogId, wxGetTranslation(Traits::kDialogTitle),
                                     wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
      dialog.Move(grid->GetGoodEditorDialogPosition(this, dialog.GetSize()));
      const bool taken = dialog.ShowModal() == wxID_OK && dialog.m_Modified;
      // Typed text taken in before the dialog is a change even after Cancel.
      const Value& result = taken ? Traits::Edited(dialog) : start;
      if (Traits::Equal(result, this->GetHeldValue())) return false;
      this->SetValueInEvent(Data::MakeVariant(&result));
      return true;
    } else {
      (void)grid;
      (void)event;
      return false;
    }
  }

 protected:
  void OnHeldValueChanged() override { Regenerate(); }

 private:
  void Regenerate() { m_display = Traits::Text(this->GetHeldValue(), m_precision, true); }

  // The held list with the text still in the editor applied, so that the
  // dialog starts from what the user typed.
  Value ValueWithTypedText(wxPropertyGrid* grid) const {
    // The button's event names the button as the editor window: the text
    // is read from the grid's own editor control.
    auto* text = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    if (!text || !grid->IsEditorsValueModified()) return this->GetHeldValue();
    wxVariant typed;
    if (!StringToValue(typed, text->GetValue(), wxPG_EDITABLE_VALUE)) return this->GetHeldValue();
    const Value* read = Data::ValueIn(typed);
    return read ? *read : this->GetHeldValue();
  }

  wxString m_display;
  int m_precision = -1;
};

using wxArrayYGPointPropertyClass = KelvoListRow<wxArrayYGPointRowTraits>;
using KelvoPathStructArrayPropertyClass = KelvoListRow<KelvoPathStructArrayRowTraits>;
using KelvoColorStopArrayPropertyClass = KelvoListRow<KelvoColorStopArrayRowTraits>;
using YArrayUint32PropertyClass = KelvoListRow<YArrayUint32RowTraits>;
using YArrayFloat64PropertyClass = KelvoListRow<YArrayFloat64RowTraits>;

extern template class KelvoListRow<wxArrayYGPointRowTraits>;
extern template class KelvoListRow<KelvoPathStructArrayRowTraits>;
extern template class KelvoListRow<KelvoColorStopArrayRowTraits>;
extern template class KelvoListRow<YArrayUint32RowTraits>;
extern template class KelvoListRow<YArrayFloat64RowTraits>;

wxArrayYGPointPropertyClass* wxArrayYGPointProperty(const wxString& label, const wxString& name,
                                                    const wxArrayYGPoint& value);
wxArrayYGPointPropertyClass* wxArrayYGPointProperty(const wxString& label, const wxString& name);
KelvoPathStructArrayPropertyClass* KelvoPathStructArrayProperty(const wxString& label, const wxString& name,
                                                                const KelvoPathStructArray& value);
KelvoPathStructArrayPropertyClass* KelvoPathStructArrayProperty(const wxString& label, const wxString& name);
KelvoColorStopArrayPropertyClass* KelvoColorStopArrayProperty(const wxString& label, const wxString& name,
                                                              const KelvoColorStopArray& value);
KelvoColorStopArrayPropertyClass* KelvoColorStopArrayProperty(const wxString& label, const wxString& name);
YArrayUint32PropertyClass* YArrayUint32Property(const wxString& label, const wxString& name,
                                                const YArrayUint32& value);
YArrayUint32PropertyClass* YArrayUint32Property(const wxString& label, const wxString& name);
YArrayFloat64PropertyClass* YArrayFloat64Property(const wxString& label, const wxString& name,
                                                  const YArrayFloat64& value);
YArrayFloat64PropertyClass* YArrayFloat64Property(const wxString& label, const wxString& name);
