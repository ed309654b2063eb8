/*
 * Shows a dashboard in a tab, with a toolbar for opening, saving, printing, exporting, recent
 * files and zoom. A dashboard comes in through LoadDashboard or LoadTabData; both pass it to
 * TakeDashboard, and the tab then owns it until UnloadDashboard deletes it. New values arrive
 * through OnFrameChanged, which gathers a burst of frames into one waiting refresh, and the panel
 * then repaints the changed places from an image buffer it keeps between paints. Printing and
 * export do not use that buffer: RenderImage draws the dashboard anew at the size asked for.
 */
#include "ui/designer/VortyxFrame.h"
#include "app/base/CommandIds.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "app/base/FileFailure.h"
#include "app/base/AppIdentity.h"
#include "app/base/ComboBoxTabStop.h"
#include "app/base/FileKinds.h"
#include "app/base/ImageArchive.h"
#include "app/config/AppSettings.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/wx/YGPaintWithCairo.h"
#include "ui/designer/DashboardLoadFailure.h"
#include "ui/designer/VortyxZoom.h"
#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"

wxIMPLEMENT_DYNAMIC_CLASS(VortyxRenderPanel, wxPanel);
wxIMPLEMENT_CLASS(VortyxFrame, VexdralChildFrame);

namespace {

// SaveTabData writes these names and LoadTabData looks for them, so renaming one would lose the
// zoom of layouts already saved.
const char* const kSettingsElement = "vortyx_settings";
const char* const kZoomElement = "zoom_factor";

struct ToolRow {
  int id;
  const char* bitmap;
  const char* label;  // also the short help; English
  const char* help;   // English
};

// The rows stand in toolbar order. wxTRANSLATE only marks the texts; CreateControls translates
// them when it builds the toolbar.
const ToolRow kTools[] = {
    {VortyxFrame::kOpenId, "images/folder_small.png", wxTRANSLATE("Open Dashboard"),
     wxTRANSLATE("Opens an existing Vortyx file")},
    {VortyxFrame::kSaveId, "images/disk_blue_small.png", wxTRANSLATE("Save Dashboard"),
     wxTRANSLATE("Saves this dashboard to a file")},
    {VortyxFrame::kPrintId, "images/printer3_16x16.png", wxTRANSLATE("Print Dashboard"),
     wxTRANSLATE("Prints this dashboard")},
    {VortyxFrame::kExportId, "images/export2_16x16.png", wxTRANSLATE("Export Dashboard Image"),
     wxTRANSLATE("Saves this dashboard image to a file")},
};

wxString BuildReportText(const wxString& tabTitle, const wxString& pictureHtml) {
  // Escaping has to come before the blanks are replaced. The other way round, the ampersand of
  // each "&nbsp;" would itself be escaped and the entity would be printed as text. The picture's
  // HTML is markup already and goes in as it is.
  wxString title = EscapeHtml(tabTitle);
  title.Replace(" ", "&nbsp;");
  return wxString("<html>") + " <head>" + " <title></title>" + " </head>" + " <body>" + "  <h3><u>" + title +
         "</u></h3><br>" + "  <br>" + "  <font face=Verdana>" + pictureHtml + "  </font>" + " </body>" + "</html>";
}

// Serves the screen and RenderImage alike, so it draws relative to the given rectangle and sets
// each pen, brush, font and colour it uses.
void DrawNoDashboard(wxDC& dc, const wxRect& rect) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(rect);
  const wxString text = _("No dashboard loaded.");
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxColour(255, 0, 0));
  const wxSize extent = dc.GetTextExtent(text);
  // Centres the text: in a rectangle 400 wide at x 0, a text 120 wide starts at 200 - 60 = 140.
  dc.DrawText(text, rect.width / 2 + rect.x - extent.x / 2, rect.height / 2 + rect.y - extent.y / 2);
}

