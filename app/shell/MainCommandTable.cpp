/*
 * Turns the command rows into menus, tools and key lookups. GetPlaceEntries is the hub: it picks
 * the placements of one place, sorts them and settles their texts, and BuildMenu, BuildMenuBar and
 * AddCommandTools make wxWidgets items from the result. The other functions go the opposite way,
 * from a key, an update event or a language code back to a row or a shown item. Only the
 * accelerator list is kept between calls.
 */
#include "app/shell/MainCommandTable.h"

#include <algorithm>
#include <cstring>

#include <wx/accel.h>
#include <wx/clntdata.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include "app/base/DisabledToolHelp.h"
#include "app/base/ImageArchive.h"
#include "app/base/Language.h"
#include "app/shell/MainCommands.h"

namespace {

using P = CommandPlace;
using K = CommandKind;

wxItemKind ToItemKind(CommandKind kind) {
  switch (kind) {
    case K::Check: return wxITEM_CHECK;
    case K::Radio: return wxITEM_RADIO;
    default: return wxITEM_NORMAL;
  }
}

// Null and empty texts skip the lookup: in a gettext catalogue the empty message id stands for the
// header.
wxString Tr(const char* text) { return text && *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString(); }

// Calls itself for submenu rows, so a place must not lead back to itself through its submenus.
wxMenu* BuildMenu(CommandPlace place) {
  auto* menu = new wxMenu;
  for (const CommandEntry& entry : GetPlaceEntries(place)) {
    if (entry.kind == K::Separator) {
      menu->AppendSeparator();
    } else if (entry.kind == K::Submenu) {
      menu->Append(entry.id, Tr(entry.label), BuildMenu(entry.submenu), Tr(entry.help));
    } else {
      wxMenuItem* item = menu->Append(entry.id, Tr(entry.label), Tr(entry.help), ToItemKind(entry.kind));
      // wxWidgets allows Check on checkable items only, hence the test for Normal.
      if (entry.kind != K::Normal) item->Check(entry.checkedAtStart);
    }
  }
  return menu;
}

// The placement whose texts a placement shows: its own, or those of the
// row's place it names.
const CommandPlacement& TextsOf(const CommandRow& row, const CommandPlacement& placement) {
  // Follows one step: a placement found this way is returned even if it names another place in
  // turn.
  if (placement.textsOf != P::None)
    for (const CommandPlacement& other : row.places)
      if (other.place == placement.textsOf) return other;
  return placement;
}

// Set on a toolbar whose tools AddCommandTools added.
class CommandToolsMark : public wxClientData {};

}  // namespace

std::vector<CommandEntry> GetPlaceEntries(CommandPlace place) {
  struct Placed {
    const CommandRow* row;
    const CommandPlacement* placement;
  };
  // Holds pointers into the rows, which must stay in place until the entries are made.
  std::vector<Placed> placed;
  for (const CommandRow& row : MainCommands::GetCommandRows())
    for (const CommandPlacement& placement : row.places)
      if (placement.place == place) placed.push_back({&row, &placement});
  // Stable, so equal positions keep the row order: positions 20, 10, 10 come out as second, third,
  // first.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.placement->position < b.placement->position; });
  std::vector<CommandEntry> entries;
  for (const Placed& p : placed) {
    const CommandRow& row = *p.row;
    if (p.placement->separatorBefore)
      entries.push_back({-1, nullptr, nullptr, K::Separator, false, nullptr, nullptr, P::None});
    const CommandPlacement& at = TextsOf(row, *p.placement);
    // Label and help fall back to the row's; shortHelp and bitmap have no such fallback and may
    // stay null.
    entries.push_back({row.id, at.label ? at.label : row.label, at.help ? at.help : row.help, row.kind,
                       row.checkedAtStart, at.shortHelp, at.bitmap, row.submenu});
  }
  return entries;
}

