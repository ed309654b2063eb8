#include "ui/dashboards/DashboardGauge.h"

#include <wx/intl.h>

#include <algorithm>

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

void DashboardGauge::DrawStatic(wxDC& dc) { DrawLayer(dc, false); }

void DashboardGauge::DrawDynamic(wxDC& dc) { DrawLayer(dc, true); }

// Over the unscanned note the gauge is drawn in the part of its area above
// it, so that the note covers none of its texts.
void DashboardGauge::DrawLayer(wxDC& dc, bool dynamic) {
  const GaugeRenderer* renderer = FindRenderer(m_info.gaugeType);
  if (!renderer) return;
  const DashboardRect kept = m_info.area;
  m_info.area.height = std::max(0, kept.height - GetNoteHeight());
  (dynamic ? renderer->drawDynamic : renderer->drawStatic)(*this, dc);
  m_info.area = kept;
}

// An inactive text area draws nothing, so its text is neither looked up nor
// formatted.
void DashboardGauge::DrawStaticTextAreas(wxDC& dc) {
  const ParameterSource source = GetParameterSource();
  const auto& areas = m_info.textAreas;
  if (areas[kGaugeTextTitle].active)
    DrawText(dc, kGaugeTextTitle,
             FormatTextArea(areas[kGaugeTextTitle], GetParameterTitle(m_info.parameter).utf8_string()));
  // The digital gauge shows its value as it is, not divided by the multiplier.
  if (areas[kGaugeTextMultiplier].active && m_info.gaugeType != kGaugeDigital)
    DrawText(dc, kGaugeTextMultiplier, FormatTextArea(areas[kGaugeTextMultiplier], int64_t(m_info.multiplier)));
  if (areas[kGaugeTextUnits].active)
    DrawText(dc, kGaugeTextUnits,
             FormatTextArea(areas[kGaugeTextUnits], GetParameterUnits(m_info.parameter, source).utf8_string()));
}

void DashboardGauge::DrawDynamicTextAreas(wxDC& dc) {
  using Lookup = double (*)(const DashboardParameter&, const ParameterSource&);
  static const struct {
    GaugeTextIndex index;
    Lookup lookup;
  } kStatistics[] = {{kGaugeTextMaximum, GetParameterMaximum},
                     {kGaugeTextMinimum, GetParameterMinimum},
                     {kGaugeTextAverage, GetParameterAverage}};
  const ParameterSource source = GetParameterSource();
  const DashboardParameter& p = m_info.parameter;
  const auto& areas = m_info.textAreas;
  const DashboardTextArea& value = areas[kGaugeTextValue];
  // Dashes until a value comes, as the graphs and tables show: a 0 would
  // read as a value, and an empty gauge would look broken. The digital
  // gauge writes its value's text, and the dashes, through its format; a
  // number's format cannot take them.
  if (value.active && m_info.gaugeType == kGaugeDigital) {
    const wxString text = GetParameterValueText(p, source);
    DrawText(dc, kGaugeTextValue, FormatTextArea(value, text.empty() ? std::string(kItemNoValueText) : text.utf8_string()));
  } else if (value.active) {
    DrawText(dc, kGaugeTextValue,
             HasParameterValue(p, source) ? FormatTextArea(value, GetParameterValue(p, source))
                                          : std::string(kItemNoValueText));
  }
  // Before the first value there is no maximum, minimum or average: their
  // frames show empty.
  const bool statistics = HasParameterStatistics(p, source);
  for (const auto& statistic : kStatistics)
    if (areas[statistic.index].active)
      DrawText(dc, statistic.index,
               statistics ? FormatTextArea(areas[statistic.index], statistic.lookup(p, source)) : std::string());
}

void DashboardGauge::DrawText(wxDC& dc, GaugeTextIndex index, const std::string& text) {
  const DashboardRect& a = m_info.area;
  DrawTextArea(dc, text, m_info.textAreas[index], wxRect(a.x, a.y, a.width, a.height), m_info.highlightTextAreas,
               true);
}

void DashboardGauge::ReadXml(YXmlNode element) { ReadGaugeInfo(element, m_info); }

void DashboardGauge::WriteXml(YXmlNode element) const { WriteGaugeInfo(element, m_info); }
