/*
 * Runs the import dialog from choosing a type to posting the worker's commands. The wizard holds
 * the shared state (import type, type name, data port); the pages write their choices into it and
 * ask the import rules, through it, which page comes before or after them. The finish page's text
 * is built from that state on arrival, and FinishImport turns the same state into commands for the
 * shell. The port object must be in place before the pages are made, since the port page reads its
 * labels while being constructed.
 */
#include "ui/logging/DataImportWizard.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/logging/DataImportPort.h"

wxIMPLEMENT_DYNAMIC_CLASS(DataImportTypePage, wxWizardPage);
wxIMPLEMENT_DYNAMIC_CLASS(DataImportSelectDataPortPage, wxWizardPage);
wxIMPLEMENT_DYNAMIC_CLASS(DataImportFinishPage, wxWizardPage);
wxIMPLEMENT_DYNAMIC_CLASS(DataImportWizard, wxWizard);

namespace {

// Marked for the message catalogue but left untranslated here, since this is initialised before a
// locale can be set up; wxGetTranslation is applied at each use.
const char kLoggerName[] = wxTRANSLATE("KSN uVRT Data Logger");

// A page finds its wizard through its window parent. A page created by class name has no parent,
// so the result is null, and the helpers below then answer with no page and import type 0.
DataImportWizard* WizardOf(const wxWindow* page) { return dynamic_cast<DataImportWizard*>(page->GetParent()); }

wxWizardPage* PageOf(const wxWindow* page, ImportPage which) {
  DataImportWizard* wizard = WizardOf(page);
  return wizard ? wizard->GetPage(which) : nullptr;
}

int ImportTypeOf(const wxWindow* page) {
  DataImportWizard* wizard = WizardOf(page);
  return wizard ? wizard->GetImportType() : 0;
}

// A page of a prompt over one control.
wxBoxSizer* AddPrompt(wxWindow* page, const wxString& prompt) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(sizer);
  sizer->Add(new wxStaticText(page, wxID_STATIC, prompt), 0, wxEXPAND | wxALL, 5);
  return sizer;
}

}  // namespace

DataImportTypePage::DataImportTypePage(DataImportWizard* wizard) : wxWizardPage(wizard) {
  wxBoxSizer* sizer = AddPrompt(this, _("Please select the type of data to import:"));
  m_choice = new wxChoice(this, kChoiceId);
  m_choice->Append(wxGetTranslation(kLoggerName));
  // Selecting in code sends no wxEVT_CHOICE, so OnTypeSelected does not run for this first choice.
  // The wizard's own starting values, the logger type and the logger's name, have to agree with
  // entry 0.
  m_choice->SetSelection(0);
  sizer->Add(m_choice, 0, wxEXPAND | wxALL, 5);
  Bind(wxEVT_CHOICE, &DataImportTypePage::OnTypeSelected, this, kChoiceId);
}

wxWizardPage* DataImportTypePage::GetPrev() const { return PageOf(this, GetPreviousImportPage(ImportPage::Type, ImportTypeOf(this))); }
wxWizardPage* DataImportTypePage::GetNext() const { return PageOf(this, GetNextImportPage(ImportPage::Type, ImportTypeOf(this))); }

void DataImportTypePage::OnTypeSelected(wxCommandEvent&) {
  DataImportWizard* wizard = WizardOf(this);
  if (!wizard) return;
  const wxString logger = wxGetTranslation(kLoggerName);
  // Both sides are the translated text, because that is what the constructor put into the list.
  if (m_choice->GetStringSelection() == logger) {
    wizard->SetImportType(kImportTypeLogger);
    wizard->SetImportTypeName(logger);
  } else {
    // Type 0 cuts the path: GetNext returns null on the type page, which makes it the last page,
    // and finishing there posts no commands.
    wizard->SetImportType(0);
  }
}

