/*
 * Finds pass-thru devices by turning JSON device files into ObdiiJ2534Device records.
 * ObdiiListJ2534Devices drives the work: for each folder it takes a sorted list of file names,
 * reads each file with a size limit, and hands the text to ObdiiParseJ2534DeviceFile. The parser
 * looks keys up without regard to case and fails on the first bad mandatory field, and a failing
 * file is traced and passed over. Nothing is cached, so each call reads the folders again. Whether
 * a library path can be loaded is not checked here; ObdiiJ2534Library::Load decides that later.
 */
#include "engine/interfaces/j2534/ObdiiJ2534DeviceList.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/ObdiiTrace.h"
#include "engine/interfaces/j2534/internal/ObdiiJ2534Text.h"
#include "foundation/YFolders.h"

namespace {

// The registry's limits: names up to 256 bytes; paths as long as the system allows.
const size_t kMaxNameBytes = 256;
// PATH_MAX bounds the FUNCTION_LIB text. The limit counts bytes, not characters, so UTF-8 text
// reaches it sooner.
const size_t kMaxPathBytes = PATH_MAX;

// The keys looked up as protocol flags, also stored as they stand here in the device's protocols.
// The spellings equal those of GetJ2534ProtocolName, so a new protocol belongs in both tables.
const char* const kProtocolFlags[] = {
    "J1850VPW",    "J1850PWM",    "ISO9141",     "ISO14230",    "CAN",      "ISO15765",       "SCI_A_ENGINE",
    "SCI_A_TRANS", "SCI_B_ENGINE", "SCI_B_TRANS", "J1850VPW_PS", "J1850PWM_PS", "ISO9141_PS", "ISO14230_PS",
    "CAN_PS",      "ISO15765_PS", "J2610_PS",    "SW_ISO15765_PS", "SW_CAN_PS", "GM_UART_PS",
};

// Walks the members one by one because the JSON library's own lookup is case-sensitive. If a file
// holds both "NAME" and "name", the first in iteration order wins. The result points into the
// object and is valid only while that object lives; null means the key is absent.
const nlohmann::json* FindKey(const nlohmann::json& object, const char* key) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (strcasecmp(it.key().c_str(), key) == 0) return &it.value();
  }
  return nullptr;
}

// Reads a mandatory text. An absent key, a value of another type and an empty text all give the
// same error, and `out` is left untouched on failure.
bool ReadText(const nlohmann::json& object, const char* key, size_t maxBytes, YString& out, YString& error) {
  const nlohmann::json* value = FindKey(object, key);
  if (!value || !value->is_string() || value->get_ref<const std::string&>().empty()) {
    error.Format("%s is missing or not a text", key);
    return false;
  }
  const std::string& text = value->get_ref<const std::string&>();
  // JSON can carry a NUL inside a text as an escape. The c_str() assignment below would cut the
  // text there without notice, so such a text is refused.
  if (text.size() > maxBytes || text.find('\0') != std::string::npos) {
    error.Format("%s is not a valid text of up to %u bytes", key, static_cast<unsigned>(maxBytes));
    return false;
  }
  out = text.c_str();
  return true;
}

bool ReadApiVersion(const nlohmann::json& object, uint32_t& version, YString& error) {
  const nlohmann::json* value = FindKey(object, "API_VERSION");
  if (!value) value = FindKey(object, "APIVERSION");
  if (!value) {
    version = OBDII_J2534_API_0404;
    return true;
  }
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    if (text == "04.04") {
      version = OBDII_J2534_API_0404;
      return true;
    }
    if (text == "02.02") {
      version = OBDII_J2534_API_0202;
      return true;
    }
  }
  error = "API_VERSION is neither \"04.04\" nor \"02.02\"";
  return false;
}

// Numbers count as set when they are not zero, so 1, -1 and 0.5 all set a flag. Texts such as "1"
// or "true", and null, do not.
bool IsFlagSet(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  return false;
}

// Loads a whole file within the size limit. Testing for a regular file before fopen() keeps a
// folder or a pipe from being opened, and opening a pipe could block.
bool ReadFile(const std::string& path, std::string& text, YString& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a readable file";
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > kObdiiJ2534DeviceFileMaxBytes) {
    error = "the file is too large";
    return false;
  }
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) {
    error = "the file cannot be opened";
    return false;
  }
  // The buffer is one byte larger than the limit so that an oversized file shows itself: a count
  // of 65536 is accepted, 65537 is refused.
  text.resize(kObdiiJ2534DeviceFileMaxBytes + 1);
  const size_t count = fread(&text[0], 1, text.size(), file);
  fclose(file);
  // The file may have grown since stat(): its size is checked again.
  if (count > kObdiiJ2534DeviceFileMaxBytes) {
    error = "the file is too large";
    return false;
  }
  // Cuts the buffer down to the bytes read, as the parser takes its length from text.size().
  text.resize(count);
  return true;
}

