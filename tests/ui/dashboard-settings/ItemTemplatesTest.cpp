// Item template files for the four kinds: what Save As writes loads back to
// the same settings, the kind's root is recognised whatever its case, and
// every other file is refused, without a window.
#include "ui/dashboard-settings/ItemTemplates.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

#include "foundation/YFileBounds.h"
#include "foundation/YSaveTemporary.h"
#include "foundation/YXmlFunctions.h"
#include "tests/dashboard-model/XmlTree.h"
#include "tests/support/SizedDocument.h"
#include "tests/ui/dashboard-settings/TemplateFolder.h"
#include "ui/dashboards/DashboardGauge.h"

namespace {

// An item of any kind that keeps one value in its node, as the graph, map
// and table items keep theirs: what the generic template code needs of them.
class NodeItem : public DashboardItem {
 public:
  // Keeps the pointer without copying the text, so the name must outlive the item. The tests pass
  // string literals, which do.
  explicit NodeItem(const char* node) : m_node(node) {}
  std::string value = "default";

  wxString GetDescription() const override { return "node"; }
  wxArrayString GetParameterIds() const override { return {}; }
  void DrawStatic(wxDC&) override {}
  void DrawDynamic(wxDC&) override {}
  void ReadXml(YXmlNode element) override {
    // Without the node the value stays as it was. A test can therefore tell by "default" that
    // nothing was read.
    if (const YXmlNode node = YXmlFindChild(element, m_node)) value = YXmlGetChildText(node, "value");
  }
  void WriteXml(YXmlNode element) const override {
    YXmlSetChildText(YXmlAddChild(element, m_node), "value", value.c_str());
  }

 private:
  const char* m_node;
};

// Ties a template kind to the root element its files must have and to the node its item writes
// below that root.
struct Kind {
  TemplateKind kind;
  const char* root;
  const char* node;
};
const Kind kKinds[] = {{TemplateKind::Gauge, "virtual_gauge_template", "gauge_info"},
                       {TemplateKind::Graph, "virtual_graph_template", "graph_info"},
                       {TemplateKind::Map, "virtual_map_template", "map_info"},
                       {TemplateKind::Table, "virtual_table_template", "table_info"}};

// The gauge's written XML as text, so that two gauges can be compared on everything WriteXml
// writes.
std::string GaugeText(const DashboardGauge& gauge) {
  XmlTree tree;
  gauge.WriteXml(tree.Root());
  return tree.Text();
}

// Builds the same gauge on every call, with numbers, fractions, a negative offset, a flag and a
// text set. Tests call it again to get the expected value after a load was refused.
DashboardGauge ChangedGauge() {
  DashboardGauge gauge;
  GaugeInfo& info = gauge.GetInfo();
  info.parameter = {"SAE.RPM", 1};
  info.gaugeType = kGaugeBar;
  info.rangeMaximum = 8000;
  info.multiplier = 5;
  info.arcStart = 45.5;
  info.barArea = {10, 20, 30.25, 40};
  info.drawOuterBorder = true;
  info.analogMeterOffsetX = -50;
  info.textAreas[kGaugeTextValue].format = "%s";
  gauge.SetArea(wxRect(3, 4, 120, 90));
  return gauge;
}

TEST(ItemTemplatesTest, EachKindHasItsRootAndTexts) {
  // Both arrays follow the order of kKinds, because the loop uses one index for all three.
  const char* nouns[] = {"gauge", "graph", "map", "table"};
  const char* extensions[] = {"vgt", "vrt", "vmt", "vtt"};
  for (int i = 0; i < 4; ++i) {
    const ItemTemplateTexts& texts = GetTemplateTexts(kKinds[i].kind);
    const std::string noun = nouns[i];
    std::string title = noun;
    title[0] = char(std::toupper(title[0]));
    EXPECT_STREQ(texts.root, kKinds[i].root);
    // For the gauge this gives "Virtual Gauge Templates (*.vgt)|*.vgt|All Files (*.*)|*.*||".
    EXPECT_EQ(GetFileKindFilter(texts.fileKind), "Virtual " + title + " Templates (*." + extensions[i] + ")|*." +
                                                     extensions[i] + "|All Files (*.*)|*.*||");
    EXPECT_EQ(GetFileKindExtension(texts.fileKind), extensions[i]);
    EXPECT_EQ(std::string(texts.loadTitle), "Load " + title);
    EXPECT_EQ(std::string(texts.saveTitle), "Save " + title);
    EXPECT_EQ(std::string(texts.loadError), "Invalid virtual " + noun + " template file!");
    EXPECT_EQ(std::string(texts.saveError), "Error saving virtual " + noun + " template file!");
    EXPECT_EQ(std::string(texts.resetQuestion), "Are you sure you want to reset this " + noun + " back to the defaults?");
  }
}

TEST(ItemTemplatesTest, AGaugeSavedLoadsBackToTheSameNodeInAnEncodedFile) {
  TemplateFolder folder;
  const std::string path = folder.Path("rpm.vgt");
  const DashboardGauge saved = ChangedGauge();
  ASSERT_TRUE(SaveItemTemplate(path.c_str(), TemplateKind::Gauge, saved));
  // The saved file opens with these four bytes instead of a "<", so it isn't written as plain XML.
  EXPECT_EQ(TemplateFolder::Read(path).substr(0, 4), "QMKF");
  DashboardGauge loaded;
  ASSERT_TRUE(LoadItemTemplate(path.c_str(), TemplateKind::Gauge, loaded));
  EXPECT_EQ(GaugeText(loaded), GaugeText(saved));
  // The rectangle given to SetArea comes back in the loaded gauge's info, with the same position
  // and size.
  EXPECT_EQ(loaded.GetInfo().area, (DashboardRect{3, 4, 120, 90}));
}

TEST(ItemTemplatesTest, EveryKindRoundTripsAndTakesItsRootInAnyCase) {
  TemplateFolder folder;
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.root);
    NodeItem saved(kind.node);
    saved.value = std::string("mine ") + kind.root;
    // The file is named after the node and has no extension, so loading has to go by the content.
    const std::string path = folder.Path(kind.node);
    ASSERT_TRUE(SaveItemTemplate(path.c_str(), kind.kind, saved));
    NodeItem loaded(kind.node);
    ASSERT_TRUE(LoadItemTemplate(path.c_str(), kind.kind, loaded));
    EXPECT_EQ(loaded.value, saved.value);