DataImportSelectDataPortPage::DataImportSelectDataPortPage(DataImportWizard* wizard) : wxWizardPage(wizard) {
  wxBoxSizer* sizer = AddPrompt(this, _("Please select the data port the device is connected on:"));
  // The ports are listed once, at construction. A device plugged in while the wizard is open
  // appears the next time it is started.
  const wxArrayString labels = wizard->GetPort().GetPortLabels();
  m_choice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxDefaultSize, labels);
  sizer->Add(m_choice, 0, wxEXPAND | wxALL, 5);
  // With no labels no port can be chosen, so m_dataPort stays empty and Next stays disabled on
  // this page; the note tells the user why.
  if (labels.empty()) {
    m_choice->Disable();
    sizer->Add(new wxStaticText(this, kNoPortTextId,
                                _("No data port was found on this computer.\nConnect the data logger to a serial or "
                                  "USB port, then start the import again.")),
               0, wxEXPAND | wxALL, 5);
  }
  Bind(wxEVT_CHOICE, &DataImportSelectDataPortPage::OnPortSelected, this, kChoiceId);
}

wxWizardPage* DataImportSelectDataPortPage::GetPrev() const {
  return PageOf(this, GetPreviousImportPage(ImportPage::Port, ImportTypeOf(this)));
}
wxWizardPage* DataImportSelectDataPortPage::GetNext() const {
  return PageOf(this, GetNextImportPage(ImportPage::Port, ImportTypeOf(this)));
}

void DataImportSelectDataPortPage::OnPortSelected(wxCommandEvent&) {
  DataImportWizard* wizard = WizardOf(this);
  // The wizard keeps the port's value, not its label: the value is what gets compared with the
  // connection's ports and sent with the import command. OnPageChanged turns it back into a label
  // for display.
  if (wizard) wizard->SetDataPort(wizard->GetPort().GetPortValue(m_choice->GetStringSelection()));
}

DataImportFinishPage::DataImportFinishPage(DataImportWizard* wizard) : wxWizardPage(wizard) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  // Left empty here, because the type and port it has to name are not settled until the page is
  // shown.
  m_html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxHW_SCROLLBAR_AUTO);
  sizer->Add(m_html, 1, wxEXPAND | wxALL, 5);
}

wxWizardPage* DataImportFinishPage::GetPrev() const {
  return PageOf(this, GetPreviousImportPage(ImportPage::Finish, ImportTypeOf(this)));
}
wxWizardPage* DataImportFinishPage::GetNext() const {
  return PageOf(this, GetNextImportPage(ImportPage::Finish, ImportTypeOf(this)));
}

// Leaves the shell, the port object and the pages null, so GetPort and FinishImport must not be
// called on a wizard made this way.
DataImportWizard::DataImportWizard() = default;

DataImportWizard::DataImportWizard(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title)
    : DataImportWizard(shell, CreateProgramDataImportPort(), parent, id, title) {}

DataImportWizard::DataImportWizard(ShellContext& shell, std::unique_ptr<DataImportPort> port, wxWindow* parent,
                                   wxWindowID id, const wxString& title)
    : m_port(std::move(port)),
      m_shell(&shell),
      m_importTypeName(wxGetTranslation(kLoggerName)) {
  // The window has to exist before the pages, which are its children, and the type page has to
  // exist before Run hands it to RunWizard.
  Create(parent, id, title);
  m_typePage = new DataImportTypePage(this);
  m_portPage = new DataImportSelectDataPortPage(this);
  m_finishPage = new DataImportFinishPage(this);
  // These pages choose their neighbours at run time, so each one is added to the sizer, letting
  // the page area be sized for the largest of them.
  GetPageAreaSizer()->Add(m_typePage);
  GetPageAreaSizer()->Add(m_portPage);
  GetPageAreaSizer()->Add(m_finishPage);
  // The wizard makes Back after Next: Tab goes through Back, Next and
  // Cancel as they read (the page shown comes first, see OnPageChanged).
  m_btnNext->MoveAfterInTabOrder(m_btnPrev);
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->MoveAfterInTabOrder(m_btnNext);
  Bind(wxEVT_CHAR_HOOK, &DataImportWizard::OnCharHook, this);
  Bind(wxEVT_WIZARD_PAGE_CHANGED, &DataImportWizard::OnPageChanged, this, id);
  Bind(wxEVT_WIZARD_FINISHED, &DataImportWizard::OnWizardFinished, this, id);
  Bind(wxEVT_UPDATE_UI, &DataImportWizard::OnUpdateNext, this, wxID_FORWARD);
}

