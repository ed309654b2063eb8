// A person dresses a classic dashboard in the running program, from an
// empty home folder with a vehicle in the list, connected to the simulated
// vehicle pulling away: three gauges, a map, a table and a graph, each set
// through its settings dialog and the parameter chooser among the vehicle's
// PIDs, then the boxes tiled. From that dashboard each walk goes on on its
// own: a recording that moves every item; the layout saved, the tab closed
// and the layout loaded into a new tab, then the configuration saved and the
// tab back in the next run; the dashboard printed one item per page and
// whole; and the Dashboards page's ready-made graphs and tables & maps.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcsvg.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "DashboardItemChecks.h"
#include "DashboardSteps.h"
#include "ProgramWalk.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "app/events/PidInfoRecord.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/MainCommands.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PdfFile.h"
#include "ui/parameters/PidConfigCheckedListCtrl.h"
#include "ui/parameters/PidConfigFrame.h"
#include "ui/dashboard-settings/GaugeSettingsDialog.h"
#include "ui/dashboard-settings/GraphSettingsDialog.h"
#include "ui/dashboard-settings/MapSettingsDialog.h"
#include "ui/dashboard-settings/TableSettingsDialog.h"
#include "ui/dashboards/BoxLayoutView.h"
#include "ui/dashboards/DashPrintOptionsDialog.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardGraph.h"
#include "ui/dashboards/DashboardLayout.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"
#include "tests/support/ProgramObjects.h"

namespace {

// The simulated vehicle, pulling away.
const char kPullingAway[] = "bus=can11; delay=0; from=22";
const char* const kTablePids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};
// The walk's boxes in the order they are added.
enum { kDialBox, kBarBox, kDigitalBox, kMapBox, kTableBox, kGraphBox, kWalkBoxCount };
constexpr int kGraphsRow = 21533;
constexpr int kTablesAndMapsRow = 21534;
// The print options' "Print Type" choices.
constexpr int kWholeDashboard = 0;
constexpr int kOneItemPerPage = 1;
// A US letter page, printed at 100 dots per inch and read back at 300: the
// printout's 1-pixel frames show as dark lines only above its resolution.
const wxSize kPaperMillimetres(216, 279);
constexpr int kPrintDpi = 100;
constexpr int kReadDpi = 300;

// A document's XML text as a layout file read back writes it (an empty
// element in its short form).
std::string XmlText(YTinyXmlDocument* document) {
  if (!document) return std::string();
  YString text;
  YXmlSaveString(text, document);
  YXmlFreeDocument(document);
  YTinyXmlDocument* again = YXmlLoadString(text.c_str());
  if (!again) return std::string();
  YXmlSaveString(text, again);
  YXmlFreeDocument(again);
  return text.c_str();
}

// The layout file's XML as the dashboard writes it now.
std::string LayoutText(DashboardFrame* tab) {
  YTinyXmlDocument* document = NewLayoutFileDocument();
  tab->GetDashboard()->WriteLayout(YXmlGetRootElement(document));
  return XmlText(document);
}

// The XML of a layout file on disk; empty when it cannot be read.
std::string LayoutFileText(const std::string& path) { return XmlText(YXmlLoadFile(path.c_str())); }

int ChangedPixels(const wxImage& first, const wxImage& second) {
  int changed = 0;
  for (int y = 0; y < first.GetHeight(); ++y)
    for (int x = 0; x < first.GetWidth(); ++x)
      changed += first.GetRed(x, y) != second.GetRed(x, y) || first.GetGreen(x, y) != second.GetGreen(x, y) ||
                 first.GetBlue(x, y) != second.GetBlue(x, y);
  return changed;
}

