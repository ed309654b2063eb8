/*
 * Keeps the plug-ins in a vector of owning pointers and finds them by index or path. Destruction,
 * RemoveAll and RemoveAt share one removal path, so each plug-in is unlinked before it is deleted.
 */
#include "engine/ObdiiPluginList.h"

#include <strings.h>

#include "engine/ObdiiPlugin.h"

ObdiiPluginList::ObdiiPluginList() = default;

ObdiiPluginList::~ObdiiPluginList() { RemoveAll(); }

void ObdiiPluginList::Add(ObdiiPlugin* plugin) { plugins_.emplace_back(plugin); }

void ObdiiPluginList::RemoveAt(uint32_t index) {
  if (index >= plugins_.size()) return;
  // Unlinked first, so that the list never shows a plug-in being destroyed.
  std::unique_ptr<ObdiiPlugin> plugin = std::move(plugins_[index]);
  // Later plug-ins move down one index. The local pointer deletes the plug-in on return, after
  // this erase.
  plugins_.erase(plugins_.begin() + index);
}

// Removing index 0 each time deletes the plug-ins in loading order.
void ObdiiPluginList::RemoveAll() {
  while (!plugins_.empty()) RemoveAt(0);
}

ObdiiPlugin* ObdiiPluginList::GetAt(uint32_t index) const {
  return index < plugins_.size() ? plugins_[index].get() : nullptr;
}

int32_t ObdiiPluginList::FindIndex(const char* path) const {
  if (!path) return -1;
  for (size_t i = 0; i < plugins_.size(); ++i) {
    if (strcasecmp(plugins_[i]->GetFilePath().c_str(), path) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

ObdiiPlugin* ObdiiPluginList::Find(const char* path) const {
  const int32_t index = FindIndex(path);
  return index < 0 ? nullptr : plugins_[static_cast<size_t>(index)].get();
}
