#pragma once
// A person's picture export from a performance tab: the "Image Export
// Options" dialog given a size and left with OK, the file dialog given a
// path; then the file read back as the picture it claims to be.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/spinctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramWalk.h"
#include "ui/performance/ImageExportOptionsDialog.h"

// The two dialogs of an export whose file dialog shows fileDialogMessage:
// PNG (the dialog's first choice) at size, written to path.
inline std::vector<PersonStep> ImageExportSteps(const std::string& fileDialogMessage, const std::string& path,
                                                const wxSize& size) {
  return {
      {"Image Export Options", wxID_NONE,
       [size](wxDialog& dialog) {
         for (const auto& [id, value] : {std::pair{ImageExportOptionsDialog::kWidthId, size.x},
                                         std::pair{ImageExportOptionsDialog::kHeightId, size.y}}) {
           auto* spin = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(id));
           ASSERT_NE(spin, nullptr) << id;
           spin->SetValue(value);
         }
         // OK reads the fields, then ends the dialog.
         PressButton(&dialog, wxID_OK);
       }},
      FileDialogStep(fileDialogMessage, path),
  };
}

// The file at path is a PNG of that size with something drawn on it (more
// than one colour); answers the picture.
inline wxImage ExpectPngOfSize(const std::string& path, const wxSize& size) {
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  wxImage picture;
  EXPECT_TRUE(picture.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path << " is no PNG";
  if (!picture.IsOk()) return picture;
  EXPECT_EQ(picture.GetSize(), size) << path;
  const unsigned char* rgb = picture.GetData();
  const size_t bytes = size_t(picture.GetWidth()) * picture.GetHeight() * 3;
  bool drawn = false;
  for (size_t i = 3; i < bytes && !drawn; i += 3) drawn = rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2];
  EXPECT_TRUE(drawn) << path << " is blank";
  return picture;
}