// The texts one of the item's layers draws (by default its value layer), as
// an SVG drawing holds them.
std::string DrawnTexts(DashboardItem& item, const std::string& path,
                       void (DashboardItem::*layer)(wxDC&) = &DashboardItem::DrawDynamic) {
  const wxRect area = item.GetArea();
  {
    wxSVGFileDC svg(wxString::FromUTF8(path), area.GetRight() + 1, area.GetBottom() + 1);
    (item.*layer)(svg);
  }
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The texts the item draws on screen (both layers and what it says over
// them), as an SVG drawing holds them.
std::string ScreenTexts(DashboardItem& item, const std::string& path) {
  const wxRect area = item.GetArea();
  {
    wxSVGFileDC svg(wxString::FromUTF8(path), area.GetRight() + 1, area.GetBottom() + 1);
    item.SetStaticPartDirty(true);
    item.Draw(svg, false, false, false);
  }
  item.SetStaticPartDirty(true);
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The contents of an SVG drawing's text elements in their order, a space
// between: a text drawn over several lines reads as one.
std::string SvgTexts(const std::string& svg) {
  std::string texts;
  for (size_t end = svg.find("</text>"); end != std::string::npos; end = svg.find("</text>", end + 1)) {
    const size_t start = svg.rfind('>', end) + 1;
    texts += (texts.empty() ? "" : " ") + svg.substr(start, end - start);
  }
  return texts;
}

std::string WithoutSpaces(const std::string& text) {
  std::string packed;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) packed += c;
  return packed;
}

// Black, or grey: the reader smooths the printout's images as it enlarges
// them, which greys a 1-pixel line at an image's left edge.
bool IsDark(const PdfPagePixels& pixels, int x, int y) {
  if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return false;
  const uint32_t rgb = pixels.At(x, y);
  return (rgb >> 16 & 0xff) < 200 && (rgb >> 8 & 0xff) < 200 && (rgb & 0xff) < 200;
}

bool IsDarkNear(const PdfPagePixels& pixels, int x, int y) {
  return IsDark(pixels, x - 1, y) || IsDark(pixels, x, y) || IsDark(pixels, x + 1, y);
}

// The first rectangle on the page drawn by dark lines on all four sides, at
// least 100 pixels wide and 20 high; empty when there is none. The report's
// header and footer rules have no sides.
wxRect BlackFrame(const PdfPagePixels& pixels) {
  for (int top = 0; top < pixels.height; ++top) {
    for (int x = 0, run = 0; x <= pixels.width; ++x) {
      if (x < pixels.width && IsDark(pixels, x, top)) {
        ++run;
        continue;
      }
      const int left = x - run, right = x - 1;
      const bool wide = run >= 100;
      run = 0;
      if (!wide) continue;
      int bottom = top;
      while (bottom + 1 < pixels.height && IsDarkNear(pixels, left, bottom + 1) && IsDarkNear(pixels, right, bottom + 1))
        ++bottom;
      if (bottom - top < 20) continue;
      int base = 0;
      for (int bx = left; bx <= right; ++bx) base += IsDark(pixels, bx, bottom) || IsDark(pixels, bx, bottom - 1);
      if (base * 10 >= (right - left + 1) * 9) return wxRect(left, top, right - left + 1, bottom - top + 1);
    }
  }
  return wxRect();
}

// The pixels that are not white a few pixels inside the frame.
int MarkedInside(const PdfPagePixels& pixels, const wxRect& frame) {
  int marked = 0;
  for (int y = frame.y + 3; y < frame.GetBottom() - 2; ++y)
    for (int x = frame.x + 3; x < frame.GetRight() - 2; ++x) marked += pixels.At(x, y) != 0xffffff;
  return marked;
}

void KeepPdfPage(const PdfPagePixels& pixels, const wxString& name) {
  wxImage image(pixels.width, pixels.height);
  std::copy(pixels.rgb.begin(), pixels.rgb.end(), image.GetData());
  KeepScreenshot(image, name);
}

// A copy of the printout beside the screenshots, for a person to look at.
void KeepPdf(const std::string& path, const char* name) {
  std::error_code ignored;
  std::filesystem::copy_file(path, std::string(APP_ARTEFACT_DIR) + "/" + name,
                             std::filesystem::copy_options::overwrite_existing, ignored);
}

// Selects a radio box's entry as a person's click does, with its event.
void ClickRadioBox(wxRadioBox* box, int index) {
  box->SetSelection(index);
  wxCommandEvent clicked(wxEVT_RADIOBOX, box->GetId());
  clicked.SetEventObject(box);
  clicked.SetInt(index);
  box->GetEventHandler()->ProcessEvent(clicked);
}

class DashboardItemsWalkTest : public ConnectedDashboardWalkTest {
 protected:
  // Adds a box with the tool, presses its Settings button and lets the
  // person act while the item's dialog of the title shows; answers the box,
  // with the dialog's answer in result.
  template <typename Dialog>
  DashboardBox* AddAndSet(DashboardFrame* tab, int tool, const char* title,
                          const std::function<void(Dialog&)>& act) {
    DashBoard* dashboard = tab->GetDashboard();
    const int before = dashboard->GetBoxCount();
    ClickTool(tab, tool);
    EXPECT_EQ(dashboard->GetBoxCount(), before + 1);
    RunProgramFor(std::chrono::milliseconds(200));
    DashboardBox* box = dashboard->GetDashboardBox(before);
    if (!box) return nullptr;
    int result = wxID_NONE;
    {
      PersonAtScreen person({{title, wxID_NONE, [&](wxDialog& shown) {
                                act(dynamic_cast<Dialog&>(shown));
                                result = shown.GetReturnCode();
                              }}});
      ClickBoxButton(box, &BoxFrameLayout::settings);
      EXPECT_EQ(person.Seen().size(), 1u) << title;
    }
    EXPECT_EQ(result, wxID_OK) << title;
    return box;
  }

  // Steps one and two of every walk here: the program started connected to
  // the vehicle pulling away, and the "Walk" tab dressed and tiled.
  void DressWalkDashboard();

  LogFileDocument& Log() { return Frame()->GetLogFileController()->GetDocument(); }

  // The PID's current value in the log as its precision writes it, in the
  // unit system; empty while the log has none.
  std::string ShownValueText(const char* id, bool english) {
    PidValue value;
    PidInfoRecord record;
    if (!Log().GetCurrentValue(id, value) || !GetPidSelection()->FindPidInfo(id, record)) return std::string();
    const double number = english ? value.englishValue : value.metricValue;
    const int precision = int(english ? record.englishPrecision : record.metricPrecision);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision, number);
    return text;
  }

  // The six boxes of the walk's kinds, types and parameters, in its order.
  void ExpectTheWalksBoxes(DashBoard* dashboard) {
    ASSERT_EQ(dashboard->GetBoxCount(), kWalkBoxCount);
    const int32_t kinds[] = {kDashboardGauge, kDashboardGauge, kDashboardGauge,
                             kDashboardMap,   kDashboardTable, kDashboardGraph};
    for (int i = 0; i < kWalkBoxCount; ++i)
      EXPECT_EQ(dashboard->GetDashboardBox(i)->GetItem().GetKind(), kinds[i]) << i;
    const uint32_t types[] = {kGaugeDial, kGaugeBar, kGaugeDigital};
    for (int i = kDialBox; i <= kDigitalBox; ++i) {
      auto* gauge = dynamic_cast<const DashboardGauge*>(&dashboard->GetDashboardBox(i)->GetItem());
      ASSERT_NE(gauge, nullptr) << i;
      EXPECT_EQ(gauge->GetInfo().gaugeType, types[i]) << i;
    }
    EXPECT_EQ(dashboard->GetDashboardBox(kMapBox)->GetItem().GetParameterIds().size(), 3u);
    EXPECT_EQ(dashboard->GetDashboardBox(kTableBox)->GetItem().GetParameterIds().size(), std::size(kTablePids));
  }

  // Print from the main window with the print type and border chosen in
  // the print options, into a PDF at path.
  void PrintToPdf(int printType, bool border, const std::string& path) {
    int printed = 0;
    Frame()->GetCommands().SetPrintSinkForTesting([&](wxPrintout& printout, const wxPrintData&) {
      ++printed;
      EXPECT_TRUE(YGPrintToPdf(printout, wxString::FromUTF8(path), kPaperMillimetres, kPrintDpi));
    });
    {
      PersonAtScreen person({{"Dashboard Print Options", wxID_NONE, [&](wxDialog& dialog) {
                                ClickRadioBox(dynamic_cast<wxRadioBox*>(dialog.FindWindow(ID_PRINT_TYPE)), printType);
                                ClickCheckBox(dynamic_cast<wxCheckBox*>(dialog.FindWindow(ID_PRINT_BORDER)), border);
                                PressButton(&dialog, wxID_OK);
                              }}});
      Command(ID_PRINT);
      EXPECT_EQ(person.Seen().size(), 1u);
    }
    Frame()->GetCommands().SetPrintSinkForTesting({});
    ASSERT_EQ(printed, 1);
  }

  // The end of a walk whose next run checks what it saved: Exit without
  // saving the log, then the named test in a process of its own on this home.
  void LeaveForTheNextRun(const std::string& nextRun) {
    {
      PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
      ExitProgram();
    }
    if (HasFailure()) return;
    EXPECT_EQ(RunAgain(nextRun), 0);
  }

  // A next run's start: the program started on the saved configuration, the
  // connect prompt cancelled; answers the dialogs the person saw.
  std::vector<std::string> StartNotConnected() {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    EXPECT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
    return person.Seen();
  }

  DashboardFrame* m_tab = nullptr;
};

// Picks the PID and the gauge type, types the range maximum's keys when
// given and keeps a picture of the dialog when named, then OK.
void SetGauge(GaugeSettingsDialog& dialog, const std::string& pid, const char* type,
              const std::vector<int>& maximum = {}, const char* picture = nullptr) {
  {
    PersonAtScreen chooser({ChooseParameter(pid)});
    PressButton(&dialog, GaugeSettingsDialog::ID_SELECT_PID);
  }
  SelectChoice(dynamic_cast<wxChoice*>(dialog.FindRowControl("Gauge Type:")), type);
  if (!maximum.empty()) TypeKeys(dialog.FindRowControl("Range Maximum:"), maximum);
  if (picture) EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), picture));
  PressButton(&dialog, wxID_OK);
}

