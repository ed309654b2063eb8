#pragma once
// Small vector dashboards made in code for the tab, designer and benchmark
// cases: coloured rectangles in a grid on the foreground layer, over a
// dashboard background of their own colour.
#include <memory>

#include "vector-dashboard/KelvoRectangle.h"
#include "vector-dashboard/Kelvoboard.h"

namespace designertest {

// `count` rectangles, each a colour of its own, in rows of ten.
inline std::unique_ptr<Kelvoboard> SmallDashboard(int count = 4, bool keepAspect = false) {
  auto board = std::make_unique<Kelvoboard>();
  board->SetBackgroundColor(YGColor(20, 40, 160, 255));
  board->SetMaintainAspectRatio(keepAspect);
  KelvoObject* foreground = board->GetFirstChild()->GetNextSibling();
  for (int i = 0; i < count; ++i) {
    auto* rectangle = new KelvoRectangle;
    rectangle->SetCenterPoint(YGPoint(10.0 + (i % 10) * 9.0, 10.0 + (i / 10) * 18.0));
    rectangle->SetSize(YGSize(7.0, 14.0));
    rectangle->GetBrush().SetColor(YGColor(uint8_t(250 - i * 4), uint8_t(60 + i * 3), 30, 255));
    foreground->AddChild(rectangle);
  }
  return board;
}

}  // namespace designertest