int FindAcceleratorCommand(int keyCode, int modifiers) {
  struct Accelerator {
    int keyCode;
    int flags;
    int id;
  };
  // Built at the first call from the untranslated labels, so the keys are the same in any
  // language.
  static const std::vector<Accelerator> accelerators = [] {
    std::vector<Accelerator> found;
    for (const CommandRow& row : MainCommands::GetCommandRows()) {
      wxAcceleratorEntry entry;
      // FromString skips the text up to the tab; without one it would try to read the whole label
      // as a key.
      if (row.label && std::strchr(row.label, '\t') && entry.FromString(wxString::FromUTF8(row.label)))
        found.push_back({entry.GetKeyCode(), entry.GetFlags(), row.id});
    }
    return found;
  }();
  // The accelerator flags are the modifier flags (Ctrl, Alt, Shift).
  constexpr int kModifiers = wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT;
  // Other modifier bits are masked off, the rest must match exactly: Ctrl+Shift+S does not find
  // Ctrl+S. For a duplicate key the first row wins.
  for (const Accelerator& accelerator : accelerators)
    if (accelerator.keyCode == keyCode && accelerator.flags == (modifiers & kModifiers)) return accelerator.id;
  return wxID_NONE;
}

wxMenuBar* BuildMenuBar() {
  auto* bar = new wxMenuBar;
  for (const CommandEntry& entry : GetPlaceEntries(P::MenuBar)) bar->Append(BuildMenu(entry.submenu), Tr(entry.label));
  return bar;
}

void AddCommandTools(wxToolBar* bar, CommandPlace place) {
  for (const CommandEntry& entry : GetPlaceEntries(place)) {
    if (entry.kind == K::Separator) {
      bar->AddSeparator();
      continue;
    }
    bar->AddTool(entry.id, Tr(entry.label), LoadArchiveBitmap(entry.bitmap, wxBITMAP_TYPE_PNG), wxNullBitmap,
                 ToItemKind(entry.kind), Tr(entry.shortHelp), Tr(entry.help));
  }
  // The bar owns the mark and deletes it; setting another client object would make
  // IsCommandEntryUpdate reject these tools.
  bar->SetClientObject(new CommandToolsMark);
}

void AddTableTools(wxToolBar* bar, CommandPlace place) {
  AddCommandTools(bar, place);
  // Save, for one, is disabled until the configuration changes.
  ShowDisabledToolHelp(bar);
}

bool IsCommandEntryUpdate(const wxUpdateUIEvent& event, const wxMenuBar* menuBar) {
  // dynamic_cast, not wxDynamicCast: the source may be any window, and
  // wxDynamicCast casts statically before it checks.
  wxObject* source = event.GetEventObject();
  // A popup menu has no menu bar; the null test keeps it from matching a null menuBar.
  if (auto* menu = dynamic_cast<wxMenu*>(source)) return menuBar && menu->GetMenuBar() == menuBar;
  auto* bar = dynamic_cast<wxToolBar*>(source);
  return bar && dynamic_cast<CommandToolsMark*>(bar->GetClientObject()) && bar->FindById(event.GetId());
}

int GetLanguageMenuId(const wxString& code) {
  for (const CommandRow& row : MainCommands::GetCommandRows())
    if (row.languageCode && code == row.languageCode) return row.id;
  // Reached when no row has the code; 0 tells callers that there is no entry to check.
  return GetLanguageFromCode(code) == wxLANGUAGE_ENGLISH ? int(ID_LANGUAGE_ENGLISH) : 0;
}

void CheckLanguageMenuItem(wxMenuBar* menuBar, const wxString& code) {
  const int id = GetLanguageMenuId(code);
  if (!menuBar || !id) return;
  if (wxMenuItem* item = menuBar->FindItem(id)) item->Check(true);
}

void AdoptShownMenuCheck(wxMenuBar* menuBar, int id) {
  wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr;
  if (!item || !item->IsCheckable()) return;
  // IsChecked reads what GTK shows; the base class keeps the toolkit's record.
  const bool shown = item->IsChecked();
  // The qualified call changes the record without touching the widget. Shown ticked, recorded
  // unticked: the record becomes ticked, so a following Check(false) is a real change and gets
  // drawn.
  if (shown != item->wxMenuItemBase::IsChecked()) item->wxMenuItemBase::Check(shown);
}
