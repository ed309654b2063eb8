#pragma once
// The gauge item: one parameter shown as a dial, digital readout, bar or
// analog meter, with its settings in a GaugeInfo record.
#include "dashboard-model/GaugeInfo.h"
#include "ui/dashboards/DashboardItem.h"

// The item's drawing modes as the renderers see them: white fills for a
// transparent background, black outline and ticks for black text.
struct GaugeDrawModes {
  bool transparentBackground = false;
  bool blackText = false;
};

class DashboardGauge : public DashboardItem {
 public:
  DashboardGauge();

  GaugeInfo& GetInfo() { return m_info; }
  const GaugeInfo& GetInfo() const { return m_info; }

  // Drops every text area's cache, then sets the flag.
  void SetStaticPartDirty(bool dirty) override;
  // The record's area follows the item's.
  void SetArea(const wxRect& area) override;
  // The described PID's name; else its id; else "(invalid parameter)".
  wxString GetDescription() const override;
  // The one id, also when it is empty.
  wxArrayString GetParameterIds() const override;
  // The type's renderer draws here; a type without one draws nothing.
  void DrawStatic(wxDC& dc) override;
  void DrawDynamic(wxDC& dc) override;
  void ReadXml(YXmlNode element) override;
  void WriteXml(YXmlNode element) const override;

  // The texts every gauge type draws, each in its text area over the
  // record's area, outlined while highlighted: the title, multiplier and
  // units on the static layer; the value (for the digital type its text)
  // and the maximum, minimum and average on the dynamic one.
  void DrawStaticTextAreas(wxDC& dc);
  void DrawDynamicTextAreas(wxDC& dc);
  GaugeDrawModes GetDrawModes() const { return {IsTransparentBackground(), IsBlackText()}; }

 private:
  void DrawLayer(wxDC& dc, bool dynamic);
  void DrawText(wxDC& dc, GaugeTextIndex index, const std::string& text);

  GaugeInfo m_info;
};
