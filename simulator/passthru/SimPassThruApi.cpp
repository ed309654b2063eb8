// The exported SAE J2534-1 (04.04) functions of the simulated vehicle's
// pass-thru library. One device; every call holds the library's lock while it
// touches the device, and a read waits for its messages without it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <type_traits>

#include "j2534/J2534.h"
#include "simulator/passthru/SimPassThruDevice.h"
#include "simulator/passthru/SimPassThruModules.h"
#include "simulator/passthru/SimPassThruStatus.h"

// C linkage keeps the names unmangled, so that a host can look them up by name; the visibility
// exports them even from a build that hides its symbols.
#define SIM_PASSTHRU_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const unsigned long kDeviceId = 1;
// A read that waits looks at the device at least this often, so that
// messages written by another thread meanwhile are seen.
const int64_t kMaxWaitStepMs = 10;
const unsigned long kVersionTextSize = 80;
const char kFirmwareVersion[] = "1.0";
const char kLibraryVersion[] = "1.0";
const char kApiVersion[] = "04.04";

std::mutex gMutex;
// Null while the library is closed. The device and the channels found through it may be used under
// gMutex only, since a close or disconnect on another thread destroys them.
std::unique_ptr<SimPassThruDevice> gDevice;

// Gives null for a closed library as well, so one test covers both cases. Call it with gMutex
// held.
SimPassThruChannel* FindChannel(unsigned long channelId) {
  return gDevice ? gDevice->Channel(channelId) : nullptr;
}

bool IsDevice(unsigned long deviceId) { return gDevice && deviceId == kDeviceId; }

// Writes all 80 bytes, as strncpy fills the rest with zeros; the caller's buffer must be that
// large. Longer text is cut at 79 characters.
void CopyText(char* out, const char* text) {
  std::strncpy(out, text, kVersionTextSize - 1);
  out[kVersionTextSize - 1] = '\0';
}

// Goes through the list in order and stops at the first parameter refused; those before it stay
// read or set. An empty list succeeds, even without an array.
long ConfigIoctl(SimPassThruChannel& channel, unsigned long ioctlId, void* input) {
  SCONFIG_LIST* list = static_cast<SCONFIG_LIST*>(input);
  if (!list || (list->NumOfParams > 0 && !list->ConfigPtr)) return SimPassThruFail(ERR_NULL_PARAMETER);
  for (unsigned long i = 0; i < list->NumOfParams; ++i) {
    SCONFIG& c = list->ConfigPtr[i];
    const long status = ioctlId == GET_CONFIG ? channel.Parameters().Get(c.Parameter, c.Value)
                                              : channel.Parameters().Set(c.Parameter, c.Value);
    if (status != STATUS_NOERROR) return status;
  }
  return STATUS_NOERROR;
}

// Runs with gMutex held and the device pumped up to now. The initialisations get their pointers
// unchecked, null included.
long ChannelIoctl(SimPassThruChannel& channel, unsigned long ioctlId, void* input, void* output) {
  switch (ioctlId) {
    case GET_CONFIG:
    case SET_CONFIG:
      return ConfigIoctl(channel, ioctlId, input);
    case FIVE_BAUD_INIT:
      return gDevice->FiveBaudInit(channel, static_cast<SBYTE_ARRAY*>(input), static_cast<SBYTE_ARRAY*>(output));
    case FAST_INIT:
      return gDevice->FastInit(channel, static_cast<PASSTHRU_MSG*>(input), static_cast<PASSTHRU_MSG*>(output));
    case CLEAR_TX_BUFFER:
      channel.ClearTransmit();
      return STATUS_NOERROR;
    case CLEAR_RX_BUFFER:
      channel.ClearReceived();
      return STATUS_NOERROR;
    case CLEAR_PERIODIC_MSGS:
      channel.ClearPeriodic();
      return STATUS_NOERROR;
    case CLEAR_MSG_FILTERS:
      channel.ClearFilters();
      return STATUS_NOERROR;
    case CLEAR_FUNCT_MSG_LOOKUP_TABLE:
    case ADD_TO_FUNCT_MSG_LOOKUP_TABLE:
    case DELETE_FROM_FUNCT_MSG_LOOKUP_TABLE:
    case READ_PROG_VOLTAGE:
      // These are known to the standard but not offered here, hence another error than for an
      // unknown id.
      return SimPassThruFail(ERR_NOT_SUPPORTED);
    default:
      // Looked at after the standard's own ids, which therefore take precedence.
      if (SimPassThruIsKiltraxIoctl(ioctlId)) return SimPassThruKiltraxIoctl(gDevice->Config(), ioctlId, input, output);
      return SimPassThruFail(ERR_INVALID_IOCTL_ID);
  }
}

