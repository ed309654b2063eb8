#pragma once
// The data import wizard: choose what to import (the KSN uVRT data logger),
// the data port it is connected on, read the instructions, Finish. Finish
// warns when the port belongs to the open connection (closing it on Yes)
// and posts the worker's import command; the worker records the upload into
// the open log.
#include <memory>

#include <wx/wizard.h>

#include "app/toolwindows/DialogRunners.h"
#include "ui/logging/DataImportRules.h"

class DataImportPort;
class ShellContext;
class wxChoice;
class wxHtmlWindow;

class DataImportWizard;

class DataImportTypePage : public wxWizardPage {
 public:
  static constexpr int kChoiceId = 10403;
  DataImportTypePage() = default;
  explicit DataImportTypePage(DataImportWizard* wizard);
  wxWizardPage* GetPrev() const override;
  wxWizardPage* GetNext() const override;
  wxChoice* GetChoice() const { return m_choice; }

 private:
  void OnTypeSelected(wxCommandEvent& event);
  wxChoice* m_choice = nullptr;
  wxDECLARE_DYNAMIC_CLASS(DataImportTypePage);
};

class DataImportSelectDataPortPage : public wxWizardPage {
 public:
  static constexpr int kChoiceId = 10405;
  // The note shown in place of an empty port list.
  static constexpr int kNoPortTextId = 10406;
  DataImportSelectDataPortPage() = default;
  explicit DataImportSelectDataPortPage(DataImportWizard* wizard);
  wxWizardPage* GetPrev() const override;
  wxWizardPage* GetNext() const override;
  wxChoice* GetChoice() const { return m_choice; }

 private:
  void OnPortSelected(wxCommandEvent& event);
  wxChoice* m_choice = nullptr;
  wxDECLARE_DYNAMIC_CLASS(DataImportSelectDataPortPage);
};

class DataImportFinishPage : public wxWizardPage {
 public:
  DataImportFinishPage() = default;
  explicit DataImportFinishPage(DataImportWizard* wizard);
  wxWizardPage* GetPrev() const override;
  wxWizardPage* GetNext() const override;
  wxHtmlWindow* GetHtml() const { return m_html; }

 private:
  wxHtmlWindow* m_html = nullptr;
  wxDECLARE_DYNAMIC_CLASS(DataImportFinishPage);
};

class DataImportWizard : public wxWizard {
 public:
  static constexpr int kWizardId = 10401;

  // Creation by class name: a blank window, made whole only through the
  // constructors below.
  DataImportWizard();
  // Offers the program's serial devices; the commands go to the worker
  // through the shell.
  DataImportWizard(ShellContext& shell, wxWindow* parent, wxWindowID id = kWizardId,
                   const wxString& title = _("Import Data"));
  DataImportWizard(ShellContext& shell, std::unique_ptr<DataImportPort> port, wxWindow* parent,
                   wxWindowID id = kWizardId, const wxString& title = _("Import Data"));
  ~DataImportWizard() override;

  // Runs the wizard from its first page; true when it was finished.
  bool Run();

  int GetImportType() const { return m_importType; }
  void SetImportType(int type) { m_importType = type; }
  const wxString& GetImportTypeName() const { return m_importTypeName; }
  void SetImportTypeName(const wxString& name) { m_importTypeName = name; }
  const wxString& GetDataPort() const { return m_dataPort; }
  void SetDataPort(const wxString& port) { m_dataPort = port; }

  DataImportPort& GetPort() { return *m_port; }
  wxWizardPage* GetPage(ImportPage page) const;
  DataImportTypePage* GetTypePage() const { return m_typePage; }
  DataImportSelectDataPortPage* GetPortPage() const { return m_portPage; }
  DataImportFinishPage* GetFinishPage() const { return m_finishPage; }
  // What Finish does: the warning when the port is in use, then the commands.
  void FinishImport();

 private:
  void OnPageChanged(wxWizardEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnUpdateNext(wxUpdateUIEvent& event);
  void OnWizardFinished(wxWizardEvent& event);

  std::unique_ptr<DataImportPort> m_port;
  ShellContext* m_shell = nullptr;
  DataImportTypePage* m_typePage = nullptr;
  DataImportSelectDataPortPage* m_portPage = nullptr;
  DataImportFinishPage* m_finishPage = nullptr;
  int m_importType = kImportTypeLogger;
  wxString m_importTypeName;
  wxString m_dataPort;

  wxDECLARE_DYNAMIC_CLASS(DataImportWizard);
};

// The runner of "DataImportWizard" over the program's ports and worker;
// code: wxID_OK when the wizard was finished, else wxID_CANCEL.
DialogResult RunDataImportWizard(ShellContext& shell, const DialogRequest& request);
