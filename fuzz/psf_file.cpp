// The script PID file reader on any bytes (an encoded stream or XML text),
// and the writer's round trip: a definition read is written and read back
// equal, and a definition made from the input's bytes is written exactly
// when it fits a script file, and then returns unchanged in every number
// and in every text XML holds as it is (printable ASCII, tab and line
// feed): the writer writes nothing the reader refuses.
#include <string>

#include "FuzzCommon.h"
#include "ui/parameters/PidScriptFile.h"

namespace {

bool SameDefinition(const PidScriptDefinition& a, const PidScriptDefinition& b) {
  return a.uniqueId == b.uniqueId && a.name == b.name && a.category == b.category &&
         a.manufacturer == b.manufacturer && a.englishUnits == b.englishUnits && a.metricUnits == b.metricUnits &&
         a.priority == b.priority && a.englishPrecision == b.englishPrecision &&
         a.metricPrecision == b.metricPrecision && a.executionOrder == b.executionOrder && a.script == b.script;
}

// False when the writer refused the definition, which then does not fit.
bool WrittenAndRead(const PidScriptDefinition& definition, PidScriptDefinition& read) {
  YMemoryStream stream;
  FUZZ_CHECK(stream.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) ==
             YSTATUS_SUCCESS);
  const bool written = WritePidScriptStream(&stream, definition);
  FUZZ_CHECK(written == PidScriptFitsFile(definition));
  if (!written) return false;
  FUZZ_CHECK(stream.Seek(0, YSTREAM_SEEK_START) == YSTATUS_SUCCESS);
  FUZZ_CHECK(ReadPidScriptStream(&stream, read) == PidScriptFileResult::Ok);
  return true;
}

// Every definition the reader gives is written again and reads back equal.
PidScriptDefinition WrittenAndRead(const PidScriptDefinition& definition) {
  PidScriptDefinition read;
  FUZZ_CHECK(WrittenAndRead(definition, read));
  return read;
}

bool KeptAsIs(const std::string& text) {
  for (const char c : text)
    if (!(c == '\t' || c == '\n' || (c >= 0x20 && c < 0x7F))) return false;
  return true;
}

// Four numbers, then the seven texts separated by zero bytes.
void CheckMadeDefinition(const uint8_t* data, size_t size) {
  FuzzReader reader(data, size);
  PidScriptDefinition made;
  made.priority = int32_t(reader.Uint32());
  made.englishPrecision = int32_t(reader.Uint32());
  made.metricPrecision = int32_t(reader.Uint32());
  made.executionOrder = int32_t(reader.Uint32());
  const std::vector<uint8_t> rest = reader.RestBytes();
  std::string texts[7];
  size_t field = 0;
  for (const uint8_t byte : rest) {
    if (byte == 0) {
      if (++field == 7) break;
    } else {
      texts[field] += char(byte);
    }
  }
  YString PidScriptDefinition::*const fields[7] = {
      &PidScriptDefinition::uniqueId,     &PidScriptDefinition::name,        &PidScriptDefinition::category,
      &PidScriptDefinition::manufacturer, &PidScriptDefinition::englishUnits, &PidScriptDefinition::metricUnits,
      &PidScriptDefinition::script};
  for (size_t i = 0; i < 7; ++i) made.*fields[i] = texts[i].c_str();
  PidScriptDefinition read;
  if (!WrittenAndRead(made, read)) return;
  FUZZ_CHECK(read.priority == made.priority && read.englishPrecision == made.englishPrecision &&
             read.metricPrecision == made.metricPrecision && read.executionOrder == made.executionOrder);
  for (size_t i = 0; i < 7; ++i)
    if (KeptAsIs(texts[i])) FUZZ_CHECK(read.*fields[i] == made.*fields[i]);
  FUZZ_CHECK(SameDefinition(read, WrittenAndRead(read)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMemoryStream file;
  if (file.OpenBuffer(data, int64_t(size)) == YSTATUS_SUCCESS) {
    PidScriptDefinition read;
    if (ReadPidScriptStream(&file, read) == PidScriptFileResult::Ok) FUZZ_CHECK(SameDefinition(read, WrittenAndRead(read)));
  }
  CheckMadeDefinition(data, size);
  return 0;
}