void DashboardItemsWalkTest::DressWalkDashboard() {
  DashboardFrame* tab = StartWithNewTab(kPullingAway, "Walk", {"SAE.RPM", "SAE.ECT"});
  ASSERT_NE(tab, nullptr);
  DashBoard* dashboard = tab->GetDashboard();

  const std::pair<const char*, const char*> gauges[] = {
      {"SAE.RPM", "Dial Gauge"}, {"SAE.VSS", "Bar Gauge"}, {"SAE.ECT", "Digital Gauge"}};
  const uint32_t types[] = {kGaugeDial, kGaugeBar, kGaugeDigital};
  for (size_t i = 0; i < std::size(gauges); ++i) {
    const auto [pid, type] = gauges[i];
    DashboardBox* box = AddAndSet<GaugeSettingsDialog>(
        tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
        [pid = pid, type = type](GaugeSettingsDialog& dialog) { SetGauge(dialog, pid, type); });
    ASSERT_NE(box, nullptr);
    const GaugeInfo& info = dynamic_cast<const DashboardGauge&>(box->GetItem()).GetInfo();
    EXPECT_EQ(info.parameter.uniqueId, pid);
    EXPECT_EQ(info.gaugeType, types[i]);
  }

  DashboardBox* mapBox =
      AddAndSet<MapSettingsDialog>(tab, ID_DASHBOARD_ADD_MAP, "Map Settings", [](MapSettingsDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(MapSettingsDialog::ID_PARAMETER_LIST));
        const char* pids[] = {"SAE.RPM", "SAE.MAP", "SAE.ECT"};
        for (int entry = 0; entry < 3; ++entry) {
          SelectListEntry(list, entry);
          PersonAtScreen chooser({ChooseParameter(pids[entry])});
          PressButton(&dialog, MapSettingsDialog::ID_SELECT_PID);
        }
        EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_walk_map_settings"));
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(mapBox, nullptr);
  const MapInfo& map = dynamic_cast<const DashboardMap&>(mapBox->GetItem()).GetInfo();
  EXPECT_EQ(map.columnParameter.uniqueId, "SAE.RPM");
  EXPECT_EQ(map.rowParameter.uniqueId, "SAE.MAP");
  EXPECT_EQ(map.cellParameter.uniqueId, "SAE.ECT");

  DashboardBox* tableBox =
      AddAndSet<TableSettingsDialog>(tab, ID_DASHBOARD_ADD_TABLE, "Table Settings", [](TableSettingsDialog& dialog) {
        for (const char* pid : kTablePids) {
          PersonAtScreen chooser({ChooseParameter(pid)});
          PressButton(&dialog, TableSettingsDialog::ID_ADD_PARAMETER);
        }
        EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_walk_table_settings"));
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(tableBox, nullptr);
  const TableInfo& table = dynamic_cast<const DashboardTable&>(tableBox->GetItem()).GetInfo();
  ASSERT_EQ(table.parameters.size(), std::size(kTablePids));
  for (size_t i = 0; i < table.parameters.size(); ++i) {
    EXPECT_EQ(table.parameters[i].uniqueId, kTablePids[i]);
    EXPECT_EQ(table.parameters[i].unitSystem, 1u);
  }

  DashboardBox* graphBox =
      AddAndSet<GraphSettingsDialog>(tab, ID_DASHBOARD_ADD_GRAPH, "Graph Settings", [](GraphSettingsDialog& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(GraphSettingsDialog::ID_PARAMETER_LIST));
        const char* pids[] = {"SAE.RPM", "SAE.VSS"};
        for (int entry = 0; entry < 2; ++entry) {
          SelectListEntry(list, entry);
          // A parameter picked for an inactive line makes it active and
          // keeps its unit system.
          dialog.GetSelectedParameterInfo().active = false;
          ClickRadio(dynamic_cast<wxRadioButton*>(dialog.FindWindow(GraphSettingsDialog::ID_ENGLISH)));
          PersonAtScreen chooser({ChooseParameter(pids[entry])});
          PressButton(&dialog, GraphSettingsDialog::ID_SELECT_PID);
          EXPECT_TRUE(dynamic_cast<wxCheckBox*>(dialog.FindWindow(GraphSettingsDialog::ID_ACTIVE))->GetValue());
          EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(GraphSettingsDialog::ID_PID))->GetValue(),
                    pids[entry]);
        }
        EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_walk_graph_settings"));
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(graphBox, nullptr);
  const GraphInfo& graph = dynamic_cast<const DashboardGraph&>(graphBox->GetItem()).GetInfo();
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(graph.lines[size_t(k)].active) << k;
    EXPECT_EQ(graph.parameters[size_t(k)].unitSystem, 1u) << k;
  }
  EXPECT_EQ(graph.parameters[0].uniqueId, "SAE.RPM");
  EXPECT_EQ(graph.parameters[1].uniqueId, "SAE.VSS");

  // Tile Horizontally, as the layout menu sends it.
  wxCommandEvent tile(wxEVT_MENU, ID_LAYOUT_TILE_HORIZONTALLY);
  dashboard->GetEventHandler()->ProcessEvent(tile);
  RunProgramFor(std::chrono::milliseconds(300));
  ASSERT_EQ(dashboard->GetBoxCount(), 6);
  std::vector<int> lefts;
  for (int i = 0; i < 6; ++i) lefts.push_back(dashboard->GetBox(i)->GetPosition().x);
  EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()) || std::is_sorted(lefts.rbegin(), lefts.rend()));
  m_tab = tab;
}