// Clips the context to the rectangles of the window region.
void ClipToUpdateRegion(cairo_t* cr, const wxRegion& region) {
  // Drops any path left in the context, which would otherwise become part of the clip.
  cairo_new_path(cr);
  for (wxRegionIterator rectangle(region); rectangle; ++rectangle)
    cairo_rectangle(cr, rectangle.GetX(), rectangle.GetY(), rectangle.GetW(), rectangle.GetH());
  // cairo_clip can only narrow the clip in force, so both users put this call between cairo_save
  // and cairo_restore. An empty region leaves an empty path, which shuts out all drawing.
  cairo_clip(cr);
}

// Copies the buffer onto the paint DC inside the update region, through the
// cairo context of the DC's own graphics context, which keeps the
// toolkit's clip; through a context made for the DC when it has none.
void PaintBuffer(wxDC& dc, cairo_surface_t* buffer, const wxRegion& region) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
  const auto paint = [buffer, &region](cairo_t* target) {
    cairo_save(target);
    ClipToUpdateRegion(target, region);
    // The buffer has the size of the client area and the same origin, so it is laid down without
    // an offset.
    cairo_set_source_surface(target, buffer, 0, 0);
    cairo_paint(target);
    cairo_restore(target);
  };
  // A cairo context in an error state ignores drawing calls, so it is passed over for the other
  // way of painting.
  if (cr && cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
    paint(cr);
    return;
  }
  YGPaintWithCairo(dc, [&paint](cairo_t* target, int, int) { paint(target); });
}

}  // namespace

// The recent list needs three handlers: a pick loads the file, typed text is put back to the
// placeholder, and the update event fills and enables the list.
wxBEGIN_EVENT_TABLE(VortyxFrame, VexdralChildFrame)
  EVT_CLOSE(VortyxFrame::OnCloseWindow)
  EVT_TOOL(VortyxFrame::kOpenId, VortyxFrame::OnOpenDashboard)
  EVT_TOOL(VortyxFrame::kSaveId, VortyxFrame::OnSaveDashboard)
  EVT_UPDATE_UI(VortyxFrame::kSaveId, VortyxFrame::OnUpdateSave)
  EVT_TOOL(VortyxFrame::kPrintId, VortyxFrame::OnPrintDashboard)
  EVT_TOOL(VortyxFrame::kExportId, VortyxFrame::OnExportImage)
  EVT_COMBOBOX(VortyxFrame::kRecentId, VortyxFrame::OnRecentDashboardSelected)
  EVT_TEXT(VortyxFrame::kRecentId, VortyxFrame::OnRecentDashboardText)
  EVT_UPDATE_UI(VortyxFrame::kRecentId, VortyxFrame::OnUpdateRecentDashboards)
  EVT_CHOICE(VortyxFrame::kZoomId, VortyxFrame::OnZoomChoice)
wxEND_EVENT_TABLE()

VortyxRenderPanel::VortyxRenderPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE) {
  // Every pixel is painted: no background erase under it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A font of its own: a paint DC then takes it without asking the
  // toolkit's style for the default one.
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  Bind(wxEVT_PAINT, &VortyxRenderPanel::OnPaint, this);
}

VortyxRenderPanel::~VortyxRenderPanel() { ReleaseBuffer(); }

// The context is destroyed before the surface it draws on. With the pointers cleared a second call
// does nothing, and the blank mark makes the next paint draw the whole picture.
void VortyxRenderPanel::ReleaseBuffer() {
  if (m_bufferCr) cairo_destroy(m_bufferCr);
  if (m_buffer) cairo_surface_destroy(m_buffer);
  m_bufferCr = nullptr;
  m_buffer = nullptr;
  m_bufferBlank = true;
}

// While the size is unchanged the kept context is returned and the old picture stays in the
// buffer, which partial repaints depend on. A new size starts an empty buffer. Null means that
// none could be made, and no old one is kept then.
cairo_t* VortyxRenderPanel::Buffer(int width, int height) {
  if (m_buffer && cairo_image_surface_get_width(m_buffer) == width &&
      cairo_image_surface_get_height(m_buffer) == height)
    return m_bufferCr;
  ReleaseBuffer();
  cairo_surface_t* buffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(buffer);
  // cairo returns objects in an error state instead of null, so this one check also catches a
  // failed surface, and both objects still have to be destroyed.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    cairo_surface_destroy(buffer);
    return nullptr;
  }
  m_buffer = buffer;
  m_bufferCr = cr;
  return m_bufferCr;
}

