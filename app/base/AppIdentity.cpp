/*
 * Supplies the product's fixed names, its paths in the data folders, its pictures and its vehicle
 * interface types. Each interface type has three names, for display, settings and engine, and the
 * lookups translate between them by scanning a list from the start, so the first match wins.
 * Pictures come from two sources: banners from compiled-in XPM data, icons from the image archive.
 */
#include "app/base/AppIdentity.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/intl.h>

#include "app/base/ImageArchive.h"
#include "app/base/internal/Banners.h"
#include "foundation/YFolders.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

wxString FromUtf8(const char* text) { return wxString::FromUTF8(text); }

}  // namespace

// Gives "v2.0.11 (Build 1194)".
wxString GetVersionText() { return wxString::Format("%s (Build %s)", "v2.0.11", "1194"); }

wxString GetProductTitle() { return "Vexdral"; }

wxString GetApplicationTitle() { return GetProductTitle(); }

wxString GetProductName() { return "Vexdral"; }

wxString GetMakerName() { return "The Vexdral developers"; }

wxString GetRightsNotice() { return FromUtf8("Copyright \u00a9 The Vexdral developers"); }

wxString GetWebAddress() { return wxString(); }

wxString GetHelpContentsAddress() {
  // The book path is appended without a separator, so the folder text must already end in one.
  const wxString page = FromUtf8(YGetProgramDataFolder(true).c_str()) + GetHelpBookPath("EN") + "/index.html";
  return wxFileSystem::FileNameToURL(wxFileName(page));
}

wxString GetConfigFileName() { return "vexdral.cfg"; }
wxString GetLegacyConfigFileName() { return "pyroltj2534.cfg"; }
wxString GetSettingsRootName() { return "pyroltj2534_global_config_settings"; }
wxString GetConfigurationFileType() { return "pyroltj2534_configuration_file"; }
wxString GetDynoPullFileType() { return "pyroltj2534_dyno_pull"; }
wxString GetDragStripRunFileType() { return "pyroltj2534_drag_strip_run"; }
wxString GetPidScriptFileType() { return "pyroltj2534_pid_script_file"; }

// Only English books exist, so every language code gives the same path.
wxString GetHelpBookPath(const wxString&) { return "help/en/brevlane"; }
wxString GetScriptApiHelpBookPath(const wxString&) { return "help/en/scriptapi"; }

wxString GetDefaultDatabasePath() {
  return FromUtf8(YGetAppDataFolder(true).c_str()) + "qmk_tarnvik.vdb";
}

// The pass phrase is a constant of the database library, converted from UTF-8 here.
wxString GetDefaultDatabasePassPhrase() { return FromUtf8(kTarnvikDefaultPassPhrase); }

wxIconBundle GetApplicationIcons() {
  wxIconBundle icons;
  icons.AddIcon(LoadArchiveIcon("vexdral16x16.png", wxBITMAP_TYPE_PNG));
  icons.AddIcon(LoadArchiveIcon("vexdral32x32.png", wxBITMAP_TYPE_PNG));
  return icons;
}

// Each wxImage is decoded from XPM data at the call; callers test IsOk before relying on its size.
wxImage LoadSplashImage() { return wxImage(kSplashBanner); }
wxImage LoadAboutImage() { return wxImage(kAboutBanner); }
wxImage LoadLogoImage() { return wxImage(kLogoBanner); }
wxImage LoadDynoSheetLogoImage() { return wxImage(kDynoSheetBanner); }
wxImage LoadDragStripLogoImage() { return wxImage(kDragStripLogo); }

wxImage LoadProductIconImage() {
  const wxBitmap bitmap = LoadArchiveBitmap("vexdral32x32.png", wxBITMAP_TYPE_PNG);
  // A null bitmap cannot be converted, so a missing icon gives an empty image, which the caller
  // can test with IsOk.
  return bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
}

int GetLogoMargin() { return 4; }

InterfaceTypeInfoArray GetInterfaceTypeList() {
  // The display names are translated at the time of the call, so a list kept across a language
  // change would still hold the old texts.
  InterfaceTypeInfoArray list;
  list.push_back({_("J2534"), "J2534", "J2534", true});
  // ELM327 adapters on a named serial device or network endpoint.
  list.push_back({_("ELM327"), "ELM", "ELM", false});
  return list;
}

wxArrayString GetInterfaceTypeDisplayNames(const InterfaceTypeInfoArray& list) {
  wxArrayString names;
  // The names keep the list's order, so an index into them is also an index into the list.
  for (const InterfaceTypeInfo& info : list) names.Add(info.displayName);
  return names;
}

wxString GetDefaultInterfaceType() {
  // The range-based loop keeps the temporary list alive until it ends, and the name is returned as
  // a copy.
  for (const InterfaceTypeInfo& info : GetInterfaceTypeList()) {
    if (info.isDefault) return info.settingsName;
  }
  return wxString();
}

wxString GetInterfaceTypeFromDisplayName(const wxString& displayName, const InterfaceTypeInfoArray& list) {
  for (const InterfaceTypeInfo& info : list) {
    // The false argument turns case sensitivity off: "elm327" finds the second record and gives
    // its settings name "ELM".
    if (info.displayName.IsSameAs(displayName, false)) return info.settingsName;
  }
  return wxString();
}

wxString GetInterfaceTypeDisplayName(const wxString& settingsName, const InterfaceTypeInfoArray& list) {
  for (const InterfaceTypeInfo& info : list) {
    if (info.settingsName.IsSameAs(settingsName, false)) return info.displayName;
  }
  return wxString();
}

wxString GetInterfaceTypeEngineName(const wxString& settingsName) {
  for (const InterfaceTypeInfo& info : GetInterfaceTypeList()) {
    if (info.settingsName.IsSameAs(settingsName, false)) return info.engineName;
  }
  return wxString();
}

bool IsInterfaceTypeSupported(const wxString& engineName, const InterfaceTypeInfoArray& list) {
  for (const InterfaceTypeInfo& info : list) {
    // With the program's list "ELM" is supported, but "elm" is not.
    if (info.engineName == engineName) return true;
  }
  return false;
}

bool EditionUsesComPorts() { return false; }
