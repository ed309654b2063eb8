/*
 * Supplies the entry lists of the text area page and converts between what its controls show and
 * what an item stores. Justification entries and codes are matched by index in parallel arrays,
 * while toolkit font weights are grouped into three stored ones. The highlight functions write
 * directly into the owner's areas and redraw nothing.
 */
#include "ui/dashboard-settings/TextAreaOwner.h"

#include <wx/translation.h>

#include <array>
#include <string>

namespace {

constexpr int kParameters = 8;

const std::vector<const char*> kHorizontal = {wxTRANSLATE("Left"), wxTRANSLATE("Right"), wxTRANSLATE("Center")};
const std::vector<const char*> kVertical = {wxTRANSLATE("Top"), wxTRANSLATE("Bottom"), wxTRANSLATE("Center")};
// The order must match kHorizontal: entry 1, "Right", stores the code at index 1, kJustifyRight.
constexpr std::array<int32_t, 3> kHorizontalCodes = {kJustifyLeft, kJustifyRight, kJustifyCentre};
constexpr std::array<int32_t, 3> kVerticalCodes = {kJustifyTop, kJustifyBottom, kJustifyCentre};

// The entry of a stored code; the last entry ("Center") for any other.
int Shown(const std::array<int32_t, 3>& codes, int32_t code) {
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return int(i);
  return int(codes.size() - 1);
}

int32_t Code(const std::array<int32_t, 3>& codes, int entry) {
  // An entry outside the array, such as -1 for no selection, stores centre.
  return entry >= 0 && size_t(entry) < codes.size() ? codes[size_t(entry)] : kJustifyCentre;
}

}  // namespace

const std::vector<const char*>& GaugeTextAreas::TextAreaEntries() const {
  static const std::vector<const char*> entries = {
      wxTRANSLATE("Tick Labels"), wxTRANSLATE("Title"),     wxTRANSLATE("Multiplier"), wxTRANSLATE("Units"),
      wxTRANSLATE("Value"),       wxTRANSLATE("Max Value"), wxTRANSLATE("Min Value"),  wxTRANSLATE("Average Value")};
  return entries;
}

const std::vector<const char*>& GraphTextAreaEntries() {
  // The texts live as long as the program; the catalog translates them
  // when the list is filled.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all = {"X-Axis Tick Labels"};
    // The kind is the outer loop, so PID p of kind k (from 0) is entry 8 * k + p: "Title PID1" is
    // 9 and "Value PID8" is 32.
    for (const char* kind : {"Y-Axis Tick Labels", "Title", "Units", "Value"})
      for (int pid = 1; pid <= kParameters; ++pid) all.push_back(std::string(kind) + " PID" + std::to_string(pid));
    return all;
  }();
  static const std::vector<const char*> entries = [] {
    std::vector<const char*> pointers;
    // These pointers reach into texts, which must not change once built: growing it could move the
    // strings and leave them dangling.
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    return pointers;
  }();
  return entries;
}

void HighlightTextArea(TextAreaOwner& owner, size_t selected) {
  // Writing every flag also clears the previously outlined area.
  for (size_t i = 0; i < owner.TextAreaCount(); ++i) owner.TextArea(i).outline = i == selected;
}

void ClearTextAreaHighlights(TextAreaOwner& owner) {
  for (size_t i = 0; i < owner.TextAreaCount(); ++i) owner.TextArea(i).outline = false;
  owner.HighlightAllTextAreas() = false;
}

const std::vector<const char*>& HorizontalJustifyEntries() { return kHorizontal; }
const std::vector<const char*>& VerticalJustifyEntries() { return kVertical; }
int HorizontalJustifyShown(int32_t code) { return Shown(kHorizontalCodes, code); }
int VerticalJustifyShown(int32_t code) { return Shown(kVerticalCodes, code); }
int32_t HorizontalJustifyCode(int entry) { return Code(kHorizontalCodes, entry); }
int32_t VerticalJustifyCode(int entry) { return Code(kVerticalCodes, entry); }

int32_t StoredFontWeight(int toolkitWeight) {
  if (toolkitWeight >= 600) return kDashboardFontBold;
  if (toolkitWeight <= 350) return kDashboardFontLight;
  // This leaves 351 to 599, so a weight of 500 is stored as normal and comes back from
  // ToolkitFontWeight as 400.
  return kDashboardFontNormal;
}

int ToolkitFontWeight(int32_t stored) {
  if (stored == kDashboardFontBold) return 700;
  if (stored == kDashboardFontLight) return 300;
  return 400;
}

int ToolkitFontStyle(int32_t stored) {
  return stored == kDashboardFontItalic || stored == kDashboardFontSlant ? stored : kDashboardFontNormal;
}