void VortyxRenderPanel::RefreshChanged() {
  auto* tab = dynamic_cast<VortyxFrame*>(GetParent());
  Kelvoboard* dashboard = tab ? tab->GetDashboard() : nullptr;
  const wxSize size = GetClientSize();
  // The blank test stands before the size test on purpose: ReleaseBuffer sets the flag when it
  // drops the surface, so the sizes are read only while there is one. After a resize the old
  // places no longer fit and everything is repainted.
  if (!dashboard || m_bufferBlank || size != wxSize(cairo_image_surface_get_width(m_buffer),
                                                      cairo_image_surface_get_height(m_buffer))) {
    Refresh(false);
    return;
  }
  cairo_region_t* changed = Kelvo_GetChangedRegion(dashboard, size.x, size.y);
  // A null region counts as no change, and nothing is repainted.
  const int count = changed ? cairo_region_num_rectangles(changed) : 0;
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t place;
    cairo_region_get_rectangle(changed, i, &place);
    RefreshRect(wxRect(place.x, place.y, place.width, place.height), false);
  }
  if (changed) cairo_region_destroy(changed);
}

void VortyxRenderPanel::OnPaint(wxPaintEvent&) {
  // A paint handler has to create its paint DC even on the paths that return early; otherwise the
  // system may keep asking for the same paint.
  wxPaintDC dc(this);
  const wxRect client(wxPoint(0, 0), GetClientSize());
  auto* tab = dynamic_cast<VortyxFrame*>(GetParent());
  Kelvoboard* dashboard = tab ? tab->GetDashboard() : nullptr;
  if (!dashboard) {
    DrawNoDashboard(dc, client);
    // The message went straight to the screen, not into the buffer, so the next dashboard must be
    // drawn whole.
    m_bufferBlank = true;
    return;
  }
  // A panel without width or height gets no buffer and paints nothing.
  cairo_t* bufferCr = client.width > 0 && client.height > 0 ? Buffer(client.width, client.height) : nullptr;
  if (!bufferCr) return;
  // Set at each paint, because the dashboard may be another one than at the last paint.
  Kelvo_SetTrackChanges(dashboard, true);
  // The engine brings its caches up to date wherever the dashboard changed
  // and copies them into the buffer inside the update region and the
  // changed places only; a new buffer takes the whole picture. Changed
  // places outside the update region are painted from the buffer next.
  cairo_save(bufferCr);
  if (!m_bufferBlank) {
    wxRegion area = GetUpdateRegion();
    cairo_region_t* changed = Kelvo_GetChangedRegion(dashboard, client.width, client.height);
    const int count = changed ? cairo_region_num_rectangles(changed) : 0;
    for (int i = 0; i < count; ++i) {
      cairo_rectangle_int_t place;
      cairo_region_get_rectangle(changed, i, &place);
      const wxRect rectangle(place.x, place.y, place.width, place.height);
      // With an update region from x 0 to 100 and a changed place from 90 to 120, Contains reports
      // a partial overlap. The buffer takes the whole place now, but the screen shows x 100 to 120
      // only after the paint requested here.
      if (GetUpdateRegion().Contains(rectangle) != wxInRegion) RefreshRect(rectangle, false);
      area.Union(rectangle);
    }
    if (changed) cairo_region_destroy(changed);
    ClipToUpdateRegion(bufferCr, area);
  }
  Kelvo_RenderToDC(dashboard, bufferCr, client.width, client.height);
  cairo_restore(bufferCr);
  // Finishes pending drawing on the surface before it becomes the source of the copy to the
  // screen.
  cairo_surface_flush(m_buffer);
  // Cleared only after the picture is in the buffer; from here on a paint may limit itself to the
  // changed places.
  m_bufferBlank = false;
  PaintBuffer(dc, m_buffer, GetUpdateRegion());
}