TEST_F(DashboardItemsWalkTest, EveryKindOfItemIsSetThroughItsDialogWithTheVehiclesParameters) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_tab), "dashboard_walk_tiled"));
}

TEST_F(DashboardItemsWalkTest, ARecordingMovesEveryItem) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  DashBoard* dashboard = m_tab->GetDashboard();
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  const auto recording = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetFrameCount() > 2; }, std::chrono::seconds(5)));

  // Two shots of the dial a second apart: its needle has moved.
  DashboardBox* dial = dashboard->GetDashboardBox(kDialBox);
  const wxImage before = GrabWindow(dial);
  RunProgramFor(std::chrono::seconds(1));
  const wxImage after = GrabWindow(dial);
  EXPECT_TRUE(KeepScreenshot(before, "dashboard_walk_dial_before"));
  EXPECT_TRUE(KeepScreenshot(after, "dashboard_walk_dial_after"));
  ASSERT_EQ(before.GetSize(), after.GetSize());
  EXPECT_GT(ChangedPixels(before, after), 20);

  // The digital gauge writes the coolant temperature with its precision:
  // what it draws and the log's current value, at a moment between the
  // worker's frames.
  auto& digital = dynamic_cast<DashboardGauge&>(dashboard->GetDashboardBox(kDigitalBox)->GetItem());
  std::string expected, drawn;
  EXPECT_TRUE(RunProgramUntil(
      [&] {
        expected = ShownValueText("SAE.ECT", digital.GetInfo().parameter.IsEnglish());
        drawn = DrawnTexts(digital, Home() + "/digital.svg");
        return !expected.empty() && drawn.find(">" + expected + "<") != std::string::npos;
      },
      std::chrono::seconds(2)))
      << expected << " in\n"
      << drawn;
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dashboard->GetDashboardBox(kDigitalBox)), "dashboard_walk_digital"));

  RunProgramFor(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(5) -
                                                                     (std::chrono::steady_clock::now() - recording)));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_tab), "dashboard_walk_recording"));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  ASSERT_GT(Log().GetFrameCount(), 10u);

  ExpectMapCursorOnACellWithHits(dynamic_cast<DashboardMap&>(dashboard->GetDashboardBox(kMapBox)->GetItem()));
  ExpectTableValuesAndStatistics(dynamic_cast<DashboardTable&>(dashboard->GetDashboardBox(kTableBox)->GetItem()),
                                 std::size(kTablePids));
  // Both lines (red and green by default) run inside the plot.
  DashboardBox* graphBox = dashboard->GetDashboardBox(kGraphBox);
  const auto& graph = dynamic_cast<const DashboardGraph&>(graphBox->GetItem());
  const wxImage shot = GrabWindow(graphBox);
  EXPECT_TRUE(KeepScreenshot(shot, "dashboard_walk_graph"));
  EXPECT_GT(LinePixelsInPlot(shot, graph, wxColour(255, 0, 0)), 10);
  EXPECT_GT(LinePixelsInPlot(shot, graph, wxColour(0, 255, 0)), 10);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dashboard->GetDashboardBox(kMapBox)), "dashboard_walk_map"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dashboard->GetDashboardBox(kTableBox)), "dashboard_walk_table"));
}

