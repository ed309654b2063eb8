#include "engine/database/ObdiiTroubleCodeHtml.h"

YString ObdiiEscapeHtml(const char* text) {
  YString escaped;
  for (const char* c = text; *c; ++c) {
    switch (*c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += *c;
    }
  }
  return escaped;
}

YString ObdiiTroubleCodeHtmlRows(const YArrayString& descriptions, const YArrayString& manufacturers) {
  YString rows;
  for (uint32_t i = 0; i < descriptions.GetCount(); ++i) {
    const char* manufacturer = i < manufacturers.GetCount() ? manufacturers.GetAt(i).c_str() : "";
    rows += "<tr><td><b>";
    rows += ObdiiEscapeHtml(manufacturer);
    rows += "</b></td><td>";
    rows += ObdiiEscapeHtml(descriptions.GetAt(i));
    rows += "</td></tr>";
  }
  return rows;
}
