// The list rows' texts and text entry, and the editor dialogs' entry texts,
// without a window: number texts at both precisions, each list's text form,
// what typed texts give or where they are rejected, and an entry that reads
// back as the element it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/designer/EditorEntryText.h"
#include "ui/designer/ListRowText.h"

namespace {

// UTF-8 text for comparing with literals and for readable failure messages.
std::string S(const wxString& text) { return text.utf8_string(); }

// Builds the array from a braced list, so that inputs and expected values can be written in one
// line and compared whole.
wxArrayYGPoint Points(std::initializer_list<YGPoint> points) {
  wxArrayYGPoint list;
  for (const YGPoint& point : points) list.Add(point);
  return list;
}

// Does not check the points against the type, which lets the tests build items with missing or
// surplus points.
KelvoPathStruct Item(int32_t type, std::initializer_list<YGPoint> points) {
  KelvoPathStruct item;
  item.type = type;
  for (const YGPoint& point : points) item.points.Add(point);
  return item;
}

KelvoPathStructArray Items(std::initializer_list<KelvoPathStruct> items) {
  KelvoPathStructArray list;
  for (const KelvoPathStruct& item : items) list.Add(item);
  return list;
}

KelvoColorStopArray Stops(std::initializer_list<KelvoColorStop> stops) {
  KelvoColorStopArray list;
  for (const KelvoColorStop& stop : stops) list.Add(stop);
  return list;
}

// A precision of -1 gives six decimals. Trimming cuts zeros after the decimal point and then the
// point itself: 12.500000 becomes "12.5" and 10.000000 becomes "10".
TEST(DoubleToTrimmedString, PrintsFixedAndCutsTrailingZeros) {
  // The edge cases: 0.0000004 rounds to "0"; -0.0004 at three decimals gives "-0.000" and keeps
  // its sign as "-0"; 100 at precision 0 has no decimal point, so its zeros must stay.
  const struct {
    double value;
    int precision;
    bool removeZeros;
    const char* text;
  } kCases[] = {
      {12.5, -1, true, "12.5"},       {10, -1, true, "10"},         {0, -1, true, "0"},
      {1.0 / 3, -1, true, "0.333333"}, {0.0000004, -1, true, "0"},   {-0.0004, -1, true, "-0.0004"},
      {7.125, -1, true, "7.125"},     {12.5, -1, false, "12.500000"}, {10, -1, false, "10.000000"},
      {12.5, 3, true, "12.5"},        {10, 3, true, "10"},          {0, 3, true, "0"},
      {1.0 / 3, 3, true, "0.333"},     {7.125, 3, true, "7.125"},     {-0.0004, 3, true, "-0"},
      {0.0000004, 3, true, "0"},      {12.5, 3, false, "12.500"},   {7.125, 3, false, "7.125"},
      {100, 0, true, "100"},          {1.0 / 3, 2, true, "0.33"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.text, S(DoubleToTrimmedString(c.value, c.precision, c.removeZeros)))
        << c.value << " at " << c.precision << (c.removeZeros ? " trimmed" : "");
  }
}

TEST(DoubleToTrimmedString, BuildsTheTemplateOnceAndKeepsTheCallersOne) {
  // This form writes into the caller's string and keeps the format between calls. An empty format
  // is filled from the precision, and the second call reuses it.
  wxString target, format;
  DoubleToTrimmedString(target, 2.5, 3, true, format);
  EXPECT_EQ("%.3f", S(format));
  DoubleToTrimmedString(target, 1.0 / 3, 3, true, format);
  EXPECT_EQ("0.333", S(target));
  // A format that is already set wins over the precision argument: three decimals are asked for,
  // but "%.1f" gives "0.3".
  wxString given = "%.1f";
  DoubleToTrimmedString(target, 1.0 / 3, 3, true, given);
  EXPECT_EQ("0.3", S(target));
}

// One check for each kind of list. Elements of the bracketed and path kinds are separated by two
// spaces, the plain number lists by a comma alone.
TEST(ListRowText, WritesEachListKind) {
  const wxArrayYGPoint points = Points({{10, 20}, {30.5, 40}});
  EXPECT_EQ("[10, 20]  [30.5, 40]", S(PointListText(points, -1, true)));
  EXPECT_EQ("[10.000000, 20.000000]  [30.500000, 40.000000]", S(PointListText(points, -1, false)));
  const wxArrayYGPoint third = Points({{0.1, 1.0 / 3}});
  EXPECT_EQ("[0.1, 0.333333]", S(PointListText(third, -1, true)));
  // The precision is a limit, not a fixed width, while trimming is on: 0.10 becomes "0.1" and 1/3
  // becomes "0.33".
  EXPECT_EQ("[0.1, 0.33]", S(PointListText(third, 2, true)));

  const KelvoPathStructArray path =
      Items({Item(kKelvoPathMoveTo, {{50, 30}}), Item(kKelvoPathLineTo, {{70, 70}}),
             Item(kKelvoPathCurveTo, {{35, 70}, {35, 50}, {50, 50}}), Item(kKelvoPathClose, {})});
  EXPECT_EQ("move_to(50, 30);  line_to(70, 70);  curve_to(35, 70, 35, 50, 50, 50);  close_path();",
            S(PathItemsText(path, -1, true)));
  // Items from a file: an unknown type, points missing, points beyond the type's.
  const KelvoPathStructArray odd = Items({Item(9, {{1, 2}}), Item(kKelvoPathMoveTo, {}),
                                          Item(kKelvoPathCurveTo, {{1, 2}}), Item(kKelvoPathLineTo, {{1, 2}, {3, 4}})});
  // An unknown type leaves just ");". A move-to without a point shows (0, 0), a curve with one
  // point repeats it for the two missing ones, and the second point of the line-to is not written.
  EXPECT_EQ(");  move_to(0, 0);  curve_to(1, 2, 1, 2, 1, 2);  line_to(1, 2);", S(PathItemsText(odd, -1, true)));

  const KelvoColorStopArray stops =
      Stops({{50, YGColor(255, 0, 0, 128)}, {100, YGColor(0, 0, 0, 255)}});
  EXPECT_EQ("[50, (255, 0, 0), 128]  [100, (0, 0, 0), 255]", S(ColorStopsText(stops, -1, true)));

  YArrayUint32 integers;
  for (uint32_t value : {1u, 5u, 9u, 4294967295u}) integers.Add(value);
  // The values are written as signed 32-bit numbers, so 4294967295 appears as "-1".
  EXPECT_EQ("1,5,9,-1", S(Uint32ListText(integers)));
  YArrayFloat64 doubles;
  for (double value : {0.5, 1.0, 2.25, 1000.0, 0.1234567}) doubles.Add(value);
  // Doubles are cut to six decimals here too, so 0.1234567 shows as 0.123457.
  EXPECT_EQ("0.5,1,2.25,1000,0.123457", S(Float64ListText(doubles)));

  EXPECT_EQ("", S(PointListText(wxArrayYGPoint(), -1, true)));
  EXPECT_EQ("", S(Uint32ListText(YArrayUint32())));
}

// Brackets, commas and blanks all just separate numbers, so "1 2 3 4" reads like two bracketed
// points. A missing last Y becomes 0, as in "[1, 2] [3".
TEST(ListRowText, PointEntry) {
  const struct {
    const char* text;
    std::vector<YGPoint> points;
  } kRead[] = {
      {"[1, 2] [3", {{1, 2}, {3, 0}}},
      {"1 2 3 4", {{1, 2}, {3, 4}}},
      {"  [1e3,-2.5]\t", {{1000, -2.5}}},
      {"", {}},
  };
  for (const auto& c : kRead) {
    // Starts with a point of its own, so the test can tell whether reading replaces the old
    // content or adds to it.
    wxArrayYGPoint list = Points({{7, 7}});
    wxString error;
    ASSERT_TRUE(ReadPointListText(c.text, list, error)) << c.text << ": " << error;
    // Stops the test on a wrong count before the loop asks for points that are not there.
    ASSERT_EQ(c.points.size(), list.GetCount()) << c.text;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(c.points[i].x, list.GetAt(uint32_t(i))->x) << c.text;
      EXPECT_EQ(c.points[i].y, list.GetAt(uint32_t(i))->y) << c.text;
    }
  }
  // A row's text is stricter than a dialog's field: the whole token must be a finite number. "1x"
  // is refused here where a field would take 1, and 1e999 is refused because it overflows a
  // double.
  const struct {
    const char* text;
    const char* message;
  } kRejected[] = {
      {"[1, a]", "\"a\" is not a floating-point number."},
      {"[1x, 2]", "\"1x\" is not a floating-point number."},
      {"[1, nan]", "\"nan\" is not a floating-point number."},
      {"[1e999, 2]", "\"1e999\" is not a floating-point number."},
  };
  for (const auto& c : kRejected) {
    wxArrayYGPoint list = Points({{7, 7}});
    wxString error;
    EXPECT_FALSE(ReadPointListText(c.text, list, error)) << c.text;
    EXPECT_EQ(c.message, S(error));
    EXPECT_EQ(Points({{7, 7}}), list) << "the held list stays";
  }
}

