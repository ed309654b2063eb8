#pragma once
// The text extents a text area has measured, kept between drawings so that
// a steady text is laid out again without building fonts or measuring: the
// auto-size search and the justification read them instead.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dashboard-model/TextAreaLayout.h"

// Extents by font size and text. They hold for one face on one kind of
// device, named by the context: a different context forgets them all.
class TextAreaMeasures {
 public:
  void UseContext(const std::string& context);
  bool Find(int32_t size, const std::string& text, TextExtent& extent) const;
  // Keeps at most kMaxKept extents: a full store starts afresh, so values
  // that change on every frame cannot make it grow.
  void Keep(int32_t size, const std::string& text, TextExtent extent);
  size_t Count() const { return m_count; }

  static constexpr size_t kMaxKept = 256;

 private:
  using SizedExtent = std::pair<int32_t, TextExtent>;
  std::string m_context;
  // By text, then size: a text is found without copying it.
  std::map<std::string, std::vector<SizedExtent>, std::less<>> m_extents;
  size_t m_count = 0;
};

// Measures through the kept extents. Building a font is put off until a
// text must really be measured or drawn, so a kept layout builds none.
class KeptTextAreaFonts : public TextAreaFonts {
 public:
  KeptTextAreaFonts(TextAreaFonts& fonts, TextAreaMeasures& measures) : m_fonts(fonts), m_measures(measures) {}
  void BuildFont(int32_t size) override { m_wanted = size; }
  TextExtent Measure(const std::string& text) override;
  // Builds the last asked size on the device, for drawing.
  void MakeCurrent();

 private:
  TextAreaFonts& m_fonts;
  TextAreaMeasures& m_measures;
  int32_t m_wanted = -1;
  int32_t m_built = -1;
};
