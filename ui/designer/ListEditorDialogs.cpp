/*
 * Puts the fields and buttons of three list editors on screen and turns what they hold into
 * points, path items and colour stops. Creating a dialog has the shared base build the window, for
 * which CreateFields supplies the controls and binds the buttons. Add and Update build an element
 * from the fields, write it as entry text and read it back before the base stores it, so such an
 * entry holds just what its text can say. ShowInFields goes the other way, from element to fields.
 * Picking a point or colour changes the fields alone; the list follows on Add or Update.
 */
#include "ui/designer/ListEditorDialogs.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/base/TextFieldFit.h"
#include "ui/designer/EditorEntryText.h"
#include "ui/designer/ListRowText.h"

// The run-time class info names wxDialog as the base because the template in between declares none
// of its own. Creating an object by class name uses the default constructor, so Create must follow
// before there is a window.
wxIMPLEMENT_DYNAMIC_CLASS(wxArrayPointDoubleEditorDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(PathEditorDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(ColorStopEditorDialog, wxDialog);

namespace {

constexpr int kCoordinateDecimals = 3;

// Text for a coordinate field: 12.34567 becomes 12.346 and 12.5 stays 12.5. An entry opened with
// finer digits keeps them until Update writes the fields over it.
wxString Coordinate(double value) { return DoubleToTrimmedString(value, kCoordinateDecimals, true); }

// The widest texts the fields take: a coordinate with three decimals and a
// colour channel.
const char* const kWidestCoordinate = "-0000.000";
const char* const kWidestChannel = "000";

// A label and its text field, added to the row; the field is wide enough
// for its widest text in the font in use (an empty one: the default width).
wxTextCtrl* AddField(wxWindow* parent, wxSizer* row, const char* label, int id, const char* widest = "") {
  row->Add(new wxStaticText(parent, wxID_STATIC, wxGetTranslation(label)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* field = new wxTextCtrl(parent, id, wxEmptyString);
  if (*widest) FitTextFieldToWidest(field, widest);
  row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return field;
}

wxButton* AddButton(wxWindow* parent, wxSizer* row, const char* label, int id) {
  auto* button = new wxButton(parent, id, wxGetTranslation(label));
  row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return button;
}

}  // namespace

// Points.

wxArrayPointDoubleEditorDialog::wxArrayPointDoubleEditorDialog(const wxArrayYGPoint& points, wxWindow* parent,
                                                               wxWindowID id, const wxString& caption,
                                                               const wxPoint& position, const wxSize& size, long style)
    : ListEditorDialog(points) {
  // Create runs in this constructor's body, not in the base's, because building the window needs
  // CreateFields and EntryText, which are still pure virtual while the base is constructed. The
  // null initialisers of m_x and m_y have also run by now, so they can't wipe the controls stored
  // there.
  Create(parent, id, caption, position, size, style);
}

bool wxArrayPointDoubleEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                            const wxPoint& position, const wxSize& size, long style) {
  return CreateEditor(parent, id, caption, position, size, style);
}

void wxArrayPointDoubleEditorDialog::CreateFields(wxSizer* top) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_x = AddField(this, row, wxTRANSLATE("X:"), kXId, kWidestCoordinate);
  m_y = AddField(this, row, wxTRANSLATE("Y:"), kYId, kWidestCoordinate);
  AddButton(this, row, wxTRANSLATE("Add"), kAddId);
  AddButton(this, row, wxTRANSLATE("Pick"), kPickId);
  top->Add(row, 0, wxALIGN_LEFT | wxALL, 5);

  // Clicks are command events that climb from the button to the dialog, so binding here by id is
  // enough and no button pointer is kept. A field without a leading number counts as 0: X "7" with
  // Y empty adds (7, 0).
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddPoint(LeadingDouble(m_x->GetValue()), LeadingDouble(m_y->GetValue())); },
       kAddId);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         if (GetSelectedEntry())
           UpdateSelectedPoint(LeadingDouble(m_x->GetValue()), LeadingDouble(m_y->GetValue()));
       },
       kListEditorUpdateId);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         YGPoint point;
         if (PickPoint(point)) ShowInFields(point);
       },
       kPickId);
}

