#pragma once
// A reader on a simulated sensor module: the module's serial line reaches
// the reader through a serial data port, in virtual time, and the engine's
// debug output is captured.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ObdiiAuxInputHooks.h"
#include "engine/ObdiiContext.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "foundation/YTime.h"
#include "simulator/auxinputs/SimAuxFrames.h"
#include "simulator/auxinputs/SimAuxModule.h"
#include "tests/engine/TraceCapture.h"
#include "tests/engine/interfaces/SimDevicePort.h"

class AuxInputTest : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    ObdiiInstallAuxInputs();
  }
  void TearDown() override {
    ObdiiRegisterAuxInputs(nullptr, nullptr);
    TraceCapture::TearDown();
  }

  // Connects a reader of the type to a module on a line of the baud rate.
  template <class Reader>
  Reader* Connect(ObdiiAuxInputType type, uint32_t baudRate) {
    module_.reset(new SimAuxModule(baudRate));
    port_ = new SimDevicePort(*module_);
    EXPECT_EQ(OBDII_STATUS_SUCCESS, ObdiiAuxInputCreateOnPort(port_, type, &context_, false));
    return static_cast<Reader*>(context_.FindAuxInput(type));
  }

  // The bytes go out on the line now; the reader's next Worker call reads them.
  void Transmit(const SimBytes& bytes) { module_->Transmit(bytes, clock_.Now()); }
  void TransmitAndRead(const SimBytes& bytes) {
    Transmit(bytes);
    EXPECT_EQ(OBDII_STATUS_SUCCESS, context_.GetAuxInput(0)->Worker());
  }

  YVirtualClock clock_{1000};
  // The module outlives the context, whose readers hold ports on it.
  std::unique_ptr<SimAuxModule> module_;
  ObdiiContext context_;
  SimDevicePort* port_ = nullptr;  // owned by the reader
};
