#pragma once
// The lower half of the oxygen sensors tab: a fixed, labelled picture of a
// typical oxygen-sensor output signal, each element marked with the test id
// whose quantity it illustrates. The picture lives in a 100 × 100 space
// stretched over the client area (x and y scale independently), so it keeps
// its proportions to the panel, not its aspect.
#include <cairo.h>

#include <vector>

#include <wx/panel.h>

class OxygenSensorGraphPanel : public wxPanel {
 public:
  OxygenSensorGraphPanel() = default;
  OxygenSensorGraphPanel(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxSUNKEN_BORDER | wxTAB_TRAVERSAL);

  // Draws the whole picture for a client area of width × height pixels with
  // its top-left at the context's origin; the context's state is left as it
  // was. An area without pixels draws nothing.
  static void Draw(cairo_t* cr, int width, int height);
  // Appends the example signal to the current path: seven half-waves about
  // the centre line y = 50 from x = 10 to x = 90, lean first.
  static void AddOutputCurvePath(cairo_t* cr);
  // A horizontal arrow with a head at each end, at y = 90 from x0 to x1.
  static void DrawTimeArrow(cairo_t* cr, double x0, double x1);
  // A short line with its shadow.
  static void DrawMarker(cairo_t* cr, double x0, double y0, double x1, double y1);

  // The picture's labels: each text (untranslated), centred on (x, y), its
  // letters height × width, in the picture's 100 × 100 space. Each is drawn
  // black or white, whichever reads on what it stands on.
  struct Label {
    const char* text;
    double x, y;
    double height, width;
  };
  static const std::vector<Label>& GetLabels();

  // A picture: the Tab key passes it by.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);

  wxDECLARE_DYNAMIC_CLASS(OxygenSensorGraphPanel);
  wxDECLARE_EVENT_TABLE();
};
