#pragma once
// A locale that writes decimal commas, for tests that show numbers ignore the
// user's locale. It is built once into a scratch folder with localedef; where
// that cannot be done, Active() is false and the test skips.
#include <clocale>
#include <cstdlib>
#include <string>

#include "StreamTestSupport.h"

namespace testlocale {

inline const std::string& GermanLocaleFolder() {
  static streamtest::ScratchDir dir;
  static const std::string folder = [] {
    const std::string command = "localedef -i de_DE -f UTF-8 " + dir.Path("de_DE.UTF-8") + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? dir.Path() : std::string();
  }();
  return folder;
}

// Switches the whole C locale to German for its lifetime.
class ScopedGermanLocale {
 public:
  ScopedGermanLocale()
      : path_("LOCPATH", GermanLocaleFolder()), old_(std::setlocale(LC_ALL, nullptr)) {
    active_ = !GermanLocaleFolder().empty() && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~ScopedGermanLocale() { std::setlocale(LC_ALL, old_.c_str()); }
  bool Active() const { return active_; }

 private:
  streamtest::ScopedEnv path_;
  std::string old_;
  bool active_ = false;
};

}  // namespace testlocale