// Returns bare file names, without the folder. A folder that cannot be opened gives an empty list,
// so a missing folder is no error for the caller.
std::vector<std::string> DeviceFilesOf(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Cannot open the SAE-J2534 device folder '%s'.", folder.c_str());
    return names;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // The ending takes five characters and the match is case-sensitive: "a.json" passes, while
    // ".json", ".a.json" and "a.JSON" do not.
    if (name.size() > 5 && name[0] != '.' && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(name);
  }
  closedir(dir);
  // readdir() gives no fixed order; sorting keeps the device list the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

YString ObdiiJ2534Device::GetDisplayName() const {
  YString display(name);
  if (apiVersion == OBDII_J2534_API_0202) display += " (v02.02)";
  return display;
}

bool ObdiiParseJ2534DeviceFile(const char* text, size_t size, ObdiiJ2534Device& device, YString& error) {
  // With exceptions turned off, a syntax error yields a discarded value, which the next test
  // catches.
  const nlohmann::json root = nlohmann::json::parse(text, text + size, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the file is not a JSON object";
    return false;
  }
  // Everything is collected in a local record, so the caller's device stays unchanged when a field
  // fails.
  ObdiiJ2534Device parsed;
  if (!ReadText(root, "NAME", kMaxNameBytes, parsed.name, error) ||
      !ReadText(root, "VENDOR", kMaxNameBytes, parsed.vendor, error) ||
      !ReadText(root, "FUNCTION_LIB", kMaxPathBytes, parsed.library, error) ||
      !ReadApiVersion(root, parsed.apiVersion, error)) {
    return false;
  }
  for (const char* flag : kProtocolFlags) {
    const nlohmann::json* value = FindKey(root, flag);
    if (value && IsFlagSet(*value)) parsed.protocols.Add(flag);
  }
  // The file name comes from the caller, not from the JSON, and must be carried over before the
  // record is replaced.
  parsed.file = device.file;
  device = parsed;
  return true;
}

// The two appended folder names rely on the base folders ending with a separator, just as the
// listing joins folder and file name without adding one.
std::vector<std::string> ObdiiGetJ2534DeviceFolders() {
  return {"/usr/share/passthru/", std::string(YGetHomeFolder(true).c_str()) + ".passthru/",
          std::string(YGetProgramDataFolder(true).c_str()) + "passthru/"};
}

std::vector<ObdiiJ2534Device> ObdiiListJ2534Devices(const std::vector<std::string>& folders) {
  std::vector<ObdiiJ2534Device> devices0404;
  std::vector<ObdiiJ2534Device> devices0202;
  for (const std::string& folder : folders) {
    for (const std::string& name : DeviceFilesOf(folder)) {
      const std::string path = folder + name;
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Found SAE-J2534 device file: %s", path.c_str());
      std::string text;
      YString error;
      ObdiiJ2534Device device;
      device.file = path.c_str();
      // Parsing runs only after a successful read, so `error` holds the reason of the step that
      // failed.
      if (!ReadFile(path, text, error) || !ObdiiParseJ2534DeviceFile(text.data(), text.size(), device, error)) {
        ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "ERROR: Cannot read SAE-J2534 device file %s: %s.", path.c_str(),
                                  error.c_str());
        continue;
      }
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Function library path: %s", device.library.c_str());
      if (device.apiVersion == OBDII_J2534_API_0202) {
        ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Found SAE-J2534 device: %s - %s", device.vendor.c_str(),
                                  device.name.c_str());
        devices0202.push_back(device);
      } else {
        ObdiiJ2534PrintTranslated(OBDII_DEBUG_ERROR, "Found SAE-J2534-1 device: %s - %s", device.vendor.c_str(),
                                  device.name.c_str());
        devices0404.push_back(device);
      }
    }
  }
  // Each list kept the folder and file order, so appending one to the other groups by version
  // without disturbing it.
  devices0404.insert(devices0404.end(), devices0202.begin(), devices0202.end());
  return devices0404;
}
