#pragma once
// A table of entries (runners, openers) by window class name, for the
// registrations that the program's entry makes in place of ui/'s classes.
#include <map>
#include <string>

template <typename Entry>
class ClassNameTable {
 public:
  // A null entry removes the registration.
  void Set(const char* className, Entry entry) {
    if (entry)
      m_entries[className] = entry;
    else
      m_entries.erase(className);
  }
  // Null when the class has none.
  Entry Find(const char* className) const {
    auto found = m_entries.find(className);
    return found != m_entries.end() ? found->second : nullptr;
  }

 private:
  std::map<std::string, Entry> m_entries;
};