// Text and list agree only as far as six decimals go. Points such as 30.5 come back equal, while
// 1/3 comes back as 0.333333 and so differs from the original.
TEST(ListRowText, ShownTextTypedBackIsAChangeOnlyWhereItRounds) {
  const wxArrayYGPoint exact = Points({{10, 20}, {30.5, 40}});
  wxArrayYGPoint read;
  wxString error;
  ASSERT_TRUE(ReadPointListText(PointListText(exact, -1, true), read, error));
  EXPECT_EQ(exact, read);

  const wxArrayYGPoint third = Points({{0.1, 1.0 / 3}});
  ASSERT_TRUE(ReadPointListText(PointListText(third, -1, true), read, error));
  EXPECT_NE(third, read);
  EXPECT_EQ(0.333333, read.GetAt(0)->y);

  // 37.5 and the channels fit into the text without loss, so the stop reads back equal.
  const KelvoColorStopArray stops = Stops({{37.5, YGColor(1, 2, 3, 4)}});
  KelvoColorStopArray stopsRead;
  ASSERT_TRUE(ReadColorStopsText(ColorStopsText(stops, -1, true), stopsRead, error));
  EXPECT_EQ(stops, stopsRead);

  const KelvoPathStructArray path = Items({Item(kKelvoPathCurveTo, {{35, 70}, {35, 50}, {50, 50}})});
  KelvoPathStructArray pathRead;
  ASSERT_TRUE(ReadPathItemsText(PathItemsText(path, -1, true), pathRead, error));
  EXPECT_EQ(path, pathRead);

  // The list still holds the point read above, so a count of 0 shows that it was emptied and not
  // just left alone.
  ASSERT_TRUE(ReadPointListText("", read, error));
  EXPECT_EQ(0u, read.GetCount()) << "an empty text empties the list";
}