wxString wxArrayPointDoubleEditorDialog::EntryText(const YGPoint& point) const { return PointToString(point); }

void wxArrayPointDoubleEditorDialog::ShowInFields(const YGPoint& point) {
  m_x->SetValue(Coordinate(point.x));
  m_y->SetValue(Coordinate(point.y));
}

// Goes through the entry text and back so that the stored point equals the shown one: 1.23456 is
// stored as 1.235. The leading :: is needed because the member GetPoint(int) hides the free
// function that reads the text.
void wxArrayPointDoubleEditorDialog::AddPoint(double x, double y) {
  AddEntry(::GetPoint(PointToString(YGPoint(x, y))));
}

void wxArrayPointDoubleEditorDialog::UpdateSelectedPoint(double x, double y) {
  UpdateSelectedEntry(::GetPoint(PointToString(YGPoint(x, y))));
}

// Path items.

PathEditorDialog::PathEditorDialog(const KelvoPathStructArray& items, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& position, const wxSize& size, long style)
    : ListEditorDialog(items) {
  Create(parent, id, caption, position, size, style);
}

bool PathEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                              const wxSize& size, long style) {
  return CreateEditor(parent, id, caption, position, size, style);
}

void PathEditorDialog::CreateFields(wxSizer* top) {
  const struct {
    const char* x;
    const char* y;
    int xId, yId, pickId;
  } kRows[] = {{wxTRANSLATE("X1:"), wxTRANSLATE("Y1:"), kX1Id, kY1Id, kPick1Id},
               {wxTRANSLATE("X2:"), wxTRANSLATE("Y2:"), kX2Id, kY2Id, kPick2Id},
               {wxTRANSLATE("X3:"), wxTRANSLATE("Y3:"), kX3Id, kY3Id, kPick3Id}};
  // Row r owns m_fields[2r] for X and m_fields[2r + 1] for Y, so row 1 fills slots 2 and 3.
  // ShowInFields and FieldPoint rely on the same layout.
  for (int r = 0; r < 3; ++r) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_fields[2 * r] = AddField(this, row, kRows[r].x, kRows[r].xId, kWidestCoordinate);
    m_fields[2 * r + 1] = AddField(this, row, kRows[r].y, kRows[r].yId, kWidestCoordinate);
    AddButton(this, row, wxTRANSLATE("Pick"), kRows[r].pickId);
    top->Add(row, 0, wxALIGN_LEFT | (r == 0 ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM), 5);
    // The handler copies r rather than referring to the row, because kRows is gone by the time a
    // button is clicked.
    Bind(wxEVT_BUTTON,
         [this, r](wxCommandEvent&) {
           YGPoint point;
           if (!PickPoint(point)) return;
           m_fields[2 * r]->SetValue(Coordinate(point.x));
           m_fields[2 * r + 1]->SetValue(Coordinate(point.y));
         },
         kRows[r].pickId);
  }

  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Add Path Item..."));
  const struct {
    const char* label;
    int id;
    int32_t type;
  } kAdds[] = {{wxTRANSLATE("Move To"), kMoveToId, kKelvoPathMoveTo},
               {wxTRANSLATE("Line To"), kLineToId, kKelvoPathLineTo},
               {wxTRANSLATE("Curve To"), kCurveToId, kKelvoPathCurveTo},
               {wxTRANSLATE("Close Path"), kClosePathId, kKelvoPathClose}};
  for (const auto& add : kAdds) {
    // The buttons are children of the static box that frames them, and their clicks still climb
    // through it to the handlers bound on the dialog.
    AddButton(group->GetStaticBox(), group, add.label, add.id);
    const int32_t type = add.type;
    Bind(wxEVT_BUTTON, [this, type](wxCommandEvent&) { AddFromFields(type); }, add.id);
  }
  top->Add(group, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdateFromFields(); }, kListEditorUpdateId);
}

