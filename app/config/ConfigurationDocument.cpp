/*
 * Runs the life of the one open configuration: New, Open and Save each change the content, then
 * the name, untitled and password state, and finally clear the modified flag and refresh the
 * title. Setters in the records reach SetModified through the installed hook and g_current. m_lock
 * guards the file state but not m_data, whose parts have their own locks. A setter may hold its
 * record's lock while SetModified takes m_lock, so code here must not enter a record while holding
 * m_lock.
 */
#include "app/config/ConfigurationDocument.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <atomic>

#include "app/base/AppIdentity.h"
#include "app/base/FileFailure.h"
#include "app/events/EventTargets.h"
#include "app/status/StatusReporter.h"
#include "app/events/VexdralEvents.h"
#include "app/config/ConfigurationHost.h"
#include "app/config/ConfigurationModified.h"
#include "foundation/YFileBounds.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YXmlFunctions.h"

namespace {

// One bound for the reader and the writer: a configuration is saved only
// when it opens again.
constexpr uint64_t kFileBound = YFileDecodedBound(YFileKind::Configuration);

// The document the "configuration modified" hook marks.
std::atomic<ConfigurationDocument*> g_current{nullptr};

// The hook is a plain function without arguments, so it finds its document through g_current; with
// none alive it does nothing.
void MarkCurrentModified() {
  if (ConfigurationDocument* document = g_current.load()) document->SetModified(true);
}

YString ToYString(const wxString& text) { return YString(text.utf8_str()); }

}  // namespace

ConfigurationDocument::ConfigurationDocument(ConfigurationHost& host) : m_host(host) {
  // The pointer is set before the hook is installed, so the first call through the hook already
  // finds the document.
  g_current = this;
  SetConfigurationModifiedHook(&MarkCurrentModified);
}

ConfigurationDocument::~ConfigurationDocument() {
  ConfigurationDocument* self = this;
  // The exchange succeeds only if this document is still the current one. If a later document has
  // taken over, its pointer and the hook stay in place.
  if (g_current.compare_exchange_strong(self, nullptr)) SetConfigurationModifiedHook(nullptr);
}

wxString ConfigurationDocument::GetFileName() const {
  YMutexLocker hold(m_lock);
  return m_fileName;
}

void ConfigurationDocument::SetFileName(const wxString& path) {
  YMutexLocker hold(m_lock);
  m_fileName = path;
}

void ConfigurationDocument::SetModified(bool modified) {
  {
    YMutexLocker hold(m_lock);
    // Returning on an unchanged flag keeps a run of edits from posting a title event for each one.
    // The post itself comes after the lock is released.
    if (m_modified == modified) return;
    m_modified = modified;
  }
  PostToMainWindow(UpdateTitleEvent());
}

bool ConfigurationDocument::IsModified() const {
  YMutexLocker hold(m_lock);
  return m_modified;
}

void ConfigurationDocument::SetUntitled(bool untitled) {
  YMutexLocker hold(m_lock);
  m_untitled = untitled;
}

bool ConfigurationDocument::IsUntitled() const {
  YMutexLocker hold(m_lock);
  return m_untitled;
}

bool ConfigurationDocument::SavePrompt() {
  if (!IsModified()) return true;
  switch (m_host.AskSaveChanges()) {
    case wxYES:
      // An untitled configuration has no path to write to, so it goes through Save Configuration
      // As.
      m_host.RunSaveCommand(IsUntitled());
      // A save that failed or was cancelled would otherwise lose the changes.
      return !IsModified();
    case wxNO:
      return true;
    default:
      return false;
  }
}

// NewAfterPrompt runs only when the prompt returns true, so a cancelled question changes nothing.
bool ConfigurationDocument::New() { return SavePrompt() && NewAfterPrompt(); }

bool ConfigurationDocument::NewAfterPrompt() {
  StatusReporter status(ToYString(_("Creating New Configuration File...")), 100, 0, false);
  m_data.Reset(true);
  {
    YMutexLocker hold(m_lock);
    m_fileName.clear();
    m_untitled = true;
    m_password.Clear();
  }
  m_host.ClearAlerts();
  BroadcastConfigurationChanged();
  m_host.CloseAllDashboardTabs();
  status.SetProgress(20);
  // Cleared after the reset and the closing of the tabs, so that a mark set by those steps does
  // not survive into the new configuration.
  SetModified(false);
  m_host.RefreshAllChildFrames(false);
  // SetModified posts a title event only when the flag changes. The name has changed here even if
  // the flag was already false, so the title is updated directly.
  m_host.UpdateTitle();
  status.SetProgress(90);
  m_host.PostPidInfoUpdate();
  status.SetProgress(100);
  return true;
}

