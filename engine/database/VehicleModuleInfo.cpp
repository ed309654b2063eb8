#include "engine/database/VehicleModuleInfo.h"

#include <cstdlib>

namespace {
YString AttributeOrDefault(YXmlNode item, const char* name, const char* fallback) {
  if (YXmlFindAttribute(item, name) == nullptr) YXmlSetAttribute(item, name, fallback);
  return YXmlGetAttribute(item, name);
}

uint32_t ReadHex(const char* text) { return static_cast<uint32_t>(strtoul(text, nullptr, 16)); }

bool IsOnProtocol(YXmlNode module, uint32_t protocol) {
  const uint32_t own = YXmlFindAttribute(module, "protocol") ? ReadHex(YXmlGetAttribute(module, "protocol")) : 0;
  return own == protocol;
}
}  // namespace

uint32_t VehicleModuleInfo::GetModuleCount() { return static_cast<uint32_t>(YXmlGetChildCount(GetEcuListElement())); }

uint32_t VehicleModuleInfo::GetModuleAddress(uint32_t index) {
  YXmlNode module =
      index < GetModuleCount() ? YXmlGetChildAt(GetEcuListElement(), static_cast<int32_t>(index)) : nullptr;
  if (module == nullptr || YXmlFindAttribute(module, "module_address") == nullptr) return 0;
  return ReadHex(YXmlGetAttribute(module, "module_address"));
}

YString VehicleModuleInfo::GetModuleName(uint32_t index) {
  YXmlNode module =
      index < GetModuleCount() ? YXmlGetChildAt(GetEcuListElement(), static_cast<int32_t>(index)) : nullptr;
  if (module == nullptr || YXmlFindAttribute(module, "module_name") == nullptr) return YString();
  return YXmlGetAttribute(module, "module_name");
}

YXmlNode VehicleModuleInfo::FindModuleElement(uint32_t address) {
  YXmlNode list = GetEcuListElement();
  const int32_t count = YXmlGetChildCount(list);
  for (int32_t i = 0; i < count; ++i) {
    YXmlNode module = YXmlGetChildAt(list, i);
    if (YXmlFindAttribute(module, "module_address") && ReadHex(YXmlGetAttribute(module, "module_address")) == address) {
      return module;
    }
  }
  return nullptr;
}

void VehicleModuleInfo::SetModule(uint32_t address, const char* name, uint32_t protocol) {
  YXmlNode module = FindModuleElement(address);
  if (module) {
    YXmlSetAttribute(module, "module_name", name);
    return;
  }
  module = YXmlAddChild(GetEcuListElement(), "ecu");
  YXmlSetAttribute(module, "module_address", YString::FromFormat("%x", address));
  YXmlSetAttribute(module, "module_name", name);
  YXmlSetAttribute(module, "protocol", YString::FromFormat("%x", protocol));
}

bool VehicleModuleInfo::HasModuleOn(uint32_t protocol) {
  YXmlNode list = GetEcuListElement();
  for (int32_t i = 0; i < YXmlGetChildCount(list); ++i)
    if (IsOnProtocol(YXmlGetChildAt(list, i), protocol)) return true;
  return false;
}

void VehicleModuleInfo::RemoveModulesNotOn(uint32_t protocol) {
  YXmlNode list = GetEcuListElement();
  for (int32_t i = YXmlGetChildCount(list) - 1; i >= 0; --i) {
    YXmlNode module = YXmlGetChildAt(list, i);
    if (!IsOnProtocol(module, protocol)) YXmlDeleteElement(module);
  }
}

uint32_t VehicleModuleInfo::GetModuleDataCount(uint32_t address) {
  YXmlNode module = FindModuleElement(address);
  return module ? static_cast<uint32_t>(YXmlGetChildCount(module)) : 0;
}

bool VehicleModuleInfo::GetModuleData(uint32_t address, uint32_t index, uint32_t& dataType, YString& dataName,
                                      YString& dataValue) {
  YXmlNode module = FindModuleElement(address);
  if (module == nullptr || index >= static_cast<uint32_t>(YXmlGetChildCount(module))) return false;
  YXmlNode item = YXmlGetChildAt(module, static_cast<int32_t>(index));
  dataName = GetDataNameAttribute(item);
  dataType = static_cast<uint32_t>(strtoul(GetDataTypeAttribute(item), nullptr, 10));
  dataValue = GetDataValueAttribute(item);
  return true;
}

bool VehicleModuleInfo::HasModuleData(uint32_t address, uint32_t dataType, const char* dataName,
                                      const char* dataValue) {
  const uint32_t count = GetModuleDataCount(address);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t type = 0;
    YString name, value;
    if (GetModuleData(address, i, type, name, value) && type == dataType && name == dataName && value == dataValue) {
      return true;
    }
  }
  return false;
}

void VehicleModuleInfo::AddModuleData(uint32_t address, uint32_t dataType, const char* dataName,
                                      const char* dataValue) {
  YXmlNode module = FindModuleElement(address);
  if (module == nullptr || HasModuleData(address, dataType, dataName, dataValue)) return;
  YXmlNode item = YXmlAddChild(module, "ecu_data_info");
  YXmlSetAttribute(item, "data_name", dataName);
  YXmlSetAttribute(item, "data_type", YString::FromFormat("%u", dataType));
  YXmlSetAttribute(item, "data_value", dataValue);
}

YString VehicleModuleInfo::GetDataNameAttribute(YXmlNode item) {
  return AttributeOrDefault(item, "data_name", "Unknown");
}

YString VehicleModuleInfo::GetDataTypeAttribute(YXmlNode item) { return AttributeOrDefault(item, "data_type", "0"); }

YString VehicleModuleInfo::GetDataValueAttribute(YXmlNode item) {
  return AttributeOrDefault(item, "data_value", "None");
}
