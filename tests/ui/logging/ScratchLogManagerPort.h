/*
 * Lets the log manager's code run against a real database while questions to a person are answered
 * from public fields. A test sets those fields, runs the action, then reads what was recorded. The
 * database pointer is only borrowed, so its owner must outlive the port.
 */
#pragma once
// The log file manager over a scratch vehicle database: the port answers
// from the test's fields (current vehicle, the vehicle chosen, the file
// dialog's path, deletions that fail) and records the debug-log lines and
// the loads asked for.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <wx/defs.h>

#include "tarnvik/TarnvikDatabase.h"
#include "ui/logging/LogManagerPort.h"

class ScratchLogManagerPort : public LogManagerPort {
 public:
  explicit ScratchLogManagerPort(TarnvikDatabase* db) : database(db) {}

  TarnvikDatabase* GetDatabase() override { return database; }
  int32_t GetCurrentVehicleKey() override { return currentVehicle; }
  wxString GetVehicleDescription(int32_t vehicleKey) override {
    // Counted before the key is looked at, so questions about an invalid vehicle count too.
    // Negative keys must return early: cast to unsigned, -1 would become 4294967295 in the lookups
    // below.
    ++descriptions;
    if (vehicleKey < 0) return "Invalid Vehicle";
    YString year, make, model, type;
    database->GetYear(uint32_t(vehicleKey), year);
    database->GetMake(uint32_t(vehicleKey), make);
    database->GetModel(uint32_t(vehicleKey), model);
    database->GetType(uint32_t(vehicleKey), type);
    return wxString::Format("%s %s %s %s", year.c_str(), make.c_str(), model.c_str(), type.c_str());
  }
  int32_t ChooseVehicle(const wxString&) override { return chosenVehicle; }
  bool OpenFromDatabase(int32_t logKey) override {
    loads.push_back(logKey);
    return true;
  }
  bool OpenFromFile(wxWindow*) override { return false; }
  int ShowLogFileDialog(wxString& path, wxString& name, bool save, wxWindow*) override {
    // An empty dialogPath plays a person who cancels: path and name stay untouched, and savedWith
    // gets no entry.
    if (dialogPath.empty()) return wxID_CANCEL;
    savedWith.push_back(save);
    path = wxString::FromUTF8(dialogPath);
    name = wxString::FromUTF8(dialogName);
    return wxID_OK;
  }
  void WriteLogLine(const wxString& line, bool error) override {
    lines.push_back((error ? "ERROR: " : "") + line.utf8_string());
  }
  wxString GetLanguageCode() override { return language; }
  std::unique_ptr<LogProgress> BeginProgress(const wxString&) override { return nullptr; }
  uint32_t DeleteLogFile(uint32_t logKey) override {
    // A listed key fails without reaching the real deletion, so its log stays stored.
    if (failingDeletes.count(logKey)) return 106;
    return LogManagerPort::DeleteLogFile(logKey);
  }

  TarnvikDatabase* database;
  int32_t currentVehicle = -1;
  int32_t chosenVehicle = -1;
  std::set<uint32_t> failingDeletes;
  std::string dialogPath, dialogName;
  wxString language = "EN";
  std::vector<bool> savedWith;
  std::vector<int32_t> loads;
  std::vector<std::string> lines;
  int descriptions = 0;
};
