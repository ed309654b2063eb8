#pragma once
// The loaded plug-ins in loading order, owned by the context. A plug-in's
// identity is its file path, compared ignoring case.
#include <cstdint>
#include <memory>
#include <vector>

class ObdiiPlugin;

class ObdiiPluginList {
 public:
  ObdiiPluginList();
  // Removes and deletes every plug-in.
  ~ObdiiPluginList();
  ObdiiPluginList(const ObdiiPluginList&) = delete;
  ObdiiPluginList& operator=(const ObdiiPluginList&) = delete;

  // The list owns the plug-in from then on.
  void Add(ObdiiPlugin* plugin);
  // Deletes the plug-in (its PIDs leave the PID list, its library is
  // uninitialised and freed); nothing for an index out of range.
  void RemoveAt(uint32_t index);
  void RemoveAll();
  uint32_t GetCount() const { return static_cast<uint32_t>(plugins_.size()); }
  // Null when the index is out of range.
  ObdiiPlugin* GetAt(uint32_t index) const;
  // -1 when no plug-in was loaded from that path.
  int32_t FindIndex(const char* path) const;
  ObdiiPlugin* Find(const char* path) const;

 private:
  std::vector<std::unique_ptr<ObdiiPlugin>> plugins_;
};
