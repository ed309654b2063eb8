#pragma once
// Checks that a field on screen (a text control, or a spin control's text)
// shows its text whole: the text as GTK lays it out fits, in width and in
// height, the area GTK draws it in. Asked of GTK itself rather than of wx's
// size estimates, which count a right-aligned field's spare room as margin.
#include <wx/window.h>

#include <string>

#include "app/base/ToolkitFunction.h"

// Empty when the field shows its text whole; else what was cut.
inline std::string CutFieldText(wxWindow* field) {
  struct Area {
    int x, y, width, height;
  };
  using TextArea = void (*)(void* entry, Area* area);
  using Layout = void* (*)(void* entry);
  using PixelSize = void (*)(void* layout, int* width, int* height);
  static const auto textArea = FindToolkitFunction<TextArea>("gtk_entry_get_text_area");
  static const auto layout = FindToolkitFunction<Layout>("gtk_entry_get_layout");
  static const auto pixelSize = FindToolkitFunction<PixelSize>("pango_layout_get_pixel_size");
  if (!textArea || !layout || !pixelSize) return "no GTK entry to ask";
  if (!field->IsShownOnScreen()) return "the field is not on screen";
  Area area{};
  textArea(field->GetHandle(), &area);
  int width = 0;
  int height = 0;
  pixelSize(layout(field->GetHandle()), &width, &height);
  if (width <= area.width && height <= area.height) return {};
  return "text of " + std::to_string(width) + "x" + std::to_string(height) + " px in an area of " +
         std::to_string(area.width) + "x" + std::to_string(area.height);
}
