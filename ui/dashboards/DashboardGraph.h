#pragma once
// The graph item: up to eight parameters of the open log plotted over a
// window of frames around the current frame, each as a line with its own
// vertical axis, under a common axis of frame numbers. Drawn on the box;
// the box forwards its zoom buttons here.
#include "dashboard-model/GraphFrameValues.h"
#include "dashboard-model/GraphInfo.h"
#include "dashboard-model/GraphRules.h"
#include "ui/dashboards/DashboardItem.h"

class DashboardGraph : public DashboardItem {
 public:
  DashboardGraph();

  GraphInfo& GetInfo() { return m_info; }
  const GraphInfo& GetInfo() const { return m_info; }

  // Drops every text area's cache, then sets the flag.
  void SetStaticPartDirty(bool dirty) override;
  // The record's area follows the item's.
  void SetArea(const wxRect& area) override;
  // The zoom in percent, then the active lines' ids with their PID names,
  // or "(none)".
  wxString GetDescription() const override;
  // The id of each active line's parameter, once per line.
  wxArrayString GetParameterIds() const override;
  // Every y axis takes its configured range afresh at the next drawing;
  // the held frame values are dropped.
  void ResetValues() override;
  // Only a line graph (type 0) draws.
  void DrawStatic(wxDC& dc) override;
  void DrawDynamic(wxDC& dc) override;
  void ReadXml(YXmlNode element) override;
  void WriteXml(YXmlNode element) const override;

  // A tenth fewer (down to 5 frames' worth) or more hundreds of frames.
  void ZoomIn();
  void ZoomOut();

  // The frame window, over the log document as it is now.
  double GetVisibleSpan() const;
  uint32_t GetPointCount() const;
  int32_t GetCurrentPointIndex(uint32_t n) const;
  double GetPointPercent(uint32_t i) const;
  // The value the axis shows t percent along it; a vertical axis's range is
  // made valid first.
  double GetAxisValueAt(double t, AxisInfo& axis);
  // Point i's value of the parameter in its unit system; 0.0 for a frame
  // without a number.
  double GetPointValue(uint32_t i, uint32_t n, const DashboardParameter& parameter) const;

  // Frames read from the log since construction (the window is kept
  // between draws).
  uint64_t GetFramesRead() const { return m_frames.FramesRead(); }

 private:
  void DrawLineGraphStatic(wxDC& dc);
  void DrawLineGraphDynamic(wxDC& dc);
  void DrawGridLines(wxDC& dc, const GridLineInfo& grid);
  void DrawAxis(wxDC& dc, AxisInfo& axis);
  void DrawParameterLine(wxDC& dc, GraphParameterInfo& line, uint32_t n);
  void DrawMarker(wxDC& dc, const GraphParameterInfo& line, int x, int y);
  void DrawHighlighter(wxDC& dc, uint32_t n);
  void DrawText(wxDC& dc, int index, const std::string& text);
  // Brings the held frame window up to the log; its point count.
  uint32_t UpdateFrames();
  DashboardRect GraphRectangle() const;
  // The line's parameter, or an empty one for an index out of range.
  const DashboardParameter& LineParameter(int line) const;

  GraphInfo m_info;
  GraphFrameValues m_frames;
};