    // Only the root is put in capitals; the node keeps its case, so the test says nothing about
    // the case of nodes.
    std::string upper = kind.root;
    for (char& c : upper) c = char(std::toupper(c));
    TemplateFolder::Write(path, "<" + upper + "><" + kind.node + "><value>upper</value></" + kind.node + "></" +
                                    upper + ">");
    // A new item starts with "default", so "upper" can only come from the file just written.
    NodeItem capital(kind.node);
    EXPECT_TRUE(LoadItemTemplate(path.c_str(), kind.kind, capital));
    EXPECT_EQ(capital.value, "upper");

    // Another kind's template, or a layout, is refused and the item kept.
    for (const Kind& other : kKinds) {
      if (other.kind == kind.kind) continue;
      // The node is the one this item reads, and only the root belongs to another kind. The
      // refusal must therefore come from the root, and "x" must not reach the item.
      TemplateFolder::Write(path, std::string("<") + other.root + "><" + kind.node + "><value>x</value></" +
                                      kind.node + "></" + other.root + ">");
      NodeItem refused(kind.node);
      EXPECT_FALSE(LoadItemTemplate(path.c_str(), kind.kind, refused)) << other.root;
      EXPECT_EQ(refused.value, "default");
    }
  }
}

TEST(ItemTemplatesTest, PlainXmlAndARootWithoutNodeLoad) {
  TemplateFolder folder;
  const std::string path = folder.Path("plain.vgt");
  // The root is named by hand because WriteXml adds the gauge's content below the element it is
  // given and doesn't name that element.
  XmlTree tree("<virtual_gauge_template/>");
  ChangedGauge().WriteXml(tree.Root());
  TemplateFolder::Write(path, tree.Text());
  DashboardGauge loaded;
  ASSERT_TRUE(LoadItemTemplate(path.c_str(), TemplateKind::Gauge, loaded));
  EXPECT_EQ(GaugeText(loaded), GaugeText(ChangedGauge()));

  // Only the root: the loaded gauge is a new one, as Reset gives.
  TemplateFolder::Write(path, "<?xml version=\"1.0\"?><virtual_gauge_template/>");
  DashboardGauge empty;
  ASSERT_TRUE(LoadItemTemplate(path.c_str(), TemplateKind::Gauge, empty));
  EXPECT_EQ(GaugeText(empty), GaugeText(DashboardGauge()));
}

