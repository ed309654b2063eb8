#pragma once
// The "Load", "Save As" and "Reset" buttons of the item settings dialogs,
// the same for the four kinds: the file dialog or question, then the
// template file, and the kind's error message when it fails. Each changes
// only the item it is given; the dialog then takes that item as its copy.
#include "ui/dashboard-settings/ItemTemplates.h"

class DashboardItem;
class wxWindow;

// Asks for a template and reads it into item, a new item of the kind; false
// when the user cancelled or the file was refused (after the error message).
bool RunTemplateLoad(wxWindow* parent, TemplateKind kind, DashboardItem& item);
// Asks for a path and saves the item there; a failure shows the error.
void RunTemplateSaveAs(wxWindow* parent, TemplateKind kind, const DashboardItem& item);
// Whether the user confirms resetting the item to a new item's settings.
bool AskTemplateReset(wxWindow* parent, TemplateKind kind);
