/*
 * Gives the log export its data through one interface, with two implementations chosen when the
 * port is created. With a log document, frame and time requests are passed straight to it,
 * descriptions come from the PID selection, and the unique ids come from the log file facade.
 * Without a document, a port that answers everything with zero, empty or false takes its place, so
 * the export never has to test for a missing log.
 */
#include "ui/logging/LogExportPort.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "app/base/FileKinds.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/toolwindows/ShellContext.h"
#include "engine/logfile/LogFileFacade.h"

namespace {

class DocumentPort : public LogExportPort {
 public:
  // The document is held by reference and the selection by plain pointer; the port owns neither,
  // so both must outlive it. The name is copied.
  DocumentPort(LogFileDocument& document, const PidSelection* selection, const wxString& logName)
      : m_document(document), m_selection(selection), m_logName(logName) {}

  uint32_t GetFrameCount() override { return m_document.GetFrameCount(); }
  uint32_t GetFrameValueCount(uint32_t frame) override { return m_document.GetFrameValueCount(frame); }
  bool GetFrameValueAt(uint32_t frame, uint32_t position, PidValue& value) override {
    return m_document.GetFrameValueAt(frame, position, value);
  }
  wxString FormatFrameTime(uint32_t frame) override { return m_document.FormatFrameTime(frame); }
  uint64_t GetFrameElapsedTime(uint32_t frame) override { return m_document.GetFrameElapsedTime(frame); }
  uint64_t GetFrameDeltaTime(uint32_t frame) override { return m_document.GetFrameDeltaTime(frame); }
  std::vector<wxString> GetUniqueIds() override {
    // The log's own set: a PID of a lower priority is missing from many
    // frames, the last one among them.
    std::vector<wxString> ids;
    for (uint32_t i = 0; i < LogFile_GetUniqueIdCount(); ++i) {
      PidValue value;
      // An entry that can't be read is left out, so the result may be shorter than the count.
      if (LogFile_GetUniqueIdValue(i, value)) ids.push_back(wxString::FromUTF8(value.uniqueId.c_str()));
    }
    return ids;
  }
  bool FindPidInfo(const wxString& uniqueId, PidInfoRecord& record) override {
    // The UTF-8 buffer is a temporary that lasts until the end of this statement; the pointer is
    // good for the call alone. Without a selection every PID counts as not described.
    return m_selection && m_selection->FindPidInfo(uniqueId.utf8_str().data(), record);
  }
  bool ChooseOutputPath(wxWindow* parent, wxString& path) override {
    // The export is named as its log.
    FileKindDialog dialog(parent, FileKind::LogExport, _("Export Logged Data"), true, m_logName);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.GetChosenPath();
    // An accepted dialog with an empty path is reported like a cancelled one, so true means there
    // is a path to write to.
    return !path.empty();
  }

 private:
  LogFileDocument& m_document;
  const PidSelection* m_selection;
  wxString m_logName;
};

// Without a log document: a log without frames or PIDs.
class EmptyPort : public LogExportPort {
 public:
  // Zero frames and no ids leave a caller's loops nothing to visit, and the false from
  // ChooseOutputPath reads as a cancelled dialog.
  uint32_t GetFrameCount() override { return 0; }
  uint32_t GetFrameValueCount(uint32_t) override { return 0; }
  bool GetFrameValueAt(uint32_t, uint32_t, PidValue&) override { return false; }
  wxString FormatFrameTime(uint32_t) override { return wxString(); }
  uint64_t GetFrameElapsedTime(uint32_t) override { return 0; }
  uint64_t GetFrameDeltaTime(uint32_t) override { return 0; }
  std::vector<wxString> GetUniqueIds() override { return {}; }
  bool FindPidInfo(const wxString&, PidInfoRecord&) override { return false; }
  bool ChooseOutputPath(wxWindow*, wxString&) override { return false; }
};

}  // namespace

std::unique_ptr<LogExportPort> CreateLogExportPort(LogFileDocument& document, const PidSelection* selection,
                                                   const wxString& logName) {
  return std::make_unique<DocumentPort>(document, selection, logName);
}

std::unique_ptr<LogExportPort> CreateProgramLogExportPort(ShellContext& shell) {
  LogFileDocument* document = shell.GetLogFileDocument();
  // Tested first because the document port holds a reference and can't stand for a missing
  // document.
  if (!document) return std::make_unique<EmptyPort>();
  LogFileController* log = shell.GetLogFileController();
  // GetName drops the folder and the extension: "logs/drive1.dat" proposes "drive1". Without a
  // controller the proposal is empty.
  return CreateLogExportPort(*document, shell.GetPidSelection(),
                             log ? wxFileName(log->GetFileName()).GetName() : wxString());
}
