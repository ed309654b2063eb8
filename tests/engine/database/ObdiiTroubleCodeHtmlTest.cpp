/*
 * Checks that two parallel arrays, descriptions and manufacturers, turn into HTML table rows:
 * entries with the same index share a row, and both texts are escaped on the way.
 */
#include <gtest/gtest.h>

#include "engine/database/ObdiiTroubleCodeHtml.h"

namespace {

TEST(ObdiiTroubleCodeHtml, OneRowPerDescription) {
  YArrayString descriptions, manufacturers;
  descriptions.Add("Oxygen sensor responds too slowly");
  manufacturers.Add("Generic");
  descriptions.Add("Second");
  manufacturers.Add("Maker");
  EXPECT_STREQ(ObdiiTroubleCodeHtmlRows(descriptions, manufacturers),
               "<tr><td><b>Generic</b></td><td>Oxygen sensor responds too slowly</td></tr>"
               "<tr><td><b>Maker</b></td><td>Second</td></tr>");
  EXPECT_STREQ(ObdiiTroubleCodeHtmlRows(YArrayString(), YArrayString()), "");
}

TEST(ObdiiTroubleCodeHtml, DatabaseTextsCannotAddMarkup) {
  YArrayString descriptions, manufacturers;
  // The ampersand must be replaced without touching the entities made for the other characters, or
  // they would be escaped twice.
  descriptions.Add("<script>x</script> & \"A\" 'B'");
  manufacturers.Add("<b>Maker</b>");
  EXPECT_STREQ(ObdiiTroubleCodeHtmlRows(descriptions, manufacturers),
               "<tr><td><b>&lt;b&gt;Maker&lt;/b&gt;</b></td>"
               "<td>&lt;script&gt;x&lt;/script&gt; &amp; &quot;A&quot; &#39;B&#39;</td></tr>");
}

}  // namespace