// Opening, saving and exporting all get their path through m_askPath, which starts as
// AskExportPath, so replacing that one function changes all three.
VortyxFrame::VortyxFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell), m_askPath(AskExportPath) {
  Create(parent, id, title, position, size, style);
}

VortyxFrame::~VortyxFrame() { UnloadDashboard(); }

bool VortyxFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position, const wxSize& size, long style) {
  // When the base window cannot be made, no controls are created; RefreshPanel and GetZoomFactor
  // therefore test theirs before use.
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  // GTK 3 paints the tab under its panel at every repaint, and the paint
  // DC takes the tab's font and colours: held as its own they are not
  // looked up in GTK's style each time (a child frame asks as a top-level
  // window would). Not inherited: the controls keep their defaults.
  SetOwnFont(GetFont());
  SetOwnForegroundColour(GetForegroundColour());
  SetOwnBackgroundColour(GetBackgroundColour());
  CreateControls();
  Centre(wxBOTH);
  Layout();
  return true;
}

void VortyxFrame::CreateControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_toolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize,
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  m_toolBar->SetToolBitmapSize(wxSize(16, 16));
  for (const ToolRow& tool : kTools) {
    const wxString label = wxGetTranslation(tool.label);
    m_toolBar->AddTool(tool.id, label, LoadArchiveBitmap(tool.bitmap, wxBITMAP_TYPE_PNG), wxNullBitmap,
                       wxITEM_NORMAL, label, wxGetTranslation(tool.help));
  }
  m_recent = new wxComboBox(m_toolBar, kRecentId, RecentPlaceholder(), wxDefaultPosition, wxSize(350, -1), 0,
                            nullptr, wxCB_DROPDOWN);
  MakeComboBoxOneTabStop(m_recent);
  m_toolBar->AddControl(m_recent);
  m_toolBar->AddControl(new wxStaticText(m_toolBar, wxID_STATIC, _("Zoom:"), wxDefaultPosition, wxDefaultSize,
                                         wxALIGN_RIGHT | wxST_NO_AUTORESIZE));
  m_zoom = new wxChoice(m_toolBar, kZoomId);
  // The position in the choice is used as the zoom entry's number by GetZoomFactor and
  // SetZoomFactor, so the entries must be appended in this order and not sorted.
  for (size_t i = 0; i < kVortyxZoomEntryCount; ++i) m_zoom->Append(wxGetTranslation(VortyxZoomEntry(i)));
  m_zoom->SetSelection(int(kVortyxDefaultZoomEntry));
  m_toolBar->AddControl(m_zoom);
  // Realize lays out the bar and has to follow the last tool and control added.
  m_toolBar->Realize();
  sizer->Add(m_toolBar, 0, wxEXPAND);
  m_panel = new VortyxRenderPanel(this, kPanelId);
  sizer->Add(m_panel, 1, wxEXPAND);
}

wxString VortyxFrame::RecentPlaceholder() { return _("Recent Dashboards..."); }

void VortyxFrame::RefreshPanel() {
  if (m_panel) m_panel->Refresh(false);
}

// Runs at close, on destruction and before each new dashboard, often with none loaded. Clearing
// the pointer keeps a later call from deleting the same dashboard twice.
void VortyxFrame::UnloadDashboard() {
  Kelvo_DeleteObject(m_dashboard);
  m_dashboard = nullptr;
}

// Takes over ownership. The dashboard passed in must not be the one already held, since that one
// is deleted first. The zoom comes from the choice, so callers set the choice beforehand; fetching
// the values at the end spares the new dashboard the wait for the next frame.
void VortyxFrame::TakeDashboard(Kelvoboard* dashboard) {
  UnloadDashboard();
  m_unreadable.Clear();
  m_dashboard = dashboard;
  Kelvo_SetZoomFactor(m_dashboard, GetZoomFactor());
  OnFrameChanged();
}