// A pin outside this list, such as 1 or 16, is refused before its voltage is looked at.
bool IsProgrammingPin(unsigned long pin) {
  const unsigned long pins[] = {0, 6, 9, 11, 12, 13, 14, 15};
  return std::find(std::begin(pins), std::end(pins), pin) != std::end(pins);
}

}  // namespace

// A second open fails until PassThruClose. The configuration is read from the environment at each
// open, so a changed variable counts from the next one.
SIM_PASSTHRU_EXPORT long PassThruOpen(void* /*pName: the library has one device*/, unsigned long* pDeviceID) {
  if (!pDeviceID) return SimPassThruFail(ERR_NULL_PARAMETER);
  std::lock_guard<std::mutex> lock(gMutex);
  if (gDevice) return SimPassThruFail(ERR_DEVICE_IN_USE);
  SimPassThruConfig config;
  const char* text = std::getenv(kSimPassThruConfigVariable);
  std::string error;
  // Without the variable the defaults hold. A text that does not parse leaves the library closed,
  // and the error names the variable.
  if (text && !SimPassThruParseConfig(text, config, error)) {
    return SimPassThruFail(ERR_FAILED, (std::string(kSimPassThruConfigVariable) + ": " + error).c_str());
  }
  gDevice = std::make_unique<SimPassThruDevice>(config);
  *pDeviceID = kDeviceId;
  return STATUS_NOERROR;
}

SIM_PASSTHRU_EXPORT long PassThruClose(unsigned long DeviceID) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!IsDevice(DeviceID)) return SimPassThruFail(ERR_INVALID_DEVICE_ID);
  // Takes the channels with it: a read waiting on one finds no channel when it wakes and returns
  // ERR_INVALID_CHANNEL_ID.
  gDevice.reset();
  return STATUS_NOERROR;
}

SIM_PASSTHRU_EXPORT long PassThruConnect(unsigned long DeviceID, unsigned long ProtocolID, unsigned long Flags,
                                         unsigned long BaudRate, unsigned long* pChannelID) {
  if (!pChannelID) return SimPassThruFail(ERR_NULL_PARAMETER);
  std::lock_guard<std::mutex> lock(gMutex);
  if (!IsDevice(DeviceID)) return SimPassThruFail(ERR_INVALID_DEVICE_ID);
  return gDevice->Connect(ProtocolID, Flags, BaudRate, *pChannelID);
}

SIM_PASSTHRU_EXPORT long PassThruDisconnect(unsigned long ChannelID) {
  std::lock_guard<std::mutex> lock(gMutex);
  // The call has no device id to blame, so a closed library shows as an unknown channel.
  if (!gDevice) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  return gDevice->Disconnect(ChannelID);
}

