#pragma once
// The preview of a settings dialog: a standalone classic dashboard holding
// one box of the edited item's kind at the top left, 300 x 225 pixels or,
// for an item with texts to fit, as large as its texts need within the
// screen. The box has no caption buttons, the preview no layout menu; it is
// never fed live values and reports no change to the configuration. The
// dialog shows its copy with DashBoard::UpdateItem(0, copy), then
// FitItemPreview.
#include <cstdint>

#include <wx/window.h>

class DashBoard;
class ShellContext;

constexpr int kItemPreviewWidth = 300;
constexpr int kItemPreviewHeight = 225;

DashBoard* NewItemPreview(ShellContext& shell, wxWindow* parent, wxWindowID id, int32_t kind);

// Sizes the preview's box to its item's fitting size (never below 300 x
// 225, never beyond what the screen leaves beside the rest of the dialog)
// and makes the dialog large enough to show the box whole; the dialog only
// grows, and is centred again while it is not yet shown.
void FitItemPreview(DashBoard* preview);
