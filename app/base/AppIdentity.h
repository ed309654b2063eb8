#pragma once
// Which product this is: its names and version, the names of its settings
// file and of its files' root elements, its help books, the vehicle interface
// types it offers, the default vehicle database path and its banners and
// icons. Nothing is kept: every call builds its value anew.
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

wxString GetVersionText();
wxString GetProductTitle();
wxString GetApplicationTitle();
wxString GetProductName();
wxString GetMakerName();
wxString GetRightsNotice();
// The product's web site: empty, as it has none; where the address would
// show, nothing does.
wxString GetWebAddress();
// The file address of the contents page of the product help book in the
// program's data folder, which the "Online Support" command opens.
wxString GetHelpContentsAddress();
// The settings file's name in the settings folder; earlier versions kept it
// in the home folder under the legacy name.
wxString GetConfigFileName();
wxString GetLegacyConfigFileName();
wxString GetSettingsRootName();
wxString GetConfigurationFileType();
wxString GetDynoPullFileType();
wxString GetDragStripRunFileType();
wxString GetPidScriptFileType();
// Book paths relative to the data folder; every language shares the English
// books.
wxString GetHelpBookPath(const wxString& languageCode);
wxString GetScriptApiHelpBookPath(const wxString& languageCode);
// The user's data folder plus "qmk_tarnvik.vdb".
wxString GetDefaultDatabasePath();
// The vehicle database library's built-in pass phrase.
wxString GetDefaultDatabasePassPhrase();

wxIconBundle GetApplicationIcons();
// The 412 × 65 banners.
wxImage LoadSplashImage();
wxImage LoadAboutImage();
wxImage LoadLogoImage();
wxImage LoadDynoSheetLogoImage();
// The 301 × 50 drag-strip logo.
wxImage LoadDragStripLogoImage();
wxImage LoadProductIconImage();
// Pixels added around a banner where it is shown.
int GetLogoMargin();

struct InterfaceTypeInfo {
  wxString displayName;   // translated, shown in choices
  wxString settingsName;  // stored in "ConnectDialog"/"ObdiiInterfaceType"
  wxString engineName;    // passed to the engine's open-connection call
  bool isDefault = false;
};
typedef std::vector<InterfaceTypeInfo> InterfaceTypeInfoArray;

InterfaceTypeInfoArray GetInterfaceTypeList();
// The lookups below read the program's list unless given another one.
wxArrayString GetInterfaceTypeDisplayNames(const InterfaceTypeInfoArray& list = GetInterfaceTypeList());
// The settings name of the first default record; empty when none is.
wxString GetDefaultInterfaceType();
// Lookups compare without regard to case and give empty text when nothing
// matches.
wxString GetInterfaceTypeFromDisplayName(const wxString& displayName,
                                         const InterfaceTypeInfoArray& list = GetInterfaceTypeList());
wxString GetInterfaceTypeDisplayName(const wxString& settingsName,
                                     const InterfaceTypeInfoArray& list = GetInterfaceTypeList());
wxString GetInterfaceTypeEngineName(const wxString& settingsName);
// Exact comparison: engine names are case-sensitive.
bool IsInterfaceTypeSupported(const wxString& engineName, const InterfaceTypeInfoArray& list = GetInterfaceTypeList());
bool EditionUsesComPorts();
