#pragma once
// A person's export in the program's walks: Logging -> Export with the PID
// and Units header rows and every column ticked, saved to a path; and the
// file read back with pandas as an analyst reads it (read_export.py).
#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/display.h>
#include <wx/filedlg.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "ui/logging/LogFileExportDialog.h"
#include "tests/support/ProgramObjects.h"

inline void Tick(wxCheckListBox* list, const wxString& item) {
  const int index = list->FindString(item, true);
  ASSERT_NE(index, wxNOT_FOUND) << item;
  list->Check(unsigned(index));
  wxCommandEvent toggled(wxEVT_CHECKLISTBOX, list->GetId());
  toggled.SetEventObject(list);
  toggled.SetInt(index);
  list->GetEventHandler()->ProcessEvent(toggled);
}

// What pandas makes of the file (see read_export.py), with the values of
// column ("PID/units"); null when it could not read it.
inline nlohmann::json ReadWithPandas(const std::string& path, const std::string& column) {
  const std::string command = "/usr/bin/python3 " EXPORT_READER " '" + path + "' '" + column + "'";
  FILE* reader = popen(command.c_str(), "r");
  if (!reader) return nullptr;
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) output.append(buffer, n);
  if (pclose(reader) != 0) return nullptr;
  return nlohmann::json::parse(output, nullptr, false);
}

// The export dialog as it opened: inside the screen's work area (its
// buttons in reach), every special row shown.
inline void ExpectExportDialogFits(LogFileExportDialog& exporter) {
  const wxRect area = wxDisplay(&exporter).GetClientArea();
  const wxRect rect = exporter.GetScreenRect();
  EXPECT_TRUE(area.Contains(rect)) << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y
                                   << " in " << area.width << " x " << area.height << " at " << area.x << ", "
                                   << area.y;
  wxCheckListBox* rows = exporter.GetHeaderRowList();
  EXPECT_GE(rows->GetCountPerPage(), int(rows->GetCount())) << "a special row is hidden";
}

// Logging -> Export: PID and Units, Select All, Export to path, Close. The
// items the parameter list offered. The dialog is kept as screenshot, and
// the whole screen with it as screenName, if one is given.
inline std::vector<std::string> ExportAllColumns(const std::string& path, const char* screenshot,
                                                 const char* screenName = nullptr) {
  std::vector<std::string> items;
  PersonAtScreen person({
      {"Log File Export", wxID_NONE,
       [&](wxDialog& dialog) {
         auto& exporter = dynamic_cast<LogFileExportDialog&>(dialog);
         ExpectExportDialogFits(exporter);
         Tick(exporter.GetHeaderRowList(), "PID");
         Tick(exporter.GetHeaderRowList(), "Units");
         PressButton(&exporter, LogFileExportDialog::kSelectAllId);
         for (const wxString& item : exporter.GetParameterList()->GetStrings()) items.push_back(item.utf8_string());
         KeepScreenshot(GrabWindow(&exporter), screenshot);
         if (screenName) KeepScreenshot(GrabScreen(), screenName);
         PressButton(&exporter, LogFileExportDialog::kExportId);
         PressButton(&exporter, wxID_CANCEL);
       }},
      // GTK's file chooser shows the hook no title: it is known by its message.
      {"", wxID_OK,
       [&](wxDialog& dialog) {
         auto& files = dynamic_cast<wxFileDialog&>(dialog);
         EXPECT_EQ(files.GetMessage(), "Export Logged Data");
         EXPECT_EQ(files.GetWildcard(), "Comma Separated Values Files (*.csv)|*.csv|All Files (*.*)|*.*||");
         EXPECT_TRUE(files.HasFlag(wxFD_SAVE));
         EXPECT_TRUE(files.HasFlag(wxFD_OVERWRITE_PROMPT));
         EXPECT_TRUE(ChooseInFileDialog(files, wxString::FromUTF8(path)));
       }},
  });
  GetMainFrame()->DoMenuUpdates();
  GetMainFrame()->ProcessCommand(ID_LOG_EXPORT);
  EXPECT_EQ(person.Seen(), (std::vector<std::string>{"Log File Export", ""}));
  return items;
}
