#pragma once
// The configuration's vehicle and owner record, saved in the .cfg file as
// "vehicle_info_data". Until the vehicle windows that edit its fields exist,
// the record keeps the element it read whole and writes it back unchanged.
// Every operation takes the record's own lock.
#include "app/config/KeptXmlElement.h"
#include "foundation/YMutex.h"
#include "foundation/YXmlDocument.h"

class VehicleInfoData {
 public:
  VehicleInfoData() = default;
  VehicleInfoData(const VehicleInfoData&) = delete;
  VehicleInfoData& operator=(const VehicleInfoData&) = delete;

  void Clear();
  // Clears, then keeps the element when it is named "vehicle_info_data".
  void ReadXml(YXmlNode element);
  // A new "vehicle_info_data" element: the one read, or an empty one after
  // Clear; the caller attaches or frees it.
  YXmlNode WriteXml() const;

 private:
  mutable YMutex m_lock;
  KeptXmlElement m_element;
};
