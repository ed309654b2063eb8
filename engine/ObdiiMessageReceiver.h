#pragma once
// What a frame joiner needs of the interface it works for: the protocol of
// the connection and the place to hand complete messages to. Every vehicle
// interface is one.
#include "engine/ObdiiProtocol.h"

class ObdiiMessage;

class ObdiiMessageReceiver {
 public:
  virtual ~ObdiiMessageReceiver() = default;

  virtual ObdiiProtocol GetProtocol() = 0;
  virtual void OnMessageReceived(const ObdiiMessage& message) = 0;
};
