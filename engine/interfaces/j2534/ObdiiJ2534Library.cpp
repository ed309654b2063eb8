/*
 * Loads a pass-thru library and fills a table of function pointers from it. Load first drops the
 * former library, lets ObdiiLibraryFile check and load the file, then walks a slot table and has
 * Resolve store each symbol at its offset in functions_. The API generation decides which slots
 * are filled; the others stay null. The object owns the handle, and Reset, which the destructor
 * also calls, gives it back.
 */
#include "engine/interfaces/j2534/internal/ObdiiJ2534Library.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/ObdiiLibraryFile.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/j2534/internal/ObdiiJ2534Text.h"

namespace {

// Ties an exported symbol to the field that receives it. Three names occur twice with different
// fields, because the two generations declare these functions with different signatures.
struct FunctionSlot {
  const char* name;
  // A slot of the other generation is skipped, which leaves its field null. Code that calls
  // through the table must therefore use the fields of the generation it loaded.
  uint32_t onlyApi;  // 0 for both generations
  size_t offset;
};

// In the order the functions are resolved: the generation's own forms first.
const FunctionSlot kFunctionSlots[] = {
    {"PassThruOpen", 0x0404, offsetof(ObdiiJ2534Functions, open)},
    {"PassThruClose", 0x0404, offsetof(ObdiiJ2534Functions, close)},
    {"PassThruConnect", 0x0202, offsetof(ObdiiJ2534Functions, connect0202)},
    {"PassThruConnect", 0x0404, offsetof(ObdiiJ2534Functions, connect)},
    {"PassThruSetProgrammingVoltage", 0x0202, offsetof(ObdiiJ2534Functions, setProgrammingVoltage0202)},
    {"PassThruSetProgrammingVoltage", 0x0404, offsetof(ObdiiJ2534Functions, setProgrammingVoltage)},
    {"PassThruReadVersion", 0x0202, offsetof(ObdiiJ2534Functions, readVersion0202)},
    {"PassThruReadVersion", 0x0404, offsetof(ObdiiJ2534Functions, readVersion)},
    {"PassThruDisconnect", 0, offsetof(ObdiiJ2534Functions, disconnect)},
    {"PassThruReadMsgs", 0, offsetof(ObdiiJ2534Functions, readMsgs)},
    {"PassThruWriteMsgs", 0, offsetof(ObdiiJ2534Functions, writeMsgs)},
    {"PassThruStartPeriodicMsg", 0, offsetof(ObdiiJ2534Functions, startPeriodicMsg)},
    {"PassThruStopPeriodicMsg", 0, offsetof(ObdiiJ2534Functions, stopPeriodicMsg)},
    {"PassThruStartMsgFilter", 0, offsetof(ObdiiJ2534Functions, startMsgFilter)},
    {"PassThruStopMsgFilter", 0, offsetof(ObdiiJ2534Functions, stopMsgFilter)},
    {"PassThruGetLastError", 0, offsetof(ObdiiJ2534Functions, getLastError)},
    {"PassThruIoctl", 0, offsetof(ObdiiJ2534Functions, ioctl)},
};

}  // namespace

ObdiiJ2534Library::ObdiiJ2534Library() : handle_(nullptr), functions_() {}

ObdiiJ2534Library::~ObdiiJ2534Library() { Reset(); }

// Copies the symbol's address bytewise into a table field, as the field's function pointer type is
// not known here. `slot` must point to a field of pointer size. A failed lookup leaves the field
// as it was.
bool ObdiiJ2534Library::Resolve(const char* name, void* slot) {
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) return false;
  memcpy(slot, &address, sizeof address);
  return true;
}

bool ObdiiJ2534Library::Load(const char* path, uint32_t apiVersion) {
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "LoadJ2534DllWin32()");
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Loading SAE-J2534 library %s...", path);
  // Clears the old table first, so no pointer of a former library can survive a failed load.
  Reset();
  YString reason;
  ObdiiLibraryFile file;
  if (!file.Open(path, reason)) {
    ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "ERROR: Refusing to load SAE-J2534 library: %s. Reason: %s.", path,
                              reason.c_str());
    return false;
  }
  // Set before the library is loaded, so its initialisation code can already see the variable. It
  // stays set for the whole process.
  if (ObdiiIsTracePrintEnabled()) setenv("DTDLLDEBUG", "ENABLE", 1);
  handle_ = file.Load(reason);
  if (!handle_) {
    ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "ERROR: Cannot load SAE-J2534 library: %s. Reason: %s.", path,
                              reason.c_str());
    return false;
  }
  for (const FunctionSlot& slot : kFunctionSlots) {
    // Any version other than 0x0202 is treated as 0x0404. The table thus gives 12 lookups for
    // 0x0202 (3 of its own and 9 shared) and 14 for 0x0404 (5 and 9).
    if (slot.onlyApi != 0 && slot.onlyApi != (apiVersion == 0x0202 ? 0x0202u : 0x0404u)) continue;
    if (!Resolve(slot.name, reinterpret_cast<char*>(&functions_) + slot.offset)) {
      YString format;
      // Formatted in two steps: the function name goes in now, while "%%s" becomes "%s" and takes
      // the path when printed.
      format.Format("ERROR: Cannot find %s function in SAE-J2534 library: %%s.", slot.name);
      ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, format.c_str(), path);
      // handle_ stays set here while path_ is still empty, so IsLoaded() alone does not prove that
      // Load succeeded.
      return false;
    }
  }
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "SAE-J2534 library %s loaded successfully!", path);
  path_ = path;
  return true;
}

void ObdiiJ2534Library::Reset() {
  // The table is emptied before dlclose(), since its pointers lead into the library's code.
  // Calling this with nothing loaded, or twice, is harmless because the handle is tested and then
  // nulled.
  functions_ = ObdiiJ2534Functions();
  path_.Clear();
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "UnloadJ2534DllWin32()");
  if (handle_) {
    dlclose(handle_);
    handle_ = nullptr;
  }
}
