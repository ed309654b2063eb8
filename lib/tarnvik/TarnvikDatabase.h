#pragma once
// TarnvikDatabase: the user's database of vehicles and stored data logs, one
// SQLite file encrypted through the SQL wrapper. Every operation returns a
// result code (TARNVIK_*); no exception leaves the class. Failed statements
// are reported through the callback of TarnvikSetErrorCallback.
//
// Values always reach SQL as bound parameters; column names are checked
// against the schema table and quoted. Single-threaded: no lock of its own.
#include <cstdint>
#include <memory>

#include "foundation/YArrayNumeric.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YString.h"
#include "tarnvik/TarnvikSchema.h"

class SqlDatabase;

enum : uint32_t {
  TARNVIK_SUCCESS = 0,
  TARNVIK_FILE_MISSING = 100,          // the file does not exist and creation was not asked for
  TARNVIK_OPEN_FAILED = 101,           // no access, wrong pass phrase, not a database
  TARNVIK_SCHEMA_FAILED = 102,         // the master-table test or creating the schema failed
  TARNVIK_UPGRADE_NOT_ALLOWED = 103,   // revision below the current one, upgrading not asked for
  TARNVIK_VERSION_UNREADABLE = 104,    // level or revision unreadable or 0
  TARNVIK_QUERY_FAILED = 105,          // a query failed or found no row
  TARNVIK_WRITE_FAILED = 106,          // a write failed; its transaction is rolled back
  TARNVIK_NOT_OPEN = 107,              // no database is open
  TARNVIK_NEWER_COMPATIBILITY = 108,   // the file's compatibility level is above the one this program opens
  TARNVIK_REVISION_TOO_LOW = 109,      // the column or table does not exist at the file's revision
};

// Flags of TarnvikDatabase::Open.
enum : uint32_t {
  TARNVIK_OPEN_CREATE = 1,   // create the file when it is missing
  TARNVIK_OPEN_UPGRADE = 2,  // upgrade an older revision
};

// The pass phrase the file is encrypted with unless the settings name another.
extern const char kTarnvikDefaultPassPhrase[];

// Receives each error report, a NUL-terminated text; null turns reporting off.
typedef void (*TarnvikErrorCallback)(const char* message);
void TarnvikSetErrorCallback(TarnvikErrorCallback callback);

class TarnvikDatabase {
 public:
  TarnvikDatabase();
  TarnvikDatabase(const TarnvikDatabase&) = delete;
  TarnvikDatabase& operator=(const TarnvikDatabase&) = delete;
  ~TarnvikDatabase();

  // "qmk_tarnvik.vdb" in the user's data folder ($XDG_DATA_HOME or
  // ~/.local/share, plus "vexdral"; the folder is created when missing).
  static YString GetDefaultPath();

  // Opens, and when the flags allow creates or upgrades, the file. Returns
  // 0, 100, 101, 102, 103, 104, 106 or 108; on any code but 0 the object is
  // closed.
  uint32_t Open(const YString& path, uint32_t flags, const char* passPhrase = kTarnvikDefaultPassPhrase);
  uint32_t Close();
  bool IsOpen() const { return connection_ != nullptr; }
  // The file's revision is above the one this program writes.
  bool HasNewerRevision() const { return databaseRevision_ > TARNVIK_REVISION; }

  // One column of a vehicle row. Getters clear the out value first and give
  // 105 when the key has no row; setters of a missing key change nothing.
  // A column the file's revision lacks gives 109 and leaves the value alone.
  uint32_t GetVehicleText(uint32_t vehicleKey, const char* column, YString& value);
  uint32_t GetVehicleUint32(uint32_t vehicleKey, const char* column, uint32_t& value);
  uint32_t GetVehicleUint64(uint32_t vehicleKey, const char* column, uint64_t& value);
  uint32_t SetVehicleText(uint32_t vehicleKey, const char* column, const YString& value);
  uint32_t SetVehicleUint32(uint32_t vehicleKey, const char* column, uint32_t value);
  uint32_t SetVehicleUint64(uint32_t vehicleKey, const char* column, uint64_t value);