bool ConfigurationDocument::Open(const wxString& path) {
  // The question comes before the file is loaded, because a successful read replaces the content
  // that could still be saved.
  if (!SavePrompt()) return false;
  wxString failure;
  {
    StatusReporter status(ToYString(wxString::Format(_("Opening Configuration File: %s"), path)), 100, 0, false);
    YStatus loadStatus = YSTATUS_SUCCESS;
    YTinyXmlDocument* document =
        YXmlLoadFile(path.utf8_str(), kFileBound, &loadStatus);
    status.SetProgress(10);
    failure = ReadLoaded(document, path, status, loadStatus);
  }
  if (failure.empty()) return true;
  // The box follows the status window rather than showing over it; the
  // path is in its text, where it shows whole.
  m_host.ShowMessage(failure, _("Error"), wxICON_ERROR);
  return false;
}

wxString ConfigurationDocument::ReadLoaded(YTinyXmlDocument* document, const wxString& path, StatusReporter& status,
                                           YStatus loadStatus) {
  // A file that cannot be used changes nothing: the open configuration, its
  // tabs and its name stay as they were.
  YXmlNode root = YXmlGetRootElement(document);
  if (!root) {
    status.SetProgress(100);
    return _("Failed to open configuration file!") + "\n\n" +
           FileFailureLines(path, LoadFailureReason(path, loadStatus));
  }
  // The root name is compared without regard to letter case.
  if (!wxString::FromUTF8(YXmlGetName(root)).IsSameAs(GetConfigurationFileType(), false)) {
    YXmlFreeDocument(document);
    status.SetProgress(100);
    return _("Invalid configuration file!") + "\n\n" + FileFailureLines(path, wxString());
  }
  const char* stored = YXmlGetAttribute(root, "password");
  // A copy, because the document is freed before the stored form may be needed again below. A
  // missing attribute counts as an empty password, for which nothing is asked.
  const YString storedPassword(stored ? stored : "");
  if (!CheckPassword(storedPassword)) {
    YXmlFreeDocument(document);
    status.SetProgress(100);
    return _("Failed to open configuration file!") + "\n\n" +
           FileFailureLines(path, _("the password is wrong or was not entered"));
  }
  // The first step that changes the open configuration; every check that can refuse the file has
  // to stay above it. The PIDs are read before the worker is told to update its PID information.
  m_data.ReadXml(root, m_host, status);
  m_data.ReadPidSelectionXml(root);
  m_host.PostPidInfoUpdate();
  YXmlFreeDocument(document);
  // The password stays with the configuration, hashed afresh; the clear
  // form of an older file is never written again.
  YString kept;
  // If hashing fails, the form found in the file is kept, so the configuration does not lose its
  // password.
  if (!YPasswordHash(m_enteredPassword.utf8_str(), kept)) kept = storedPassword;
  m_enteredPassword.clear();
  {
    YMutexLocker hold(m_lock);
    m_fileName = path;
    m_untitled = false;
    m_password = kept;
  }
  // Reading may have marked the configuration modified through the hook, so the flag is cleared
  // once the content is in place.
  SetModified(false);
  BroadcastConfigurationChanged();
  m_host.RefreshAllChildFrames(false);
  m_host.UpdateTitle();
  status.SetProgress(100);
  return wxString();
}

bool ConfigurationDocument::Save(const wxString& path) {
  bool saved = false;
  {
    StatusReporter status(ToYString(wxString::Format(_("Saving Configuration File: %s"), path)), 100, 0, false);
    YTinyXmlDocument* document = YXmlNewDocument();
    YXmlNode root = YXmlCreateRootElement(document, GetConfigurationFileType().utf8_str());
    YString password;
    {
      YMutexLocker hold(m_lock);
      // Copied out so that m_lock is free again before WriteXml takes the records' locks. Holding
      // both in this order could deadlock with a setter, which takes them the other way round.
      password = m_password;
    }
    YXmlSetAttribute(root, "password", password.c_str());
    status.SetProgress(10);
    YXmlAppendChild(root, m_data.WriteXml(m_host, status));
    saved = YXmlSaveFile(path.utf8_str(), document, YXML_SAVE_ZLIB, kFileBound) == 1;
    YXmlFreeDocument(document);
    status.SetProgress(100);
  }
  if (!saved) {
    // After the status window, with the path in the text rather than cut in
    // the caption.
    m_host.ShowMessage(DescribeSaveFailure(_("Failed to save configuration file!"), path), _("Error"), wxICON_ERROR);
    return false;
  }
  {
    YMutexLocker hold(m_lock);
    // Name and untitled flag change only after a successful write, so a failed Save As leaves the
    // configuration tied to its former file.
    m_fileName = path;
    m_untitled = false;
  }
  SetModified(false);
  m_host.UpdateTitle();
  return true;
}

bool ConfigurationDocument::CheckPassword(const YString& stored) {
  // Cleared first and set only after a match, so ReadLoaded cannot hash a password typed for
  // another file.
  m_enteredPassword.clear();
  if (stored.Length() == 0) return true;
  wxString entered;
  if (!m_host.AskPassword(entered) || !YPasswordMatches(stored, entered.utf8_str())) return false;
  m_enteredPassword = entered;
  return true;
}

void ConfigurationDocument::BroadcastConfigurationChanged() { m_host.BroadcastConfigurationChanged(); }
