// The facade's auxiliary-input operations: connecting a sensor module
// beside the vehicle, loading its PIDs, the data import of a logger, and the
// parts the engine step, logging and closing play for the connected inputs.
// The readers are reached through the functions their library installs.
#include "engine/ObdiiAuxInputHooks.h"
#include "engine/ObdiiPidList.h"
#include "engine/api/ObdiiInternalAPI.h"

// Needs a selected vehicle but no vehicle connection. The last argument tells a live input (false)
// from a data import (true).
ObdiiStatus ObdiiInternalAPI::AuxInputConnect(const char* portName, const char* auxInputType) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  return ObdiiOpenAuxInput(portName, auxInputType, &context_, false);
}

ObdiiStatus ObdiiInternalAPI::AuxInputImportStart(const char* portName, const char* auxInputType, void* progress) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  if (ObdiiStatus status = ObdiiOpenAuxInput(portName, auxInputType, &context_, true)) return status;
  // Relies on the successful open above having set the import input, which is used without a null
  // check.
  return context_.GetImportAuxInput()->ImportStart(progress);
}

ObdiiStatus ObdiiInternalAPI::AuxInputImportWorker(void* progress) {
  ObdiiAuxInput* input = context_.GetImportAuxInput();
  return input ? input->ImportWorker(progress) : OBDII_STATUS_NOT_INITIALIZED;
}

bool ObdiiInternalAPI::AuxInputImportIsDone() {
  ObdiiAuxInput* input = context_.GetImportAuxInput();
  // With no import there is nothing to wait for, so a host polling for the end stops at once.
  return input ? input->ImportIsDone() : true;
}

ObdiiStatus ObdiiInternalAPI::AuxInputImportStop() {
  ObdiiAuxInput* input = context_.GetImportAuxInput();
  if (!input) return OBDII_STATUS_NOT_INITIALIZED;
  const ObdiiStatus status = input->ImportStop();
  // The stop status is taken before the input is dropped. From here on the import worker and a
  // second stop answer that nothing is initialised.
  context_.SetImportAuxInput(nullptr);
  return status;
}

ObdiiStatus ObdiiInternalAPI::LoadAuxInputParameters(const char* auxInputType) {
  if (ObdiiStatus status = NeedVehicle()) return status;
  // A running scan uses the PID list, so nothing may be added to it until logging stops.
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  if (!context_.GetPidList().AddAuxInputPids(&context_, auxInputType)) return OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::AuxInputsWorker() {
  bool failed = false;
  for (uint32_t i = 0; i < context_.GetAuxInputCount(); ++i) {
    // One failing input does not keep the others from their turn; their individual statuses are
    // reduced to a single 10.
    if (context_.GetAuxInput(i)->Worker() != OBDII_STATUS_SUCCESS) failed = true;
  }
  return failed ? OBDII_STATUS_ERROR : OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::NotifyAuxInputs(ObdiiStatus (ObdiiAuxInput::*notification)()) {
  for (uint32_t i = 0; i < context_.GetAuxInputCount(); ++i) {
    // Unlike the worker, this stops at the first failure: if the second of three inputs refuses,
    // the third is not notified and the first is not told to undo anything.
    if (ObdiiStatus status = (context_.GetAuxInput(i)->*notification)()) return status;
  }
  return OBDII_STATUS_SUCCESS;
}

// Each input leaves the context before it is deleted, so the context never lists a deleted one.
// The next input moves to index 0, and null ends the loop.
void ObdiiInternalAPI::CloseAuxInputs() {
  while (ObdiiAuxInput* input = context_.RemoveAuxInput(0)) delete input;
}
