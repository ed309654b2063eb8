#include "ui/dashboards/DashboardGauge.h"

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "ui/dashboards/GaugeAnalogMeter.h"
#include "ui/dashboards/GaugeBar.h"
#include "ui/dashboards/GaugeDial.h"
#include "ui/dashboards/GaugeDigital.h"
#include "ui/dashboards/TextAreaPainter.h"

namespace {

struct GaugeRenderer {
  void (*drawStatic)(DashboardGauge&, wxDC&);
  void (*drawDynamic)(DashboardGauge&, wxDC&);
};

// By gauge type: dial, digital, bar, analog meter.
const GaugeRenderer kRenderers[] = {{DrawDialStatic, DrawDialDynamic},
                                    {DrawDigitalStatic, DrawDigitalDynamic},
                                    {DrawBarStatic, DrawBarDynamic},
                                    {DrawAnalogMeterStatic, DrawAnalogMeterDynamic}};

const GaugeRenderer* FindRenderer(uint32_t type) {
  return type < sizeof(kRenderers) / sizeof(kRenderers[0]) ? &kRenderers[type] : nullptr;
}

}  // namespace

DashboardGauge::DashboardGauge() { SetKind(kDashboardGauge); }

void DashboardGauge::SetStaticPartDirty(bool dirty) {
  DropTextAreaCaches(m_info.textAreas);
  DashboardItem::SetStaticPartDirty(dirty);
}

void DashboardGauge::SetArea(const wxRect& area) {
  DashboardItem::SetArea(area);
  FollowArea(m_info.area, area);
}

wxString DashboardGauge::GetDescription() const {
  const std::string& id = m_info.parameter.uniqueId;
  PidInfoRecord record;
  const PidSelection* selection = GetParameterSource().selection;
  if (selection && selection->FindPidInfo(id.c_str(), record)) return wxString::FromUTF8(record.name);
  if (!id.empty()) return wxString::FromUTF8(id);
  return _("(invalid parameter)");
}

wxArrayString DashboardGauge::GetParameterIds() const {
  wxArrayString ids;
  ids.Add(wxString::FromUTF8(m_info.parameter.uniqueId));
  return ids;
}

void DashboardGauge::DrawStatic(wxDC& dc) {
  if (const GaugeRenderer* renderer = FindRenderer(m_info.gaugeType)) renderer->drawStatic(*this, dc);
}

void DashboardGauge::DrawDynamic(wxDC& dc) {
  if (const GaugeRenderer* renderer = FindRenderer(m_info.gaugeType)) renderer->drawDynamic(*this, dc);
}

void DashboardGauge::DrawStaticTextAreas(wxDC& dc) {
  const ParameterSource source = GetParameterSource();
  const auto& areas = m_info.textAreas;
  DrawText(dc, kGaugeTextTitle, FormatTextArea(areas[kGaugeTextTitle], GetParameterTitle(m_info.parameter)));
  DrawText(dc, kGaugeTextMultiplier, FormatTextArea(areas[kGaugeTextMultiplier], int64_t(m_info.multiplier)));
  DrawText(dc, kGaugeTextUnits,
           FormatTextArea(areas[kGaugeTextUnits], GetParameterUnits(m_info.parameter, source)));
}

void DashboardGauge::DrawDynamicTextAreas(wxDC& dc) {
  const ParameterSource source = GetParameterSource();
  const DashboardParameter& p = m_info.parameter;
  const auto& areas = m_info.textAreas;
  const DashboardTextArea& value = areas[kGaugeTextValue];
  DrawText(dc, kGaugeTextValue,
           m_info.gaugeType == kGaugeDigital ? FormatTextArea(value, GetParameterValueText(p, source))
                                             : FormatTextArea(value, GetParameterValue(p, source)));
  DrawText(dc, kGaugeTextMaximum, FormatTextArea(areas[kGaugeTextMaximum], GetParameterMaximum(p, source)));
  DrawText(dc, kGaugeTextMinimum, FormatTextArea(areas[kGaugeTextMinimum], GetParameterMinimum(p, source)));
  DrawText(dc, kGaugeTextAverage, FormatTextArea(areas[kGaugeTextAverage], GetParameterAverage(p, source)));
}

void DashboardGauge::DrawText(wxDC& dc, GaugeTextIndex index, const wxString& text) {
  const DashboardRect& a = m_info.area;
  DrawTextArea(dc, text, m_info.textAreas[index], wxRect(a.x, a.y, a.width, a.height), m_info.highlightTextAreas,
               true);
}

void DashboardGauge::ReadXml(YXmlNode element) { ReadGaugeInfo(element, m_info); }

void DashboardGauge::WriteXml(YXmlNode element) const { WriteGaugeInfo(element, m_info); }
