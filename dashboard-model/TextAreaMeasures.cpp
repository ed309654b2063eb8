/*
 * Remembers measured text extents and puts a font-saving layer over another TextAreaFonts. Measure
 * looks in the store first and builds the wanted font only on a miss. Entries do not carry their
 * context, so UseContext must run before lookups for another face or device.
 */
#include "dashboard-model/TextAreaMeasures.h"

void TextAreaMeasures::UseContext(const std::string& context) {
  if (context == m_context) return;
  m_context = context;
  m_extents.clear();
  m_count = 0;
}

bool TextAreaMeasures::Find(int32_t size, const std::string& text, TextExtent& extent) const {
  const auto found = m_extents.find(text);
  if (found == m_extents.end()) return false;
  for (const SizedExtent& kept : found->second)
    if (kept.first == size) {
      extent = kept.second;
      return true;
    }
  return false;
}

void TextAreaMeasures::Keep(int32_t size, const std::string& text, TextExtent extent) {
  // Emptying must come before the reference below is taken, since clearing the map would leave it
  // dangling.
  if (m_count >= kMaxKept) {
    m_extents.clear();
    m_count = 0;
  }
  std::vector<SizedExtent>& sizes = m_extents[text];
  for (SizedExtent& kept : sizes)
    if (kept.first == size) {
      kept.second = extent;
      return;
    }
  sizes.emplace_back(size, extent);
  ++m_count;
}

TextExtent KeptTextAreaFonts::Measure(const std::string& text) {
  TextExtent extent;
  if (m_measures.Find(m_wanted, text, extent)) return extent;
  MakeCurrent();
  extent = m_fonts.Measure(text);
  m_measures.Keep(m_wanted, text, extent);
  return extent;
}

void KeptTextAreaFonts::MakeCurrent() {
  if (m_built == m_wanted) return;
  m_fonts.BuildFont(m_wanted);
  m_built = m_wanted;
}
