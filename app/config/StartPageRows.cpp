/*
 * Holds the start pages as constant data: one row table per page, and a page table that ties each
 * row table to its window ids and titles. Small maker functions fill the rows, so that each action
 * sets only the fields RunRow will read for it. The panel builder looks a page up by kind and
 * keeps references into these tables, which works because they live as long as the program. Texts
 * stay in English here and are translated when they are used.
 */
#include "app/config/StartPageRows.h"

#include <wx/intl.h>

#include <iterator>

#include "app/base/CommandIds.h"
#include "app/config/ConfigurationHost.h"

namespace {

// One maker per action; the fields of the other actions keep neutral values.
constexpr StartPageRow Show(int id, const char* image, const char* title, const char* description,
                            ToolWindowKind tool) {
  return {id, image, title, description, StartRowAction::ShowTool, tool, 0, DashboardTabKind::Other, nullptr, nullptr};
}

// Console is only filler here: for this action RunRow passes on commandId and does not look at the
// tool.
constexpr StartPageRow Run(int id, const char* image, const char* title, const char* description, int command) {
  return {id,      image, title, description, StartRowAction::RunCommand, ToolWindowKind::Console,
          command, DashboardTabKind::Other, nullptr, nullptr};
}

// The title lands in tabText, which RunRow translates, and the file in tabSource, which it appends
// to the data folder.
constexpr StartPageRow Layout(int id, const char* image, const char* title, const char* description,
                              DashboardTabKind kind, const char* tabTitle, const char* file) {
  return {id, image, title, description, StartRowAction::OpenLayoutTab, ToolWindowKind::Console, 0, kind, tabTitle,
          file};
}

// The same two slots serve differently here: tabText holds the default name, offered untranslated,
// and tabSource the question, which is translated. Both are plain strings, so swapping the last
// two arguments would still compile.
constexpr StartPageRow Named(int id, const char* image, const char* title, const char* description,
                             DashboardTabKind kind, const char* defaultName, const char* question) {
  return {id, image, title, description, StartRowAction::OpenNamedTab, ToolWindowKind::Console, 0, kind, defaultName,
          question};
}

// wxTRANSLATE only marks a string for the translation catalogue and leaves the English literal in
// place. The lookup happens later through wxGetTranslation, so the table does not depend on the
// language set at startup.
const StartPageRow kDiagnosticsRows[] = {
    Show(21524, "images/sportscar_warning.png", wxTRANSLATE("Trouble Codes"),
         wxTRANSLATE("Read and clear stored or pending trouble codes"), ToolWindowKind::TroubleCodes),
    Show(21525, "images/table_sql_view.png", wxTRANSLATE("Data View"),
         wxTRANSLATE("Displays live or previously recorded sensor data"), ToolWindowKind::DataView),
    Show(21526, "images/car_sedan_grey_warning.png", wxTRANSLATE("Freeze Frame Data"),
         wxTRANSLATE("Read the freeze frame (history) data"), ToolWindowKind::FreezeFrameData),
    Show(21527, "images/environment.png", wxTRANSLATE("Oxygen Sensors"),
         wxTRANSLATE("View the oxygen sensor locations and test results"), ToolWindowKind::OxygenSensors),
    Show(21528, "images/checks.png", wxTRANSLATE("Monitor Status"),
         wxTRANSLATE("Shows the status of emissions monitors"), ToolWindowKind::MonitorStatus),
    Show(21529, "images/alarm.png", wxTRANSLATE("Alerts"),
         wxTRANSLATE("Allows you to set or modify audible live data alerts"), ToolWindowKind::Alerts),
    Show(21500, "images/wheel_new_32x32.png", wxTRANSLATE("Tire Management"),
         wxTRANSLATE("Displays tire pressure, size, and other information"), ToolWindowKind::TireManagement),
};

// A new row needs no count changed elsewhere, but its control id must be new within its table,
// because OnRowClicked stops at the first match.
const StartPageRow kPerformanceRows[] = {
    Show(21512, "images/wheel.png", wxTRANSLATE("Dyno"), wxTRANSLATE("Measures your vehicle's horsepower and torque"),
         ToolWindowKind::Dyno),
    Show(21513, "images/trafficlight_green.png", wxTRANSLATE("Drag Strip"),
         wxTRANSLATE("Measures your vehicles quarter mile time and speed"), ToolWindowKind::DragStrip),
};

// A static text takes a single ampersand as a mnemonic mark, so the row label doubles it: "Tables
// && Maps" shows as "Tables & Maps". The tab title has the single form, and the two are separate
// catalogue entries.
const StartPageRow kDashboardsRows[] = {
    Layout(21532, "images/gauge_32x32.png", wxTRANSLATE("Gauges"), wxTRANSLATE("Opens a new Vortyx gauges tab"),
           DashboardTabKind::Vector, wxTRANSLATE("Vortyx"), "vortyx/default.vgz"),
    Layout(21533, "images/line-chart_32x32.png", wxTRANSLATE("Graphs"), wxTRANSLATE("Opens a new graphs tab"),
           DashboardTabKind::Classic, wxTRANSLATE("Graphs"), "vdash/metric_graphs.vdl"),
    Layout(21534, "images/tables_maps_32x32.png", wxTRANSLATE("Tables && Maps"),
           wxTRANSLATE("Opens a new tables and maps tab"), DashboardTabKind::Classic, wxTRANSLATE("Tables & Maps"),
           "vdash/dashboard_c.vdl"),
    Named(21535, "images/gauge_star_32x32.png", wxTRANSLATE("Vortyx"), wxTRANSLATE("Creates a new Vortyx tab"),
          DashboardTabKind::Vector, "Vortyx", wxTRANSLATE("Please give this Vortyx tab a name:")),
    Named(21536, "images/classic_dashboard.png", wxTRANSLATE("Classic Dashboard"),
          wxTRANSLATE("Creates a new classic dashboard tab"), DashboardTabKind::Classic, "My Dashboard",
          wxTRANSLATE("Please give this classic dashboard tab a name:")),
};

// The first two rows bring up tool windows; the other four go through menu commands and so follow
// the state of their menu items.
const StartPageRow kToolsRows[] = {
    Show(21502, "images/text.png", wxTRANSLATE("Console"), wxTRANSLATE("Shows the program status and error log"),
         ToolWindowKind::Console),
    Show(21511, "images/obdii_terminal.png", wxTRANSLATE("OBD-II Terminal"),
         wxTRANSLATE("Allows you to send custom OBD-II commands to the vehicle"), ToolWindowKind::ObdiiTerminal),
    Run(21519, "images/calculator.png", wxTRANSLATE("Calculator"), wxTRANSLATE("Opens the calculator tool"),
        ID_CALCULATOR),
    Run(21516, "images/control_panel.png", wxTRANSLATE("Dashboard Editor"),
        wxTRANSLATE("Opens the Vortyx dashboard editor"), ID_VORTYX_EDITOR),
    Run(21517, "images/edit_script_32.png", wxTRANSLATE("Script Editor"),
        wxTRANSLATE("Opens the custom parameter script editor"), ID_SCRIPT_EDITOR),
    Run(21520, "images/plug.png", wxTRANSLATE("Plugin Manager"),
        wxTRANSLATE("Lets you add, remove, and adjust plugin settings"), ID_PLUGIN_MANAGER),
};

const StartPageRow kSettingsRows[] = {
    Show(21503, "images/plug_info.png", wxTRANSLATE("OBD-II Settings"), wxTRANSLATE("Opens the OBD-II settings tab"),
         ToolWindowKind::ConnectionInfo),
    Show(21504, "images/car_sedan_orange.png", wxTRANSLATE("Vehicle Info"),
         wxTRANSLATE("Go here to add information about this vehicle"), ToolWindowKind::VehicleInfo),
    Show(21505, "images/user1_information.png", wxTRANSLATE("Owner Info"),
         wxTRANSLATE("Go here to add information about the owner of this vehicle"), ToolWindowKind::OwnerInfo),
    Show(21510, "images/table_preferences.png", wxTRANSLATE("PID Config"),
         wxTRANSLATE("Allows you to select which parameters get data logged"), ToolWindowKind::PidConfig),
};

// The order must match StartPageKind, because GetStartPage uses the kind as an index: Tools has
// the value 3 and so must be the fourth entry. Performance, Tools and Settings share window id
// 21500 and panel id 21501, so a page is told apart by its kind, not by these ids.
const StartPageInfo kPages[] = {
    {StartPageKind::Diagnostics, "DiagnosticsStartFrame", wxTRANSLATE("Diagnostics"), 21522, 21523, kDiagnosticsRows,
     std::size(kDiagnosticsRows)},
    {StartPageKind::Performance, "PerformanceStartFrame", wxTRANSLATE("Performance"), 21500, 21501, kPerformanceRows,
     std::size(kPerformanceRows)},
    {StartPageKind::Dashboards, "DashboardsStartFrame", wxTRANSLATE("Dashboards"), 21530, 21531, kDashboardsRows,
     std::size(kDashboardsRows)},
    {StartPageKind::Tools, "ToolsStartFrame", wxTRANSLATE("Tools"), 21500, 21501, kToolsRows, std::size(kToolsRows)},
    {StartPageKind::Settings, "SettingsStartFrame", wxTRANSLATE("Settings"), 21500, 21501, kSettingsRows,
     std::size(kSettingsRows)},
};

}  // namespace

// Returns the table itself, not a copy; count receives the number of entries the caller may read.
const StartPageInfo* GetStartPages(size_t& count) {
  count = std::size(kPages);
  return kPages;
}

// The index is not range checked, so a new kind needs its entry in kPages at the same position.
const StartPageInfo& GetStartPage(StartPageKind kind) { return kPages[static_cast<size_t>(kind)]; }