// The file is read before the present dashboard is let go, so after a failed load the old one is
// still shown and the recent list is unchanged.
bool VortyxFrame::LoadDashboard(const wxString& path, bool addToRecent) {
  int result = kKelvoFileOk;
  Kelvoboard* dashboard = Kelvo_LoadDashboardFile(path.utf8_str(), &result);
  if (!dashboard) {
    wxMessageBox(DescribeKelvoLoadFailure(path, result), _("Error"), wxOK | wxICON_ERROR, this);
    RefreshPanel();
    return false;
  }
  // Has to happen before TakeDashboard, which reads the zoom from this choice.
  if (Kelvo_GetMaintainAspectRatio(dashboard)) m_zoom->SetSelection(0);
  TakeDashboard(dashboard);
  AppSettings* settings = m_shell.GetSettings();
  if (addToRecent && settings) settings->AddRecentDashboard(path);
  m_shell.SetConfigurationModified();
  RefreshPanel();
  return true;
}

// Needs a loaded dashboard, which OnSaveDashboard checks before asking for a path. A failure is
// reported here, so callers need not show a message of their own.
bool VortyxFrame::SaveDashboard(const wxString& path) {
  if (Kelvo_SaveDashboardFile(m_dashboard, path.utf8_str())) return true;
  wxMessageBox(DescribeSaveFailure(wxString::Format(_("Error saving dashboard file: %s"), path), path), _("Error"),
               wxOK | wxICON_ERROR, this);
  return false;
}

// Gives 0.0 when there is no choice control or nothing is selected in it.
double VortyxFrame::GetZoomFactor() const {
  const int selection = m_zoom ? m_zoom->GetSelection() : wxNOT_FOUND;
  return selection == wxNOT_FOUND ? 0.0 : VortyxZoomFactorOfEntry(size_t(selection));
}

// The factor goes by way of the choice: the dashboard gets the factor of the entry picked, not the
// number passed in, so the toolbar and the picture agree. With no dashboard only the choice
// changes, and TakeDashboard applies it later.
void VortyxFrame::SetZoomFactor(double factor) {
  m_zoom->SetSelection(int(VortyxZoomEntryForFactor(factor)));
  if (!m_dashboard) return;
  Kelvo_SetZoomFactor(m_dashboard, GetZoomFactor());
  RefreshPanel();
}

void VortyxFrame::OnFrameChanged() {
  // The worker may report frames far faster than the screen shows them:
  // the values are fetched at once; the changed places are measured and
  // repainted once the event loop comes round.
  if (!m_dashboard) return;
  if (Kelvo_UpdateValues(m_dashboard)) RefreshChangedLater();
}

void VortyxFrame::RefreshChangedLater() {
  // Of ten frames that arrive before the event loop runs, the first queues the refresh and the
  // other nine return here.
  if (m_changedRefreshPending || !m_panel) return;
  m_changedRefreshPending = true;
  CallAfter([this] {
    // Cleared before the refresh, so that a frame reported from now on can queue the next one.
    // wxWidgets discards queued calls together with their window, so this does not run for a
    // destroyed tab.
    m_changedRefreshPending = false;
    if (m_panel) m_panel->RefreshChanged();
  });
}

wxArrayString VortyxFrame::GetRecentDashboards() {
  AppSettings* settings = m_shell.GetSettings();
  return settings ? settings->GetRecentDashboards() : wxArrayString();
}

void VortyxFrame::UpdateView(bool) { RefreshPanel(); }

void VortyxFrame::SaveTabData(YXmlDocument*, YXmlNode element) {
  // Writes back the content LoadTabData could not read, so that saving the layout does not lose
  // it.
  if (!m_dashboard) {
    m_unreadable.CopyChildrenTo(element);
    return;
  }
  // The settings are added only after a dashboard that was written successfully.
  if (!Kelvo_SaveDashboardXml(m_dashboard, element)) return;
  YXmlNode settings = YXmlNewElement(kSettingsElement);
  YXmlSetChildDouble(settings, kZoomElement, GetZoomFactor());
  YXmlAppendChild(element, settings);
}

