#include "ui/dashboards/BoxLayoutPrinting.h"

#include <algorithm>

#include "app/status/ReportHeader.h"

wxSize ScaleToPage(const wxSize& size, const wxSize& page) {
  if (size.x <= 0 || size.y <= 0 || page.x <= 0 || page.y <= 0) return wxSize();
  const float scale = std::min(float(page.x) / float(size.x), float(page.y) / float(size.y));
  return wxSize(int(float(size.x) * scale), int(float(size.y) * scale));
}

wxString BuildBoxLayoutHtml(const wxString& windowTitle, const wxString& body) {
  wxString title = EscapeHtml(windowTitle);
  title.Replace(" ", "&nbsp;");
  // The heading's title is underlined by a rule of its own, as wide as the
  // title: an underlined font is drawn as a thick block in the print preview.
  return wxString("<html>") + " <head>" + " <title></title>" + " </head>" + " <body>" +
         "  <table cellpadding=0 cellspacing=0><tr><td nowrap><font size=+1><b>" + title +
         "</b></font></td></tr><tr><td><hr size=1 noshade></td></tr></table><br>" + "  <br>" + "  <font face=Verdana>" +
         body + "  </font>" + " </body>" + "</html>";
}

wxString BuildBoxPageHtml(bool first, const wxString& description, const wxString& pictureHtml) {
  wxString html;
  if (!first) html += "  <div style=\"page-break-before:always\"></div>";
  return html + EscapeHtml(description) + "  <br>" + pictureHtml;
}
