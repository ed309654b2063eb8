/*
 * Builds a small vector dashboard in memory and saves it to the given path. One layer holds a ring
 * of labelled ticks, a needle on SAE.RPM, two value texts and an Off/On state tracker. Each part
 * is filled in and hung under its parent with AddChild, and the finished tree is written at the
 * end. The tracker's two pictures are also left as PNG files in the same folder.
 */
#include "GaugeDesignSteps.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <tuple>

#include "vector-dashboard/KelvoEngine.h"
#include "vector-dashboard/KelvoLayer.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoNeedle.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoStateTracker.h"
#include "vector-dashboard/KelvoText.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

// A small one-colour PNG beside the dashboard file, read back as the
// picture's image.
YGImage ColourPicture(const wxString& path, unsigned char red, unsigned char green) {
  wxImage image(16, 16);
  image.SetRGB(wxRect(0, 0, 16, 16), red, green, 0);
  EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
  wxImage loaded;
  EXPECT_TRUE(loaded.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
  return YGImage(loaded);
}

// Makes a text bound to a PID; the caller hands the new object to a parent. The format is printf
// style, so "%.0f km/h" turns 88.4 into "88 km/h".
KelvoText* ValueText(const char* pid, const char* format, const YGPoint& position) {
  auto* text = new KelvoText;
  text->SetUseObdiiValue(true);
  text->GetObdiiValue().SetPidName(pid);
  text->SetFormatString(format);
  text->SetPosition(position);
  return text;
}

}  // namespace

void DesignTheGauge(const std::string& vgzPath) {
  // ColourPicture saves and loads PNG, which needs this handler; the check keeps a second one from
  // being registered.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxString folder = wxFileName(wxString::FromUTF8(vgzPath)).GetPath();
  Kelvoboard board;
  auto* layer = new KelvoLayer;
  board.AddChild(layer);

  auto* ticks = new KelvoTickMarks;
  // A local copy: the edits below reach the ticks only through SetScale.
  KelvoTickScale scale = ticks->GetScale();
  scale.centre = YGPoint(50, 50);
  scale.horizontalRadius = scale.verticalRadius = 40;
  scale.count = 9;
  scale.labelEnd = 8;
  ticks->SetScale(scale);
  ticks->AddChild(new KelvoLine);
  auto* label = new KelvoText;
  label->SetFormatString("%.0f");
  ticks->AddChild(label);
  layer->AddChild(ticks);

  auto* needle = new KelvoNeedle;
  needle->GetObdiiValue().SetPidName("SAE.RPM");
  needle->SetCircularRange(0, 8000);
  auto* pointer = new KelvoLine;
  pointer->SetStartPoint(YGPoint(50, 50));
  // 21.21 left and 21.21 along y from the centre, a length of about 30 that stays inside the tick
  // radius of 40.
  pointer->SetEndPoint(YGPoint(28.79, 71.21));
  YArrayFloat64 widths;
  widths.Add(1.0);
  pointer->SetWidths(widths);
  needle->AddChild(pointer);
  layer->AddChild(needle);

  layer->AddChild(ValueText("SAE.VSS", "%.0f km/h", YGPoint(50, 74)));
  layer->AddChild(ValueText("SAE.RPM", "%.0f rpm", YGPoint(50, 82)));

  auto* tracker = new KelvoStateTracker;
  for (const auto& [state, red, green] : {std::tuple("Off", 230, 0), std::tuple("On", 0, 200)}) {
    auto* item = new KelvoStateItem;
    item->SetStateId(state);
    auto* picture = new KelvoPicture;
    picture->SetCentre(YGPoint(86, 14));
    picture->SetSize(YGSize(10, 10));
    picture->SetImage(ColourPicture(folder + "/" + state + ".png", red, green));
    item->AddChild(picture);
    tracker->AddChild(item);
  }
  // Must match a state id given in the loop above.
  tracker->SetDefaultState("On");
  tracker->SetCurrentState("On");
  layer->AddChild(tracker);

  EXPECT_TRUE(Kelvo_SaveDashboardFile(&board, vgzPath.c_str())) << vgzPath;
}