// Unlike LoadDashboard, this lets the present dashboard go first: when the element cannot be read,
// the tab is left empty and shows no message box. The accessor document serves the reading only
// and is freed on both outcomes.
void VortyxFrame::LoadTabData(YXmlDocument*, YXmlNode element) {
  UnloadDashboard();
  m_unreadable.Clear();
  YTinyXmlDocument* accessor = YXmlNewDocument();
  Kelvoboard* dashboard = element ? Kelvo_LoadDashboardXml(*accessor, element) : nullptr;
  YXmlFreeDocument(accessor);
  if (!dashboard) {
    // A null element takes this path too.
    m_unreadable.Keep(element);
    RefreshPanel();
    return;
  }
  // The zoom is restored before TakeDashboard applies it. Without a stored factor the choice stays
  // as it is.
  YXmlNode settings = YXmlFindChild(element, kSettingsElement);
  if (settings && YXmlFindChild(settings, kZoomElement))
    m_zoom->SetSelection(int(VortyxZoomEntryForFactor(YXmlGetChildDouble(settings, kZoomElement))));
  TakeDashboard(dashboard);
  RefreshPanel();
}

// Width and height set the layout, and the resolution sets only how many pixels it is drawn with.
// If 600 by 400 becomes 1200 by 800 pixels, both scale factors are 2 and the dashboard is still
// laid out for 600 by 400. An empty size gives an invalid image.
wxImage VortyxFrame::RenderImage(int width, int height, double resolution) {
  const wxSize pixels = PicturePixels(wxSize(width, height), resolution);
  if (pixels.x <= 0 || pixels.y <= 0) return wxImage();
  // Drawn at the size onto the image's pixels: scaled by the device, every
  // line and letter stays sharp.
  if (m_dashboard) {
    return RenderExportImage(pixels.x, pixels.y, false, [&](cairo_t* cr, int, int) {
      cairo_scale(cr, double(pixels.x) / width, double(pixels.y) / height);
      Kelvo_RenderToDC(m_dashboard, cr, width, height);
    });
  }
  wxBitmap bitmap(pixels.x, pixels.y);
  {
    // The inner block ends the DC before the conversion, because a bitmap should not be read while
    // it is selected into a DC.
    wxMemoryDC dc(bitmap);
    dc.SetUserScale(double(pixels.x) / width, double(pixels.y) / height);
    DrawNoDashboard(dc, wxRect(0, 0, width, height));
  }
  return bitmap.ConvertToImage();
}

// The caller gets a new printout and has to delete it.
wxPrintout* VortyxFrame::CreatePrintout() {
  wxBusyCursor busy;
  VexdralChildFrameHost* host = GetHost();
  // Kept as a local variable because pageSetup may point to it until the end of the method.
  const wxPageSetupDialogData fallback = CreateDefaultPageSetupData();
  const wxPageSetupDialogData* pageSetup = host && host->GetPageSetupData() ? host->GetPageSetupData() : &fallback;
  const wxSize page = GetPrintablePageSize(*pageSetup);
  const wxString title = GetTitle();
  auto* printout = new ReportPrintout(wxString::Format(_("%s - %s"), GetProductTitle(), title));
  // Each printout's picture gets a name of its own; the printout draws it
  // again at the printer's resolution while the tab is there.
  static unsigned s_printed = 0;
  // The printout can outlive the tab. The weak reference then turns null and the callback returns
  // an empty image, where a captured this would dangle.
  const wxWeakRef<VortyxFrame> tab(this);
  const wxString picture =
      printout->AddPicture(wxString::Format("vortyx-dashboard-%u.bmp", ++s_printed), page,
                           [tab, page](double resolution) {
                             return tab ? tab->RenderImage(page.x, page.y, resolution) : wxImage();
                           });
  printout->SetUp(BuildReportText(title, picture), host ? host->GetReportHtmlHeader() : wxString(),
                  host ? host->GetReportHtmlFooter() : wxString(), *pageSetup);
  return printout;
}

