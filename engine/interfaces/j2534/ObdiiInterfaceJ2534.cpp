/*
 * Wraps the functions of a loaded pass-thru library in methods that trace the call, reduce its
 * outcome to true or false and print the error on failure. A session runs in a fixed order: load a
 * library, open the device, check its version, connect a channel, then start filters and move
 * messages; teardown goes the other way. apiVersion_ steers that path, because 02.02 libraries
 * have no open or close call and take fewer arguments elsewhere. deviceId_ and channelId_ carry
 * the handles from step to step, and the filter lists record filters started on the current
 * channel.
 */
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"

#include <cstring>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"
#include "engine/interfaces/j2534/ObdiiJ2534DeviceList.h"
#include "engine/interfaces/j2534/internal/ObdiiJ2534Library.h"
#include "engine/interfaces/j2534/internal/ObdiiJ2534Text.h"
#include "foundation/YArrayString.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kLevel = OBDII_DEBUG_INTERNALS;
// The room for each version text. CallReadVersion writes a terminator at index 79 of all three
// buffers, so a caller must pass buffers of at least this size.
const size_t kVersionTextBytes = 80;
const size_t kLastErrorTextBytes = 2000;
// The RxStatus bits that mark an indication rather than a received message.
const unsigned long kIndicationBits = 0x0F;

// Formats bytes for the trace, so 01 00 becomes "0x01 0x00 ". The count comes from a message's
// DataSize, which the library fills in, so the loop also stops at the size of the data array and a
// wild value cannot run past it.
YString HexBytes(const unsigned char* bytes, unsigned long count) {
  YString text;
  for (unsigned long i = 0; i < count && i < PASSTHRU_MSG_DATA_SIZE; ++i) text += YString::FromFormat("0x%02X ", bytes[i]);
  return text;
}

}  // namespace

// Nothing is loaded yet. An apiVersion_ of 0 means that no generation has been chosen, which
// LoadJ2534DllPosix later turns into 04.04 unless the device choice has set it first.
ObdiiInterfaceJ2534::ObdiiInterfaceJ2534(const char* interfaceName)
    : ObdiiInterface(interfaceName),
      library_(new ObdiiJ2534Library),
      apiVersion_(0),
      deviceId_(0),
      channelId_(0),
      j2534Protocol_(0),
      connectFlags_(0),
      baudRate_(0),
      canMixedFormat_(0),
      connectedProtocol_(OBDII_PROTOCOL_NONE) {}

// A driver deleted while open closes its channel and device before the
// library goes, so that no library thread runs on in unloaded code.
ObdiiInterfaceJ2534::~ObdiiInterfaceJ2534() { ObdiiInterfaceJ2534::CloseConnection(); }

// A path skips the device choice, so no device file supplies an API version and the 04.04 default
// applies when apiVersion_ is still 0. A null path goes through the installed devices.
bool ObdiiInterfaceJ2534::LoadJ2534Library(const char* path) {
  return path ? LoadJ2534DllPosix(path) : EnumJ2534DevicesAndLoadDllPosix();
}

bool ObdiiInterfaceJ2534::EnumJ2534DevicesAndLoadDllPosix() {
  ObdiiDebugPrint(kLevel, "EnumJ2534DevicesAndLoadDllWin32()");
  const std::vector<ObdiiJ2534Device> devices = ObdiiListJ2534Devices(ObdiiGetJ2534DeviceFolders());
  if (devices.empty()) {
    ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Error: No J2534 devices found!");
    return false;
  }
  // With a single device the choice stays at index 0 and the host is not asked.
  int32_t choice = 0;
  if (devices.size() > 1) {
    YArrayString names;
    for (const ObdiiJ2534Device& device : devices) names.Add(device.GetDisplayName());
    YString prompt = Obdii_TranslateText("Please select the J2534 device you would like to connect with:");
    YString title = Obdii_TranslateText("Select J2534 Device");
    ObdiiContext* context = GetContext();
    // Without a context there is no host to ask. That gives -1, the same value as a cancelled
    // choice, so no device is picked on the user's behalf.
    choice = context ? context->GetHostCallbacks().CallChooseFromList(title, prompt, names) : -1;
    if (choice == -1) {
      ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Error: User cancelled the connection!");
      return false;
    }
    // An answer that is no index of the list is never used as one.
    if (choice < 0 || static_cast<size_t>(choice) >= devices.size()) {
      ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Error: Invalid J2534 device choice (%d)!", choice);
      return false;
    }
  }
  const ObdiiJ2534Device& device = devices[static_cast<size_t>(choice)];
  ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Connecting using J2534 device: %s", device.GetDisplayName().c_str());
  // Must be set before the load: LoadJ2534DllPosix hands it to the library loader and would
  // otherwise fall back to 04.04, the wrong set of calls for an 02.02 device.
  apiVersion_ = device.apiVersion;
  if (!LoadJ2534DllPosix(device.library)) return false;
  // Comes after the load because LoadJ2534DllPosix stores the library's path in deviceName_; the
  // display name replaces it here.
  deviceName_ = device.GetDisplayName();
  return true;
}

