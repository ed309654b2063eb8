#include "app/config/VehicleInfoData.h"

#include <cstring>

#include "foundation/YXmlFunctions.h"

namespace {
constexpr const char* kElementName = "vehicle_info_data";
}

void VehicleInfoData::Clear() {
  YMutexLocker hold(m_lock);
  m_element.Clear();
}

void VehicleInfoData::ReadXml(YXmlNode element) {
  YMutexLocker hold(m_lock);
  m_element.Clear();
  if (element && std::strcmp(YXmlGetName(element), kElementName) == 0) m_element.Keep(element);
}

YXmlNode VehicleInfoData::WriteXml() const {
  YMutexLocker hold(m_lock);
  return m_element.IsEmpty() ? YXmlNewElement(kElementName) : m_element.Copy();
}