void VortyxFrame::OnCloseWindow(wxCloseEvent& event) {
  // Frees the dashboard at once, ahead of the window's destruction; Skip then lets the normal
  // close handling go on.
  UnloadDashboard();
  event.Skip();
}

// Loads the shipped dashboard only while the recent list is empty. Passing false keeps it off that
// list, so it comes up again next time until the user has opened a file. A missing file is passed
// over without a message.
void VortyxFrame::StartWithoutLayout() {
  if (!GetRecentDashboards().empty()) return;
  const wxString shipped = GetShippedDashboardsFolder() + "/default.vgz";
  if (wxFileExists(shipped)) LoadDashboard(shipped, false);
}

void VortyxFrame::OnOpenDashboard(wxCommandEvent&) {
  FileKindDialog files(this, FileKind::VortyxDashboard, _("Load Dashboard Layout"), false);
  const wxString path = files.CompletePath(m_askPath(files));
  // An empty path means that the user cancelled.
  if (!path.empty()) LoadDashboard(path, true);
}

void VortyxFrame::OnSaveDashboard(wxCommandEvent&) {
  // The tool is greyed only when update events are handled, so the command checks for itself.
  if (!m_dashboard) return;
  FileKindDialog files(this, FileKind::VortyxDashboard, _("Save Dashboard Layout"), true);
  const wxString path = files.CompletePath(m_askPath(files));
  if (!path.empty()) SaveDashboard(path);
}

void VortyxFrame::OnUpdateSave(wxUpdateUIEvent& event) { event.Enable(m_dashboard != nullptr); }

void VortyxFrame::OnPrintDashboard(wxCommandEvent&) { m_shell.RunCommand(ID_PRINT); }

void VortyxFrame::OnExportImage(wxCommandEvent&) {
  ExportRenderedImage(this, _("Export Vortyx Image"),
                      [this](int width, int height) { return RenderImage(width, height); }, m_askPath);
}

void VortyxFrame::OnRecentDashboardSelected(wxCommandEvent& event) {
  // The path is taken from the event before the box is set back to its placeholder.
  const wxString path = event.GetString();
  m_recent->ChangeValue(RecentPlaceholder());
  if (!path.empty()) LoadDashboard(path, true);
}

// Makes the editable box behave like a pick list: whatever is typed gives way to the placeholder.
void VortyxFrame::OnRecentDashboardText(wxCommandEvent&) {
  // ChangeValue sends no text event: this handler never calls itself.
  if (m_recent->GetValue() != RecentPlaceholder()) m_recent->ChangeValue(RecentPlaceholder());
}

// Runs again and again in idle time, so it touches the text and the list only when something
// differs.
void VortyxFrame::OnUpdateRecentDashboards(wxUpdateUIEvent& event) {
  if (m_recent->GetValue() != RecentPlaceholder()) m_recent->ChangeValue(RecentPlaceholder());
  const wxArrayString recent = GetRecentDashboards();
  if (recent.empty()) {
    event.Enable(false);
    return;
  }
  event.Enable(true);
  // The first time the whole list goes in; later only its first entry is compared. With a and b
  // shown and c opened, c is put on top. The search ignores case, so a path that differs only in
  // case is not added again, and nothing is removed here.
  if (m_recent->GetCount() == 0) {
    m_recent->Append(recent);
  } else if (m_recent->FindString(recent[0], false) == wxNOT_FOUND) {
    m_recent->Insert(recent[0], 0);
  }
}

// Without a dashboard the choice just stays in the control until TakeDashboard reads it, unless
// the file loaded sets entry 0.
void VortyxFrame::OnZoomChoice(wxCommandEvent&) {
  if (m_dashboard) {
    Kelvo_SetZoomFactor(m_dashboard, GetZoomFactor());
    RefreshPanel();
  }
  m_shell.SetConfigurationModified();
}