TEST(ItemTemplatesTest, FilesThatAreNoTemplateAreRefusedAndTheItemKept) {
  TemplateFolder folder;
  const std::string path = folder.Path("bad.vgt");
  // In order: an empty file, plain text, a root that is never closed, a document without a root,
  // the encoded file's first bytes followed by junk, and well-formed XML with a foreign root. The
  // "g" after \x02 ends the hex escape; a letter from a to f would become part of it.
  const std::string inputs[] = {"", "not xml at all", "<virtual_gauge_template>", "<!-- only a comment -->",
                                "QMKF\x02garbage", "<virtual_dashboard_layout_file/>"};
  for (const std::string& input : inputs) {
    TemplateFolder::Write(path, input);
    // Starts from a changed gauge, so a load that reset the item before failing would show in the
    // comparison.
    DashboardGauge gauge = ChangedGauge();
    EXPECT_FALSE(LoadItemTemplate(path.c_str(), TemplateKind::Gauge, gauge)) << input;
    EXPECT_EQ(GaugeText(gauge), GaugeText(ChangedGauge())) << input;
  }
  DashboardGauge gauge;
  EXPECT_FALSE(LoadItemTemplate(folder.Path("missing.vgt").c_str(), TemplateKind::Gauge, gauge));
}

// A template past its bound is refused as too large, plain or as a small
// compressed file, and the item kept; other failures say nothing of size.
TEST(ItemTemplatesTest, ATemplatePastItsBoundIsTooLarge) {
  TemplateFolder folder;
  const std::string path = folder.Path("large.vgt");
  const uint64_t bound = YFileDecodedBound(YFileKind::ItemTemplate);
  // Both passes exceed the bound by one byte. The encoded pass shows that the size after decoding
  // counts, however small the file itself is.
  for (bool encoded : {false, true}) {
    ASSERT_TRUE(sizedtest::WriteSizedDocument(path, bound + 1, encoded, "virtual_gauge_template"));
    DashboardGauge gauge = ChangedGauge();
    // Starts as success, so the value checked below must have been set by the failed load.
    YStatus status = YSTATUS_SUCCESS;
    EXPECT_FALSE(LoadItemTemplate(path.c_str(), TemplateKind::Gauge, gauge, &status)) << encoded;
    EXPECT_EQ(YSTATUS_SIZE_TOO_LARGE, status);
    EXPECT_EQ(GaugeText(gauge), GaugeText(ChangedGauge()));
  }
  DashboardGauge gauge;
  YStatus status = YSTATUS_SUCCESS;
  EXPECT_FALSE(LoadItemTemplate(folder.Path("missing.vgt").c_str(), TemplateKind::Gauge, gauge, &status));
  EXPECT_EQ(YSTATUS_READ_FAILED, status);
}

// A full disk, as the file-size limit makes one: the save fails part way and
// the old template stays whole.
TEST(ItemTemplatesTest, AFailedSaveKeepsTheOldTemplate) {
  TemplateFolder folder;
  const std::string path = folder.Path("old.vgt");
  TemplateFolder::Write(path, "old");
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that the save can report.
  YIgnoreFileSizeSignal();
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights.
  rlimit limited = before;
  limited.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked later, because the limit applies to the whole process and must
  // be lifted before anything else writes a file.
  const bool saved = SaveItemTemplate(path.c_str(), TemplateKind::Gauge, ChangedGauge());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_FALSE(saved);
  EXPECT_EQ(TemplateFolder::Read(path), "old");
  // A folder that doesn't exist makes the save fail as well, this time with the normal limit back
  // in place.
  EXPECT_FALSE(SaveItemTemplate(folder.Path("no-folder/new.vgt").c_str(), TemplateKind::Gauge, ChangedGauge()));
}

}  // namespace