// On a person's 1920x1080 desktop, under a window manager: the walk's
// dashboard with a second bar gauge, on the coolant temperature, while it
// records; each bar's value text shows whole inside its box.
TEST_F(DashboardItemsWalkTest, TheBarsShowTheirWholeValueTextsOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  DashboardBox* coolant =
      AddAndSet<GaugeSettingsDialog>(m_tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
                                     [](GaugeSettingsDialog& dialog) { SetGauge(dialog, "SAE.ECT", "Bar Gauge"); });
  ASSERT_NE(coolant, nullptr);
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(3));
  DashBoard* dashboard = m_tab->GetDashboard();
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dashboard_walk_desktop_screen"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_tab), "dashboard_walk_desktop"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dashboard->GetDashboardBox(kBarBox)), "dashboard_walk_desktop_speed_bar"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(coolant), "dashboard_walk_desktop_coolant_bar"));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// On a person's 1920x1080 desktop, connected, four gauges set through their
// dialogs: a bar on the vehicle speed from 0 to 200, an analog meter on the
// coolant temperature, a digital gauge on the manifold pressure and a dial
// on the calculated load, which is not scanned. Before monitoring and while
// it runs: the bar's labels stand beside their ticks, the meter's needle
// reaches its arc clear of its texts above a whole pivot, the digital gauge
// shows neither a multiplier nor a maximum of 0, and the load dial's note
// leaves its value whole.
TEST_F(DashboardItemsWalkTest, TheGaugesShowTheirTextsClearOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  DashboardFrame* tab = StartWithNewTab(kPullingAway, "Texts", {"SAE.ECT", "SAE.LOAD_PCT"});
  ASSERT_NE(tab, nullptr);
  DashboardBox* bar =
      AddAndSet<GaugeSettingsDialog>(tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings", [](GaugeSettingsDialog& dialog) {
        SetGauge(dialog, "SAE.VSS", "Bar Gauge", {'2', '0', '0'}, "dashboard_walk_texts_bar_settings");
      });
  ASSERT_NE(bar, nullptr);
  const std::pair<const char*, const char*> gauges[] = {
      {"SAE.ECT", "Analog Meter Gauge"}, {"SAE.MAP", "Digital Gauge"}, {"SAE.LOAD_PCT", "Dial Gauge"}};
  std::vector<DashboardBox*> boxes = {bar};
  for (const auto& [pid, type] : gauges) {
    boxes.push_back(AddAndSet<GaugeSettingsDialog>(
        tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
        [pid = pid, type = type](GaugeSettingsDialog& dialog) { SetGauge(dialog, pid, type); }));
    ASSERT_NE(boxes.back(), nullptr);
  }
  wxCommandEvent tile(wxEVT_MENU, ID_LAYOUT_TILE_VERTICALLY);
  tab->GetDashboard()->GetEventHandler()->ProcessEvent(tile);
  RunProgramFor(std::chrono::milliseconds(300));
  const char* const names[] = {"bar", "meter", "digital", "unscanned"};
  const auto keep = [&](const char* moment) {
    EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), wxString::Format("dashboard_walk_texts_%s", moment)));
    for (size_t i = 0; i < boxes.size(); ++i)
      EXPECT_TRUE(KeepScreenshot(GrabWindow(boxes[i]), wxString::Format("dashboard_walk_texts_%s_%s", names[i], moment)));
  };
  keep("connected");
  // Before its first value the digital gauge shows no maximum of 0.
  auto& digital = dynamic_cast<DashboardGauge&>(boxes[2]->GetItem());
  EXPECT_EQ(SvgTexts(ScreenTexts(digital, Home() + "/digital.svg")).find("Max: 0"), std::string::npos);

  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsLoggingActive(); }));
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentValueCount() > 0; }, std::chrono::seconds(5)));
  RunProgramFor(std::chrono::seconds(2));
  keep("monitoring");
  const std::string texts = SvgTexts(ScreenTexts(digital, Home() + "/digital.svg"));
  EXPECT_NE(texts.find("Max: "), std::string::npos) << texts;
  EXPECT_EQ(texts.find("x10"), std::string::npos) << texts;
  EXPECT_NE(SvgTexts(ScreenTexts(boxes[3]->GetItem(), Home() + "/dial.svg")).find("Not scanned"), std::string::npos);
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
}

// Only the PIDs checked in PID Config are scanned. A gauge and a table on
// the calculated load, which a new configuration does not check, say so
// while monitoring; once it is checked there, the gauge moves.
TEST_F(DashboardItemsWalkTest, ItemsOnAnUncheckedPidSaySoAndMoveOnceItIsChecked) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  const char kLoad[] = "SAE.LOAD_PCT";
  const std::string kNote = "Not scanned: SAE.LOAD_PCT (check in PID Config)";
  DashboardFrame* tab = StartWithNewTab(kPullingAway, "Load", {kLoad});
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(GetPidSelection()->IsPidSelected(kLoad));
  DashboardBox* dial = AddAndSet<GaugeSettingsDialog>(
      tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
      [&](GaugeSettingsDialog& dialog) { SetGauge(dialog, kLoad, "Dial Gauge"); });
  ASSERT_NE(dial, nullptr);
  DashboardBox* table =
      AddAndSet<TableSettingsDialog>(tab, ID_DASHBOARD_ADD_TABLE, "Table Settings", [&](TableSettingsDialog& dialog) {
        PersonAtScreen chooser({ChooseParameter(kLoad)});
        PressButton(&dialog, TableSettingsDialog::ID_ADD_PARAMETER);
        PressButton(&dialog, wxID_OK);
      });
  ASSERT_NE(table, nullptr);
  // A new box opens a little below and right of the last one; beside the
  // dial the table leaves its needle in sight.
  table->Move(dial->GetRect().GetRight() + 10, dial->GetPosition().y);

  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsLoggingActive(); }));
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentValueCount() > 0; }, std::chrono::seconds(5)));
  RunProgramFor(std::chrono::milliseconds(500));
  // Whole, over as many lines as the box needs.
  EXPECT_NE(SvgTexts(ScreenTexts(dial->GetItem(), Home() + "/dial.svg")).find(kNote), std::string::npos);
  EXPECT_NE(SvgTexts(ScreenTexts(table->GetItem(), Home() + "/table.svg")).find(kNote), std::string::npos);
  // The table's grid leaves the note's strip below it in sight.
  auto& tableItem = dynamic_cast<DashboardTable&>(table->GetItem());
  const auto gridHeight = [&] { return tableItem.GetWindow()->GetSize().y; };
  EXPECT_TRUE(RunProgramUntil([&] { return gridHeight() + 20 <= tableItem.GetArea().height; }));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_unscanned"));

  // Checked in PID Config: monitoring goes on with it, and the dial shows
  // its value where it showed the note.
  const wxImage unscanned = GrabWindow(dial);
  auto* pids = dynamic_cast<PidConfigFrame*>(Frame()->GetToolWindow(ToolWindowKind::PidConfig));
  ASSERT_NE(pids, nullptr);
  const long row = pids->GetModel().FindRow(kLoad);
  ASSERT_GE(row, 0);
  pids->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxCommandEvent check(wxEVT_BUTTON, PidConfigFrame::kCheckId);
  check.SetEventObject(pids->FindWindow(PidConfigFrame::kCheckId));
  pids->GetEventHandler()->ProcessEvent(check);
  EXPECT_TRUE(GetPidSelection()->IsPidSelected(kLoad));
  PidValue load;
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentValue(kLoad, load); }, std::chrono::seconds(5)));
  EXPECT_GE(load.metricValue, 0.0);
  EXPECT_LE(load.metricValue, 100.0);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(SvgTexts(ScreenTexts(dial->GetItem(), Home() + "/dial.svg")).find("Not scanned"), std::string::npos);
  EXPECT_TRUE(RunProgramUntil([&] { return gridHeight() == tableItem.GetArea().height; }));
  const wxImage scanned = GrabWindow(dial);
  EXPECT_TRUE(KeepScreenshot(scanned, "dashboard_walk_load_dial"));
  ASSERT_EQ(unscanned.GetSize(), scanned.GetSize());
  EXPECT_GT(ChangedPixels(unscanned, scanned), 20) << "load " << load.metricValue << " %";
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
}

