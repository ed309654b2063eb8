// The per-vehicle XML documents: the first byte chooses the module document
// (even) or the PID document (odd), the rest is the document's text. A loaded
// document is read through every lookup, changed through its setters (each
// change must be visible afterwards), then saved; the saved text loads again
// to the same content and saves to the same text.
#include <string>
#include <vector>

#include "FuzzCommon.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"

namespace {

std::vector<std::string> Texts(const YArrayString& list) {
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetAt(i).c_str());
  return texts;
}

// Everything the module document's lookups read, one line per value. Reading
// an item adds its missing attributes, so a second reading is unchanged.
std::vector<std::string> ModuleContent(VehicleModuleInfo& info) {
  std::vector<std::string> content = Texts(info.GetDetectedSystems());
  const uint32_t count = info.GetModuleCount();
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t address = info.GetModuleAddress(i);
    content.push_back("module " + std::to_string(address) + " " + info.GetModuleName(i).c_str());
    const uint32_t items = info.GetModuleDataCount(address);
    uint32_t type = 0;
    YString name, value;
    for (uint32_t j = 0; j < items; ++j) {
      FUZZ_CHECK(info.GetModuleData(address, j, type, name, value));
      FUZZ_CHECK(info.HasModuleData(address, type, name, value));
      content.push_back("item " + std::to_string(type) + " " + name.c_str() + "=" + value.c_str());
    }
    FUZZ_CHECK(!info.GetModuleData(address, items, type, name, value));
  }
  FUZZ_CHECK(info.GetModuleAddress(count) == 0);
  FUZZ_CHECK(info.GetModuleName(count).IsEmpty());
  return content;
}

// Renames a module, adds one and gives it items, checking each change.
void ChangeModules(VehicleModuleInfo& info) {
  info.AddDetectedSystem("OBDII_GENERIC");
  FUZZ_CHECK(info.IsSystemDetected("obdii_generic"));
  const uint32_t systems = info.GetDetectedSystems().GetCount();
  info.AddDetectedSystem("Obdii_Generic");
  FUZZ_CHECK(info.GetDetectedSystems().GetCount() == systems);

  uint32_t count = info.GetModuleCount();
  uint32_t highest = 0;
  for (uint32_t i = 0; i < count; ++i) highest = std::max(highest, info.GetModuleAddress(i));
  if (count > 0) {
    const uint32_t address = info.GetModuleAddress(0);
    if (address != 0) {
      FUZZ_CHECK(info.HasModule(address));
      info.SetModule(address, "Renamed module", 0x14);
      FUZZ_CHECK(info.GetModuleCount() == count);
      FUZZ_CHECK(std::string(info.GetModuleName(0).c_str()) == "Renamed module");
    }
  }
  if (highest == UINT32_MAX) return;
  const uint32_t added = highest + 1;
  FUZZ_CHECK(!info.HasModule(added));
  info.SetModule(added, "Added module", 0x15);
  FUZZ_CHECK(info.GetModuleCount() == ++count);
  FUZZ_CHECK(info.GetModuleAddress(count - 1) == added);
  FUZZ_CHECK(std::string(info.GetModuleName(count - 1).c_str()) == "Added module");
  info.AddModuleData(added, 2, "VIN", "1VXDRAL0000000001");
  info.AddModuleData(added, 2, "VIN", "1VXDRAL0000000001");
  info.AddModuleData(added, 4, "CALID", "CAL <&> \"1\"");
  FUZZ_CHECK(info.GetModuleDataCount(added) == 2);
  FUZZ_CHECK(info.HasModuleData(added, 4, "CALID", "CAL <&> \"1\""));
}

void CheckModuleDocument(const std::string& text) {
  VehicleModuleInfo info;
  if (!info.LoadFromString(text.c_str())) {
    FUZZ_CHECK(info.GetModuleCount() == 0);
    FUZZ_CHECK(info.GetDetectedSystems().GetCount() == 0);
    return;
  }
  ModuleContent(info);
  ChangeModules(info);
  const std::vector<std::string> content = ModuleContent(info);
  const YString saved = info.SaveToString();

  VehicleModuleInfo again;
  FuzzCheckLoaded(again.LoadFromString(saved), saved.c_str());
  FUZZ_CHECK(ModuleContent(again) == content);
  FUZZ_CHECK(std::string(again.SaveToString().c_str()) == saved.c_str());
}

void CheckPidDocument(const std::string& text) {
  VehiclePidInfo info;
  if (!info.LoadFromString(text.c_str())) {
    FUZZ_CHECK(info.GetValidatedSystems().GetCount() == 0);
    return;
  }
  const YArrayString systems = info.GetValidatedSystems();
  for (uint32_t i = 0; i < systems.GetCount(); ++i) FUZZ_CHECK(info.IsSystemValidated(systems.GetAt(i)));
  YXmlNode settings = info.GetPidSettingsElement();
  FUZZ_CHECK(settings != nullptr);
  FUZZ_CHECK(info.GetPidSettingsElement() == settings);
  YXmlGetChildCount(settings);
  YXmlGetText(settings);

  info.AddValidatedSystem("OBDII_GENERIC");
  FUZZ_CHECK(info.IsSystemValidated("obdii_generic"));
  const uint32_t count = info.GetValidatedSystems().GetCount();
  info.AddValidatedSystem("Obdii_Generic");
  FUZZ_CHECK(info.GetValidatedSystems().GetCount() == count);
  const std::vector<std::string> content = Texts(info.GetValidatedSystems());
  const YString saved = info.SaveToString();

  VehiclePidInfo again;
  FuzzCheckLoaded(again.LoadFromString(saved), saved.c_str());
  FUZZ_CHECK(Texts(again.GetValidatedSystems()) == content);
  again.GetPidSettingsElement();
  FUZZ_CHECK(std::string(again.SaveToString().c_str()) == saved.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The document text ends at its first zero byte, as a C string does.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    CheckModuleDocument(text);
  } else {
    CheckPidDocument(text);
  }
  return 0;
}
