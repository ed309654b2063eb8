#pragma once
// What every row type of the designer's property grid shares: a variant data
// class that carries one value of the type through wxVariant, and a row class
// that holds the value and refuses variants of any other type. A row type is
// a traits struct that names it and says how its values compare:
//
//   struct YGPointRowTraits {
//     using Value = YGPoint;
//     static constexpr const char* kTypeName = "YGPoint";        // wxVariant type
//     static constexpr const char* kDataName = "wxVariantData_YGPoint";
//     static constexpr const wxChar* kRowName = wxS("YGPointProperty");  // class
//     static constexpr bool kHasButton = true;                    // editor
//     static Value Default();
//     static bool Equal(const Value& a, const Value& b);
//   };
//
// The grid of wxWidgets 3.2 keeps no registry of value types: the variant
// data makes variants from values, and the row sets itself from variants.
#include <wx/log.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/property.h>
#include <wx/variant.h>

// Shows a text that a row could not read through the grid's validation
// failure: a message box, since the property frame has no status bar.
// Nothing when the row is in no grid.
void KelvoShowRowError(wxPGProperty& row, const wxString& message);

// Logs one of the row types' warnings as it stands (not translated).
void KelvoLogRowWarning(const wxString& text);

template <typename Traits>
class KelvoRowVariantData : public wxVariantData {
 public:
  using Value = typename Traits::Value;

  KelvoRowVariantData() : m_value(Traits::Default()) {}
  explicit KelvoRowVariantData(const Value& value) : m_value(value) {}

  wxString GetType() const override { return Traits::kTypeName; }
  wxVariantData* Clone() const override { return new KelvoRowVariantData(m_value); }
  bool Eq(wxVariantData& other) const override {
    const KelvoRowVariantData* same = Same(other);
    if (!same) {
      KelvoLogRowWarning(wxString(Traits::kDataName) + "::Eq: argument mismatch");
      return false;
    }
    return Traits::Equal(m_value, same->m_value);
  }
  // Gives the target a copy of this value; a target of another type keeps
  // its own.
  void Copy(wxVariantData& target) const {
    auto* same = const_cast<KelvoRowVariantData*>(Same(target));
    if (!same) {
      KelvoLogRowWarning(wxString(Traits::kDataName) + "::Copy: Can't copy to this type of data");
      return;
    }
    same->m_value = m_value;
  }

  const Value& GetValue() const { return m_value; }

  // A variant of the name holding a copy of the value; empty for none.
  static wxVariant MakeVariant(const Value* value, const wxString& name = wxString()) {
    if (!value) return wxVariant();
    return wxVariant(new KelvoRowVariantData(*value), name);
  }
  // The value a variant holds; null when it holds another type.
  static const Value* ValueIn(const wxVariant& variant) {
    if (variant.GetType() != Traits::kTypeName) return nullptr;
    auto* data = dynamic_cast<const KelvoRowVariantData*>(variant.GetData());
    return data ? &data->m_value : nullptr;
  }

 private:
  static const KelvoRowVariantData* Same(const wxVariantData& other) {
    if (other.GetType() != Traits::kTypeName) return nullptr;
    return dynamic_cast<const KelvoRowVariantData*>(&other);
  }

  Value m_value;
};

// The row class of a row type; Final is the row type's own class, which the
// class factory makes and which reports the traits' row name as its class
// name.
template <typename Traits, typename Final>
class KelvoValueRow : public wxPGProperty {
 public:
  using Value = typename Traits::Value;
  using Data = KelvoRowVariantData<Traits>;

  // The row type's two factories: a new row holding a copy of the value, or
  // of the type's default.
  static Final* Create(const wxString& label, const wxString& name, const Value& value) {
    auto* row = new Final(label, name);
    row->SetHeldValue(value);
    return row;
  }
  static Final* Create(const wxString& label, const wxString& name) {
    return Create(label, name, Traits::Default());
  }

  // The value the row holds; an object reads the row back through it.
  const Value& GetHeldValue() const { return *Data::ValueIn(m_accepted); }
  void SetHeldValue(const Value& value) { SetValue(Data::MakeVariant(&value)); }

  wxClassInfo* GetClassInfo() const override { return &ms_classInfo; }
  static wxObject* wxCreateObject() { return new Final(wxPG_LABEL, wxPG_LABEL); }
  static wxClassInfo ms_classInfo;

 protected:
  KelvoValueRow(const wxString& label, const wxString& name) : wxPGProperty(label, name) {
    const Value initial = Traits::Default();
    m_value = Data::MakeVariant(&initial);
    m_accepted = m_value;
  }

  // Runs after the grid stored a value. A variant of another type is put
  // back to the value held before, with a warning.
  void OnSetValue() override {
    if (m_value.GetType() != Traits::kTypeName) {
      KelvoLogRowWarning("SetValueFromVariant: wxVariant type mismatch.");
      m_value = m_accepted;
      return;
    }
    if (!Data::ValueIn(m_value)) {
      KelvoLogRowWarning("SetValueFromVariant: wxVariantData mismatch.");
      m_value = m_accepted;
      return;
    }
    m_accepted = m_value;
    OnHeldValueChanged();
  }
  // Brings what the row derives from its value up to date.
  virtual void OnHeldValueChanged() {}

  const wxPGEditor* DoGetEditorClass() const override {
    return Traits::kHasButton ? wxPGEditor_TextCtrlAndButton : wxPGEditor_TextCtrl;
  }

 private:
  // The last value of the row's own type: restored after a foreign one,
  // and kept while the grid shows the row unspecified.
  wxVariant m_accepted;
};

template <typename Traits, typename Final>
wxClassInfo KelvoValueRow<Traits, Final>::ms_classInfo(Traits::kRowName, &wxPGProperty::ms_classInfo, nullptr,
                                                       int(sizeof(Final)),
                                                       &KelvoValueRow<Traits, Final>::wxCreateObject);