// Loads the library for the API generation already chosen, or for 04.04 when there is none. On
// failure deviceName_ is left alone but apiVersion_ keeps its value, so the caller runs
// ResetJ2534Library before another attempt.
bool ObdiiInterfaceJ2534::LoadJ2534DllPosix(const char* path) {
  if (apiVersion_ == 0) apiVersion_ = OBDII_J2534_API_0404;
  if (!library_->Load(path, apiVersion_)) return false;
  deviceName_ = path;
  return true;
}

// Forgets the library together with its version and name, so the next load starts without a
// generation left over from the last device. The channel and the device must be closed first,
// since their calls go through this library.
void ObdiiInterfaceJ2534::ResetJ2534Library() {
  library_->Reset();
  apiVersion_ = 0;
  deviceName_.Clear();
}

// Obtains the device handle that the 04.04 calls need. API 02.02 has no open call: the method
// succeeds at once and deviceId_ keeps its value.
bool ObdiiInterfaceJ2534::OpenJ2534Device() {
  ObdiiDebugPrint(kLevel, "OpenJ2534Device()");
  if (apiVersion_ == OBDII_J2534_API_0202) return true;
  ObdiiDebugPrint(kLevel, "Calling PassThruOpen()");
  const long status = library_->Functions().open(nullptr, &deviceId_);
  if (status == STATUS_NOERROR) {
    ObdiiDebugPrint(kLevel, "PassThruOpen() successful! DeviceID = %lu", deviceId_);
    return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruOpen() failed!");
  ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Open failed!");
  PrintJ2534Error(OBDII_DEBUG_ERROR, status);
  return false;
}

bool ObdiiInterfaceJ2534::CloseJ2534Device() {
  ObdiiDebugPrint(kLevel, "CloseJ2534Device()");
  if (apiVersion_ == OBDII_J2534_API_0202) return true;
  if (!library_->Functions().close) return false;
  ObdiiDebugPrint(kLevel, "Calling PassThruClose() DeviceID = %lu", deviceId_);
  const long status = library_->Functions().close(deviceId_);
  if (status == STATUS_NOERROR) {
    // The handle is forgotten only when the library confirms the close; after a failure deviceId_
    // still names the device.
    deviceId_ = 0;
    ObdiiDebugPrint(kLevel, "PassThruClose() successful!");
    return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruClose() failed!");
  ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Close failed!");
  PrintJ2534Error(OBDII_DEBUG_ERROR, status);
  return false;
}

// Reads the three version texts through whichever form of the call suits apiVersion_; only the
// 04.04 form takes a device handle. When the function is absent, status becomes ERR_FAILED so that
// callers can pass it straight to PrintJ2534Error. ReadJ2534Version and PingInterface share this
// method.
bool ObdiiInterfaceJ2534::CallReadVersion(char* firmware, char* dll, char* api, long& status) {
  const ObdiiJ2534Functions& functions = library_->Functions();
  if (apiVersion_ == OBDII_J2534_API_0202 && functions.readVersion0202) {
    ObdiiDebugPrint(kLevel, "Calling PassThruReadVersion()");
    status = functions.readVersion0202(firmware, dll, api);
  } else if (apiVersion_ == OBDII_J2534_API_0404 && functions.readVersion) {
    ObdiiDebugPrint(kLevel, "Calling PassThruReadVersion() DeviceID = %lu", deviceId_);
    status = functions.readVersion(deviceId_, firmware, dll, api);
  } else {
    status = ERR_FAILED;
    return false;
  }
  // A library that fills a text to the end leaves it unterminated.
  firmware[kVersionTextBytes - 1] = dll[kVersionTextBytes - 1] = api[kVersionTextBytes - 1] = '\0';
  return status == STATUS_NOERROR;
}

bool ObdiiInterfaceJ2534::ReadJ2534Version() {
  ObdiiDebugPrint(kLevel, "ReadJ2534Version()");
  char firmware[kVersionTextBytes] = {};
  char dll[kVersionTextBytes] = {};
  char api[kVersionTextBytes] = {};
  long status = STATUS_NOERROR;
  if (!CallReadVersion(firmware, dll, api, status)) {
    ObdiiDebugPrint(kLevel, "ReadJ2534Version() failed!");
    ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Failed to read version!");
    PrintJ2534Error(OBDII_DEBUG_ERROR, status);
    return false;
  }
  ObdiiDebugPrint(kLevel, "ReadJ2534Version() successful!");
  ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "SAE-J2534 Device Firmare Version: %s", firmware);
  ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "SAE-J2534 Device DLL Version: %s", dll);
  ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "SAE-J2534 Device API Version: %s", api);
  // A library of the other generation takes other arguments: it is not used.
  const char* expected = apiVersion_ == OBDII_J2534_API_0202 ? "02.02" : "04.04";
  // Only the first five characters are compared, so a library reporting "04.04" with further text
  // after it still passes, while "02.02" under a 04.04 device file is refused.
  if (strncmp(api, expected, strlen(expected)) != 0) {
    ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR,
                              "ERROR: The SAE-J2534 library reports API version %s, but its device file declares %s!",
                              api, expected);
    return false;
  }
  return true;
}

