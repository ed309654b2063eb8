/*
 * Holds the engine's shared state and settles who deletes what. Databases, auxiliary inputs, the
 * import input, the scan mode and both script sets are raw pointers deleted here, while the link,
 * the active system and the script factory are only pointed at. The Remove methods pass ownership
 * back to the caller, and the destructor takes the parts down in an order that its later steps
 * depend on.
 */
#include "engine/ObdiiContext.h"

#include "engine/ObdiiScanMode.h"
#include "engine/database/VehicleModuleInfo.h"

ObdiiContext::ObdiiContext()
    : language_("EN"),
      databasePassPhrase_(OBDII_DATABASE_DEFAULT_PASS_PHRASE),
      obdiiLink_(nullptr),
      activeSystem_(nullptr),
      moduleInfo_(std::make_unique<VehicleModuleInfo>()),
      scriptSetFactory_(nullptr),
      parameterScripts_(nullptr),
      scriptPidScripts_(nullptr) {}

ObdiiContext::~ObdiiContext() {
  // The scan mode points at the PIDs.
  SetScanMode(nullptr);
  // Inputs still listed (the facade closes them with the connection) would
  // otherwise keep their ports open.
  while (ObdiiAuxInput* input = RemoveAuxInput(0)) delete input;
  SetImportAuxInput(nullptr);
  // PIDs release their compiled scripts through the script engine.
  pidList_.RemoveAll();
  // Plug-ins may still use the host callbacks while they uninitialise.
  pluginList_.RemoveAll();
  ShutdownScriptEngine();
  // The vehicle's systems point at the databases, so they go first.
  selectedVehicle_.Clear();
  for (uint32_t i = 0; i < databases_.GetCount(); ++i) delete static_cast<ObdiiDatabaseAccess*>(*databases_.GetAt(i));
  databases_.RemoveAll();
}

void ObdiiContext::SetScanMode(ObdiiScanMode* scanMode) {
  // Without this test, setting the mode already held would delete it and then keep the dead
  // pointer.
  if (scanMode == scanMode_) return;
  delete scanMode_;
  scanMode_ = scanMode;
}

ObdiiAuxInput* ObdiiContext::GetAuxInput(uint32_t index) const {
  return index < auxInputs_.size() ? auxInputs_[index] : nullptr;
}

ObdiiAuxInput* ObdiiContext::FindAuxInput(ObdiiAuxInputType type) const {
  for (ObdiiAuxInput* input : auxInputs_) {
    if (input->GetAuxInputType() == type) return input;
  }
  return nullptr;
}

ObdiiAuxInput* ObdiiContext::RemoveAuxInput(uint32_t index) {
  ObdiiAuxInput* input = GetAuxInput(index);
  // Later inputs move down one place, so the destructor can keep taking index 0 until null comes
  // back.
  if (input) auxInputs_.erase(auxInputs_.begin() + index);
  return input;
}

void ObdiiContext::SetImportAuxInput(ObdiiAuxInput* input) {
  if (input == importAuxInput_) return;
  delete importAuxInput_;
  importAuxInput_ = input;
}

ObdiiDatabaseAccess* ObdiiContext::GetDatabase(uint32_t index) const {
  return index < databases_.GetCount() ? static_cast<ObdiiDatabaseAccess*>(*databases_.GetAt(index)) : nullptr;
}

ObdiiDatabaseAccess* ObdiiContext::RemoveDatabase(uint32_t index) {
  ObdiiDatabaseAccess* database = GetDatabase(index);
  if (database) databases_.RemoveAt(index);
  return database;
}

// There is no early return for the same pointer: setting the held link again also empties both
// caches. `read` has to fall together with the answers, or an empty list would pass for a valid
// one.
void ObdiiContext::SetObdiiLink(ObdiiInterface* link) {
  obdiiLink_ = link;
  messageList_.RemoveAll();
  freezeFrameBitmaps_.answers.RemoveAll();
  freezeFrameBitmaps_.read = false;
}

ObdiiStatus ObdiiContext::InitializeScriptEngine() {
  // Starting from nothing lets a repeated call replace both sets instead of leaking the earlier
  // pair.
  ShutdownScriptEngine();
  if (scriptSetFactory_ == nullptr) {
    return OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED;
  }
  parameterScripts_ = scriptSetFactory_->CreateScriptSet(*this, OBDII_SCRIPT_SET_PARAMETER);
  if (parameterScripts_ == nullptr) {
    return OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED;
  }
  scriptPidScripts_ = scriptSetFactory_->CreateScriptSet(*this, OBDII_SCRIPT_SET_SCRIPT_PID);
  if (scriptPidScripts_ == nullptr) {
    return OBDII_STATUS_SCRIPT_ENGINE_INIT_FAILED;
  }
  return OBDII_STATUS_SUCCESS;
}

// Nulling each pointer after its delete is what lets the destructor call this after an earlier
// shutdown.
ObdiiStatus ObdiiContext::ShutdownScriptEngine() {
  delete parameterScripts_;
  parameterScripts_ = nullptr;
  delete scriptPidScripts_;
  scriptPidScripts_ = nullptr;
  return OBDII_STATUS_SUCCESS;
}