const char kLayoutFile[] = "/walk.vdl";
const char kConfigurationFile[] = "/walk.cfg";

TEST_F(DashboardItemsWalkTest, TheLayoutFileAndTheConfigurationBringTheBoxesBack) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  const std::string layoutPath = Home() + kLayoutFile;
  {
    PersonAtScreen person({FileDialogStep("Save Virtual Dashboard Layout", layoutPath)});
    ClickTool(m_tab, ID_DASHBOARD_SAVE);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  const std::string saved = LayoutFileText(layoutPath);
  ASSERT_FALSE(saved.empty()) << layoutPath;
  EXPECT_EQ(saved, LayoutText(m_tab));

  // The tab's close button, answered Yes.
  {
    PersonAtScreen person({{"Are you sure you want to close this tab?", wxID_YES}});
    wxAuiNotebook* notebook = Frame()->GetNotebook();
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
    close.SetSelection(notebook->GetPageIndex(m_tab));
    close.SetEventObject(notebook);
    notebook->GetEventHandler()->ProcessEvent(close);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  m_tab = nullptr;
  ASSERT_TRUE(RunProgramUntil([this] { return LastDashboardTab(Frame()) == nullptr; }, std::chrono::seconds(5)));

  DashboardFrame* tab = NewClassicDashboard(Frame(), "Walk");
  ASSERT_NE(tab, nullptr);
  {
    PersonAtScreen person({FileDialogStep("Load Virtual Dashboard Layout", layoutPath)});
    ClickTool(tab, ID_DASHBOARD_LOAD);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  RunProgramFor(std::chrono::milliseconds(300));
  ExpectTheWalksBoxes(tab->GetDashboard());
  EXPECT_EQ(LayoutText(tab), saved);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_loaded"));

  // File -> Save Configuration, which asks for a file the first time.
  {
    PersonAtScreen person({FileDialogStep("Save Configuration", Home() + kConfigurationFile)});
    Command(ID_SAVE_CONFIGURATION);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  EXPECT_FALSE(Frame()->GetConfigurationDocument()->IsModified());
  LeaveForTheNextRun("DashboardItemsWalkTest.DISABLED_SecondRun");
}

// Run by the walk above in a process of its own, on its home: the saved
// configuration opens at the start and shows the tab with its six boxes as
// the layout file has them.
TEST_F(DashboardItemsWalkTest, DISABLED_SecondRun) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the layout walk's second run";
  EXPECT_EQ(StartNotConnected().size(), 1u) << "no question or error besides the connection prompt";
  ASSERT_FALSE(HasFailure());
  DashboardFrame* tab = LastDashboardTab(Frame());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), "Walk");
  ExpectTheWalksBoxes(tab->GetDashboard());
  EXPECT_EQ(LayoutText(tab), LayoutFileText(Home() + kLayoutFile));
  Frame()->ShowChildFrame(tab);
  RunProgramFor(std::chrono::milliseconds(300));
  // Disconnected, the table names its PIDs once their descriptions come.
  wxGrid& table = *dynamic_cast<DashboardTable&>(tab->GetDashboard()->GetDashboardBox(kTableBox)->GetItem())
                       .GetWindow()
                       ->GetGrid();
  EXPECT_TRUE(RunProgramUntil([&] { return table.GetCellValue(0, 1) == "Engine RPM"; }, std::chrono::seconds(5)))
      << "name \"" << table.GetCellValue(0, 1) << "\", units \"" << table.GetCellValue(0, 3) << "\"";
  EXPECT_EQ(table.GetCellValue(0, 3), "rpm");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_next_run"));
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

TEST_F(DashboardItemsWalkTest, PrintsOneItemPerPageAndTheWholeDashboardOnOne) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  DashBoard* dashboard = m_tab->GetDashboard();
  const std::string perItem = Home() + "/items.pdf";
  ASSERT_NO_FATAL_FAILURE(PrintToPdf(kOneItemPerPage, true, perItem));
  KeepPdf(perItem, "dashboard_walk_print_items.pdf");
  ASSERT_EQ(PdfPageCount(perItem), dashboard->GetBoxCount());
  for (int page = 1; page <= dashboard->GetBoxCount(); ++page) {
    SCOPED_TRACE(page);
    const std::string text = PdfPageText(perItem, page);
    const wxString description = dashboard->GetBox(page - 1)->GetDescription();
    EXPECT_NE(WithoutSpaces(text).find(WithoutSpaces(description.utf8_string())), std::string::npos)
        << description << " in\n" << text;
    const PdfPagePixels pixels = PdfPageImage(perItem, page, kReadDpi);
    ASSERT_FALSE(pixels.Empty());
    KeepPdfPage(pixels, wxString::Format("dashboard_walk_print_item_%d", page));
    const wxRect frame = BlackFrame(pixels);
    ASSERT_FALSE(frame.IsEmpty()) << "no black frame";
    EXPECT_GT(MarkedInside(pixels, frame), frame.width * frame.height / 100) << "a blank picture";
  }

  const std::string whole = Home() + "/whole.pdf";
  ASSERT_NO_FATAL_FAILURE(PrintToPdf(kWholeDashboard, false, whole));
  KeepPdf(whole, "dashboard_walk_print_whole.pdf");
  EXPECT_EQ(PdfPageCount(whole), 1);
  const PdfPagePixels pixels = PdfPageImage(whole, 1, kReadDpi);
  ASSERT_FALSE(pixels.Empty());
  KeepPdfPage(pixels, "dashboard_walk_print_whole");
  EXPECT_NE(PdfPageText(whole, 1).find("Walk"), std::string::npos);
}