wxString PathEditorDialog::EntryText(const KelvoPathStruct& item) const { return PathItemToString(item); }

// An unknown type leaves the fields as they are. A line_to at (5, 6) puts 5 and 6 in the first row
// and 0 in the other two, while a curve_to that holds only (1, 2) shows 1 and 2 in all three rows.
void PathEditorDialog::ShowInFields(const KelvoPathStruct& item) {
  const PathKeyword* keyword = FindPathType(item.type);
  if (!keyword) return;
  // A point the item lacks shows as its text does: the previous point.
  YGPoint point;
  for (uint32_t i = 0; i < 3; ++i) {
    if (i < keyword->points) {
      if (const YGPoint* held = item.points.GetAt(i)) point = *held;
      m_fields[2 * i]->SetValue(Coordinate(point.x));
      m_fields[2 * i + 1]->SetValue(Coordinate(point.y));
    } else {
      m_fields[2 * i]->SetValue("0");
      m_fields[2 * i + 1]->SetValue("0");
    }
  }
}

YGPoint PathEditorDialog::FieldPoint(int row) const {
  return YGPoint(LeadingDouble(m_fields[2 * row]->GetValue()), LeadingDouble(m_fields[2 * row + 1]->GetValue()));
}

// Takes as many rows as the type has points, from the top: one for move_to and line_to, three for
// curve_to, none for close_path. The type must be one the keyword table knows, as the four in
// kAdds are.
void PathEditorDialog::AddFromFields(int32_t type) {
  KelvoPathStruct item;
  item.type = type;
  for (uint32_t i = 0; i < FindPathType(type)->points; ++i) item.points.Add(FieldPoint(int(i)));
  AddPathItem(item);
}

// Rebuilds the selected item from the fields but keeps its type, so turning a line_to into a
// curve_to takes a new entry. The type is copied before the update, which replaces the entry that
// selected points to.
void PathEditorDialog::UpdateFromFields() {
  const KelvoPathStruct* selected = GetSelectedEntry();
  if (!selected) return;
  const PathKeyword* keyword = FindPathType(selected->type);
  // A close path has no point to change, nor has an item of unknown type.
  if (!keyword || keyword->points == 0) return;
  KelvoPathStruct item;
  item.type = selected->type;
  for (uint32_t i = 0; i < keyword->points; ++i) item.points.Add(FieldPoint(int(i)));
  UpdateSelectedPathItem(item);
}

void PathEditorDialog::AddPathItem(const KelvoPathStruct& item) { AddEntry(::GetPathItem(PathItemToString(item))); }

void PathEditorDialog::UpdateSelectedPathItem(const KelvoPathStruct& item) {
  UpdateSelectedEntry(::GetPathItem(PathItemToString(item)));
}

// Colour stops.

ColorStopEditorDialog::ColorStopEditorDialog(const KelvoColorStopArray& stops, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& position, const wxSize& size,
                                             long style)
    : ListEditorDialog(stops) {
  Create(parent, id, caption, position, size, style);
}

bool ColorStopEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                                   const wxSize& size, long style) {
  return CreateEditor(parent, id, caption, position, size, style);
}