  uint32_t GetObdiiKey(uint32_t key, YString& v) { return GetVehicleText(key, "OBDII_KEY", v); }
  uint32_t SetObdiiKey(uint32_t key, const YString& v) { return SetVehicleText(key, "OBDII_KEY", v); }
  uint32_t GetDiagnosticType(uint32_t key, uint32_t& v) { return GetVehicleUint32(key, "DIAGNOSTIC_TYPE", v); }
  uint32_t SetDiagnosticType(uint32_t key, uint32_t v) { return SetVehicleUint32(key, "DIAGNOSTIC_TYPE", v); }
  uint32_t GetYear(uint32_t key, YString& v) { return GetVehicleText(key, "YEAR", v); }
  uint32_t SetYear(uint32_t key, const YString& v) { return SetVehicleText(key, "YEAR", v); }
  uint32_t GetMake(uint32_t key, YString& v) { return GetVehicleText(key, "MAKE", v); }
  uint32_t SetMake(uint32_t key, const YString& v) { return SetVehicleText(key, "MAKE", v); }
  uint32_t GetModel(uint32_t key, YString& v) { return GetVehicleText(key, "MODEL", v); }
  uint32_t SetModel(uint32_t key, const YString& v) { return SetVehicleText(key, "MODEL", v); }
  uint32_t GetType(uint32_t key, YString& v) { return GetVehicleText(key, "TYPE", v); }
  uint32_t SetType(uint32_t key, const YString& v) { return SetVehicleText(key, "TYPE", v); }
  uint32_t GetVin(uint32_t key, YString& v) { return GetVehicleText(key, "VIN", v); }
  // Stores the VIN in upper case.
  uint32_t SetVin(uint32_t key, const YString& v);
  uint32_t GetRegistration(uint32_t key, YString& v) { return GetVehicleText(key, "REGISTRATION", v); }
  uint32_t SetRegistration(uint32_t key, const YString& v) { return SetVehicleText(key, "REGISTRATION", v); }
  uint32_t GetEngine(uint32_t key, YString& v) { return GetVehicleText(key, "ENGINE", v); }
  uint32_t SetEngine(uint32_t key, const YString& v) { return SetVehicleText(key, "ENGINE", v); }
  uint32_t GetTransmission(uint32_t key, YString& v) { return GetVehicleText(key, "TRANSMISSION", v); }
  uint32_t SetTransmission(uint32_t key, const YString& v) { return SetVehicleText(key, "TRANSMISSION", v); }
  uint32_t GetWeightPounds(uint32_t key, uint32_t& v) { return GetVehicleUint32(key, "WEIGHT_POUNDS", v); }
  uint32_t SetWeightPounds(uint32_t key, uint32_t v) { return SetVehicleUint32(key, "WEIGHT_POUNDS", v); }
  uint32_t GetVehicleNotes(uint32_t key, YString& v) { return GetVehicleText(key, "VEHICLE_NOTES", v); }
  uint32_t SetVehicleNotes(uint32_t key, const YString& v) { return SetVehicleText(key, "VEHICLE_NOTES", v); }
  uint32_t GetOwnerName(uint32_t key, YString& v) { return GetVehicleText(key, "OWNER_NAME", v); }
  uint32_t SetOwnerName(uint32_t key, const YString& v) { return SetVehicleText(key, "OWNER_NAME", v); }
  uint32_t GetOwnerAddress(uint32_t key, YString& v) { return GetVehicleText(key, "OWNER_ADDRESS", v); }
  uint32_t SetOwnerAddress(uint32_t key, const YString& v) { return SetVehicleText(key, "OWNER_ADDRESS", v); }
  uint32_t GetOwnerPhone(uint32_t key, YString& v) { return GetVehicleText(key, "OWNER_PHONE", v); }
  uint32_t SetOwnerPhone(uint32_t key, const YString& v) { return SetVehicleText(key, "OWNER_PHONE", v); }
  uint32_t GetOwnerFax(uint32_t key, YString& v) { return GetVehicleText(key, "OWNER_FAX", v); }
  uint32_t SetOwnerFax(uint32_t key, const YString& v) { return SetVehicleText(key, "OWNER_FAX", v); }
  uint32_t GetOwnerEmail(uint32_t key, YString& v) { return GetVehicleText(key, "OWNER_EMAIL", v); }
  uint32_t SetOwnerEmail(uint32_t key, const YString& v) { return SetVehicleText(key, "OWNER_EMAIL", v); }
  uint32_t GetOwnerNotes(uint32_t key, YString& v) { return GetVehicleText(key, "OWNER_NOTES", v); }
  uint32_t SetOwnerNotes(uint32_t key, const YString& v) { return SetVehicleText(key, "OWNER_NOTES", v); }
  uint32_t GetLastDiagnosticTime(uint32_t key, uint64_t& v) { return GetVehicleUint64(key, "LAST_DIAGNOSTIC_TIME", v); }
  uint32_t SetLastDiagnosticTime(uint32_t key, uint64_t v) { return SetVehicleUint64(key, "LAST_DIAGNOSTIC_TIME", v); }
  uint32_t GetIsoKwpKeepaliveInterval(uint32_t key, uint32_t& v) {
    return GetVehicleUint32(key, "ISO_KWP_KEEPALIVE_INTERVAL", v);
  }
  uint32_t SetIsoKwpKeepaliveInterval(uint32_t key, uint32_t v) {
    return SetVehicleUint32(key, "ISO_KWP_KEEPALIVE_INTERVAL", v);
  }
  uint32_t GetObdiiResponseTimeout(uint32_t key, uint32_t& v) {
    return GetVehicleUint32(key, "OBDII_RESPONSE_TIMEOUT", v);
  }
  uint32_t SetObdiiResponseTimeout(uint32_t key, uint32_t v) {
    return SetVehicleUint32(key, "OBDII_RESPONSE_TIMEOUT", v);
  }
  // Any non-zero value reads as true; the flag is written only on success.
  uint32_t GetDisableMode09Support(uint32_t key, bool& v);
  uint32_t SetDisableMode09Support(uint32_t key, bool v) {
    return SetVehicleUint32(key, "DISABLE_MODE_09_SUPPORT", v ? 1 : 0);
  }
  uint32_t GetPrimaryEcuAddress(uint32_t key, uint32_t& v) { return GetVehicleUint32(key, "PRIMARY_ECU_ADDRESS", v); }
  uint32_t SetPrimaryEcuAddress(uint32_t key, uint32_t v) { return SetVehicleUint32(key, "PRIMARY_ECU_ADDRESS", v); }
  uint32_t GetPidInfo(uint32_t key, YString& v) { return GetVehicleText(key, "PID_INFO", v); }
  uint32_t SetPidInfo(uint32_t key, const YString& v) { return SetVehicleText(key, "PID_INFO", v); }
  uint32_t GetModuleInfo(uint32_t key, YString& v) { return GetVehicleText(key, "MODULE_INFO", v); }
  uint32_t SetModuleInfo(uint32_t key, const YString& v) { return SetVehicleText(key, "MODULE_INFO", v); }
  uint32_t GetDefaultDiagnosticSystem(uint32_t key, YString& v) {
    return GetVehicleText(key, "DEFAULT_DIAGNOSTIC_SYSTEM", v);
  }
  uint32_t SetDefaultDiagnosticSystem(uint32_t key, const YString& v) {
    return SetVehicleText(key, "DEFAULT_DIAGNOSTIC_SYSTEM", v);
  }

