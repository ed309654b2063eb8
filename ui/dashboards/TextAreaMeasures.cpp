/*
 * Keeps measured text extents so that a repeated text needs no font. KeptTextAreaFonts asks
 * TextAreaMeasures first and builds the wanted font only on a miss.
 */
#include "ui/dashboards/TextAreaMeasures.h"

void TextAreaMeasures::UseContext(const std::string& context) {
  if (context == m_context) return;
  m_context = context;
  m_extents.clear();
}

bool TextAreaMeasures::Find(int32_t size, const std::string& text, TextExtent& extent) const {
  const auto found = m_extents.find({size, text});
  if (found == m_extents.end()) return false;
  extent = found->second;
  return true;
}

void TextAreaMeasures::Keep(int32_t size, const std::string& text, TextExtent extent) {
  // A full store is emptied whole before the insertion, which bounds its size.
  if (m_extents.size() >= kMaxKept) m_extents.clear();
  m_extents[{size, text}] = extent;
}

TextExtent KeptTextAreaFonts::Measure(const std::string& text) {
  TextExtent extent;
  if (m_measures.Find(m_wanted, text, extent)) return extent;
  MakeCurrent();
  extent = m_fonts.Measure(text);
  m_measures.Keep(m_wanted, text, extent);
  return extent;
}

// After cached measurements the wanted font may not be built yet, so a caller drawing on the
// device calls this first.
void KeptTextAreaFonts::MakeCurrent() {
  if (m_built == m_wanted) return;
  m_fonts.BuildFont(m_wanted);
  m_built = m_wanted;
}
