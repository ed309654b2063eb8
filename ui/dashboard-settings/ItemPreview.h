#pragma once
// The preview of a settings dialog: a standalone classic dashboard holding
// one box of the edited item's kind, 300 x 225 pixels at the top left
// however large the preview grows. The box has no caption buttons, the
// preview no layout menu; it is never fed live values and reports no change
// to the configuration. The dialog shows its copy with
// DashBoard::UpdateItem(0, copy).
#include <cstdint>

#include <wx/window.h>

class DashBoard;

constexpr int kItemPreviewWidth = 300;
constexpr int kItemPreviewHeight = 225;

DashBoard* NewItemPreview(wxWindow* parent, wxWindowID id, int32_t kind);