void ColorStopEditorDialog::CreateFields(wxSizer* top) {
  auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
  m_offset = AddField(this, offsetRow, wxTRANSLATE("Offset:"), kOffsetId);
  top->Add(offsetRow, 0, wxALIGN_LEFT | wxALL, 5);

  auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
  m_red = AddField(this, colourRow, wxTRANSLATE("Red:"), kRedId, kWidestChannel);
  m_green = AddField(this, colourRow, wxTRANSLATE("Green:"), kGreenId, kWidestChannel);
  m_blue = AddField(this, colourRow, wxTRANSLATE("Blue:"), kBlueId, kWidestChannel);
  AddButton(this, colourRow, wxTRANSLATE("Pick Color"), kPickColorId);
  top->Add(colourRow, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
  m_opacity = AddField(this, opacityRow, wxTRANSLATE("Opacity:"), kOpacityId);
  AddButton(this, opacityRow, wxTRANSLATE("Add Color Stop"), kAddId);
  top->Add(opacityRow, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM, 5);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddColorStop(FieldStop()); }, kAddId);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         if (GetSelectedEntry()) UpdateSelectedColorStop(FieldStop());
       },
       kListEditorUpdateId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseColour(); }, kPickColorId);
}

wxString ColorStopEditorDialog::EntryText(const KelvoColorStop& stop) const { return ColorStopToString(stop); }

void ColorStopEditorDialog::ShowInFields(const KelvoColorStop& stop) {
  // Precision -1 means plain %f, six decimals before trimming: 33.3333333 shows as 33.333333 and
  // 50 as 50. The opacity field shows the raw alpha channel, not a percentage.
  m_offset->SetValue(DoubleToTrimmedString(stop.offset, -1, true));
  m_red->SetValue(wxString::Format("%d", stop.color.GetRed()));
  m_green->SetValue(wxString::Format("%d", stop.color.GetGreen()));
  m_blue->SetValue(wxString::Format("%d", stop.color.GetBlue()));
  m_opacity->SetValue(wxString::Format("%d", stop.color.GetAlpha()));
}

// Walks from the start and stops at the first entry with a larger offset. With offsets 0, 50, 50,
// 100 a new 50 lands at index 3, after its equals; a plain < would put it at 1. GetEntry gives
// null past the end, so an empty list yields 0 and the largest offset yields the count.
size_t ColorStopEditorDialog::PlaceOf(const KelvoColorStop& stop) const {
  size_t at = 0;
  for (const KelvoColorStop* entry = GetEntry(0); entry && entry->offset <= stop.offset; entry = GetEntry(int(++at))) {
  }
  return at;
}

KelvoColorStop ColorStopEditorDialog::FieldStop() const {
  return KelvoColorStop(LeadingDouble(m_offset->GetValue()),
                        YGColor(ChannelFromField(m_red->GetValue()), ChannelFromField(m_green->GetValue()),
                                ChannelFromField(m_blue->GetValue()), ChannelFromField(m_opacity->GetValue())));
}

// Opens the colour chooser on the typed channels. A cancelled chooser returns an invalid colour
// and the fields stay as typed; a chosen one replaces red, green and blue and leaves the opacity
// field alone.
void ColorStopEditorDialog::ChooseColour() {
  const wxColour preset(ChannelFromField(m_red->GetValue()), ChannelFromField(m_green->GetValue()),
                        ChannelFromField(m_blue->GetValue()));
  const wxColour chosen = wxGetColourFromUser(this, preset, wxEmptyString);
  if (!chosen.IsOk()) return;
  m_red->SetValue(wxString::Format("%d", chosen.Red()));
  m_green->SetValue(wxString::Format("%d", chosen.Green()));
  m_blue->SetValue(wxString::Format("%d", chosen.Blue()));
}

// The stop as its entry text carries it, so that what the list shows and
// what OK hands back agree.
static KelvoColorStop AsTyped(const KelvoColorStop& stop) {
  // An offset of 12.34567891 comes back as 12.345679, the six decimals its text carries.
  KelvoColorStop typed;
  ::GetColorStop(ColorStopToString(stop), typed);
  return typed;
}

void ColorStopEditorDialog::AddColorStop(const KelvoColorStop& stop) { AddEntry(AsTyped(stop)); }

void ColorStopEditorDialog::UpdateSelectedColorStop(const KelvoColorStop& stop) { UpdateSelectedEntry(AsTyped(stop)); }
