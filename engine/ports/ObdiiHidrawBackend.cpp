/*
 * Finds HID devices through sysfs and exchanges reports with one of them through its hidraw node.
 * Listing needs no open device: it takes the ids from each uevent text. Open gets the ids from the
 * kernel instead and works out the report lengths by walking the report descriptor; if either step
 * fails, the descriptor fd_ is closed again. ReadReport and WriteReport return -1 while fd_ is -1,
 * so a successful Open must come first.
 */
#include "engine/ports/ObdiiHidrawBackend.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Only plain hidraw device names are opened, never a path from elsewhere.
bool IsHidrawName(const char* name) {
  if (strncmp(name, "hidraw", 6) != 0 || name[6] == '\0') return false;
  for (const char* c = name + 6; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  // Leaves room for at most nine digits after "hidraw".
  return strlen(name) < 16;
}

// Reads at most 1024 bytes. A file that cannot be opened gives an empty text, in which the uevent
// parser finds no id line, so the device is skipped.
std::string ReadSmallFile(const std::string& path) {
  std::string text;
  FILE* file = fopen(path.c_str(), "r");
  if (!file) return text;
  char buffer[1024];
  const size_t n = fread(buffer, 1, sizeof buffer, file);
  fclose(file);
  return std::string(buffer, n);
}

// Sizes of one report kind, per report id.
struct ReportBits {
  std::map<uint32_t, uint64_t> bits;
  // Rounds the longest report up to whole bytes and adds the report-id byte: 504 bits give (504 +
  // 7) / 8 + 1 = 64. The result 0 is kept for "no such report".
  uint32_t Length() const {
    uint64_t longest = 0;
    for (const auto& entry : bits) longest = entry.second > longest ? entry.second : longest;
    return longest == 0 ? 0 : uint32_t((longest + 7) / 8 + 1);
  }
};

// Descriptor values that stay in force from item to item until changed; push and pop items save
// and restore them as a set.
struct GlobalState {
  uint32_t reportSize = 0;
  uint32_t reportCount = 0;
  uint32_t reportId = 0;
};

const uint64_t kMaxReportBits = 8 * 4096;

}  // namespace

bool ObdiiParseHidUevent(const char* text, uint16_t& vendorId, uint16_t& productId) {
  const char* line = text;
  while (line && *line) {
    if (strncmp(line, "HID_ID=", 7) == 0) {
      unsigned bus = 0, vendor = 0, product = 0;
      int used = 0;
      // %n stores the characters consumed and is not counted in the result, hence 3.
      // "0003:00001234:0000ABCD" gives vendor 0x1234 and product 0xABCD; the character after it
      // must end the line or the text.
      if (sscanf(line + 7, "%x:%x:%x%n", &bus, &vendor, &product, &used) != 3) return false;
      const char end = line[7 + used];
      if ((end != '\0' && end != '\n') || vendor > 0xFFFF || product > 0xFFFF) return false;
      vendorId = uint16_t(vendor);
      productId = uint16_t(product);
      return true;
    }
    line = strchr(line, '\n');
    if (line) ++line;
  }
  return false;
}

bool ObdiiHidReportLengthsFromDescriptor(const uint8_t* descriptor, uint32_t size, ObdiiHidReportLengths& out) {
  ReportBits input, output;
  GlobalState global;
  std::vector<GlobalState> stack;
  bool numbered = false;
  uint32_t i = 0;
  while (i < size) {
    const uint8_t prefix = descriptor[i];
    if (prefix == 0xFE) {  // long item: size, tag, data
      if (i + 1 >= size) return false;
      i += 3u + descriptor[i + 1];
      continue;
    }
    // The low two bits code the data size as 0, 1, 2 or 4 bytes. For example, 0x75 0x08 has one
    // data byte, type 1 and tag 7, which sets the report size to 8 bits.
    const uint32_t dataSize = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (i + 1 + dataSize > size) return false;
    uint32_t value = 0;
    for (uint32_t k = 0; k < dataSize; ++k) value |= uint32_t(descriptor[i + 1 + k]) << (8 * k);
    const uint8_t type = (prefix >> 2) & 3;
    const uint8_t tag = prefix >> 4;
    if (type == 1) {
      if (tag == 7) global.reportSize = value;
      if (tag == 8) {
        global.reportId = value;
        numbered = true;
      }
      if (tag == 9) global.reportCount = value;
      if (tag == 10) {
        // Bounds the stack, whose depth is otherwise set by the descriptor.
        if (stack.size() >= 16) return false;
        stack.push_back(global);
      }
      if (tag == 11) {
        if (stack.empty()) return false;
        global = stack.back();
        stack.pop_back();
      }
    } else if (type == 0 && (tag == 8 || tag == 9)) {
      ReportBits& kind = tag == 8 ? input : output;
      // Fields with the same report id add up to one report; without report ids they all gather
      // under id 0.
      uint64_t& bits = kind.bits[global.reportId];
      // Widened before multiplying, since both factors can fill 32 bits. As the earlier sum is at
      // most kMaxReportBits, the 64-bit total cannot wrap before the check.
      bits += uint64_t(global.reportSize) * global.reportCount;
      if (bits > kMaxReportBits) return false;
    }
    i += 1 + dataSize;
  }
  out.input = input.Length();
  out.output = output.Length();
  out.numbered = numbered;
  return out.input > 0 && out.output > 0;
}

