#include "engine/database/ObdiiTroubleCodeHtml.h"

YString ObdiiEscapeHtml(const char* text) {
  static const struct {
    char character;
    const char* reference;
  } kReferences[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  YString escaped;
  for (const char* c = text; *c; ++c) {
    const char* reference = nullptr;
    for (const auto& r : kReferences) {
      if (r.character == *c) reference = r.reference;
    }
    if (reference) {
      escaped += reference;
    } else {
      escaped += *c;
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