bool ObdiiInterfaceJ2534::ConnectJ2534Device(unsigned long protocolId, unsigned long flags, unsigned long baudRate,
                                             uint32_t pins) {
  ObdiiDebugPrint(kLevel, "ConnectJ2534Device() ProtocolID = %lu Flags = %lu BaudRate = %lu ProtocolPins = 0x%04x",
                  protocolId, flags, baudRate, pins);
  const ObdiiJ2534Functions& functions = library_->Functions();
  long status;
  if (apiVersion_ == OBDII_J2534_API_0202) {
    ObdiiDebugPrint(kLevel, "Calling PassThruConnect(%lu, %lu, *pChannelID)", protocolId, flags);
    status = functions.connect0202 ? functions.connect0202(protocolId, flags, &channelId_) : ERR_FAILED;
  } else {
    ObdiiDebugPrint(kLevel, "Calling PassThruConnect(%lu, %lu, %lu, %lu, *pChannelID)", deviceId_, protocolId, flags,
                    baudRate);
    status = functions.connect ? functions.connect(deviceId_, protocolId, flags, baudRate, &channelId_) : ERR_FAILED;
  }
  if (status != STATUS_NOERROR) {
    ObdiiDebugPrint(kLevel, "PassThruConnect() failed!");
    PrintJ2534Error(kLevel, status);
    return false;
  }
  ObdiiDebugPrint(kLevel, "PassThruConnect() successful! ChannelID = %lu", channelId_);
  // Stamps on the new channel may start from any count. An offset kept from the previous channel
  // would place its messages at wrong local times.
  deviceClock_.Reset();
  // Pins of 0 mean the protocol's standard pins and need no call. Otherwise the pins are switched
  // before the buffers are cleared, so whatever arrived before the switch is dropped as well.
  if (pins != 0) {
    ObdiiDebugPrint(kLevel, "This protocol requires J1962 pin-switching!");
    if (apiVersion_ == OBDII_J2534_API_0202) {
      ObdiiDebugPrint(kLevel, "This J2534 interface (v02.02) doesn't support J1962 pin-switching!");
      DisconnectJ2534Device();
      return false;
    }
    if (!IoctlJ2534SetConfigJ1962Pins(pins)) {
      ObdiiDebugPrint(kLevel, "Failed to do J1962 pin-switching!");
      DisconnectJ2534Device();
      return false;
    }
  }
  if (!IoctlJ2534ClearTxBuffer() || !IoctlJ2534ClearRxBuffer()) {
    ObdiiDebugPrint(kLevel, "Failed to clear buffers, disconnecting!");
    DisconnectJ2534Device();
    return false;
  }
  return true;
}