// Command names are read without regard to case, and brackets, commas and semicolons may be
// missing. What an item lacks is filled in.
TEST(ListRowText, PathEntry) {
  // In "curve_to(1, 2, 3" the second point has X 3 and takes Y 2 from the point before it; the
  // third repeats the second. A bare "move_to" has nothing before it and gets (0, 0).
  const struct {
    const char* text;
    KelvoPathStructArray items;
  } kRead[] = {
      {"move_to(1, 2) line_to(3, 4)", Items({Item(kKelvoPathMoveTo, {{1, 2}}), Item(kKelvoPathLineTo, {{3, 4}})})},
      {"curve_to(1, 2, 3", Items({Item(kKelvoPathCurveTo, {{1, 2}, {3, 2}, {3, 2}})})},
      {"MOVE_TO(5, 6); Close_Path()", Items({Item(kKelvoPathMoveTo, {{5, 6}}), Item(kKelvoPathClose, {})})},
      {"close_path(); move_to", Items({Item(kKelvoPathClose, {}), Item(kKelvoPathMoveTo, {{0, 0}})})},
      {"", Items({})},
  };
  for (const auto& c : kRead) {
    KelvoPathStructArray list;
    wxString error;
    ASSERT_TRUE(ReadPathItemsText(c.text, list, error)) << c.text << ": " << error;
    EXPECT_EQ(c.items, list) << c.text << " gave " << S(PathItemsText(list, -1, true));
  }
  // The message names the token where reading stopped. After a complete move-to the extra "3" is
  // expected to be a command, while after "move_to(1" a Y is due, so "line_to" is refused as a
  // number.
  const struct {
    const char* text;
    const char* message;
  } kRejected[] = {
      {"line_to(1, b)", "\"b\" is not a floating-point number."},
      {"move_to(1, 2, 3)", "\"3\" is not move_to, line_to, curve_to or close_path."},
      {"arc_to(1, 2)", "\"arc_to\" is not move_to, line_to, curve_to or close_path."},
      {"move_to(1) line_to(2, 3)", "\"line_to\" is not a floating-point number."},
  };
  for (const auto& c : kRejected) {
    KelvoPathStructArray list = Items({Item(kKelvoPathClose, {})});
    wxString error;
    EXPECT_FALSE(ReadPathItemsText(c.text, list, error)) << c.text;
    EXPECT_EQ(c.message, S(error));
    // The earlier items of a refused text are not kept either: the list is as it was before the
    // call.
    EXPECT_EQ(Items({Item(kKelvoPathClose, {})}), list);
  }
}

