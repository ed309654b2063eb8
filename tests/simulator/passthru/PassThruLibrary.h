/*
 * Gives tests direct access to the C functions of a shared library, whose lifetime is tied to one
 * object. The constructor fills the public function pointers, and tests call through them as if
 * they were methods. Messages for those calls are built by one free helper, and the other two
 * unpack and classify what comes back.
 */
#pragma once
// Loads a pass-thru library the way a driver does (dlopen, then dlsym of
// every function) and offers small helpers for building messages and
// reading answers through it.
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "j2534/J2534.h"

class PassThruLibrary {
 public:
  // RTLD_NOW makes unresolved symbols fail here and not at a later call. RTLD_LOCAL keeps the
  // equal names of several loaded libraries apart. If loading fails the pointers stay null, so
  // check Loaded() first.
  explicit PassThruLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) return;
    Open = Find<PTOPEN>("PassThruOpen");
    Close = Find<PTCLOSE>("PassThruClose");
    Connect = Find<PTCONNECT>("PassThruConnect");
    Disconnect = Find<PTDISCONNECT>("PassThruDisconnect");
    ReadMsgs = Find<PTREADMSGS>("PassThruReadMsgs");
    WriteMsgs = Find<PTWRITEMSGS>("PassThruWriteMsgs");
    StartPeriodicMsg = Find<PTSTARTPERIODICMSG>("PassThruStartPeriodicMsg");
    StopPeriodicMsg = Find<PTSTOPPERIODICMSG>("PassThruStopPeriodicMsg");
    StartMsgFilter = Find<PTSTARTMSGFILTER>("PassThruStartMsgFilter");
    StopMsgFilter = Find<PTSTOPMSGFILTER>("PassThruStopMsgFilter");
    SetProgrammingVoltage = Find<PTSETPROGRAMMINGVOLTAGE>("PassThruSetProgrammingVoltage");
    ReadVersion = Find<PTREADVERSION>("PassThruReadVersion");
    GetLastError = Find<PTGETLASTERROR>("PassThruGetLastError");
    Ioctl = Find<PTIOCTL>("PassThruIoctl");
  }
  ~PassThruLibrary() {
    if (handle_) dlclose(handle_);
  }
  // A copy would close the same handle a second time.
  PassThruLibrary(const PassThruLibrary&) = delete;
  PassThruLibrary& operator=(const PassThruLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  void* Symbol(const char* name) const { return dlsym(handle_, name); }

  PTOPEN Open = nullptr;
  PTCLOSE Close = nullptr;
  PTCONNECT Connect = nullptr;
  PTDISCONNECT Disconnect = nullptr;
  PTREADMSGS ReadMsgs = nullptr;
  PTWRITEMSGS WriteMsgs = nullptr;
  PTSTARTPERIODICMSG StartPeriodicMsg = nullptr;
  PTSTOPPERIODICMSG StopPeriodicMsg = nullptr;
  PTSTARTMSGFILTER StartMsgFilter = nullptr;
  PTSTOPMSGFILTER StopMsgFilter = nullptr;
  PTSETPROGRAMMINGVOLTAGE SetProgrammingVoltage = nullptr;
  PTREADVERSION ReadVersion = nullptr;
  PTGETLASTERROR GetLastError = nullptr;
  PTIOCTL Ioctl = nullptr;

 private:
  // Yields null for a name the library lacks, so one missing function does not stop the others
  // from being found.
  template <typename F>
  F Find(const char* name) {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }
  void* handle_;
};

// A message of `protocol` holding `bytes`.
inline PASSTHRU_MSG PassThruMessage(unsigned long protocol, const std::vector<uint8_t>& bytes,
                                    unsigned long txFlags = 0) {
  PASSTHRU_MSG m;
  // Clears the status, time stamp and unused data too, so no stack garbage reaches the library.
  std::memset(&m, 0, sizeof m);
  m.ProtocolID = protocol;
  m.TxFlags = txFlags;
  m.DataSize = bytes.size();
  if (!bytes.empty()) std::memcpy(m.Data, bytes.data(), bytes.size());
  return m;
}

inline std::vector<uint8_t> PassThruBytes(const PASSTHRU_MSG& m) {
  return std::vector<uint8_t>(m.Data, m.Data + m.DataSize);
}

// A loopback echo counts as an indication although it carries data, because TX_MSG_TYPE is set.
inline bool PassThruIsIndication(const PASSTHRU_MSG& m) {
  return m.DataSize == 0 || (m.RxStatus & (TX_MSG_TYPE | START_OF_MESSAGE | RX_BREAK | TX_INDICATION)) != 0;
}
