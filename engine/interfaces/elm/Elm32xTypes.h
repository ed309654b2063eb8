#pragma once
// What the driver learns from the chip: the kinds of lines it sends, the
// chip and brand, and one received line taken apart.
#include <cstddef>
#include <cstdint>

typedef uint32_t Elm32xLineKind;

enum : Elm32xLineKind {
  ELM32X_LINE_TIMEOUT = 0,
  ELM32X_LINE_PROMPT = 1,
  ELM32X_LINE_DATA = 2,
  ELM32X_LINE_BUS_BUSY = 3,
  ELM32X_LINE_BUS_INIT_OK = 4,
  ELM32X_LINE_BUS_ERROR = 5,
  ELM32X_LINE_DATA_ERROR = 6,
  ELM32X_LINE_RX_DATA_ERROR = 7,
  ELM32X_LINE_FEEDBACK_ERROR = 8,
  ELM32X_LINE_NO_DATA = 9,
  ELM32X_LINE_UNKNOWN_COMMAND = 10,
  ELM32X_LINE_BUFFER_FULL = 11,
  ELM32X_LINE_CAN_ERROR = 12,
  ELM32X_LINE_RX_ERROR = 13,
  ELM32X_LINE_SEARCHING = 14,
  ELM32X_LINE_UNABLE_TO_CONNECT = 15,
  ELM32X_LINE_OTHER = 16,
};

typedef uint32_t Elm32xIcType;
enum : Elm32xIcType {
  ELM32X_IC_NONE = 0,
  ELM32X_IC_ELM320 = 1,
  ELM32X_IC_ELM322 = 2,
  ELM32X_IC_ELM323 = 3,
  ELM32X_IC_ELM327 = 4,
};

typedef uint32_t Elm32xBrand;
enum : Elm32xBrand {
  ELM32X_BRAND_ELM = 1,
  ELM32X_BRAND_AGV = 2,
  ELM32X_BRAND_OBDPRO = 3,
  ELM32X_BRAND_OBDKEY = 4,
};

// The most data bytes one line may carry: the parsed line counts them in
// one byte.
constexpr size_t kElm32xMaxLineBytes = 255;

// A parsed line: its kind and, for a data line, its bytes.
struct Elm32xParsedLine {
  Elm32xLineKind kind = ELM32X_LINE_OTHER;
  uint8_t count = 0;
  uint8_t bytes[kElm32xMaxLineBytes] = {};
};
