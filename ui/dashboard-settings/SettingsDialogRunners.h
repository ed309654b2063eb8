#pragma once
// Registers the four item settings dialogs with the dashboard boxes, which
// cannot include them (the dialogs show a dashboard of their own).
void RegisterDashboardSettingsDialogs();