// *pNumMsgs is the number wanted on entry and the number stored on return, also with an error:
// with three wanted and one arrived within a 50 ms timeout, the result is ERR_TIMEOUT and a count
// of 1.
SIM_PASSTHRU_EXPORT long PassThruReadMsgs(unsigned long ChannelID, PASSTHRU_MSG* pMsg, unsigned long* pNumMsgs,
                                          unsigned long Timeout) {
  if (!pMsg || !pNumMsgs) return SimPassThruFail(ERR_NULL_PARAMETER);
  const unsigned long wanted = *pNumMsgs;
  *pNumMsgs = 0;
  std::unique_lock<std::mutex> lock(gMutex);
  // Must come before the deadline is worked out, as gDevice may be null.
  if (!FindChannel(ChannelID)) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  const int64_t deadline = gDevice->NowMs() + int64_t(Timeout);
  bool overflow = false;
  for (;;) {
    // Looked up again on each turn: the lock was open during the sleep, and a pointer kept from
    // before it could be dangling.
    SimPassThruChannel* channel = FindChannel(ChannelID);
    if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);  // disconnected while waiting
    const int64_t now = gDevice->NowMs();
    gDevice->Pump(now);
    *pNumMsgs += channel->Read(pMsg + *pNumMsgs, wanted - *pNumMsgs);
    // TakeOverflow stands first so that it is called on each turn, even when an overflow was
    // already seen.
    overflow = channel->TakeOverflow() || overflow;
    // With a timeout of 0 the deadline has already come, so the loop makes a single turn. A wanted
    // count of 0 ends here too.
    if (*pNumMsgs == wanted || now >= deadline) break;
    const int64_t next = gDevice->NextEventMs();
    int64_t wakeMs = std::min(deadline, now + kMaxWaitStepMs);
    // Wakes at the earliest of deadline, step and next event. At 100 ms with a deadline of 150, an
    // event at 104 gives 104, and no event gives 110. The minimum of 1 ms below keeps the loop
    // from spinning.
    if (next > now) wakeMs = std::min(wakeMs, next);
    const auto wake = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(wakeMs - now, 1));
    // Lets other threads write, disconnect or close meanwhile.
    lock.unlock();
    std::this_thread::sleep_until(wake);
    lock.lock();
  }
  // Reported before anything else, even when all the messages wanted were stored.
  if (overflow) return SimPassThruFail(ERR_BUFFER_OVERFLOW);
  if (*pNumMsgs == wanted) return STATUS_NOERROR;
  if (Timeout > 0) return SimPassThruFail(ERR_TIMEOUT);
  // Without a timeout a partial result is a success, and only an empty one is an error.
  return *pNumMsgs > 0 ? STATUS_NOERROR : SimPassThruFail(ERR_BUFFER_EMPTY);
}

// Stops at the first message refused and returns its status; *pNumMsgs then tells how many were
// accepted before it. All messages of one call share the same time.
SIM_PASSTHRU_EXPORT long PassThruWriteMsgs(unsigned long ChannelID, PASSTHRU_MSG* pMsg, unsigned long* pNumMsgs,
                                           unsigned long /*Timeout: every message goes out at once*/) {
  if (!pMsg || !pNumMsgs) return SimPassThruFail(ERR_NULL_PARAMETER);
  const unsigned long count = *pNumMsgs;
  *pNumMsgs = 0;
  std::lock_guard<std::mutex> lock(gMutex);
  SimPassThruChannel* channel = FindChannel(ChannelID);
  if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  const int64_t now = gDevice->NowMs();
  // What fell due earlier is handled before the new messages.
  gDevice->Pump(now);
  for (unsigned long i = 0; i < count; ++i) {
    if (long status = channel->Write(pMsg[i], now)) return status;
    ++*pNumMsgs;
  }
  return STATUS_NOERROR;
}

SIM_PASSTHRU_EXPORT long PassThruStartPeriodicMsg(unsigned long ChannelID, PASSTHRU_MSG* pMsg, unsigned long* pMsgID,
                                                  unsigned long TimeInterval) {
  if (!pMsg || !pMsgID) return SimPassThruFail(ERR_NULL_PARAMETER);
  std::lock_guard<std::mutex> lock(gMutex);
  SimPassThruChannel* channel = FindChannel(ChannelID);
  if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  const int64_t now = gDevice->NowMs();
  // Brings the device up to the time from which the new message's interval is counted.
  gDevice->Pump(now);
  return channel->StartPeriodic(*pMsg, TimeInterval, now, *pMsgID);
}