DataImportWizard::~DataImportWizard() = default;

bool DataImportWizard::Run() { return RunWizard(m_typePage); }

wxWizardPage* DataImportWizard::GetPage(ImportPage page) const {
  switch (page) {
    case ImportPage::Type: return m_typePage;
    case ImportPage::Port: return m_portPage;
    case ImportPage::Finish: return m_finishPage;
    case ImportPage::None: break;
  }
  return nullptr;
}

void DataImportWizard::OnPageChanged(wxWizardEvent& event) {
  event.Skip();
  // The pages were made after the buttons: the page shown goes first.
  if (event.GetPage()) event.GetPage()->MoveBeforeInTabOrder(m_btnPrev);
  // The text is rebuilt on every arrival at the finish page, so going Back and choosing another
  // port is reflected in the instructions.
  if (event.GetPage() != m_finishPage) return;
  wxHtmlWindow* html = m_finishPage->GetHtml();
  html->SetFonts(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName(), wxString());
  html->SetPage(BuildImportFinishHtml(m_importType, m_importTypeName, m_port->GetPortLabel(m_dataPort)));
}

void DataImportWizard::OnUpdateNext(wxUpdateUIEvent& event) {
  const wxWizardPage* page = GetCurrentPage();
  // Update events recur while the program is idle, so choosing a port enables Next without a call
  // from the port page. Pages other than the port page are passed as None, for which the rule
  // answers true; the Finish button, which shares the wxID_FORWARD id, therefore stays enabled.
  event.Enable(IsImportNextOffered(page == m_portPage ? ImportPage::Port : ImportPage::None, m_dataPort));
}

void DataImportWizard::OnCharHook(wxKeyEvent& event) {
  // GTK's focus chain leaves the wizard's page out when Tab wraps from the
  // last button: the wrap goes to the page shown, as it does in a dialog.
  wxWindow* cancel = FindWindow(wxID_CANCEL);
  wxWizardPage* page = GetCurrentPage();
  // Only a plain Tab on Cancel is taken over. Shift+Tab has a modifier set and falls through to
  // Skip, so moving backwards keeps its normal handling; returning without Skip stops the default
  // navigation from moving the focus again.
  if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_NONE && page && cancel &&
      wxWindow::FindFocus() == cancel) {
    page->SetFocus();
    return;
  }
  event.Skip();
}

void DataImportWizard::FinishImport() {
  // Whether the port is in use is asked at Finish, not when the port was chosen, as the connection
  // may have changed in between.
  const bool inUse = IsImportPortInUse(m_dataPort, m_shell->IsConnected(), m_shell->GetConnectedPort(),
                                       m_shell->GetAuxInputPort());
  const ImportFinish finish = PlanImportFinish(m_importType, inUse);
  // Answering No returns before anything is posted, so the open connection stays as it is. It does
  // not reopen the wizard or change its result: Run still reports it as finished.
  if (finish.warn &&
      wxMessageBox(_("You are already connected on that data port!\n\nThat connection will be disconnected to "
                     "perform the data import.\n\nWould you like to continue the data import?"),
                   _("Warning"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE, m_shell->GetMainWindow()) != wxYES)
    return;
  for (ImportCommand command : finish.commands) {
    if (command == ImportCommand::CloseConnection) {
      m_shell->PostCommand(ObdCmdCloseConnectionEvent());
    } else {
      m_shell->PostCommand(ObdCmdImportDataEvent(wxString(kImportDeviceType), m_dataPort));
    }
  }
}

void DataImportWizard::OnWizardFinished(wxWizardEvent& event) {
  event.Skip();
  FinishImport();
}

DialogResult RunDataImportWizard(ShellContext& shell, const DialogRequest& request) {
  DataImportWizard wizard(shell, request.parent, DataImportWizard::kWizardId,
                          request.title.empty() ? _("Import Data") : request.title);
  DialogResult result;
  // The code tells whether the wizard was completed, not whether data arrived: the commands are
  // only posted, and the import itself runs later in the worker.
  result.code = wizard.Run() ? wxID_OK : wxID_CANCEL;
  return result;
}