// Closes the channel and empties the recorded filter lists whatever the library answers, because
// the filters belong to the channel. channelId_ goes back to 0 only on success.
// StartJ2534MsgFilter has to run again after the next connect.
bool ObdiiInterfaceJ2534::DisconnectJ2534Device() {
  ObdiiDebugPrint(kLevel, "DisconnectJ2534Device()");
  ObdiiDebugPrint(kLevel, "Calling PassThruDisconnect() ChannelID = %lu", channelId_);
  const PTDISCONNECT disconnect = library_->Functions().disconnect;
  const long status = disconnect ? disconnect(channelId_) : ERR_FAILED;
  ClearFilterLists();
  if (status == STATUS_NOERROR) {
    channelId_ = 0;
    ObdiiDebugPrint(kLevel, "PassThruDisconnect() successful!");
    return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruDisconnect() failed!");
  PrintJ2534Error(kLevel, status);
  return false;
}

// Sends one message. The count goes in as 1 and comes back as the number the library took, so
// success needs both a clean status and a count of 1.
bool ObdiiInterfaceJ2534::WriteJ2534Msg(PASSTHRU_MSG& message, uint32_t timeoutMs) {
  ObdiiDebugPrint(kLevel, "WriteJ2534Msg() Timeout = %u", timeoutMs);
  DumpPassThruMsg(&message);
  unsigned long count = 1;
  ObdiiDebugPrint(kLevel, "Calling PassThruWriteMsgs(%lu, 0x%08lx, 0x%08lx, %u)", channelId_,
                  reinterpret_cast<unsigned long>(&message), reinterpret_cast<unsigned long>(&count), timeoutMs);
  const PTWRITEMSGS write = library_->Functions().writeMsgs;
  const long status = write ? write(channelId_, &message, &count, timeoutMs) : ERR_FAILED;
  if (status == STATUS_NOERROR && count == 1) {
    ObdiiDebugPrint(kLevel, "PassThruWriteMsgs() successful!");
    return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruWriteMsgs() failed! NumMsgs = %lu", count);
  PrintJ2534Error(kLevel, status);
  return false;
}

// Reads one message, retrying until timeoutMs has passed. Unless returnIndications is set, an
// indication is passed over and the loop reads again. On a false result the message may still hold
// the content of a skipped indication, so it must not be used.
bool ObdiiInterfaceJ2534::ReadJ2534Msg(PASSTHRU_MSG& message, uint32_t timeoutMs, bool returnIndications) {
  ObdiiDebugPrint(kLevel, "ReadJ2534Msg() Timeout = %u ReturnIndications = %d", timeoutMs, returnIndications ? 1 : 0);
  const PTREADMSGS read = library_->Functions().readMsgs;
  YStopwatch watch;
  watch.Start();
  // The limit is tested before each call, and each call gets the full timeout. A timeout of 0
  // therefore returns false without reading, and a call begun at 190 ms of a 200 ms limit may run
  // on to about 390 ms.
  while (watch.Update() < timeoutMs) {
    unsigned long count = 1;
    ObdiiDebugPrint(kLevel, "Calling PassThruReadMsgs(%lu, 0x%08lx, 0x%08lx, %u)", channelId_,
                    reinterpret_cast<unsigned long>(&message), reinterpret_cast<unsigned long>(&count), timeoutMs);
    const long status = read ? read(channelId_, &message, &count, timeoutMs) : ERR_FAILED;
    if (status == STATUS_NOERROR && count == 1) {
      ObdiiDebugPrint(kLevel, "PassThruReadMsgs() successful!");
      DumpPassThruMsg(&message);
      if (!IsJ2534Indication(message) || returnIndications) return true;
      ObdiiDebugPrint(kLevel, "It's an indication and we're not returning indications. Trying to read another...");
    }
    ObdiiDebugPrint(kLevel, "PassThruReadMsgs() failed! NumMsgs = %lu", count);
    PrintJ2534Error(kLevel, status);
  }
  return false;
}

bool ObdiiInterfaceJ2534::ReadMultipleJ2534Msgs(PASSTHRU_MSG* messages, unsigned long& count, uint32_t timeoutMs,
                                                bool returnIndications) {
  ObdiiDebugPrint(kLevel, "ReadMultipleJ2534Msgs() pMessageCount = %lu Timeout = %u ReturnIndications = %d", count,
                  timeoutMs, returnIndications ? 1 : 0);
  // The library overwrites count with the number it delivered, so the room is kept aside to bound
  // that number afterwards.
  const unsigned long room = count;
  ObdiiDebugPrint(kLevel, "Calling PassThruReadMsgs(%lu, 0x%08lx, 0x%08lx, %u)", channelId_,
                  reinterpret_cast<unsigned long>(messages), reinterpret_cast<unsigned long>(&count), timeoutMs);
  const PTREADMSGS read = library_->Functions().readMsgs;
  const long status = read ? read(channelId_, messages, &count, timeoutMs) : ERR_FAILED;
  // A library that claims more messages than there was room for is not believed past the room.
  if (count > room) count = room;
  // The count decides here, not the status: a library asked for 10 messages that runs out of time
  // after 3 reports a timeout, yet those 3 are kept.
  if (count > 0) {
    ObdiiDebugPrint(kLevel, "PassThruReadMsgs() successful!");
    for (unsigned long i = 0; i < count; ++i) DumpPassThruMsg(&messages[i]);
    if (!returnIndications) {
      // Walks from the end so that a removal shifts only messages already checked. With 4 messages
      // and indications at 1 and 3, index 3 goes first and moves nothing, then index 1 goes and
      // the message at 2 moves down, leaving 2 in their order of arrival. A batch of indications
      // alone ends with a count of 0 and returns false.
      for (unsigned long i = count; i-- > 0;) {
        if (!IsJ2534Indication(messages[i])) continue;
        ObdiiDebugPrint(kLevel, "Found an indication at index %lu and we're not returning indications. Filtering out...",
                        i);
        memmove(&messages[i], &messages[i + 1], (count - i - 1) * sizeof(PASSTHRU_MSG));
        --count;
      }
    }
    if (count > 0) return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruReadMsgs() failed! *pMessageCount = %lu", count);
  PrintJ2534Error(kLevel, status);
  return false;
}

// Starts a filter on the current channel and, once the library accepts it, records its addresses;
// a refused filter leaves no entry. The record flag matters for pass filters only, as flow control
// filters are recorded regardless. Other filter types are started but not noted.
bool ObdiiInterfaceJ2534::StartJ2534MsgFilter(unsigned long filterType, PASSTHRU_MSG* mask, PASSTHRU_MSG* pattern,
                                              PASSTHRU_MSG* flowControl, unsigned long& filterId, bool record) {
  ObdiiDebugPrint(kLevel, "StartJ2534MsgFilter()");
  ObdiiDebugPrint(kLevel, "FilterType = %lu", filterType);
  ObdiiDebugPrint(kLevel, "Dumping mask msg:");
  DumpPassThruMsg(mask);
  ObdiiDebugPrint(kLevel, "Dumping pattern msg:");
  DumpPassThruMsg(pattern);
  ObdiiDebugPrint(kLevel, "Dumping flow control msg:");
  DumpPassThruMsg(flowControl);
  ObdiiDebugPrint(kLevel, "Calling PassThruStartMsgFilter(%lu, %lu, 0x%08lx, 0x%08lx, 0x%08lx, 0x%08lx)", channelId_,
                  filterType, reinterpret_cast<unsigned long>(mask), reinterpret_cast<unsigned long>(pattern),
                  reinterpret_cast<unsigned long>(flowControl), reinterpret_cast<unsigned long>(&filterId));
  const PTSTARTMSGFILTER start = library_->Functions().startMsgFilter;
  const long status = start ? start(channelId_, filterType, mask, pattern, flowControl, &filterId) : ERR_FAILED;
  if (status != STATUS_NOERROR) {
    ObdiiDebugPrint(kLevel, "PassThruStartMsgFilter() failed!");
    PrintJ2534Error(kLevel, status);
    return false;
  }
  ObdiiDebugPrint(kLevel, "PassThruStartMsgFilter() successful!");
  // Joins the four identifier bytes with the highest first: 00 00 07 E8 becomes 0x7E8.
  auto id32 = [](const PASSTHRU_MSG* m) {
    return static_cast<uint32_t>(m->Data[0]) << 24 | static_cast<uint32_t>(m->Data[1]) << 16 |
           static_cast<uint32_t>(m->Data[2]) << 8 | m->Data[3];
  };
  if (filterType == FLOW_CONTROL_FILTER && pattern && flowControl) {
    // On a 29-bit channel only single address bytes are kept: a flow control identifier of 18 DA
    // 10 F1 puts 0x10 in the responses and 0xF1 in the requests. On an 11-bit channel the whole
    // identifiers go in. Both lists grow together, so equal indexes belong to the same filter.
    // connectFlags_ must already describe this channel.
    if (connectFlags_ & CAN_29BIT_ID) {
      flowFilterResponses_.Add(flowControl->Data[2]);
      flowFilterRequests_.Add(flowControl->Data[3]);
    } else {
      flowFilterResponses_.Add(id32(pattern));
      flowFilterRequests_.Add(id32(flowControl));
    }
  } else if (filterType == PASS_FILTER && record && pattern && mask) {
    mixedPassPatterns_.Add(id32(pattern));
    mixedPassMasks_.Add(id32(mask));
  }
  return true;
}

// Stops one filter by the id that StartJ2534MsgFilter returned. The recorded lists are not
// changed.
bool ObdiiInterfaceJ2534::StopJ2534MsgFilter(unsigned long filterId) {
  ObdiiDebugPrint(kLevel, "StopJ2534MsgFilter() FilterID = %lu", filterId);
  ObdiiDebugPrint(kLevel, "Calling PassThruStopMsgFilter(%lu, %lu)", channelId_, filterId);
  const PTSTOPMSGFILTER stop = library_->Functions().stopMsgFilter;
  const long status = stop ? stop(channelId_, filterId) : ERR_FAILED;
  if (status == STATUS_NOERROR) {
    ObdiiDebugPrint(kLevel, "PassThruStopMsgFilter() successful!");
    return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruStopMsgFilter() failed!");
  PrintJ2534Error(kLevel, status);
  return false;
}

// Passes the pointers on untouched; what input and output must point to, and whether id is a
// channel or a device, depends on ioctlId.
bool ObdiiInterfaceJ2534::IoctlJ2534(unsigned long id, unsigned long ioctlId, void* input, void* output) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534()");
  ObdiiDebugPrint(kLevel, "Calling PassThruIoctl(%lu, %lu, 0x%08lx, 0x%08lx)", id, ioctlId,
                  reinterpret_cast<unsigned long>(input), reinterpret_cast<unsigned long>(output));
  const PTIOCTL ioctl = library_->Functions().ioctl;
  const long status = ioctl ? ioctl(id, ioctlId, input, output) : ERR_FAILED;
  if (status == STATUS_NOERROR) {
    ObdiiDebugPrint(kLevel, "PassThruIoctl() successful!");
    return true;
  }
  ObdiiDebugPrint(kLevel, "PassThruIoctl() failed!");
  PrintJ2534Error(kLevel, status);
  return false;
}

void ObdiiInterfaceJ2534::PrintJ2534Error(uint32_t level, long status) {
  ObdiiJ2534PrintTranslated(level, "Error code: %d", static_cast<int>(status));
  YString description;
  const PTGETLASTERROR getLastError = library_->Functions().getLastError;
  // ERR_FAILED says nothing specific, so the library is asked for its own text. Other codes have a
  // fixed meaning and are described from the local table.
  if (status == ERR_FAILED && getLastError) {
    char text[kLastErrorTextBytes] = {};
    getLastError(text);
    text[kLastErrorTextBytes - 1] = '\0';
    description = text;
  } else {
    description = GetJ2534ErrorText(status);
  }
  ObdiiJ2534PrintTranslated(level, "Description: %s", description.c_str());
}

// An indication carries no vehicle data: either its DataSize is 0 or one of the low four RxStatus
// bits is set. The 29-bit identifier flag, 0x100, lies outside those bits, so an ordinary 29-bit
// message is not mistaken for one.
bool ObdiiInterfaceJ2534::IsJ2534Indication(const PASSTHRU_MSG& message) {
  return message.DataSize == 0 || (message.RxStatus & kIndicationBits) != 0;
}

void ObdiiInterfaceJ2534::DumpPassThruMsg(const PASSTHRU_MSG* message) {
  // Leaves before the data is formatted, since this runs for each message read or written and the
  // hex text is costly to build.
  if (ObdiiGetDebugLevel() < kLevel) return;
  ObdiiDebugPrint(kLevel, "DumpPassThruMsg()");
  if (!message) {
    ObdiiDebugPrint(kLevel, "PASSTHRU_MSG is NULL!");
    return;
  }
  ObdiiDebugPrint(kLevel, "Dumping PASSTHRU_MSG:");
  ObdiiDebugPrint(kLevel, "\tProtocolID: %lu", message->ProtocolID);
  ObdiiDebugPrint(kLevel, "\tRxStatus: 0x%08lX", message->RxStatus);
  ObdiiDebugPrint(kLevel, "\tTxFlags: 0x%08lX", message->TxFlags);
  ObdiiDebugPrint(kLevel, "\tTimestamp: 0x%08lX", message->Timestamp);
  ObdiiDebugPrint(kLevel, "\tDataSize: 0x%08lX", message->DataSize);
  ObdiiDebugPrint(kLevel, "\tExtraDataIndex: 0x%08lX", message->ExtraDataIndex);
  ObdiiDebugPrint(kLevel, "\tData: %s", HexBytes(message->Data, message->DataSize).c_str());
}
