#pragma once
// The one open configuration: its content, the file it came from, whether it
// changed since it was loaded or saved (modified) and whether it has a file
// at all (untitled). It offers New, Open and Save and asks for a file's
// password. The main window owns it and serves it as its host.
//
// The file is an XML document, written inside the encoded stream (zlib) and
// read encoded or plain: root "pyroltj2534_configuration_file" (any letter
// case when read) with the attribute "password", holding the content. A
// password is kept as a salted hash; a clear one read from an older file is
// written back hashed.
//
// The document installs the "configuration modified" hook while it lives, so
// the setters of its records mark it modified.
#include <wx/string.h>

#include "app/config/ConfigurationData.h"
#include "foundation/YMutex.h"
#include "foundation/YStatus.h"
#include "foundation/YString.h"

class ConfigurationHost;
class StatusReporter;
class YTinyXmlDocument;

class ConfigurationDocument {
 public:
  explicit ConfigurationDocument(ConfigurationHost& host);
  ~ConfigurationDocument();
  ConfigurationDocument(const ConfigurationDocument&) = delete;
  ConfigurationDocument& operator=(const ConfigurationDocument&) = delete;

  ConfigurationData& GetData() { return m_data; }

  // Under the document's lock; any thread.
  wxString GetFileName() const;
  void SetFileName(const wxString& path);
  // Posts one EVT_UPDATE_TITLE to the main window when the flag changes.
  void SetModified(bool modified);
  bool IsModified() const;
  void SetUntitled(bool untitled);
  bool IsUntitled() const;

  // A new, untitled configuration with the five default PIDs and no
  // dashboard tabs; false when the user keeps the modified one.
  bool New();
  // The two halves of New, for the main window's close, which asks every
  // question before it acts. The save question: false when the user
  // cancelled, or chose to save and the configuration is still unsaved.
  bool SavePrompt();
  // New without the question.
  bool NewAfterPrompt();
  // Replaces the configuration by the file's content; false when the file
  // could not be used (too large, damaged, another kind of file, a refused
  // password, unreadable: the open configuration stays as it was, and a box
  // captioned "Error" names the file and why) or the user kept the modified
  // one.
  bool Open(const wxString& path);
  // Writes the configuration to path through a temporary file. On failure the
  // old file stays, the user is told, and name, untitled and modified flags
  // are kept.
  bool Save(const wxString& path);

  // True for no stored password; otherwise asks for it and compares it with
  // the stored one (a hash, or clear text from an older file).
  bool CheckPassword(const YString& stored);
  void BroadcastConfigurationChanged();

 private:
  // Takes over a loaded document (null when it could not be loaded, for the
  // reason loadStatus) and reads it into the configuration: empty on
  // success, else the text of the box that says why.
  wxString ReadLoaded(YTinyXmlDocument* document, const wxString& path, StatusReporter& status,
                      YStatus loadStatus);

  ConfigurationHost& m_host;
  ConfigurationData m_data;
  mutable YMutex m_lock;
  wxString m_fileName;
  bool m_modified = false;
  bool m_untitled = true;
  // The stored form of the file's password; empty for none.
  YString m_password;
  // The password typed for the file being opened; cleared once hashed.
  wxString m_enteredPassword;
};
