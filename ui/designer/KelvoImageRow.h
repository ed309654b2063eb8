#pragma once
// The designer's image row: a small picture of the image in front of an
// empty text box, whose button loads an image file. Two values are equal
// only when they share one set of pixel data, so loading the same file again
// is a change.
#include <wx/image.h>
#include <wx/list.h>

#include "ui/designer/KelvoPropertyRow.h"

struct wxImageRowTraits {
  using Value = wxImage;
  static constexpr const char* kTypeName = "wxImage";
  static constexpr const char* kDataName = "wxVariantData_wxImage";
  static constexpr const wxChar* kRowName = wxS("wxImageProperty");
  static constexpr bool kHasButton = true;
  static Value Default() { return wxImage(); }
  static bool Equal(const Value& a, const Value& b) { return a.IsSameAs(b); }
};

class wxImagePropertyClass : public KelvoValueRow<wxImageRowTraits, wxImagePropertyClass> {
 public:
  enum : int { kThumbnailSize = 64 };

  wxImagePropertyClass(const wxString& label, const wxString& name);

  // The image scaled to 64 × 64 pixels; empty while the image is not valid.
  const wxImage& GetThumbnail() const { return m_thumbnail; }

  wxString ValueToString(wxVariant& value, int flags) const override;
  bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override;
  wxSize OnMeasureImage(int item) const override;
  void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;
  bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

 protected:
  void OnHeldValueChanged() override;

 private:
  wxImage m_thumbnail;
};

// The file dialog's filter for the image handlers, in their order.
wxString KelvoImageFileWildcard(const wxList& handlers);

wxImagePropertyClass* wxImageProperty(const wxString& label, const wxString& name, const wxImage& image);
wxImagePropertyClass* wxImageProperty(const wxString& label, const wxString& name);