  // Vehicles. A new vehicle takes the next key; keys are never reused.
  uint32_t AddVehicle(uint32_t& vehicleKey, const YString& obdiiKey, uint32_t diagnosticType, const YString& year,
                      const YString& make, const YString& model, const YString& type);
  // With deleteLogs, the vehicle's stored logs go too, all or nothing.
  uint32_t DeleteVehicle(uint32_t vehicleKey, bool deleteLogs);
  // Ordered by year, make, model and type, case ignored.
  uint32_t GetVehicleList(YArrayUint32& vehicleKeys);
  uint32_t CheckVehicleKey(uint32_t vehicleKey);
  // Matches the upper-cased VIN; 105 without a report when none matches.
  uint32_t FindVehicleByVin(const YString& vin, uint32_t& vehicleKey);

  // Stored logs: the bytes of a data log file per row, kept per vehicle.
  uint32_t GetLogFileList(YArrayUint32& logKeys);
  uint32_t GetVehicleLogFileList(uint32_t vehicleKey, YArrayUint32& logKeys);
  uint32_t GetLogFileInfo(uint32_t logKey, uint32_t& vehicleKey, YString& name, uint64_t& time, YString& comment,
                          uint64_t& dataSize);
  // A new stream holding exactly the stored bytes, positioned at 0.
  uint32_t GetLogFileData(uint32_t logKey, std::unique_ptr<YMemoryStream>& stream);
  uint32_t RenameLogFile(uint32_t logKey, const YString& name);
  // data holds dataSize bytes; a size the database cannot hold is refused.
  uint32_t AddLogFile(uint32_t& logKey, uint32_t vehicleKey, const YString& name, uint64_t time,
                      const YString& comment, uint64_t dataSize, const void* data);
  // 106 also when no stored log has the key.
  uint32_t UpdateLogFile(uint32_t logKey, uint32_t vehicleKey, const YString& name, uint64_t time,
                         const YString& comment, uint64_t dataSize, const void* data);
  uint32_t DeleteLogFile(uint32_t logKey);
  // Without ownTransaction the caller's transaction holds the deletes.
  uint32_t DeleteVehicleLogFiles(uint32_t vehicleKey, bool ownTransaction);

 private:
  static bool FileExists(const YString& path);
  uint32_t CreateTables();
  // Open's checks of the master row, and the upgrade when it is needed and allowed.
  uint32_t CheckVersionAndUpgrade(uint32_t flags);
  // Raises the file from `revision` to the current one, one revision per transaction.
  uint32_t UpgradeDatabase(uint32_t revision);
  uint32_t UpgradeToRevision(uint32_t revision);
  uint32_t GetCompatibilityLevel();
  uint32_t GetDatabaseRevision();
  uint32_t ReadMasterValue(const char* column);
  // Reads a key counter of the master row and stores it plus one; throws.
  uint32_t TakeNextKey(const char* counterColumn);
  // 0 when the vehicle column exists at the open file's revision, else 107
  // or 109. A name the schema does not know passes, to fail as a statement.
  uint32_t CheckVehicleColumn(const char* column) const;
  // 107 or 109 when the stored-log tables cannot be used, else 0.
  uint32_t CheckLogTables() const;

  std::unique_ptr<SqlDatabase> connection_;
  uint32_t compatibilityLevel_ = 0;
  uint32_t databaseRevision_ = 0;
};
