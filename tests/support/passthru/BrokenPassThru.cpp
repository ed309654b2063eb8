// A pass-thru library that a driver must refuse, built in two forms:
// BROKEN_PASSTHRU_API_VERSION sets the API version it reports (02.02 for the
// old generation), and BROKEN_PASSTHRU_WITHOUT_PERIODIC leaves out
// PassThruStartPeriodicMsg. Every function has the 04.04 signature, so a
// driver that calls it anyway comes to no harm; the device opens and
// reports its version, and everything else is not supported.
#include <cstring>

#include "j2534/J2534.h"

#define BROKEN_EXPORT extern "C" __attribute__((visibility("default")))

BROKEN_EXPORT long PassThruOpen(void*, unsigned long* pDeviceID) {
  if (!pDeviceID) return ERR_NULL_PARAMETER;
  *pDeviceID = 1;
  return STATUS_NOERROR;
}
BROKEN_EXPORT long PassThruClose(unsigned long) { return STATUS_NOERROR; }
BROKEN_EXPORT long PassThruConnect(unsigned long, unsigned long, unsigned long, unsigned long, unsigned long*) {
  return ERR_NOT_SUPPORTED;
}
BROKEN_EXPORT long PassThruDisconnect(unsigned long) { return ERR_INVALID_CHANNEL_ID; }
BROKEN_EXPORT long PassThruReadMsgs(unsigned long, PASSTHRU_MSG*, unsigned long*, unsigned long) {
  return ERR_INVALID_CHANNEL_ID;
}
BROKEN_EXPORT long PassThruWriteMsgs(unsigned long, PASSTHRU_MSG*, unsigned long*, unsigned long) {
  return ERR_INVALID_CHANNEL_ID;
}
#ifndef BROKEN_PASSTHRU_WITHOUT_PERIODIC
BROKEN_EXPORT long PassThruStartPeriodicMsg(unsigned long, PASSTHRU_MSG*, unsigned long*, unsigned long) {
  return ERR_INVALID_CHANNEL_ID;
}
#endif
BROKEN_EXPORT long PassThruStopPeriodicMsg(unsigned long, unsigned long) { return ERR_INVALID_CHANNEL_ID; }
BROKEN_EXPORT long PassThruStartMsgFilter(unsigned long, unsigned long, PASSTHRU_MSG*, PASSTHRU_MSG*, PASSTHRU_MSG*,
                                          unsigned long*) {
  return ERR_INVALID_CHANNEL_ID;
}
BROKEN_EXPORT long PassThruStopMsgFilter(unsigned long, unsigned long) { return ERR_INVALID_CHANNEL_ID; }
BROKEN_EXPORT long PassThruSetProgrammingVoltage(unsigned long, unsigned long, unsigned long) {
  return ERR_NOT_SUPPORTED;
}
BROKEN_EXPORT long PassThruReadVersion(unsigned long, char* pFirmwareVersion, char* pDllVersion, char* pApiVersion) {
  if (!pFirmwareVersion || !pDllVersion || !pApiVersion) return ERR_NULL_PARAMETER;
  std::strcpy(pFirmwareVersion, "1.0");
  std::strcpy(pDllVersion, "1.0");
  std::strcpy(pApiVersion, BROKEN_PASSTHRU_API_VERSION);
  return STATUS_NOERROR;
}
BROKEN_EXPORT long PassThruGetLastError(char* pErrorDescription) {
  if (!pErrorDescription) return ERR_NULL_PARAMETER;
  std::strcpy(pErrorDescription, "Broken test library");
  return STATUS_NOERROR;
}
BROKEN_EXPORT long PassThruIoctl(unsigned long, unsigned long, void*, void*) { return ERR_INVALID_CHANNEL_ID; }