ObdiiHidrawBackend::ObdiiHidrawBackend(const char* classFolder, const char* deviceFolder)
    : classFolder_(classFolder), deviceFolder_(deviceFolder), fd_(-1) {}

ObdiiHidrawBackend::~ObdiiHidrawBackend() { Close(); }

std::vector<ObdiiHidDevice> ObdiiHidrawBackend::ListDevices() {
  std::vector<ObdiiHidDevice> devices;
  DIR* folder = opendir(classFolder_.c_str());
  if (!folder) return devices;
  while (const dirent* entry = readdir(folder)) {
    if (!IsHidrawName(entry->d_name)) continue;
    ObdiiHidDevice device;
    const std::string uevent = ReadSmallFile(std::string(classFolder_.c_str()) + "/" + entry->d_name + "/device/uevent");
    if (!ObdiiParseHidUevent(uevent.c_str(), device.vendorId, device.productId)) continue;
    device.name = entry->d_name;
    devices.push_back(device);
  }
  closedir(folder);
  // In name order, so that the same device is chosen on every run.
  std::sort(devices.begin(), devices.end(), [](const ObdiiHidDevice& a, const ObdiiHidDevice& b) {
    // Byte order, so "hidraw10" comes before "hidraw2".
    return strcmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return devices;
}

bool ObdiiHidrawBackend::Open(const YString& name, uint16_t& vendorId, uint16_t& productId,
                              ObdiiHidReportLengths& lengths) {
  Close();
  if (!IsHidrawName(name.c_str())) return false;
  const std::string path = std::string(deviceFolder_.c_str()) + "/" + name.c_str();
  // O_NONBLOCK is what lets ReadReport return at once when no report is pending.
  fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return false;
  hidraw_devinfo info = {};
  int descriptorSize = 0;
  hidraw_report_descriptor descriptor = {};
  if (ioctl(fd_, HIDIOCGRAWINFO, &info) < 0 || ioctl(fd_, HIDIOCGRDESCSIZE, &descriptorSize) < 0 ||
      descriptorSize <= 0 || descriptorSize > HID_MAX_DESCRIPTOR_SIZE) {
    Close();
    return false;
  }
  // The kernel reads this field to learn how many descriptor bytes to copy, so it must be set
  // before HIDIOCGRDESC.
  descriptor.size = uint32_t(descriptorSize);
  if (ioctl(fd_, HIDIOCGRDESC, &descriptor) < 0 ||
      !ObdiiHidReportLengthsFromDescriptor(descriptor.value, descriptor.size, lengths)) {
    Close();
    return false;
  }
  // The kernel's id fields are signed 16-bit; the cast restores ids from 0x8000 up.
  vendorId = uint16_t(info.vendor);
  productId = uint16_t(info.product);
  return true;
}

void ObdiiHidrawBackend::Close() {
  if (fd_ >= 0) close(fd_);
  // Makes a repeated Close harmless: Open, its error paths and the destructor all call it.
  fd_ = -1;
}

int32_t ObdiiHidrawBackend::ReadReport(uint8_t* buffer, uint32_t size) {
  if (fd_ < 0) return -1;
  const ssize_t n = read(fd_, buffer, size);
  if (n >= 0) return int32_t(n);
  // No pending report and an interrupted read both count as "nothing yet", so the caller can
  // simply try again.
  return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

int32_t ObdiiHidrawBackend::WriteReport(const uint8_t* report, uint32_t size, uint32_t timeoutMs) {
  if (fd_ < 0) return -1;
  pollfd ready = {fd_, POLLOUT, 0};
  // A result of 0 is the time-out and a negative one an error; both are reported as -1.
  if (poll(&ready, 1, int(timeoutMs)) <= 0) return -1;
  const ssize_t n = write(fd_, report, size);
  return n < 0 ? -1 : int32_t(n);
}
