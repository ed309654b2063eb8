#pragma once
// The SAE J2534 pass-thru API as the standard declares it: the message and
// configuration structures, the ids and flags, and the function signatures of
// both API generations (02.02 and J2534-1 04.04, with the J2534-2 values the
// program uses). Integer fields are `unsigned long`, as Linux pass-thru
// libraries compile them. Shared by the driver that loads a pass-thru library
// and by the simulated vehicle's own pass-thru library.

// Protocol ids.
enum : unsigned long {
  J1850VPW = 0x01,
  J1850PWM = 0x02,
  ISO9141 = 0x03,
  ISO14230 = 0x04,
  CAN = 0x05,
  ISO15765 = 0x06,
  SCI_A_ENGINE = 0x07,
  SCI_A_TRANS = 0x08,
  SCI_B_ENGINE = 0x09,
  SCI_B_TRANS = 0x0A,
  // J2534-2 pin-switched channels.
  J1850VPW_PS = 0x8000,
  J1850PWM_PS = 0x8001,
  ISO9141_PS = 0x8002,
  ISO14230_PS = 0x8003,
  CAN_PS = 0x8004,
  ISO15765_PS = 0x8005,
  J2610_PS = 0x8006,
  SW_ISO15765_PS = 0x8007,
  SW_CAN_PS = 0x8008,
  GM_UART_PS = 0x8009,
};

// Status codes.
enum : long {
  STATUS_NOERROR = 0x00,
  ERR_NOT_SUPPORTED = 0x01,
  ERR_INVALID_CHANNEL_ID = 0x02,
  ERR_INVALID_PROTOCOL_ID = 0x03,
  ERR_NULL_PARAMETER = 0x04,
  ERR_INVALID_IOCTL_VALUE = 0x05,
  ERR_INVALID_FLAGS = 0x06,
  ERR_FAILED = 0x07,
  ERR_DEVICE_NOT_CONNECTED = 0x08,
  ERR_TIMEOUT = 0x09,
  ERR_INVALID_MSG = 0x0A,
  ERR_INVALID_TIME_INTERVAL = 0x0B,
  ERR_EXCEEDED_LIMIT = 0x0C,
  ERR_INVALID_MSG_ID = 0x0D,
  ERR_DEVICE_IN_USE = 0x0E,
  ERR_INVALID_IOCTL_ID = 0x0F,
  ERR_BUFFER_EMPTY = 0x10,
  ERR_BUFFER_FULL = 0x11,
  ERR_BUFFER_OVERFLOW = 0x12,
  ERR_PIN_INVALID = 0x13,
  ERR_CHANNEL_IN_USE = 0x14,
  ERR_MSG_PROTOCOL_ID = 0x15,
  ERR_INVALID_FILTER_ID = 0x16,
  ERR_NO_FLOW_CONTROL = 0x17,
  ERR_NOT_UNIQUE = 0x18,
  ERR_INVALID_BAUDRATE = 0x19,
  ERR_INVALID_DEVICE_ID = 0x1A,
};

// Ioctl ids.
enum : unsigned long {
  GET_CONFIG = 0x01,
  SET_CONFIG = 0x02,
  READ_VBATT = 0x03,
  FIVE_BAUD_INIT = 0x04,
  FAST_INIT = 0x05,
  CLEAR_TX_BUFFER = 0x07,
  CLEAR_RX_BUFFER = 0x08,
  CLEAR_PERIODIC_MSGS = 0x09,
  CLEAR_MSG_FILTERS = 0x0A,
  CLEAR_FUNCT_MSG_LOOKUP_TABLE = 0x0B,
  ADD_TO_FUNCT_MSG_LOOKUP_TABLE = 0x0C,
  DELETE_FROM_FUNCT_MSG_LOOKUP_TABLE = 0x0D,
  READ_PROG_VOLTAGE = 0x0E,
};

// Configuration parameter ids (GET_CONFIG / SET_CONFIG).
enum : unsigned long {
  DATA_RATE = 0x01,
  LOOPBACK = 0x03,
  NODE_ADDRESS = 0x04,
  NETWORK_LINE = 0x05,
  P1_MIN = 0x06,
  P1_MAX = 0x07,
  P2_MIN = 0x08,
  P2_MAX = 0x09,
  P3_MIN = 0x0A,
  P3_MAX = 0x0B,
  P4_MIN = 0x0C,
  P4_MAX = 0x0D,
  W1 = 0x0E,
  W2 = 0x0F,
  W3 = 0x10,
  W4 = 0x11,
  W5 = 0x12,
  TIDLE = 0x13,
  TINIL = 0x14,
  TWUP = 0x15,
  PARITY = 0x16,
  BIT_SAMPLE_POINT = 0x17,
  SYNC_JUMP_WIDTH = 0x18,
  W0 = 0x19,
  T1_MAX = 0x1A,
  T2_MAX = 0x1B,
  T4_MAX = 0x1C,
  T5_MAX = 0x1D,
  ISO15765_BS = 0x1E,
  ISO15765_STMIN = 0x1F,
  DATA_BITS = 0x20,
  FIVE_BAUD_MOD = 0x21,
  BS_TX = 0x22,
  STMIN_TX = 0x23,
  T3_MAX = 0x24,
  ISO15765_WFT_MAX = 0x25,
  // J2534-2.
  CAN_MIXED_FORMAT = 0x8000,
  J1962_PINS = 0x8001,
};

