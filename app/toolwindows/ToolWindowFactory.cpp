/*
 * Describes the fixed tool windows in a constant table and keeps the function pointers that build
 * them. A kind's numeric value indexes the creators, while the rows supply the arguments for the
 * call. The data control panel has a single creator of its own. Creators start as null and a later
 * registration replaces an earlier one.
 */
#include "app/toolwindows/ToolWindowFactory.h"

#include <wx/translation.h>

namespace {

// With wxMINIMIZE an AUI child frame is added as a tab without being activated, so creating these
// windows does not switch the selected tab.
constexpr long kStyleC = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMINIMIZE;
// The styles build on one another: A and D extend C, and B extends A, so a change to C reaches all
// three.
constexpr long kStyleA = kStyleC | wxCLIP_CHILDREN;
constexpr long kStyleB = kStyleA | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxNO_BORDER;
constexpr long kStyleD = kStyleC | wxNO_BORDER;
// Without wxMINIMIZE: these two become the selected tab when created.
constexpr long kStyleE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// Indexed by kind without a range check.
ToolWindowCreator g_creators[kToolWindowKindCount] = {};
PanelCreator g_panelCreator = nullptr;

}  // namespace

// Rows must stay in the order of ToolWindowKind. wxTRANSLATE only marks a title for the message
// catalogue and leaves the English text in the table. Ids do not identify a row: Performance,
// Tools and Settings share 21500, so tell windows apart by kind.
const ToolWindowRow kToolWindowRows[] = {
    {ToolWindowKind::DiagnosticsStart, "DiagnosticsStartFrame", wxTRANSLATE("Diagnostics"), 21522, {600, 500}, kStyleA, true},
    {ToolWindowKind::PerformanceStart, "PerformanceStartFrame", wxTRANSLATE("Performance"), 21500, {600, 500}, kStyleA, true},
    {ToolWindowKind::DashboardsStart, "DashboardsStartFrame", wxTRANSLATE("Dashboards"), 21530, {600, 500}, kStyleA, true},
    {ToolWindowKind::ToolsStart, "ToolsStartFrame", wxTRANSLATE("Tools"), 21500, {600, 500}, kStyleA, true},
    {ToolWindowKind::SettingsStart, "SettingsStartFrame", wxTRANSLATE("Settings"), 21500, {600, 500}, kStyleA, true},
    {ToolWindowKind::Console, "ConsoleFrame", wxTRANSLATE("Console"), 12000, {400, 300}, kStyleB, false},
    {ToolWindowKind::ConnectionInfo, "ConnectionInfoFrame", wxTRANSLATE("OBD-II Settings"), 14000, {400, 300}, kStyleA, false},
    {ToolWindowKind::VehicleInfo, "VehicleInfoFrame", wxTRANSLATE("Vehicle Info"), 15000, {400, 500}, kStyleC, false},
    {ToolWindowKind::OwnerInfo, "OwnerInfoFrame", wxTRANSLATE("Owner Info"), 16000, {400, 300}, kStyleC, false},
    {ToolWindowKind::DataView, "DataViewFrame", wxTRANSLATE("Data View"), 17000, {400, 300}, kStyleC, false},
    {ToolWindowKind::MonitorStatus, "MonitorStatusFrame", wxTRANSLATE("Monitor Status"), 18500, {400, 300}, kStyleC, false},
    {ToolWindowKind::TroubleCodes, "TroubleCodeFrame", wxTRANSLATE("Trouble Codes"), 17500, {600, 500}, kStyleC, false},
    {ToolWindowKind::FreezeFrameData, "FreezeFrameDataFrame", wxTRANSLATE("Freeze Frame Data"), 18000, {400, 300}, kStyleC, false},
    {ToolWindowKind::PidConfig, "PidConfigFrame", wxTRANSLATE("PID Config"), 13000, wxDefaultSize, kStyleD, false},
    {ToolWindowKind::ObdiiTerminal, "ObdiiTerminalFrame", wxTRANSLATE("OBD-II Terminal"), 19014, {400, 300}, kStyleC, false},
    {ToolWindowKind::Dyno, "DynoFrame", wxTRANSLATE("Dyno"), 20500, {500, 600}, kStyleC, false},
    {ToolWindowKind::DragStrip, "DragStripFrame", wxTRANSLATE("Drag Strip"), 21018, {400, 300}, kStyleC, false},
    {ToolWindowKind::OxygenSensors, "OxygenSensorsFrame", wxTRANSLATE("Oxygen Sensors"), 10057, {400, 300}, kStyleE, false},
    {ToolWindowKind::Alerts, "AlertsFrame", wxTRANSLATE("Alerts"), 10189, {400, 300}, kStyleE, false},
    {ToolWindowKind::TireManagement, "TireManagementFrame", wxTRANSLATE("Tire Management"), 18550, {400, 300}, kStyleC, false},
};
// The header declares the array without a bound, so other files cannot take its size and need this
// count.
const size_t kToolWindowCount = sizeof kToolWindowRows / sizeof kToolWindowRows[0];
// Catches a missing or surplus row, but not rows in the wrong order or a kind listed twice.
static_assert(sizeof kToolWindowRows / sizeof kToolWindowRows[0] == kToolWindowKindCount,
              "one tool window row per kind");

void SetToolWindowCreator(ToolWindowKind kind, ToolWindowCreator creator) { g_creators[size_t(kind)] = creator; }

ToolWindowCreator GetToolWindowCreator(ToolWindowKind kind) { return g_creators[size_t(kind)]; }

void SetDataControlPanelCreator(PanelCreator creator) { g_panelCreator = creator; }

PanelCreator GetDataControlPanelCreator() { return g_panelCreator; }
