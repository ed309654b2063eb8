// The facade's plug-in operations: loading and unloading plug-ins, their
// names and settings dialogs, and their PIDs.
#include "engine/ObdiiPlugin.h"
#include "engine/api/ObdiiInternalAPI.h"

// The failure text is optional and is written only when the load does not succeed. The new plug-in
// joins the list only after a successful load, so other operations never meet a half-loaded one.
ObdiiStatus ObdiiInternalAPI::PluginLoad(const char* path, YString* failure) {
  ObdiiPluginList& plugins = context_.GetPluginList();
  if (plugins.Find(path)) {
    if (failure) *failure = "it is loaded already";
    return OBDII_STATUS_PLUGIN_ALREADY_LOADED;
  }
  auto* plugin = new ObdiiPlugin(&context_);
  const ObdiiStatus status = plugin->Load(path);
  if (status == OBDII_STATUS_SUCCESS) {
    plugins.Add(plugin);
  } else {
    // The text must be fetched before the delete, since it comes from the plug-in object.
    if (failure) *failure = plugin->GetLoadFailure();
    delete plugin;
  }
  return status;
}

// The lookup comes first, so an unknown path is "not loaded" even during a logging session.
ObdiiStatus ObdiiInternalAPI::PluginUnload(const char* path) {
  ObdiiPluginList& plugins = context_.GetPluginList();
  const int32_t index = plugins.FindIndex(path);
  if (index < 0) return OBDII_STATUS_PLUGIN_NOT_LOADED;
  // The running scan mode holds the plug-in's PIDs.
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  plugins.RemoveAt(static_cast<uint32_t>(index));
  return OBDII_STATUS_SUCCESS;
}

// The two lists run in step: the path and the name at one index belong to the same plug-in. Both
// are emptied first, so nothing from an earlier call remains.
ObdiiStatus ObdiiInternalAPI::PluginGetList(YArrayString& paths, YArrayString& names) {
  paths.RemoveAll();
  names.RemoveAll();
  ObdiiPluginList& plugins = context_.GetPluginList();
  for (uint32_t i = 0; i < plugins.GetCount(); ++i) {
    paths.Add(plugins.GetAt(i)->GetFilePath());
    names.Add(plugins.GetAt(i)->GetPluginName());
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::PluginDisplaySettingsDialog(const char* path) {
  ObdiiPlugin* plugin = context_.GetPluginList().Find(path);
  return plugin ? plugin->DisplaySettingsDialog() : OBDII_STATUS_PLUGIN_NOT_LOADED;
}

ObdiiStatus ObdiiInternalAPI::LoadPluginParameters() {
  if (ObdiiStatus status = NeedVehicle()) return status;
  if (ObdiiStatus status = NeedLoggingStopped()) return status;
  ObdiiPluginList& plugins = context_.GetPluginList();
  // No result of LoadPids is looked at; past the two checks the operation reports success.
  for (uint32_t i = 0; i < plugins.GetCount(); ++i) plugins.GetAt(i)->LoadPids();
  return OBDII_STATUS_SUCCESS;
}

// Every plug-in is called, whatever the others answer: one plug-in's failure
// never keeps another from following the engine.
ObdiiStatus ObdiiInternalAPI::ForEachPlugin(const std::function<ObdiiStatus(ObdiiPlugin&)>& call) {
  ObdiiStatus result = OBDII_STATUS_SUCCESS;
  ObdiiPluginList& plugins = context_.GetPluginList();
  for (uint32_t i = 0; i < plugins.GetCount(); ++i) {
    const ObdiiStatus status = call(*plugins.GetAt(i));
    // The first failure is kept: answers of success, failure A and failure B return A. With no
    // plug-ins the result is success.
    if (result == OBDII_STATUS_SUCCESS) result = status;
  }
  return result;
}
