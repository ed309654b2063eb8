/*
 * Writes a slip as one HTML string from the outer tables inwards: page colour, logo, title, date
 * and time, reaction time, then eight rows of one unit system. The rows come from constant tables
 * of label, member pointer and format, so one loop serves both systems. Labels and formats are
 * stored untranslated and looked up while the string is built, so the slip follows the language in
 * force at the call. The picture scale is separate arithmetic that works from sizes alone.
 */
#include "ui/performance/TimeSlipHtml.h"

#include <algorithm>
#include <iterator>

#include <wx/datetime.h>
#include <wx/intl.h>

#include "app/base/AppIdentity.h"

namespace {

// One printed line: label and format are message keys, and value says which member of the slip to
// print.
struct SlipRow {
  const char* label;
  double TimeSlipData::*value;
  const char* format;
};

// The rows print in this order. wxTRANSLATE just marks a text for the message catalogue and leaves
// it unchanged, since these tables are initialised before a locale can be chosen.
const SlipRow kMetricRows[] = {
    {wxTRANSLATE("20m Time ........................"), &TimeSlipData::twenty_meter_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("100m Time ......................."), &TimeSlipData::one_hundred_meter_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("0 to 100 KMH ...................."), &TimeSlipData::zero_to_one_hundred_time,
     wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("200m ET ........................."), &TimeSlipData::two_hundred_meter_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("200m Speed ......................"), &TimeSlipData::two_hundred_meter_speed,
     wxTRANSLATE("%.3f kmh")},
    {wxTRANSLATE("300m Time ......................."), &TimeSlipData::three_hundred_meter_time,
     wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("400m ET ........................."), &TimeSlipData::four_hundred_meter_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("400m Speed ......................"), &TimeSlipData::four_hundred_meter_speed,
     wxTRANSLATE("%.3f kmh")},
};

const SlipRow kEnglishRows[] = {
    {wxTRANSLATE("60' Time ........................"), &TimeSlipData::sixty_foot_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("330' Time ......................."), &TimeSlipData::three_thirty_foot_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("0 to 60 MPH ....................."), &TimeSlipData::zero_to_sixty_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("1/8 Mile ET ....................."), &TimeSlipData::eighth_mile_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("1/8 Mile Speed .................."), &TimeSlipData::eighth_mile_speed, wxTRANSLATE("%.3f mph")},
    {wxTRANSLATE("1000' Time ......................"), &TimeSlipData::thousand_foot_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("1/4 Mile ET ....................."), &TimeSlipData::quarter_mile_time, wxTRANSLATE("%.3f sec")},
    {wxTRANSLATE("1/4 Mile Speed .................."), &TimeSlipData::quarter_mile_speed, wxTRANSLATE("%.3f mph")},
};

// The reaction time that counts as a start on green.
constexpr double kGreenReaction = 0.5;

// Both texts go in as markup, without escaping, which lets the reaction time bring its own font
// tag. A caller with plain text containing < or & has to escape it first.
void AppendRow(wxString& html, const wxString& label, const wxString& value) {
  html << "<tr><td align=left>" << label << "</td><td width=0 align=right>" << value << "</td></tr>";
}

// The cell spans both columns, so centred text does not widen the label or the value column.
wxString Centred(const wxString& text) { return "<tr><td colspan=2><center>" + text + "</center></td></tr>"; }

}  // namespace

wxString BuildTimeSlipHtml(const TimeSlipData& slip, bool forPrint, bool metric) {
  wxString html = "<html>";
  html << (forPrint ? "<body bgcolor=#FFFFFF>" : "<body bgcolor=#808080>");
  // The nesting of the frame is as the slip has always been written; the HTML
  // view lays it out as a centred slip 350 pixels wide.
  html << "<pre><table width=100% height=100%><tr valign=center align=center><td valign=center align=center>"
          "<table bgcolor=#000000 cellpadding=0 width=350><tr><td><table bgcolor=#FFFFFF width=100%><tr><td>"
          "<table bgcolor=#FFFFFF width=100%><tr><td></td><td><tr><td><center><br><br><br>"
          "<img src=\"memory:drag_strip_logo.png\"><br><br></center></td></tr>";
  html << "<table bgcolor=#FFFFFF width=100% cellspacing=0 cellpadding=0><tr><td colspan=2>"
          "<center><font size=+2 color=#0000FF><b><br><br><br>"
       << wxString::Format(_("%s Drag Strip"), GetProductTitle())
       << "<br><br></b></font></center></td></tr>";
  html << "<tr><td colspan=2><center><font size=+1 color=#000000><b>" << _("Time Slip")
       << "</b></font></center></td></tr>";
  // The stored seconds are shown in the computer's local time zone, so the same run reads
  // differently in another zone.
  const wxDateTime moment(time_t(slip.time_slip_time));
  html << Centred(moment.Format(_("%A, %B %d, %Y")));
  html << Centred(moment.Format(_("%I:%M:%S %p")) + "<br><br>");

  const wxString reaction = wxString::Format(_("%.3f sec"), slip.reaction_time);
  // The unrounded value decides the colour: 0.4996 prints as 0.500 sec but is still red, while
  // exactly 0.5 is not. A value of 0 is red too.
  AppendRow(html, _("Reaction Time ..................."),
            slip.reaction_time >= kGreenReaction ? reaction : "<font color=#FF0000>" + reaction + "</font>");
  // The loop below counts the English rows whichever table it reads, so unequal tables would drop
  // metric rows or read past their end.
  static_assert(std::size(kMetricRows) == std::size(kEnglishRows), "both blocks have the same rows");
  const SlipRow* const rows = metric ? kMetricRows : kEnglishRows;
  for (size_t i = 0; i < std::size(kEnglishRows); ++i)
    AppendRow(html, wxGetTranslation(rows[i].label),
              wxString::Format(wxGetTranslation(rows[i].format), slip.*rows[i].value));

  html << Centred("<br><br><br>")
       << "</table></td><td></td></tr></table></td></tr></table></td></tr></table></td></tr></table></pre></body></html>";
  return html;
}

// The smaller ratio wins, so neither side overflows. A 350 × 700 slip in an 800 × 600 picture
// gives 800/350 = 2.29 and 600/700 = 0.857; at 0.857 it is drawn 300 × 600.
double TimeSlipExportScale(int width, int height, int slipWidth, int slipHeight) {
  // This also covers a picture without a size, and keeps a zero slip side out of the divisions
  // below.
  if (slipWidth <= 0 || slipHeight <= 0 || width <= 0 || height <= 0) return 1;
  return std::min(double(width) / slipWidth, double(height) / slipHeight);
}
