/*
 * Paints only a background and texts; each layer's guard puts the pen and brush back when it
 * returns.
 */
#include "ui/dashboards/GaugeDigital.h"

#include "ui/dashboards/GaugePainting.h"

void DrawDigitalStatic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  DrawGaugeBackground(dc, gauge.GetInfo(), gauge.GetDrawModes());
  gauge.DrawStaticTextAreas(dc);
}

void DrawDigitalDynamic(DashboardGauge& gauge, wxDC& dc) {
  GaugeDcGuard guard(dc);
  gauge.DrawDynamicTextAreas(dc);
}
