#pragma once
// The main window's commands: the table of their rows, their bindings on the
// window with their enable rules, and the handlers of those outside the
// Logging menu (whose rows call the playback controller): the configuration
// file, printing, preferences, the View toggles, the pane switcher and full
// screen, Connect and Disconnect, the tools, the languages, help, the debug
// options and the technical log. The handlers reach the program through the
// shell context and the window through the interfaces it gives its parts.
#include <functional>
#include <memory>
#include <vector>

#include <wx/prntbase.h>
#include <wx/string.h>
#include <wx/weakref.h>

struct CommandRow;
class MainWindow;
class MainWindowDocuments;
class MainWindowTabs;
class PlaybackController;
class ShellContext;
class wxCommandEvent;
class wxHtmlHelpController;
class wxPrintData;
class wxPrintout;
class wxUpdateUIEvent;
class wxWindow;

class MainCommands {
 public:
  // The Logging menu's rows run the playback controller's handlers.
  MainCommands(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents, ShellContext& shell,
               PlaybackController& playback);
  ~MainCommands();

  // Every command of the menus and toolbars, one row each, the languages'
  // rows last; the window's menus, toolbars and bindings come from them.
  static const std::vector<CommandRow>& GetCommandRows();
  // Binds every row's handler and enable rule on the window.
  void Bind();

  // Whether an operation that needs the vehicle may go on: connected and not
  // logging; otherwise an error box or the connection prompt.
  bool CheckConnectionForOperation(bool proceedAfterConnect);
  // Offered when the Data View is shown while connected, idle and empty.
  void ShowDataViewPrompt();

  // The help books of the start-up; null until created.
  void CreateHelpControllers();
  wxHtmlHelpController* GetProductHelp() const { return m_productHelp.get(); }
  wxHtmlHelpController* GetScriptApiHelp() const { return m_scriptApiHelp.get(); }

  // Where Print sends the printout instead of the print dialog: tests print
  // to a file through it (without its dialog GTK finds no printer to print
  // to), with the print settings the dialog would start from. None restores
  // the dialog.
  using PrintSink = std::function<void(wxPrintout& printout, const wxPrintData& settings)>;
  void SetPrintSinkForTesting(PrintSink sink) { m_printSink = std::move(sink); }

  // Closes the print preview if one is open, as its own close does: the
  // windows it disabled come back. The main window's close calls it before
  // it takes its child windows with it.
  void ClosePrintPreview();

 private:
  static const CommandRow* FindCommandRow(int id);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);

  void OnNewConfiguration();
  void OnOpenConfiguration();
  void OnPageSetup();
  // The classic dashboard tab's print options; false when the user cancelled.
  bool AskDashboardPrintOptions(wxWindow* tab);
  void OnPrintPreview();
  void OnPrint();
  void OnPreferences();
  // The panes "Toolbar", "Data Control Panel" and "Full Screen Toolbar" are
  // found by their windows.
  void TogglePane(wxWindow* window);
  bool IsPaneShown(wxWindow* window);
  void OnToggleStatusBar();
  void OnSwitchWindow();
  void OnFullScreen();
  void OnConnect();
  void PostOpenConnection(bool auxInputsOnly);
  // Open Log File and the Log File Manager of Tools both open the manager.
  void RunLogFileManager();
  void OnCalculator();
  void OnVortyxEditor();
  void OnScriptEditor();
  void OnPluginManager();
  // The language of the "La&nguage" entry id.
  void OnLanguage(int id);
  void ShowLanguageChangeNotice();
  void ClearConsole();
  // The "Save Technical Report" file dialog; empty when cancelled.
  wxString AskTechnicalReportPath();
  void OnStartSequentialWriting();
  void OnSaveTechLog();
  void OnAbout();

  MainWindow& m_window;
  MainWindowTabs& m_tabs;
  MainWindowDocuments& m_documents;
  ShellContext& m_shell;
  PlaybackController& m_playback;
  std::unique_ptr<wxHtmlHelpController> m_productHelp;
  std::unique_ptr<wxHtmlHelpController> m_scriptApiHelp;
  PrintSink m_printSink;
  wxWeakRef<wxPreviewFrame> m_preview;
};
