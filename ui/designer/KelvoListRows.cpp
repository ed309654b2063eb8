/*
 * Holds the compiled code of the five list rows: their explicit instantiations, their factories
 * and the colour-stop comparison.
 */
#include "ui/designer/KelvoListRows.h"

// Counts are compared first, so that GetAt(i) is in range in both lists. Order matters: swapping
// two different stops makes the lists unequal.
bool KelvoColorStopArrayRowTraits::Equal(const Value& a, const Value& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i) {
    const KelvoColorStop& x = *a.GetAt(i);
    const KelvoColorStop& y = *b.GetAt(i);
    if (x.offset != y.offset || !(x.color == y.color)) return false;
  }
  return true;
}

// The header declares these extern, so code that includes it links to these copies; a new list row
// needs a line in both places.
template class KelvoListRow<wxArrayYGPointRowTraits>;
template class KelvoListRow<KelvoPathStructArrayRowTraits>;
template class KelvoListRow<KelvoColorStopArrayRowTraits>;
template class KelvoListRow<YArrayUint32RowTraits>;
template class KelvoListRow<YArrayFloat64RowTraits>;

// Name##Class must match an alias in the header: wxArrayYGPointProperty becomes
// wxArrayYGPointPropertyClass.
#define KELVO_LIST_ROW_FACTORIES(Name, Value)                                                       \
  Name##Class* Name(const wxString& label, const wxString& name, const Value& value) {             \
    return Name##Class::Create(label, name, value);                                                \
  }                                                                                                \
  Name##Class* Name(const wxString& label, const wxString& name) { return Name##Class::Create(label, name); }

KELVO_LIST_ROW_FACTORIES(wxArrayYGPointProperty, wxArrayYGPoint)
KELVO_LIST_ROW_FACTORIES(KelvoPathStructArrayProperty, KelvoPathStructArray)
KELVO_LIST_ROW_FACTORIES(KelvoColorStopArrayProperty, KelvoColorStopArray)
KELVO_LIST_ROW_FACTORIES(YArrayUint32Property, YArrayUint32)
KELVO_LIST_ROW_FACTORIES(YArrayFloat64Property, YArrayFloat64)
