/*
 * Layers a chart's parts on the back buffer, back to front: background, plots, plot overlays,
 * legends, images, texts, each covering what came before. Automatic legends are rebuilt within
 * every draw, between the overlays and the legends. The target is touched only by the back
 * buffer's Begin and End.
 */
#include "nivragfex/YGChart.h"

YGChart::~YGChart() {
  plots_.RemoveAll();
  legends_.RemoveAll();
  images_.RemoveAll();
  texts_.RemoveAll();
  backBuffer_.Release();
}

void YGChart::UpdateLegends() {
  for (int i = 0; i < legends_.GetCount(); ++i) {
    YGChartLegend* legend = legends_.Get(i);
    // All automatic legends are emptied before any plot refills one; otherwise entries would pile
    // up with each draw.
    if (legend->GetAutoEntries() == 1) legend->RemoveAllEntries();
  }
  for (int i = 0; i < plots_.GetCount(); ++i) plots_.Get(i)->UpdateLegends();
}

void YGChart::Draw(cairo_t* target, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const unsigned w = unsigned(width);
  const unsigned h = unsigned(height);
  cairo_t* bb = backBuffer_.Begin(target, width, height);
  cairo_set_source_rgb(bb, background_.GetRed() / 255.0, background_.GetGreen() / 255.0,
                       background_.GetBlue() / 255.0);
  cairo_paint(bb);
  for (int i = 0; i < plots_.GetCount(); ++i) plots_.Get(i)->Draw(bb, w, h);
  // A second pass, so that no plot's body covers another plot's overlay.
  for (int i = 0; i < plots_.GetCount(); ++i) plots_.Get(i)->DrawOverlay(bb, w, h);
  UpdateLegends();
  for (int i = 0; i < legends_.GetCount(); ++i) legends_.Get(i)->Draw(bb, w, h);
  for (int i = 0; i < images_.GetCount(); ++i) images_.Get(i)->Draw(bb, w, h);
  for (int i = 0; i < texts_.GetCount(); ++i) texts_.Get(i)->Draw(bb, w, h);
  cairo_surface_flush(cairo_get_target(bb));
  backBuffer_.End(target);
  cairo_destroy(bb);
}
