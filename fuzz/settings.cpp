// The settings file: the input is the file in a home folder of the fuzzer's
// own. Every key is read with each typed reader; the file is saved and opens
// again to an equal tree with equal values.
#include <stdlib.h>
#include <unistd.h>

#include "FuzzCommon.h"
#include "foundation/YConfigFile.h"

namespace {

const char kRoot[] = "Settings";
std::string home;

std::string root;

void RemoveHome() {
  for (const char* name : {"/fuzz.ini", "/saved.ini"}) ::unlink((home + name).c_str());
  ::rmdir(home.c_str());
  ::rmdir(root.c_str());
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file);
  FUZZ_CHECK(std::fwrite(data, 1, size, file) == size || size == 0);
  FUZZ_CHECK(std::fclose(file) == 0);
}

// Each section's keys, read with every typed reader; the texts in order.
std::vector<std::string> ReadAll(YConfigFile& config) {
  YTinyXmlDocument& document = *static_cast<YTinyXmlDocument*>(config.GetDocument());
  std::vector<std::string> values;
  YXmlNode root = config.GetRootNode();
  for (YXmlNode section = document.GetFirstChildElement(root); section;
       section = document.GetNextSibling(root, section)) {
    const std::string sectionName = document.GetName(section);
    for (YXmlNode key = document.GetFirstChildElement(section); key; key = document.GetNextSibling(section, key)) {
      const std::string keyName = document.GetName(key);
      const char* s = sectionName.c_str();
      const char* k = keyName.c_str();
      YString text;
      FUZZ_CHECK(config.ReadString(s, k, text));
      values.push_back(text.c_str());
      int8_t small = 0;
      uint32_t number = 0;
      double real = 0;
      bool flag = false;
      FUZZ_CHECK(config.ReadInt8(s, k, small));
      FUZZ_CHECK(config.ReadUint32(s, k, number));
      FUZZ_CHECK(config.ReadDouble(s, k, real));
      FUZZ_CHECK(config.ReadBool(s, k, flag));
      FUZZ_CHECK(config.GetUint32(s, k) == number);
      FUZZ_CHECK(std::string(config.GetString(s, k).c_str()) == values.back());
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/vexdral-fuzz-settings-XXXXXX";
  FUZZ_CHECK(::mkdtemp(folder));
  root = folder;
  ::setenv("HOME", folder, 1);
  ::setenv("XDG_CONFIG_HOME", folder, 1);
  // The settings folder inside it, made by the lookup.
  home = YConfigFile::GetPath("fuzz.ini").c_str();
  home.resize(home.size() - std::string("/fuzz.ini").size());
  std::atexit(RemoveHome);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFile(home + "/fuzz.ini", data, size);
  YConfigFile config;
  if (!config.Open("fuzz.ini", kRoot)) return 0;
  const std::vector<std::string> values = ReadAll(config);

  FUZZ_CHECK(config.Save("saved.ini") == 1);
  YString text;
  FUZZ_CHECK(config.GetDocument()->SaveString(text));
  YConfigFile again;
  FuzzCheckLoaded(again.Open("saved.ini", kRoot), text.c_str());
  FUZZ_CHECK(FuzzSameDocument(*config.GetDocument(), *again.GetDocument(), text.c_str()));
  FUZZ_CHECK(ReadAll(again) == values);
  return 0;
}
