/*
 * Runs a box layout whose boxes show dashboard items, from adding and repainting them to keeping
 * them in XML. ReadLayout and WriteLayout work on XML nodes, and the file methods wrap them with a
 * document they open, check and free. RemoveAll, LoadLayout and SaveLayout ask the person first
 * and then hand over to the methods that do the work. Changes to the items are reported through
 * NotifyModified.
 */
#include "ui/dashboards/DashBoard.h"

#include <wx/msgdlg.h>

#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "app/config/ConfigurationModified.h"
#include "foundation/YFileBounds.h"
#include "foundation/YFolders.h"
#include "foundation/YXmlFunctions.h"
#include "app/toolwindows/ShellContext.h"
#include "ui/dashboards/ParameterLookups.h"

wxIMPLEMENT_ABSTRACT_CLASS(DashBoard, BoxLayoutView);

namespace {

// One bound for the reader and the writer: a layout is saved only when it
// loads again.
constexpr uint64_t kLayoutFileBound = YFileDecodedBound(YFileKind::DashboardLayout);

// Percent of the view, for both the width and the height.
const double kNewItemSize = 25;

}  // namespace

DashBoard::DashBoard(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : m_shell(shell) {
  // The base is default-constructed, so the window exists only from here on.
  Create(parent, id, position, size, style, name);
}

void DashBoard::AddItem(int32_t kind) {
  // An unknown kind returns before the cascade moves on, so it leaves no gap in the positions.
  if (!FindDashboardKind(kind)) return;
  const double x = m_nextX;
  const double y = m_nextY;
  m_nextX = NextCascadePosition(m_nextX);
  m_nextY = NextCascadePosition(m_nextY);
  AddBox(CreateDashboardBox(kind), x, y, kNewItemSize, kNewItemSize);
  NotifyModified();
}

void DashBoard::UpdateItem(int index, const DashboardItem& item) {
  if (DashboardBox* box = GetDashboardBox(index)) {
    box->SetItem(item);
    // A standalone dashboard (a settings dialog's preview) is never fed
    // values: its items name their parameters from the configuration and
    // show no log's values, whatever the program is logging.
    if (m_standalone) box->GetItem().SetParameterSource({nullptr, m_shell.GetPidSelection()});
  }
  NotifyModified();
}

// Gives null when the box at the index is missing or of another class, so callers test the result.
DashboardBox* DashBoard::GetDashboardBox(int index) const { return wxDynamicCast(GetBox(index), DashboardBox); }

// Having the view as parent already makes the new window one of its boxes, last in child order.
// The size is provisional until the box is placed from its percent rectangle.
DashboardBox* DashBoard::CreateDashboardBox(int32_t kind) {
  return new DashboardBox(kind, this, wxID_ANY, wxPoint(0, 0), wxSize(200, 200),
                          wxBORDER_NONE | wxCLIP_CHILDREN | wxCLIP_SIBLINGS);
}

void DashBoard::ResetValues() {
  for (int i = 0; i < GetBoxCount(); ++i)
    if (DashboardBox* box = GetDashboardBox(i)) box->ResetItemValues();
}

void DashBoard::UpdateValues() {
  for (int i = 0; i < GetBoxCount(); ++i)
    if (DashboardBox* box = GetDashboardBox(i)) box->UpdateItemValues();
}

void DashBoard::RefreshItems(bool force) {
  if (force) {
    for (int i = 0; i < GetBoxCount(); ++i)
      if (DashboardBox* box = GetDashboardBox(i)) {
        // All boxes are marked and rebuilt before the RefreshBoxes below paints them.
        box->SetItemStaticPartDirty(true);
        box->GetItem().RebuildWindow();
      }
    RefreshBoxes(true);
    return;
  }
  // A frame that changes nothing a box shows repaints nothing: with
  // thousands of frames a second, painting only what changed keeps the
  // dashboard cheap.
  for (int i = 0; i < GetBoxCount(); ++i)
    if (DashboardBox* box = GetDashboardBox(i); box && box->HaveItemValuesChanged()) box->RefreshContent(false);
}

bool DashBoard::LoadLayoutFile(const wxString& path) {
  YStatus status = YSTATUS_SUCCESS;
  YTinyXmlDocument* document = YXmlLoadFile(path.utf8_str(), kLayoutFileBound, &status);
  // This check also sees the null of a failed load and has to reject it. It comes before
  // ReadLayout clears anything, so a file that is refused leaves the present boxes alone.
  if (IsLayoutFileDocument(document)) {
    ReadLayout(YXmlGetRootElement(document));
    YXmlFreeDocument(document);
    return true;
  }
  if (document) YXmlFreeDocument(document);
  wxMessageBox(DescribeLoadFailure(_("Invalid virtual dashboard layout file!"), status), _("Error"),
               wxOK | wxICON_ERROR | wxCENTRE, this);
  return false;
}

bool DashBoard::SaveLayoutFile(const wxString& path) {
  YTinyXmlDocument* document = NewLayoutFileDocument();
  WriteLayout(YXmlGetRootElement(document));
  const bool saved = YXmlSaveFile(path.utf8_str(), document, YXML_SAVE_ZLIB, kLayoutFileBound) == 1;
  YXmlFreeDocument(document);
  if (!saved)
    wxMessageBox(DescribeSaveFailure(_("Error saving virtual dashboard layout file!"), path), _("Error"),
                 wxOK | wxICON_ERROR | wxCENTRE, this);
  return saved;
}

// Replaces the present boxes without asking. The order of the entries becomes the child order,
// which is also the order WriteLayout saves in.
void DashBoard::ReadLayout(YXmlNode element) {
  ClearLayout();
  for (DashboardLayoutEntry& entry : ReadLayoutEntries(element))
    CreateDashboardBox(entry.item->GetKind())->TakeLayoutEntry(std::move(entry));
  // One pass after the last box places them all from their percent rectangles, in place of the
  // size they were created with.
  RelayoutBoxes();
  NotifyModified();
}

void DashBoard::WriteLayout(YXmlNode parent) const {
  const YXmlNode layout = YXmlNewElement(kLayoutElement);
  for (int i = 0; i < GetBoxCount(); ++i)
    if (const DashboardBox* box = GetDashboardBox(i)) box->WriteXml(layout);
  // Appended even without boxes, so an empty dashboard still writes its layout element.
  YXmlAppendChild(parent, layout);
}

void DashBoard::ClearLayout() {
  RemoveAllBoxes();
  NotifyModified();
}

void DashBoard::NotifyModified() {
  // Edits in a standalone dashboard, such as a preview, must not mark the configuration as
  // changed.
  if (!m_standalone) MarkConfigurationModified();
}

void DashBoard::RemoveAll() {
  // Any answer but Yes, closing the dialog included, keeps the items.
  if (wxMessageBox(_("Are you sure you want to remove all the items from this dashboard?"), _("Confirm"),
                   wxYES_NO | wxICON_WARNING | wxCENTRE, this) != wxYES)
    return;
  ClearLayout();
}

void DashBoard::LoadLayout() {
  // Until a folder was chosen in this run, the dialog starts among the
  // shipped layouts (the kind's folder).
  FileKindDialog files(this, FileKind::DashboardLayout, _("Load Virtual Dashboard Layout"), false);
  if (files.ShowModal() != wxID_OK) return;
  const wxString path = files.GetChosenPath();
  // The result can be dropped, because LoadLayoutFile shows its own error message.
  if (!path.empty()) LoadLayoutFile(path);
}

void DashBoard::SaveLayout() {
  const wxString path = AskFileKindPath(this, FileKind::DashboardLayout, _("Save Virtual Dashboard Layout"), true);
  if (!path.empty()) SaveLayoutFile(path);
}