// Channels keep their low 8 bits: 300 gives 44, 256 gives 0 and -1 gives 255. Missing colour
// channels become 0 but a missing opacity becomes 255, so a stop cut short is opaque.
TEST(ListRowText, ColorStopEntry) {
  const struct {
    const char* text;
    KelvoColorStopArray stops;
  } kRead[] = {
      {"[50, (255, 0, 0), 300]", Stops({{50, YGColor(255, 0, 0, 44)}})},
      {"[50, (255, 0", Stops({{50, YGColor(255, 0, 0, 255)}})},
      {"[10, (256, 1, 2), -1]  [150", Stops({{10, YGColor(0, 1, 2, 255)}, {150, YGColor(0, 0, 0, 255)}})},
  };
  for (const auto& c : kRead) {
    KelvoColorStopArray list;
    wxString error;
    ASSERT_TRUE(ReadColorStopsText(c.text, list, error)) << c.text << ": " << error;
    EXPECT_EQ(c.stops, list) << c.text << " gave " << S(ColorStopsText(list, -1, true));
  }
  // Channels must be whole numbers here, so "2.5" is refused, and so is a number too large to
  // read. The dialog's fields take "12.7" as 12 instead.
  const struct {
    const char* text;
    const char* message;
  } kRejected[] = {
      {"[x, (1, 2, 3), 4]", "\"x\" is not a floating-point number."},
      {"[1, (2, 2.5, 3), 4]", "\"2.5\" is not a number."},
      {"[1, (2, 3, 4), 99999999999999999999]", "\"99999999999999999999\" is not a number."},
  };
  for (const auto& c : kRejected) {
    KelvoColorStopArray list = Stops({{1, YGColor(1, 1, 1, 1)}});
    wxString error;
    EXPECT_FALSE(ReadColorStopsText(c.text, list, error)) << c.text;
    EXPECT_EQ(c.message, S(error));
    EXPECT_EQ(1u, list.GetCount());
  }
}

// These two readers give no error: each token yields an element, and one without a leading number
// yields 0.
TEST(ListRowText, IntegerAndDoubleEntryTakeEveryToken) {
  YArrayUint32 integers;
  ReadUint32ListText("1.5, abc, -1", integers);
  ASSERT_EQ(3u, integers.GetCount());
  // "1.5" is read up to the point and gives 1, and -1 wraps to 4294967295. Since that value is
  // written as "-1" again, the text survives a round trip.
  EXPECT_EQ(1u, *integers.GetAt(0));
  EXPECT_EQ(0u, *integers.GetAt(1));
  EXPECT_EQ(4294967295u, *integers.GetAt(2));
  EXPECT_EQ("1,0,-1", S(Uint32ListText(integers)));
  YArrayUint32 again;
  ReadUint32ListText(Uint32ListText(integers), again);
  EXPECT_EQ(integers, again) << "the shown text typed back is no change";

  YArrayFloat64 doubles;
  // A blank separates as well as a comma, so there are three tokens.
  ReadFloat64ListText("1e3, 0.1234567 abc", doubles);
  ASSERT_EQ(3u, doubles.GetCount());
  EXPECT_EQ(1000.0, *doubles.GetAt(0));
  // Reading keeps all the digits typed; the rounding to six decimals happens when the list is
  // written.
  EXPECT_EQ(0.1234567, *doubles.GetAt(1));
  EXPECT_EQ(0.0, *doubles.GetAt(2));
  EXPECT_EQ("1000,0.123457,0", S(Float64ListText(doubles)));

  // Both lists still hold three elements, so this also shows that the old content is dropped. A
  // text of nothing but separators counts as empty.
  ReadUint32ListText("", integers);
  ReadFloat64ListText(" , ", doubles);
  EXPECT_EQ(0u, integers.GetCount());
  EXPECT_EQ(0u, doubles.GetCount());
}

