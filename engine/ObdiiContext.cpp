#include "engine/ObdiiContext.h"

ObdiiContext::ObdiiContext()
    : language_("EN"),
      databasePassPhrase_(OBDII_DATABASE_DEFAULT_PASS_PHRASE),
      obdiiLink_(nullptr),
      activeSystem_(nullptr),
      scriptSetFactory_(nullptr),
      parameterScripts_(nullptr),
      scriptPidScripts_(nullptr) {}

ObdiiContext::~ObdiiContext() { ShutdownScriptEngine(); }

void ObdiiContext::SetObdiiLink(ObdiiInterface* link) {
  obdiiLink_ = link;
  messageList_.RemoveAll();
}

ObdiiStatus ObdiiContext::InitializeScriptEngine() {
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

ObdiiStatus ObdiiContext::ShutdownScriptEngine() {
  delete parameterScripts_;
  parameterScripts_ = nullptr;
  delete scriptPidScripts_;
  scriptPidScripts_ = nullptr;
  return OBDII_STATUS_SUCCESS;
}