SIM_PASSTHRU_EXPORT long PassThruStopPeriodicMsg(unsigned long ChannelID, unsigned long MsgID) {
  std::lock_guard<std::mutex> lock(gMutex);
  SimPassThruChannel* channel = FindChannel(ChannelID);
  if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  // Whatever fell due before this call is handled while the message is still active.
  gDevice->Pump(gDevice->NowMs());
  return channel->StopPeriodic(MsgID);
}

// The three messages are passed on unchecked; the channel judges them together with the filter
// type.
SIM_PASSTHRU_EXPORT long PassThruStartMsgFilter(unsigned long ChannelID, unsigned long FilterType,
                                                PASSTHRU_MSG* pMaskMsg, PASSTHRU_MSG* pPatternMsg,
                                                PASSTHRU_MSG* pFlowControlMsg, unsigned long* pFilterID) {
  if (!pFilterID) return SimPassThruFail(ERR_NULL_PARAMETER);
  std::lock_guard<std::mutex> lock(gMutex);
  SimPassThruChannel* channel = FindChannel(ChannelID);
  if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  // What has arrived so far is handled before the new filter exists.
  gDevice->Pump(gDevice->NowMs());
  return channel->StartFilter(FilterType, pMaskMsg, pPatternMsg, pFlowControlMsg, *pFilterID);
}

SIM_PASSTHRU_EXPORT long PassThruStopMsgFilter(unsigned long ChannelID, unsigned long FilterID) {
  std::lock_guard<std::mutex> lock(gMutex);
  SimPassThruChannel* channel = FindChannel(ChannelID);
  if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  // Handles what has arrived so far while the filter still stands.
  gDevice->Pump(gDevice->NowMs());
  return channel->StopFilter(FilterID);
}

SIM_PASSTHRU_EXPORT long PassThruSetProgrammingVoltage(unsigned long DeviceID, unsigned long PinNumber,
                                                       unsigned long Voltage) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!IsDevice(DeviceID)) return SimPassThruFail(ERR_INVALID_DEVICE_ID);
  if (!IsProgrammingPin(PinNumber)) return SimPassThruFail(ERR_PIN_INVALID);
  // The simulated vehicle has no programming pins to drive; the request is only checked.
  if (Voltage == VOLTAGE_OFF) return STATUS_NOERROR;
  // Like VOLTAGE_OFF this is a special value and not a voltage, so both are tested before the
  // range below, which would refuse them.
  if (Voltage == SHORT_TO_GROUND) return PinNumber == 15 ? STATUS_NOERROR : SimPassThruFail(ERR_PIN_INVALID);
  // In millivolts, with both ends allowed: 5000 and 20000 pass, 4999 does not.
  if (Voltage < 5000 || Voltage > 20000) return SimPassThruFail(ERR_EXCEEDED_LIMIT, "Voltage out of range (5-20 V)");
  return STATUS_NOERROR;
}

SIM_PASSTHRU_EXPORT long PassThruReadVersion(unsigned long DeviceID, char* pFirmwareVersion, char* pDllVersion,
                                             char* pApiVersion) {
  if (!pFirmwareVersion || !pDllVersion || !pApiVersion) return SimPassThruFail(ERR_NULL_PARAMETER);
  std::lock_guard<std::mutex> lock(gMutex);
  if (!IsDevice(DeviceID)) return SimPassThruFail(ERR_INVALID_DEVICE_ID);
  CopyText(pFirmwareVersion, kFirmwareVersion);
  CopyText(pDllVersion, kLibraryVersion);
  CopyText(pApiVersion, kApiVersion);
  return STATUS_NOERROR;
}

// Works without an open device and takes no lock. A null pointer is answered directly, not through
// SimPassThruFail as in the other functions.
SIM_PASSTHRU_EXPORT long PassThruGetLastError(char* pErrorDescription) {
  if (!pErrorDescription) return ERR_NULL_PARAMETER;
  CopyText(pErrorDescription, SimPassThruLastError().c_str());
  return STATUS_NOERROR;
}

