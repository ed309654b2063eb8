#pragma once
// The data import wizard's rules apart from its window: the page order by
// import type, whether the chosen port is the one the connection uses, the
// commands Finish posts, and the finish page's text.
#include <vector>

#include <wx/string.h>

// The device name the worker's import command carries: the engine's name of
// the KSN data logger.
constexpr const char* kImportDeviceType = "KSN";
// Import type 1: the external data logger; 0: nothing importable chosen.
constexpr int kImportTypeLogger = 1;

enum class ImportPage { None, Type, Port, Finish };
ImportPage GetNextImportPage(ImportPage page, int importType);
ImportPage GetPreviousImportPage(ImportPage page, int importType);
// Next leaves the port page only once a port is chosen: the import would
// have nothing to listen on.
bool IsImportNextOffered(ImportPage page, const wxString& dataPort);

// Whether the port is the connected port or the auxiliary input's while
// connected (an empty port, none chosen, never is). Device names compare
// exactly: Linux names are case-sensitive.
bool IsImportPortInUse(const wxString& port, bool connected, const wxString& connectedPort,
                       const wxString& auxInputPort);

// What Finish does, given the answer to the port-in-use warning.
enum class ImportCommand { CloseConnection, ImportData };
struct ImportFinish {
  bool warn = false;  // ask "You are already connected on that data port!" first
  std::vector<ImportCommand> commands;  // in posting order
};
// The plan for the answer "continue" (the commands after a No are none).
ImportFinish PlanImportFinish(int importType, bool portInUse);

// The finish page: the instructions for the logger on the port's label, or
// "Error" for any other type.
wxString BuildImportFinishHtml(int importType, const wxString& typeName, const wxString& portLabel);