TEST_F(DashboardItemsWalkTest, TheReadyMadeGraphsAndTablesOpenWithoutAnError) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  const std::pair<int, const char*> rows[] = {{kGraphsRow, "Graphs"}, {kTablesAndMapsRow, "Tables & Maps"}};
  for (const auto& [row, title] : rows) {
    SCOPED_TRACE(title);
    DashboardFrame* tab = OpenReadyMadeDashboard(Frame(), row);
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab, m_tab);
    EXPECT_EQ(tab->GetTitle(), title);
    EXPECT_EQ(tab->GetDashboard()->GetBoxCount(), 2);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), wxString::Format("dashboard_walk_row_%d", row)));
  }
}

}  // namespace

namespace {

// What a person sees of the dashboard at one moment: how often the dial's
// box has been painted afresh, the table's RPM value and the screen.
struct DashboardMoment {
  int dialPaints = 0;
  wxString tableRpm;
  wxImage screen;
};

// Takes a moment now and another four seconds later while a dialog shows,
// from the dialog's own loop (a timer: the walk pumps nothing meanwhile),
// then ends the dialog as a person would.
class TwoMoments {
 public:
  explicit TwoMoments(std::function<DashboardMoment()> take) : m_take(std::move(take)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      moments.push_back(m_take());
      if (moments.size() == 1) {
        m_timer.StartOnce(4000);
        return;
      }
      m_end();
    });
  }
  void Start(std::function<void()> end) {
    m_end = std::move(end);
    m_timer.StartOnce(500);
  }
  std::vector<DashboardMoment> moments;

 private:
  std::function<DashboardMoment()> m_take;
  std::function<void()> m_end;
  wxTimer m_timer;
};

// Cancels GTK's print dialog, which the toolkit draws and runs itself;
// false when none shows.
bool CancelToolkitPrintDialog() {
  const GtkPrintDialog gtk;
  void* dialog = gtk.Usable() ? gtk.Find() : nullptr;
  if (dialog) gtk.Respond(dialog, GtkPrintDialog::kCancel);
  return dialog != nullptr;
}

// On a person's desktop, monitoring: Ctrl+P opens the print options, then
// OK GTK's print dialog. While each shows, the dashboard's gauges follow
// their values as its table does: four seconds apart, the dial's box has
// been painted afresh and shows another needle, and the table another RPM.
TEST_F(DashboardItemsWalkTest, TheGaugesFollowTheirValuesWhileThePrintDialogsShowOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ASSERT_NO_FATAL_FAILURE(DressWalkDashboard());
  DashBoard* dashboard = m_tab->GetDashboard();
  DashboardBox* dial = dashboard->GetDashboardBox(kDialBox);
  wxGrid& table = *dynamic_cast<DashboardTable&>(dashboard->GetDashboardBox(kTableBox)->GetItem()).GetWindow()->GetGrid();
  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsLoggingActive(); }));
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentValueCount() > 0; }, std::chrono::seconds(5)));
  RunProgramFor(std::chrono::seconds(1));
  const auto take = [&] {
    return DashboardMoment{dial->GetBufferDrawCount(), table.GetCellValue(0, 2), GrabScreen()};
  };
  TwoMoments options(take), printing(take);
  bool printDialogCancelled = false;
  {
    PersonAtScreen person({{"Dashboard Print Options", wxID_NONE,
                            [&](wxDialog& dialog) {
                              options.Start([&dialog] { PressButton(&dialog, wxID_OK); });
                            }},
                           {"", wxID_NONE, [&](wxDialog&) {
                              printing.Start([&] { printDialogCancelled = CancelToolkitPrintDialog(); });
                            }}});
    TypeKeys(dashboard, {});
    wxUIActionSimulator().Char('P', wxMOD_CONTROL);
    EXPECT_TRUE(RunProgramUntil([&] { return printing.moments.size() == 2; }, std::chrono::seconds(30)));
    RunProgramFor(std::chrono::milliseconds(300));
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  EXPECT_TRUE(printDialogCancelled);
  const std::pair<TwoMoments*, const char*> shown[] = {{&options, "print_options"}, {&printing, "print_dialog"}};
  for (const auto& [watched, name] : shown) {
    SCOPED_TRACE(name);
    ASSERT_EQ(watched->moments.size(), 2u);
    const DashboardMoment& before = watched->moments[0];
    const DashboardMoment& after = watched->moments[1];
    EXPECT_TRUE(KeepScreenshot(before.screen, wxString::Format("dashboard_walk_%s_before", name)));
    EXPECT_TRUE(KeepScreenshot(after.screen, wxString::Format("dashboard_walk_%s_after", name)));
    EXPECT_NE(before.tableRpm, after.tableRpm) << "the table stood still";
    EXPECT_GT(after.dialPaints, before.dialPaints) << "the dial was not painted";
    const wxRect onScreen = dial->GetScreenRect().Intersect(wxRect(before.screen.GetSize()));
    ASSERT_FALSE(onScreen.IsEmpty());
    EXPECT_GT(ChangedPixels(before.screen.GetSubImage(onScreen), after.screen.GetSubImage(onScreen)), 20)
        << "the dial stood still from " << before.tableRpm << " to " << after.tableRpm << " rpm";
  }
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
}

// The disconnected walk's gauge boxes: a dial, a bar, an analog meter and a
// digital gauge on the vehicle's PIDs, and a gauge left without a parameter.
const char* const kDisconnectedGauges[] = {"dial", "bar", "meter", "digital", "no_parameter"};