// What ChannelID means depends on the request: the battery voltage takes a device or a channel id,
// the pod's requests take 0, and the rest need a connected channel. The first two are therefore
// settled before the channel is looked up.
SIM_PASSTHRU_EXPORT long PassThruIoctl(unsigned long ChannelID, unsigned long IoctlID, void* pInput, void* pOutput) {
  std::unique_lock<std::mutex> lock(gMutex);
  if (IoctlID == READ_VBATT) {
    // Also asked of the device itself.
    if (!IsDevice(ChannelID) && !FindChannel(ChannelID)) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
    if (!pOutput) return SimPassThruFail(ERR_NULL_PARAMETER);
    *static_cast<unsigned long*>(pOutput) = SimPassThruDevice::kBatteryMillivolts;
    return STATUS_NOERROR;
  }
  if (SimPassThruIsUlvozIoctl(IoctlID)) {
    // The pod answers on channel id 0, outside the connected channels.
    if (!gDevice || ChannelID != 0) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
    return SimPassThruUlvozIoctl(gDevice->Config(), IoctlID, pOutput);
  }
  SimPassThruChannel* channel = FindChannel(ChannelID);
  if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  if (IoctlID == FIVE_BAUD_INIT) {
    // The initialisation holds the line for its time, not the library.
    const int64_t busyMs = gDevice->FiveBaudInitMs(*channel, static_cast<const SBYTE_ARRAY*>(pInput),
                                                   static_cast<const SBYTE_ARRAY*>(pOutput));
    // Other threads can use the library during the sleep, so the channel has to be found again
    // afterwards. With no time to wait, the call goes straight on and ChannelIoctl gives the
    // result.
    if (busyMs > 0) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(busyMs));
      lock.lock();
      channel = FindChannel(ChannelID);
      if (!channel) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);  // disconnected meanwhile
    }
  }
  // Comes after the sleep, so that the device is at the time when the initialisation has ended.
  gDevice->Pump(gDevice->NowMs());
  return ChannelIoctl(*channel, IoctlID, pInput, pOutput);
}

// The exports keep the standard's signatures.
static_assert(std::is_same<decltype(&PassThruOpen), PTOPEN>::value, "PassThruOpen");
// A host finds these functions by name and casts them to the header's types, so a changed
// parameter would go unnoticed there; here it stops the build.
static_assert(std::is_same<decltype(&PassThruClose), PTCLOSE>::value, "PassThruClose");
static_assert(std::is_same<decltype(&PassThruConnect), PTCONNECT>::value, "PassThruConnect");
static_assert(std::is_same<decltype(&PassThruDisconnect), PTDISCONNECT>::value, "PassThruDisconnect");
static_assert(std::is_same<decltype(&PassThruReadMsgs), PTREADMSGS>::value, "PassThruReadMsgs");
static_assert(std::is_same<decltype(&PassThruWriteMsgs), PTWRITEMSGS>::value, "PassThruWriteMsgs");
static_assert(std::is_same<decltype(&PassThruStartPeriodicMsg), PTSTARTPERIODICMSG>::value, "PassThruStartPeriodicMsg");
static_assert(std::is_same<decltype(&PassThruStopPeriodicMsg), PTSTOPPERIODICMSG>::value, "PassThruStopPeriodicMsg");
static_assert(std::is_same<decltype(&PassThruStartMsgFilter), PTSTARTMSGFILTER>::value, "PassThruStartMsgFilter");
static_assert(std::is_same<decltype(&PassThruStopMsgFilter), PTSTOPMSGFILTER>::value, "PassThruStopMsgFilter");
static_assert(std::is_same<decltype(&PassThruSetProgrammingVoltage), PTSETPROGRAMMINGVOLTAGE>::value,
              "PassThruSetProgrammingVoltage");
static_assert(std::is_same<decltype(&PassThruReadVersion), PTREADVERSION>::value, "PassThruReadVersion");
static_assert(std::is_same<decltype(&PassThruGetLastError), PTGETLASTERROR>::value, "PassThruGetLastError");
static_assert(std::is_same<decltype(&PassThruIoctl), PTIOCTL>::value, "PassThruIoctl");
