#pragma once
// The loop of a data import: the worker drives the import and the engine
// step itself until the import is done, and tells the GUI how far the data
// log has got at most once per second and once at the end.
class LogFileDocument;

// One running import: the engine's import in the program.
class DataImportSource {
 public:
  virtual ~DataImportSource() = default;
  virtual bool IsDone() = 0;
  // One step of the import and of the engine, which delivers imported
  // frames through the logging callback.
  virtual void Step() = 0;
  virtual void Stop() = 0;
};

// Worker thread: runs an import that has started, in logging mode 6.
void RunDataImport(DataImportSource& source, LogFileDocument& document);
