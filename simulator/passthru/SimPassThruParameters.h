#pragma once
// A channel's configuration parameters (GET_CONFIG / SET_CONFIG): which ones
// its protocol has, their values, defaults and limits.
#include <map>

// The kinds of channel the simulated device offers.
enum class SimPassThruLink { Can, Iso15765, J1850Vpw, KLine };

class SimPassThruParameters {
 public:
  SimPassThruParameters(SimPassThruLink link, unsigned long baudRate);

  // J2534 statuses: ERR_NOT_SUPPORTED for a parameter the protocol lacks,
  // ERR_INVALID_IOCTL_VALUE or ERR_INVALID_BAUDRATE for a bad value.
  long Get(unsigned long parameter, unsigned long& value) const;
  long Set(unsigned long parameter, unsigned long value);
  // The value of a parameter the protocol has.
  unsigned long Value(unsigned long parameter) const;

  // Whether the link runs at this baud rate.
  static bool IsBaudRate(SimPassThruLink link, unsigned long baudRate);

 private:
  SimPassThruLink link_;
  std::map<unsigned long, unsigned long> values_;
};