// CAN_MIXED_FORMAT values (J2534-2).
enum : unsigned long {
  CAN_MIXED_FORMAT_OFF = 0,
  CAN_MIXED_FORMAT_ON = 1,
  CAN_MIXED_FORMAT_ALL_FRAMES = 2,
};

// Filter types.
enum : unsigned long {
  PASS_FILTER = 0x01,
  BLOCK_FILTER = 0x02,
  FLOW_CONTROL_FILTER = 0x03,
};

// PassThruConnect flags.
enum : unsigned long {
  CAN_29BIT_ID = 0x00000100,
  ISO9141_NO_CHECKSUM = 0x00000200,
  CAN_ID_BOTH = 0x00000800,
  ISO9141_K_LINE_ONLY = 0x00001000,
};

// RxStatus bits.
enum : unsigned long {
  TX_MSG_TYPE = 0x00000001,
  START_OF_MESSAGE = 0x00000002,
  RX_BREAK = 0x00000004,
  TX_INDICATION = 0x00000008,
  ISO15765_PADDING_ERROR = 0x00000010,
  ISO15765_EXT_ADDR = 0x00000080,
};

// TxFlags bits (CAN_29BIT_ID above is also a TxFlags and RxStatus bit).
enum : unsigned long {
  ISO15765_FRAME_PAD = 0x00000040,
  ISO15765_ADDR_TYPE = 0x00000080,
  WAIT_P3_MIN_ONLY = 0x00000200,
  SCI_MODE = 0x00400000,
  SCI_TX_VOLTAGE = 0x00800000,
};

// SetProgrammingVoltage special values.
enum : unsigned long {
  SHORT_TO_GROUND = 0xFFFFFFFE,
  VOLTAGE_OFF = 0xFFFFFFFF,
};

enum { PASSTHRU_MSG_DATA_SIZE = 4128 };

struct PASSTHRU_MSG {
  unsigned long ProtocolID;
  unsigned long RxStatus;
  unsigned long TxFlags;
  unsigned long Timestamp;
  unsigned long DataSize;
  unsigned long ExtraDataIndex;
  unsigned char Data[PASSTHRU_MSG_DATA_SIZE];
};

struct SCONFIG {
  unsigned long Parameter;
  unsigned long Value;
};

struct SCONFIG_LIST {
  unsigned long NumOfParams;
  SCONFIG* ConfigPtr;
};

struct SBYTE_ARRAY {
  unsigned long NumOfBytes;
  unsigned char* BytePtr;
};

// Function signatures. The 02.02 generation has no device: its connect and
// its version and programming-voltage calls take no DeviceID.
extern "C" {
typedef long (*PTOPEN)(void* pName, unsigned long* pDeviceID);
typedef long (*PTCLOSE)(unsigned long DeviceID);
typedef long (*PTCONNECT0202)(unsigned long ProtocolID, unsigned long Flags, unsigned long* pChannelID);
typedef long (*PTCONNECT)(unsigned long DeviceID, unsigned long ProtocolID, unsigned long Flags,
                          unsigned long BaudRate, unsigned long* pChannelID);
typedef long (*PTDISCONNECT)(unsigned long ChannelID);
typedef long (*PTREADMSGS)(unsigned long ChannelID, PASSTHRU_MSG* pMsg, unsigned long* pNumMsgs,
                           unsigned long Timeout);
typedef long (*PTWRITEMSGS)(unsigned long ChannelID, PASSTHRU_MSG* pMsg, unsigned long* pNumMsgs,
                            unsigned long Timeout);
typedef long (*PTSTARTPERIODICMSG)(unsigned long ChannelID, PASSTHRU_MSG* pMsg, unsigned long* pMsgID,
                                   unsigned long TimeInterval);
typedef long (*PTSTOPPERIODICMSG)(unsigned long ChannelID, unsigned long MsgID);
typedef long (*PTSTARTMSGFILTER)(unsigned long ChannelID, unsigned long FilterType, PASSTHRU_MSG* pMaskMsg,
                                 PASSTHRU_MSG* pPatternMsg, PASSTHRU_MSG* pFlowControlMsg,
                                 unsigned long* pFilterID);
typedef long (*PTSTOPMSGFILTER)(unsigned long ChannelID, unsigned long FilterID);
typedef long (*PTSETPROGRAMMINGVOLTAGE0202)(unsigned long PinNumber, unsigned long Voltage);
typedef long (*PTSETPROGRAMMINGVOLTAGE)(unsigned long DeviceID, unsigned long PinNumber, unsigned long Voltage);
typedef long (*PTREADVERSION0202)(char* pFirmwareVersion, char* pDllVersion, char* pApiVersion);
typedef long (*PTREADVERSION)(unsigned long DeviceID, char* pFirmwareVersion, char* pDllVersion,
                              char* pApiVersion);
typedef long (*PTGETLASTERROR)(char* pErrorDescription);
typedef long (*PTIOCTL)(unsigned long ChannelID, unsigned long IoctlID, void* pInput, void* pOutput);
}
