#pragma once
// One PID served by a plug-in (parameter type 3). Its value comes from the
// plug-in's logging call; it needs no request, no validation and no script.
#include "engine/ObdiiPid.h"
#include "engine/ObdiiPluginApi.h"

class ObdiiPlugin;

class ObdiiPluginPid : public ObdiiPid {
 public:
  // Identity, units and precisions from the plug-in's record; priority 1.
  ObdiiPluginPid(ObdiiContext* context, ObdiiPlugin* plugin, const PLUGIN_PID_INFO& info);
  // Tells the plug-in the PID is gone.
  ~ObdiiPluginPid() override;

  ObdiiPlugin* GetPlugin() const { return plugin_; }

  int32_t GetParameterType() override;
  // The plug-in answers whether it can serve the PID.
  bool IsSupported() override;
  ObdiiStatus DefaultPreScan() override;
  ObdiiStatus DefaultPostScan() override;
  ObdiiStatus DefaultPrimaryValidate() override;
  // The plug-in's value becomes the PID's; its failure leaves the value.
  ObdiiStatus DefaultScaleValue() override;

 private:
  ObdiiPlugin* plugin_;
};
