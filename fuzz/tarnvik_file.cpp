// The vehicle and stored-log database: the input is a database file and its
// rollback journal in sql_file's form, written into a folder of the fuzzer's
// own and opened as the program opens it, creating and upgrading allowed,
// with the default pass phrase. The vehicle list, every getter of each
// vehicle, the stored-log list and each log's info and data are read. Every
// failure must be a documented result code; a getter that fails leaves its
// value as the class promises.

#include "FuzzCommon.h"
#include "FuzzDatabaseFile.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// Every report must be a text; the text itself is dropped.
void CheckReport(const char* message) {
  FUZZ_CHECK(message);
  FUZZ_CHECK(std::strlen(message) > 0);
}

typedef uint32_t (TarnvikDatabase::*TextGetter)(uint32_t, YString&);
typedef uint32_t (TarnvikDatabase::*Uint32Getter)(uint32_t, uint32_t&);

const TextGetter kTextGetters[] = {
    &TarnvikDatabase::GetObdiiKey,       &TarnvikDatabase::GetYear,
    &TarnvikDatabase::GetMake,           &TarnvikDatabase::GetModel,
    &TarnvikDatabase::GetType,           &TarnvikDatabase::GetVin,
    &TarnvikDatabase::GetRegistration,   &TarnvikDatabase::GetEngine,
    &TarnvikDatabase::GetTransmission,   &TarnvikDatabase::GetVehicleNotes,
    &TarnvikDatabase::GetOwnerName,      &TarnvikDatabase::GetOwnerAddress,
    &TarnvikDatabase::GetOwnerPhone,     &TarnvikDatabase::GetOwnerFax,
    &TarnvikDatabase::GetOwnerEmail,     &TarnvikDatabase::GetOwnerNotes,
    &TarnvikDatabase::GetPidInfo,        &TarnvikDatabase::GetModuleInfo,
    &TarnvikDatabase::GetDefaultDiagnosticSystem,
};

const Uint32Getter kUint32Getters[] = {
    &TarnvikDatabase::GetDiagnosticType,          &TarnvikDatabase::GetWeightPounds,
    &TarnvikDatabase::GetIsoKwpKeepaliveInterval, &TarnvikDatabase::GetObdiiResponseTimeout,
    &TarnvikDatabase::GetPrimaryEcuAddress,
};

// A getter's code: 0, 105 (no row, value cleared) or 109 (value untouched).
void CheckGetterCode(uint32_t code, bool cleared, bool untouched) {
  FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED || code == TARNVIK_REVISION_TOO_LOW);
  if (code == TARNVIK_QUERY_FAILED) FUZZ_CHECK(cleared);
  if (code == TARNVIK_REVISION_TOO_LOW) FUZZ_CHECK(untouched);
}

void ReadVehicle(TarnvikDatabase& db, uint32_t key) {
  const uint32_t checked = db.CheckVehicleKey(key);
  FUZZ_CHECK(checked == TARNVIK_SUCCESS || checked == TARNVIK_QUERY_FAILED);
  const YString unset = "unset";
  for (TextGetter getter : kTextGetters) {
    YString value = unset;
    const uint32_t code = (db.*getter)(key, value);
    CheckGetterCode(code, value.Length() == 0, value == unset);
  }
  for (Uint32Getter getter : kUint32Getters) {
    uint32_t value = 0xA5A5A5A5;
    const uint32_t code = (db.*getter)(key, value);
    CheckGetterCode(code, value == 0, value == 0xA5A5A5A5);
  }
  uint64_t time = 0xA5A5A5A5A5A5A5A5ull;
  uint32_t code = db.GetLastDiagnosticTime(key, time);
  CheckGetterCode(code, time == 0, time == 0xA5A5A5A5A5A5A5A5ull);
  // The flag is written only on success.
  bool disabled = true;
  code = db.GetDisableMode09Support(key, disabled);
  CheckGetterCode(code, true, true);
  if (code != TARNVIK_SUCCESS) FUZZ_CHECK(disabled);

  YString vin;
  if (db.GetVin(key, vin) == TARNVIK_SUCCESS) {
    uint32_t found = 0;
    code = db.FindVehicleByVin(vin, found);
    FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED);
  }
  YArrayUint32 logKeys;
  code = db.GetVehicleLogFileList(key, logKeys);
  FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED || code == TARNVIK_REVISION_TOO_LOW);
}

// The info and the bytes of one stored log; the stream holds exactly the
// stored bytes, from position 0.
void ReadLog(TarnvikDatabase& db, uint32_t key) {
  uint32_t vehicleKey = 0;
  YString name;
  YString comment;
  uint64_t time = 0;
  uint64_t dataSize = 0;
  uint32_t code = db.GetLogFileInfo(key, vehicleKey, name, time, comment, dataSize);
  FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED);
  std::unique_ptr<YMemoryStream> stream;
  code = db.GetLogFileData(key, stream);
  FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED);
  FUZZ_CHECK((code == TARNVIK_SUCCESS) == (stream != nullptr));
  if (!stream) return;
  int64_t size = 0;
  int64_t position = -1;
  FUZZ_CHECK(stream->GetSize(size) == YSTATUS_SUCCESS && size > 0);
  FUZZ_CHECK(stream->Tell(position) == YSTATUS_SUCCESS && position == 0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size) + 1);
  int64_t count = 0;
  stream->Read(bytes.data(), size + 1, count);
  FUZZ_CHECK(count == size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeDatabaseFolder("tarnvik", "fuzz.vdb");
  TarnvikSetErrorCallback(CheckReport);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader reader(data, size);
  const std::vector<uint8_t> database = reader.Bytes(reader.Uint32());
  const std::vector<uint8_t> journal = reader.RestBytes();
  FuzzWriteDatabase(database.data(), database.size(), journal);

  TarnvikDatabase db;
  const uint32_t opened = db.Open(FuzzDatabasePath().c_str(), TARNVIK_OPEN_CREATE | TARNVIK_OPEN_UPGRADE);
  FUZZ_CHECK(opened == TARNVIK_SUCCESS || opened == TARNVIK_OPEN_FAILED || opened == TARNVIK_SCHEMA_FAILED ||
             opened == TARNVIK_VERSION_UNREADABLE || opened == TARNVIK_WRITE_FAILED ||
             opened == TARNVIK_NEWER_COMPATIBILITY);
  FUZZ_CHECK(db.IsOpen() == (opened == TARNVIK_SUCCESS));
  if (!db.IsOpen()) return 0;
  db.HasNewerRevision();

  YArrayUint32 vehicleKeys;
  uint32_t code = db.GetVehicleList(vehicleKeys);
  FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED);
  for (uint32_t i = 0; i < vehicleKeys.GetCount(); ++i) ReadVehicle(db, *vehicleKeys.GetAt(i));

  YArrayUint32 logKeys;
  code = db.GetLogFileList(logKeys);
  FUZZ_CHECK(code == TARNVIK_SUCCESS || code == TARNVIK_QUERY_FAILED || code == TARNVIK_REVISION_TOO_LOW);
  for (uint32_t i = 0; i < logKeys.GetCount(); ++i) ReadLog(db, *logKeys.GetAt(i));

  FUZZ_CHECK(db.Close() == TARNVIK_SUCCESS && !db.IsOpen());
  return 0;
}
