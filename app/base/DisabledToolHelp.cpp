#include "app/base/DisabledToolHelp.h"

#include <wx/frame.h>
#include <wx/toolbar.h>

#include "app/base/ToolkitFunction.h"

namespace {

// The toolkit's functions the hit test needs.
struct ToolItemFunctions {
  void* (*nthItem)(void* toolbar, int n) = nullptr;
  int (*translate)(void* from, void* to, int x, int y, int* toX, int* toY) = nullptr;
  int (*width)(void* widget) = nullptr;
  int (*height)(void* widget) = nullptr;

  bool Found() const { return nthItem && translate && width && height; }
};

const ToolItemFunctions& ToolItems() {
  static const ToolItemFunctions functions = [] {
    ToolItemFunctions found;
    found.nthItem = FindToolkitFunction<decltype(found.nthItem)>("gtk_toolbar_get_nth_item");
    found.translate = FindToolkitFunction<decltype(found.translate)>("gtk_widget_translate_coordinates");
    found.width = FindToolkitFunction<decltype(found.width)>("gtk_widget_get_allocated_width");
    found.height = FindToolkitFunction<decltype(found.height)>("gtk_widget_get_allocated_height");
    return found;
  }();
  return functions;
}

// The disabled tool whose help shows, per toolbar window.
class DisabledToolHelp {
 public:
  explicit DisabledToolHelp(wxToolBar* bar) : m_bar(bar) {
    bar->Bind(wxEVT_MOTION, &DisabledToolHelp::OnMotion, this);
    bar->Bind(wxEVT_LEAVE_WINDOW, &DisabledToolHelp::OnLeave, this);
    bar->Bind(wxEVT_DESTROY, &DisabledToolHelp::OnDestroy, this);
  }

 private:
  void OnMotion(wxMouseEvent& event) {
    event.Skip();
    const wxToolBarToolBase* tool = m_bar->FindById(GetToolbarToolAt(*m_bar, event.GetPosition()));
    if (!tool)
      Show(wxID_NONE);
    else if (!tool->IsEnabled())
      Show(tool->GetId());
    else
      m_shown = wxID_NONE;  // an enabled tool gives its own help
  }
  void OnLeave(wxMouseEvent& event) {
    event.Skip();
    Show(wxID_NONE);
  }
  void OnDestroy(wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == m_bar) delete this;
  }
  // Gives the tool's help once when the pointer comes onto a disabled tool,
  // and takes it away once when it leaves it for no tool.
  void Show(int id) {
    if (id == m_shown) return;
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(m_bar));
    if (frame && id != wxID_NONE)
      frame->DoGiveHelp(m_bar->GetToolLongHelp(id), true);
    else if (frame && m_shown != wxID_NONE)
      frame->DoGiveHelp(wxString(), false);
    m_shown = id;
  }

  wxToolBar* m_bar;
  int m_shown = wxID_NONE;
};

}  // namespace

int GetToolbarToolAt(const wxToolBar& bar, const wxPoint& point) {
  const ToolItemFunctions& gtk = ToolItems();
  if (!gtk.Found() || !bar.GetHandle()) return wxID_NONE;
  // The toolkit's items follow the tools' order, separators included.
  for (size_t pos = 0; pos < bar.GetToolsCount(); ++pos) {
    const wxToolBarToolBase* tool = bar.GetToolByPos(int(pos));
    void* item = gtk.nthItem(bar.GTKGetToolbar(), int(pos));
    if (!tool || !item || tool->IsSeparator()) continue;
    int x = 0, y = 0;
    if (!gtk.translate(item, bar.GetHandle(), 0, 0, &x, &y)) continue;
    if (wxRect(x, y, gtk.width(item), gtk.height(item)).Contains(point)) return tool->GetId();
  }
  return wxID_NONE;
}

void ShowDisabledToolHelp(wxToolBar* bar) { new DisabledToolHelp(bar); }
