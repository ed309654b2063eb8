/*
 * Keeps one error text for the whole library and pairs it with the status that a failing call
 * returns. Callers return the result of SimPassThruFail directly, so recording and returning
 * happen in one step. Successful calls do not clear the text, and a later failure in any thread
 * replaces it.
 */
#include "simulator/passthru/SimPassThruStatus.h"

#include <cstring>
#include <mutex>

#include "j2534/J2534.h"

namespace {

// J2534 buffers for error texts hold 80 characters.
const size_t kErrorTextSize = 80;
std::mutex g_lastErrorMutex;
// Static storage starts zeroed, which makes the text an empty string before the first failure.
// g_lastErrorMutex guards each access.
char g_lastError[kErrorTextSize];

struct StatusText {
  long status;
  const char* text;
};
const StatusText kStatusTexts[] = {
    {ERR_NOT_SUPPORTED, "Not supported by the simulated vehicle"},
    {ERR_INVALID_CHANNEL_ID, "Invalid channel id"},
    {ERR_INVALID_PROTOCOL_ID, "Invalid or unsupported protocol id"},
    {ERR_NULL_PARAMETER, "Null pointer where a value is needed"},
    {ERR_INVALID_IOCTL_VALUE, "Invalid ioctl value"},
    {ERR_INVALID_FLAGS, "Invalid flags"},
    {ERR_FAILED, "Failed"},
    {ERR_DEVICE_NOT_CONNECTED, "Device not connected"},
    {ERR_TIMEOUT, "Timeout"},
    {ERR_INVALID_MSG, "Invalid message"},
    {ERR_INVALID_TIME_INTERVAL, "Invalid time interval"},
    {ERR_EXCEEDED_LIMIT, "Exceeded the limit"},
    {ERR_INVALID_MSG_ID, "Invalid message id"},
    {ERR_DEVICE_IN_USE, "Device already open"},
    {ERR_INVALID_IOCTL_ID, "Invalid ioctl id"},
    {ERR_BUFFER_EMPTY, "Receive buffer empty"},
    {ERR_BUFFER_FULL, "Transmit buffer full"},
    {ERR_BUFFER_OVERFLOW, "Receive buffer overflowed: messages were lost"},
    {ERR_PIN_INVALID, "Invalid pin number"},
    {ERR_CHANNEL_IN_USE, "Channel already connected"},
    {ERR_MSG_PROTOCOL_ID, "Message protocol id does not match the channel"},
    {ERR_INVALID_FILTER_ID, "Invalid filter id"},
    {ERR_NO_FLOW_CONTROL, "No flow control filter matches the message"},
    {ERR_NOT_UNIQUE, "CAN id already used by a flow control filter"},
    {ERR_INVALID_BAUDRATE, "Baud rate not supported by the protocol"},
    {ERR_INVALID_DEVICE_ID, "Invalid device id"},
};

// The result is a string literal or a table entry made of one, so it stays valid without a copy.
const char* StandardText(long status) {
  for (const StatusText& s : kStatusTexts) {
    if (s.status == status) return s.text;
  }
  return "Unknown error";
}

}  // namespace

long SimPassThruFail(long status, const char* text) {
  std::lock_guard<std::mutex> lock(g_lastErrorMutex);
  // strncpy writes no terminator when the text has 79 characters or more, so the last byte is set
  // separately. Longer texts are cut to 79.
  std::strncpy(g_lastError, text ? text : StandardText(status), kErrorTextSize - 1);
  g_lastError[kErrorTextSize - 1] = '\0';
  return status;
}

std::string SimPassThruLastError() {
  std::lock_guard<std::mutex> lock(g_lastErrorMutex);
  // The string is built from the buffer while the lock is still held, so a failure in another
  // thread can't change it halfway.
  return g_lastError;
}