// The entry texts have three decimals, so an element read back equals the entry shown, which need
// not be the element it was made from.
TEST(EditorEntryText, EntriesReadBackAsTheElementTheyShow) {
  EXPECT_EQ("12.5, 40", S(PointToString(YGPoint(12.5, 40))));
  EXPECT_EQ("1.235, -0", S(PointToString(YGPoint(1.23456, -0.0004))));
  // Both coordinates take the leading number, or 0 without one. In "7,8" there is no blank after
  // the comma, and Y is then read as 0.
  const struct {
    const char* entry;
    YGPoint point;
  } kPoints[] = {{"12.5, 40", {12.5, 40}}, {"1e3, 12abc", {1000, 12}}, {"abc", {0, 0}}, {"7,8", {7, 0}}};
  for (const auto& c : kPoints) {
    EXPECT_EQ(c.point.x, GetPoint(c.entry).x) << c.entry;
    EXPECT_EQ(c.point.y, GetPoint(c.entry).y) << c.entry;
  }

  // Each case gives an item, its entry and what the entry reads back as. The trip can lose data:
  // 35.0004 becomes 35, a surplus point is dropped, and an unknown type loses its points. An
  // untouched item therefore has to be kept as it is, not rebuilt from its entry.
  const struct {
    KelvoPathStruct item;
    const char* entry;
    KelvoPathStruct read;
  } kItems[] = {
      {Item(kKelvoPathMoveTo, {{50, 30}}), "move_to(50, 30);", Item(kKelvoPathMoveTo, {{50, 30}})},
      {Item(kKelvoPathCurveTo, {{35.0004, 70}, {35, 50}, {50, 50}}), "curve_to(35, 70, 35, 50, 50, 50);",
       Item(kKelvoPathCurveTo, {{35, 70}, {35, 50}, {50, 50}})},
      {Item(kKelvoPathClose, {}), "close_path();", Item(kKelvoPathClose, {})},
      {Item(kKelvoPathLineTo, {}), "line_to(0, 0);", Item(kKelvoPathLineTo, {{0, 0}})},
      {Item(kKelvoPathMoveTo, {{1, 2}, {3, 4}}), "move_to(1, 2);", Item(kKelvoPathMoveTo, {{1, 2}})},
      {Item(0, {{1, 2}}), ");", Item(0, {})},
  };
  for (const auto& c : kItems) {
    EXPECT_EQ(c.entry, S(PathItemToString(c.item)));
    EXPECT_EQ(c.read, GetPathItem(c.entry)) << c.entry;
  }
  // A coordinate that is not a number ends the reading; the item still
  // holds its type's points.
  EXPECT_EQ(Item(kKelvoPathCurveTo, {{1, 2}, {1, 2}, {1, 2}}), GetPathItem("curve_to(1, 2, x, 4, 5, 6);"));

  const KelvoColorStop stop(50, YGColor(255, 0, 0, 128));
  EXPECT_EQ("[50, (255, 0, 0), 128]", S(ColorStopToString(stop)));
  KelvoColorStop read;
  EXPECT_TRUE(GetColorStop("[37.5, (1, 2, 3), 255]", read));
  EXPECT_EQ(KelvoColorStop(37.5, YGColor(1, 2, 3, 255)), read);
  // On failure the stop is still written, with what was read before the bad token. Offset 37.5 and
  // red 1 are taken; green and blue become 0 rather than keeping the 2 and 3 from the call before,
  // and the opacity becomes 255.
  EXPECT_FALSE(GetColorStop("[37.5, (1, x, 3), 4]", read));
  EXPECT_EQ(KelvoColorStop(37.5, YGColor(1, 0, 0, 255)), read);

  // A field's text is read as a whole number from its start, after any blanks, and then cut to 8
  // bits: 300 - 256 = 44, and "0x1F" stops after the 0.
  const struct {
    const char* field;
    int channel;
  } kChannels[] = {{"300", 44}, {"-1", 255}, {"256", 0}, {"12.7", 12}, {"0x1F", 0}, {"abc", 0}, {" 7", 7}};
  for (const auto& c : kChannels) EXPECT_EQ(c.channel, ChannelFromField(c.field)) << c.field;
  // The number is not rounded here: 1.23456 comes back in full. "inf" counts as no number and
  // gives 0, so an infinite value cannot enter a list this way.
  const struct {
    const char* field;
    double value;
  } kFields[] = {{"1e3", 1000}, {"abc", 0}, {"12abc", 12}, {"1.23456", 1.23456}, {"inf", 0}, {"", 0}};
  for (const auto& c : kFields) EXPECT_EQ(c.value, LeadingDouble(c.field)) << c.field;
}

}  // namespace
