#pragma once
// The text areas of an item being edited, as the "Text Areas" settings page
// sees them: one page serves the gauge (8 areas) and the graph (33), each
// item handing its areas in through this interface. Also the page's rules
// apart from the controls: which controls an entry fixes, the highlight
// flags, the justification codes behind the choices and the font codes
// behind the toolkit's font.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "dashboard-model/DashboardRecords.h"
#include "dashboard-model/GaugeInfo.h"
#include "dashboard-model/GraphInfo.h"

class TextAreaOwner {
 public:
  virtual ~TextAreaOwner() = default;
  // The list entries (untranslated), one per text area, in the order of the
  // item's areas: entry n edits area n.
  virtual const std::vector<const char*>& TextAreaEntries() const = 0;
  virtual DashboardTextArea& TextArea(size_t index) = 0;
  // The item's flag outlining every visible text area.
  virtual bool& HighlightAllTextAreas() = 0;
  // Whether the entry's visibility and place are the item's own (the
  // gauge's tick labels, placed at each tick): "Visible", "Left:" and
  // "Top:" are disabled, the place shown as 0 and kept as stored.
  virtual bool PlaceFixed(size_t index) const = 0;

  size_t TextAreaCount() const { return TextAreaEntries().size(); }
};

// The gauge's eight text areas; its first, the tick labels, has its place
// fixed.
class GaugeTextAreas : public TextAreaOwner {
 public:
  explicit GaugeTextAreas(std::function<GaugeInfo&()> info) : m_info(std::move(info)) {}
  const std::vector<const char*>& TextAreaEntries() const override;
  DashboardTextArea& TextArea(size_t index) override { return m_info().textAreas.at(index); }
  bool& HighlightAllTextAreas() override { return m_info().highlightTextAreas; }
  bool PlaceFixed(size_t index) const override { return index == kGaugeTextTickLabels; }

 private:
  std::function<GaugeInfo&()> m_info;
};

// The graph's 33 list entries: the X axis's tick labels, then for each of
// its eight parameters the Y axis's tick labels, the titles, the units and
// the values.
const std::vector<const char*>& GraphTextAreaEntries();

// The graph's 33 text areas; every one is placed by its own fields.
class GraphTextAreas : public TextAreaOwner {
 public:
  explicit GraphTextAreas(std::function<GraphInfo&()> info) : m_info(std::move(info)) {}
  const std::vector<const char*>& TextAreaEntries() const override { return GraphTextAreaEntries(); }
  DashboardTextArea& TextArea(size_t index) override { return m_info().textAreas.at(index); }
  bool& HighlightAllTextAreas() override { return m_info().highlightTextAreas; }
  bool PlaceFixed(size_t) const override { return false; }

 private:
  std::function<GraphInfo&()> m_info;
};

// An entry selected: only it is outlined ("Highlight All" unchanged).
void HighlightTextArea(TextAreaOwner& owner, size_t selected);
// The page left, or the dialog's OK: nothing is outlined.
void ClearTextAreaHighlights(TextAreaOwner& owner);

// "H Justify:" entries "Left", "Right", "Center" and "V Justify:" entries
// "Top", "Bottom", "Center" with the codes they store; a code no entry has
// shows "Center" and stays stored until one is chosen.
const std::vector<const char*>& HorizontalJustifyEntries();
const std::vector<const char*>& VerticalJustifyEntries();
int HorizontalJustifyShown(int32_t code);
int VerticalJustifyShown(int32_t code);
int32_t HorizontalJustifyCode(int entry);
int32_t VerticalJustifyCode(int entry);

// Font weights: the toolkit answers 100 to 900 (normal 400, light 300, bold
// 700) while files hold 90, 91 and 92: 600 and heavier is bold, 350 and
// lighter is light, else normal. Each maps back to the toolkit's own.
int32_t StoredFontWeight(int toolkitWeight);
int ToolkitFontWeight(int32_t stored);
// Font styles: 93 italic and 94 slant are the toolkit's own codes; any
// other stored code builds a normal font.
int ToolkitFontStyle(int32_t stored);
