#pragma once
// What the connection tab shows and stores, without its windows: the bounds
// of the timing settings and of the T16 address, the connected time, the
// auxiliary input types and their labels, and the module tree and primary
// ECU entries made from a vehicle's module document.
#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "app/worker/PortChoices.h"
#include "foundation/YString.h"

class VehicleModuleInfo;

// 1000 to 5000 ms: the worker replaces a keep-alive below 1000 with its
// default, so a smaller value would be shown and stored but never used.
uint32_t ClampKeepAliveInterval(uint32_t milliseconds);
// 5 to 1000 ms.
uint32_t ClampResponseTimeout(uint32_t milliseconds);
// At most 255.
uint32_t ClampT16DestinationAddress(uint32_t address);

// "HH:MM:SS" of a number of seconds; hours go past 23 (90000 is
// "25:00:00").
wxString FormatConnectedDuration(int32_t seconds);

// The interface port offers "AUTO" and, in editions that use them, the
// serial devices; the aux-input port offers "None" and the serial devices.
PortChoiceFlags GetInterfacePortFlags();
PortChoiceFlags GetAuxInputPortFlags();

// The translated labels "None", "LM-1", "AEM", "TechEdge", "Zeitronix",
// "KSN", in this order.
wxArrayString GetAuxInputTypeChoiceList();
// A stored type (case ignored) gives its label; any other gives "None".
wxString GetAuxInputTypeLabel(const wxString& type);
// A label (case ignored) gives its stored type; any other gives "NONE".
wxString GetAuxInputTypeValue(const wxString& label);

// Images of the module tree, in the order of its image list.
enum ModuleTreeImage : int {
  kNoModuleTreeImage = -1,
  kModuleImage = 0,
  kVinImage = 1,
  kCalidImage = 2,
  kCvnImage = 3,
};
// By the data name, case ignored: "VIN", "CALID", "CVN"; none for others.
ModuleTreeImage GetModuleDataImage(const wxString& dataName);

struct ModuleTreeItem {
  wxString text;
  ModuleTreeImage image = kNoModuleTreeImage;
};
struct ModuleTreeModule {
  ModuleTreeItem item;  // "$7E8 - Engine Control Module"
  uint32_t address = 0;
  std::vector<ModuleTreeItem> data;  // "VIN: 1VXDR...", in document order
};
// "$%02X - %s" of a module; "%s: %s" of a data item with its image.
ModuleTreeItem MakeModuleItem(uint32_t address, const YString& name);
ModuleTreeItem MakeModuleDataItem(const YString& name, const YString& value);

// The modules of a module document (VehicleModuleInfo) in its order; a data
// item the document cannot give is left out.
template <class ModuleDocument>
std::vector<ModuleTreeModule> ReadModuleTree(ModuleDocument& info) {
  std::vector<ModuleTreeModule> modules;
  const uint32_t count = info.GetModuleCount();
  for (uint32_t i = 0; i < count; ++i) {
    ModuleTreeModule module;
    module.address = info.GetModuleAddress(i);
    module.item = MakeModuleItem(module.address, info.GetModuleName(i));
    for (uint32_t j = 0; j < info.GetModuleDataCount(module.address); ++j) {
      uint32_t dataType = 0;
      YString name, value;
      if (info.GetModuleData(module.address, j, dataType, name, value))
        module.data.push_back(MakeModuleDataItem(name, value));
    }
    modules.push_back(std::move(module));
  }
  return modules;
}

struct PrimaryEcuEntry {
  wxString text;
  uint32_t address = 0;
};
struct PrimaryEcuList {
  std::vector<PrimaryEcuEntry> entries;
  int selection = -1;  // -1: nothing selected
};
// One entry per module, the stored address's selected; without modules the
// single entry "Not Available" (address 0), selected.
PrimaryEcuList ListPrimaryEcus(VehicleModuleInfo& info, uint32_t storedAddress);
