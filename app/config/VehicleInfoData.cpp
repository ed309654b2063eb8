/*
 * Keeps the vehicle and owner texts and the two weights in memory and converts them to and from
 * one XML element. A single child table drives both reading and writing, so the two directions use
 * the same names and fields. Setters compare before they store, so that only a real change marks
 * the configuration modified; clearing and loading write the members directly and leave that mark
 * alone.
 */
#include "app/config/VehicleInfoData.h"

#include <cstring>

#include "app/config/ConfigurationModified.h"
#include "foundation/YXmlFunctions.h"

namespace {

constexpr const char* kElementName = "vehicle_info_data";

// The file's children in their written order: a text field by its index, or
// one of the two weights.
enum class Child { Text, Pounds, Kilograms };
// kVehicleType has no entry, so it is neither read nor written, and ReadXml leaves it empty. For
// the weights kTextFieldCount is filler: it lies one past the end of m_texts and must never be
// used as an index.
const struct {
  const char* name;
  Child kind;
  VehicleInfoData::TextField field;
} kChildren[] = {
    {"vin", Child::Text, VehicleInfoData::kVin},
    {"registration", Child::Text, VehicleInfoData::kRegistration},
    {"vehicle_year", Child::Text, VehicleInfoData::kVehicleYear},
    {"vehicle_make", Child::Text, VehicleInfoData::kVehicleMake},
    {"vehicle_model", Child::Text, VehicleInfoData::kVehicleModel},
    {"engine", Child::Text, VehicleInfoData::kEngine},
    {"transmission", Child::Text, VehicleInfoData::kTransmission},
    {"weight_pounds", Child::Pounds, VehicleInfoData::kTextFieldCount},
    {"weight_kilograms", Child::Kilograms, VehicleInfoData::kTextFieldCount},
    {"vehicle_notes", Child::Text, VehicleInfoData::kVehicleNotes},
    {"owner_name", Child::Text, VehicleInfoData::kOwnerName},
    {"owner_address", Child::Text, VehicleInfoData::kOwnerAddress},
    {"owner_phone", Child::Text, VehicleInfoData::kOwnerPhone},
    {"owner_fax", Child::Text, VehicleInfoData::kOwnerFax},
    {"owner_email", Child::Text, VehicleInfoData::kOwnerEmail},
    {"owner_notes", Child::Text, VehicleInfoData::kOwnerNotes},
};

}  // namespace

VehicleInfoData::VehicleInfoData() { Clear(); }

VehicleInfoData::~VehicleInfoData() { Clear(); }

void VehicleInfoData::Clear() {
  YMutexLocker hold(m_lock);
  for (wxString& text : m_texts) text.clear();
  m_weightPounds = 0;
  m_weightKilograms = 0;
}

wxString VehicleInfoData::GetText(TextField field) const {
  YMutexLocker hold(m_lock);
  return m_texts[field];
}

void VehicleInfoData::SetText(TextField field, const wxString& text) {
  YMutexLocker hold(m_lock);
  wxString& stored = m_texts[field];
  // The cheap length test comes first; Cmp then compares with case, so "abc" over "ABC" counts as
  // a change.
  if (stored.length() == text.length() && stored.Cmp(text) == 0) return;
  stored = text;
  MarkConfigurationModified();
}

uint32_t VehicleInfoData::GetWeightPounds() const {
  YMutexLocker hold(m_lock);
  return m_weightPounds;
}

uint32_t VehicleInfoData::GetWeightKilograms() const {
  YMutexLocker hold(m_lock);
  return m_weightKilograms;
}

// The reference must name one of this object's own weights, since m_lock protects nothing else.
// The comparison is made under the lock, together with the store.
void VehicleInfoData::StoreWeight(uint32_t& member, uint32_t value) {
  YMutexLocker hold(m_lock);
  if (member == value) return;
  member = value;
  MarkConfigurationModified();
}

void VehicleInfoData::SetWeightPounds(uint32_t pounds) { StoreWeight(m_weightPounds, pounds); }
void VehicleInfoData::SetWeightKilograms(uint32_t kilograms) { StoreWeight(m_weightKilograms, kilograms); }

void VehicleInfoData::ReadXml(YXmlNode element) {
  Clear();
  YMutexLocker hold(m_lock);
  if (!element || std::strcmp(YXmlGetName(element), kElementName) != 0) return;
  for (const auto& child : kChildren) {
    switch (child.kind) {
      case Child::Text: {
        const char* text = YXmlGetChildText(element, child.name);
        // A null text becomes an empty string.
        m_texts[child.field] = wxString::FromUTF8(text ? text : "");
        break;
      }
      case Child::Pounds:
        m_weightPounds = YXmlGetChildUint32(element, child.name);
        break;
      case Child::Kilograms:
        m_weightKilograms = YXmlGetChildUint32(element, child.name);
        break;
    }
  }
}

YXmlNode VehicleInfoData::WriteXml() const {
  // Held across the whole loop, so the element shows the record at one moment and no setter can
  // slip in between two children.
  YMutexLocker hold(m_lock);
  YXmlNode element = YXmlNewElement(kElementName);
  for (const auto& child : kChildren) {
    switch (child.kind) {
      case Child::Text:
        YXmlSetChildText(element, child.name, m_texts[child.field].utf8_str());
        break;
      case Child::Pounds:
        YXmlSetChildUint32(element, child.name, m_weightPounds);
        break;
      case Child::Kilograms:
        YXmlSetChildUint32(element, child.name, m_weightKilograms);
        break;
    }
  }
  return element;
}