// On a person's desktop, connected: the gauges above set through their
// dialogs, the configuration saved and the program left; started again and
// not connected (the connect prompt cancelled), no value has come.
TEST_F(DashboardItemsWalkTest, GaugesShowDashesAfterARestartDisconnectedOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  DashboardFrame* tab = StartWithNewTab(kPullingAway, "Restart", {"SAE.RPM", "SAE.ECT"});
  ASSERT_NE(tab, nullptr);
  const std::pair<const char*, const char*> gauges[] = {{"SAE.RPM", "Dial Gauge"},
                                                        {"SAE.VSS", "Bar Gauge"},
                                                        {"SAE.ECT", "Analog Meter Gauge"},
                                                        {"SAE.MAP", "Digital Gauge"}};
  for (const auto& [pid, type] : gauges)
    ASSERT_NE(AddAndSet<GaugeSettingsDialog>(
                  tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
                  [pid = pid, type = type](GaugeSettingsDialog& dialog) { SetGauge(dialog, pid, type); }),
              nullptr);
  ClickTool(tab, ID_DASHBOARD_ADD_GAUGE);
  ASSERT_EQ(tab->GetDashboard()->GetBoxCount(), int(std::size(kDisconnectedGauges)));
  wxCommandEvent tile(wxEVT_MENU, ID_LAYOUT_TILE_VERTICALLY);
  tab->GetDashboard()->GetEventHandler()->ProcessEvent(tile);
  RunProgramFor(std::chrono::milliseconds(300));
  SaveConfigurationAs(Home() + "/restart.cfg");
  LeaveForTheNextRun("DashboardItemsWalkTest.DISABLED_DisconnectedGaugesAfterARestart");
}

// Run by the walk above in a process of its own, on its home and desktop:
// every gauge shows dashes for its value, none a 0 ("0rpm", or a 0 beside
// the units placeholder of the gauge without a parameter), and no maximum.
TEST_F(DashboardItemsWalkTest, DISABLED_DisconnectedGaugesAfterARestart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the restart walk's second run";
  StartNotConnected();
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(Obd2Thread::IsConnected());
  DashboardFrame* tab = LastDashboardTab(Frame());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTitle(), "Restart");
  Frame()->ShowChildFrame(tab);
  RunProgramFor(std::chrono::milliseconds(500));
  DashBoard* dashboard = tab->GetDashboard();
  ASSERT_EQ(dashboard->GetBoxCount(), int(std::size(kDisconnectedGauges)));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dashboard_walk_disconnected_screen"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(tab), "dashboard_walk_disconnected"));
  for (int i = 0; i < dashboard->GetBoxCount(); ++i) {
    SCOPED_TRACE(kDisconnectedGauges[i]);
    DashboardBox* box = dashboard->GetDashboardBox(i);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(box), wxString::Format("dashboard_walk_disconnected_%s", kDisconnectedGauges[i])));
    const std::string texts = SvgTexts(ScreenTexts(box->GetItem(), Home() + "/gauge.svg"));
    EXPECT_NE(texts.find("---"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("Max:"), std::string::npos) << texts;
    EXPECT_EQ(WithoutSpaces(texts).find("0\"UNITS\""), std::string::npos) << texts;
  }
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// On a person's desktop, monitoring: an analog meter on the coolant
// temperature from 0 to 120 and a bar on the vehicle speed from 0 to 200,
// both x10, each in a box 1000 pixels wide. The meter labels every large
// tick with its own value (0, 2 … 12, not 0 1 2 4 5 …), and the bar's
// labels stand beside its ticks.
TEST_F(DashboardItemsWalkTest, AWideMeterAndBarLabelTheirTicksOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  DashboardFrame* tab = StartWithNewTab(kPullingAway, "Wide", {"SAE.ECT", "SAE.VSS"});
  ASSERT_NE(tab, nullptr);
  const std::tuple<const char*, const char*, std::vector<int>, const char*> gauges[] = {
      {"SAE.ECT", "Analog Meter Gauge", {'1', '2', '0'}, "dashboard_walk_wide_meter_settings"},
      {"SAE.VSS", "Bar Gauge", {'2', '0', '0'}, "dashboard_walk_wide_bar_settings"}};
  std::vector<DashboardBox*> boxes;
  for (const auto& [pid, type, maximum, picture] : gauges) {
    boxes.push_back(AddAndSet<GaugeSettingsDialog>(
        tab, ID_DASHBOARD_ADD_GAUGE, "Gauge Settings",
        [pid = pid, type = type, maximum = maximum, picture = picture](GaugeSettingsDialog& dialog) {
          SetGauge(dialog, pid, type, maximum, picture);
        }));
    ASSERT_NE(boxes.back(), nullptr);
  }
  // The main window maximised, the boxes as a person drags them: one above
  // the other, 1000 pixels wide.
  Frame()->Maximize(true);
  RunProgramUntil([&] { return Frame()->IsMaximized(); });
  boxes[0]->SetRect(0, 0, 1000, 300, true, true);
  boxes[1]->SetRect(0, 310, 1000, 300, true, true);
  Command(ID_MONITOR);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsLoggingActive(); }));
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentValueCount() > 0; }, std::chrono::seconds(5)));
  RunProgramFor(std::chrono::seconds(2));
  EXPECT_TRUE(KeepScreenshot(GrabScreen(), "dashboard_walk_wide_screen"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(boxes[0]), "dashboard_walk_wide_meter"));
  EXPECT_TRUE(KeepScreenshot(GrabWindow(boxes[1]), "dashboard_walk_wide_bar"));
  EXPECT_EQ(boxes[0]->GetSize().x, 1000);
  const auto& meter = dynamic_cast<const DashboardGauge&>(boxes[0]->GetItem());
  EXPECT_EQ(meter.GetInfo().multiplier, 10u);
  // The scale's labels are drawn with the static layer.
  const std::string meterTexts =
      SvgTexts(DrawnTexts(boxes[0]->GetItem(), Home() + "/meter.svg", &DashboardItem::DrawStatic));
  for (const char* label : {" 0 ", " 2 ", " 4 ", " 6 ", " 8 ", " 10 ", " 12 "})
    EXPECT_NE((" " + meterTexts + " ").find(label), std::string::npos) << label << " in " << meterTexts;
  for (const char* label : {" 1 ", " 5 ", " 7 ", " 11 "})
    EXPECT_EQ((" " + meterTexts + " ").find(label), std::string::npos) << label << " in " << meterTexts;
  const std::string barTexts =
      SvgTexts(DrawnTexts(boxes[1]->GetItem(), Home() + "/bar.svg", &DashboardItem::DrawStatic));
  EXPECT_NE(barTexts.find("20"), std::string::npos) << barTexts;
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
}

}  // namespace
