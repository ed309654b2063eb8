#pragma once
// The identity and state flags of the one data log the program works on,
// and the log document itself. Any thread may read and set the flags; each
// call takes the controller's mutex for its own duration.
#include <functional>

#include <wx/filename.h>
#include <wx/string.h>

#include "app/logging/LogFileDocument.h"
#include "foundation/YMutex.h"

class LogFileController {
 public:
  // titleChanged runs, outside the mutex, whenever the modified flag changes
  // (the main window queues its title update there); it may be empty.
  explicit LogFileController(std::function<void()> titleChanged = {});
  LogFileController(const LogFileController&) = delete;
  LogFileController& operator=(const LogFileController&) = delete;

  void SetFileName(const wxString& path);
  wxString GetFileName();
  void SetModified(bool modified);
  bool IsModified();
  void SetUntitled(bool untitled);
  bool IsUntitled();

  LogFileDocument& GetDocument() { return m_document; }

 private:
  LogFileDocument m_document;
  YMutex m_lock;
  wxFileName m_fileName;
  bool m_modified = false;
  bool m_untitled = true;
  std::function<void()> m_titleChanged;
};
