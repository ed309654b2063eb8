/*
 * Reads and writes the output file URI held in GTK print settings, through toolkit functions
 * looked up by name at run time. Starting a print first remembers the folder of the file the
 * settings already name, then writes a new URI from the kind's folder and the title. Without the
 * functions or native settings, reading gives an empty path and writing changes nothing.
 */
#include "app/base/PrintToFile.h"

#include <wx/filename.h>
#include <wx/gtk/print.h>

#include "app/base/FileKinds.h"
#include "app/base/ToolkitFunction.h"

namespace {

// GTK's key of the "Print to File" printer's output, a file URI.
const char* const kOutputUri = "output-uri";

GtkPrintSettings* SettingsOf(const wxPrintData& data) {
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  return native ? native->GetPrintConfig() : nullptr;
}

// A text GLib allocated, freed with it.
wxString TakeGlibText(char* text) {
  // GLib's URI conversions return null on failure, which becomes an empty text here.
  if (!text) return wxString();
  const wxString taken = wxString::FromUTF8(text);
  if (const auto free = FindToolkitFunction<void (*)(void*)>("g_free")) free(text);
  return taken;
}

}  // namespace

wxString GetPrintToFilePath(const wxPrintData& data) {
  const auto get = FindToolkitFunction<const char* (*)(GtkPrintSettings*, const char*)>("gtk_print_settings_get");
  const auto toPath = FindToolkitFunction<char* (*)(const char*, char**, void**)>("g_filename_from_uri");
  GtkPrintSettings* settings = SettingsOf(data);
  if (!get || !toPath || !settings) return wxString();
  const char* uri = get(settings, kOutputUri);
  // The URI belongs to the settings and is not freed; only the converted path is.
  return uri ? TakeGlibText(toPath(uri, nullptr, nullptr)) : wxString();
}

void StartPrintToFileInKindFolder(wxPrintData& data, const wxString& title) {
  const auto set = FindToolkitFunction<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
  const auto toUri = FindToolkitFunction<char* (*)(const char*, const char*, void**)>("g_filename_to_uri");
  GtkPrintSettings* settings = SettingsOf(data);
  if (!set || !toUri || !settings) return;
  const wxString printed = GetPrintToFilePath(data);
  // Must come before the folder is asked for below, so that the last printed folder is the one
  // returned.
  if (!printed.empty()) SetFileKindFolder(FileKind::PrintedFile, wxFileName(printed).GetPath());
  const wxString folder = GetFileKindFolder(FileKind::PrintedFile, true);
  if (folder.empty()) return;
  // GTK's own name for a printout without a title.
  const wxFileName file(folder, GetFileKindProposedName(FileKind::PrintedFile, title.empty() ? "output" : title));
  const wxString uri = TakeGlibText(toUri(file.GetFullPath().utf8_str(), nullptr, nullptr));
  // After a failed conversion the settings keep their earlier output.
  if (!uri.empty()) set(settings, kOutputUri, uri.utf8_str());
}
