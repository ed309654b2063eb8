#pragma once
// A loaded pass-thru library and its function table. Only absolute paths to
// regular files that neither group nor others may write are loaded, and a
// library that lacks one function of its API generation is refused.
#include <cstdint>

#include "foundation/YString.h"
#include "j2534/J2534.h"

struct ObdiiJ2534Functions {
  PTOPEN open;
  PTCLOSE close;
  PTCONNECT0202 connect0202;
  PTCONNECT connect;
  PTDISCONNECT disconnect;
  PTREADMSGS readMsgs;
  PTWRITEMSGS writeMsgs;
  PTSTARTPERIODICMSG startPeriodicMsg;
  PTSTOPPERIODICMSG stopPeriodicMsg;
  PTSTARTMSGFILTER startMsgFilter;
  PTSTOPMSGFILTER stopMsgFilter;
  PTSETPROGRAMMINGVOLTAGE0202 setProgrammingVoltage0202;
  PTSETPROGRAMMINGVOLTAGE setProgrammingVoltage;
  PTREADVERSION0202 readVersion0202;
  PTREADVERSION readVersion;
  PTGETLASTERROR getLastError;
  PTIOCTL ioctl;
};

class ObdiiJ2534Library {
 public:
  ObdiiJ2534Library();
  ~ObdiiJ2534Library();
  ObdiiJ2534Library(const ObdiiJ2534Library&) = delete;
  ObdiiJ2534Library& operator=(const ObdiiJ2534Library&) = delete;

  // Loads the library and resolves the functions of the API generation
  // (0x0202 or 0x0404); traces why it fails. After a failure the library
  // stays loaded until Reset.
  bool Load(const char* path, uint32_t apiVersion);
  // Zeroes the table, forgets the path and unloads the library.
  void Reset();

  bool IsLoaded() const { return handle_ != nullptr; }
  const ObdiiJ2534Functions& Functions() const { return functions_; }
  const YString& GetPath() const { return path_; }

 private:
  bool Resolve(const char* name, void* slot);

  void* handle_;
  YString path_;
  ObdiiJ2534Functions functions_;
};
