/*
 * Loads and saves one dashboard item as an XML template, from a path or a stream. Both loaders
 * parse a document and pass it to ReadItemTemplate, which checks the root element before the item
 * reads itself; both savers have NewItemTemplate build a document and write it compressed. The
 * kind selects the root name and the dialog texts from one table.
 */
#include "ui/dashboard-settings/ItemTemplates.h"

#include <wx/translation.h>

#include <strings.h>

#include "foundation/YFileBounds.h"
#include "foundation/YXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "ui/dashboards/DashboardItem.h"

namespace {

// One bound for the reader and the writer: a template is saved only when
// it loads again.
constexpr uint64_t kFileBound = YFileDecodedBound(YFileKind::ItemTemplate);

// Indexed by the numeric value of TemplateKind, so the rows must stay in that enum's order, and a
// new kind needs its row at the matching place.
const ItemTemplateTexts kTexts[] = {
    {"virtual_gauge_template", FileKind::GaugeTemplate,
     wxTRANSLATE("Load Gauge"), wxTRANSLATE("Save Gauge"), wxTRANSLATE("Invalid virtual gauge template file!"),
     wxTRANSLATE("Error saving virtual gauge template file!"),
     wxTRANSLATE("Are you sure you want to reset this gauge back to the defaults?")},
    {"virtual_graph_template", FileKind::GraphTemplate,
     wxTRANSLATE("Load Graph"), wxTRANSLATE("Save Graph"), wxTRANSLATE("Invalid virtual graph template file!"),
     wxTRANSLATE("Error saving virtual graph template file!"),
     wxTRANSLATE("Are you sure you want to reset this graph back to the defaults?")},
    {"virtual_map_template", FileKind::MapTemplate,
     wxTRANSLATE("Load Map"), wxTRANSLATE("Save Map"), wxTRANSLATE("Invalid virtual map template file!"),
     wxTRANSLATE("Error saving virtual map template file!"),
     wxTRANSLATE("Are you sure you want to reset this map back to the defaults?")},
    {"virtual_table_template", FileKind::TableTemplate,
     wxTRANSLATE("Load Table"), wxTRANSLATE("Save Table"), wxTRANSLATE("Invalid virtual table template file!"),
     wxTRANSLATE("Error saving virtual table template file!"),
     wxTRANSLATE("Are you sure you want to reset this table back to the defaults?")},
};

// Frees the document on every path.
struct DocumentOwner {
  YTinyXmlDocument* document;
  // Runs after the return expression has been evaluated, so the document outlives the reading or
  // saving done there.
  ~DocumentOwner() { YXmlFreeDocument(document); }
};

}  // namespace

const ItemTemplateTexts& GetTemplateTexts(TemplateKind kind) { return kTexts[int(kind)]; }

bool ReadItemTemplate(YTinyXmlDocument* document, TemplateKind kind, DashboardItem& item) {
  const YXmlNode root = YXmlGetRootElement(document);
  // The name is compared without regard to case. The check comes before ReadXml, so a template of
  // another kind returns false and leaves the item as it was.
  if (!root || strcasecmp(YXmlGetName(root), GetTemplateTexts(kind).root) != 0) return false;
  item.ReadXml(root);
  return true;
}

// The caller owns the returned document and must free it; the savers do so through DocumentOwner.
YTinyXmlDocument* NewItemTemplate(TemplateKind kind, const DashboardItem& item) {
  YTinyXmlDocument* document = YXmlNewDocument();
  item.WriteXml(YXmlCreateRootElement(document, GetTemplateTexts(kind).root));
  return document;
}

bool LoadItemTemplate(const char* path, TemplateKind kind, DashboardItem& item, YStatus* status) {
  // Only the loader receives status; a wrong root element is reported by the false result alone.
  const DocumentOwner loaded{YXmlLoadFile(path, kFileBound, status)};
  return ReadItemTemplate(loaded.document, kind, item);
}

bool SaveItemTemplate(const char* path, TemplateKind kind, const DashboardItem& item) {
  const DocumentOwner made{NewItemTemplate(kind, item)};
  return YXmlSaveFile(path, made.document, YXML_SAVE_ZLIB, kFileBound) == 1;
}

bool LoadItemTemplate(YStream* stream, TemplateKind kind, DashboardItem& item, YStatus* status) {
  const DocumentOwner loaded{YXmlLoadStream(stream, kFileBound, status)};
  return ReadItemTemplate(loaded.document, kind, item);
}

bool SaveItemTemplate(YStream* stream, TemplateKind kind, const DashboardItem& item) {
  const DocumentOwner made{NewItemTemplate(kind, item)};
  // Only a result of exactly 1 counts as saved.
  return YXmlSaveStream(stream, made.document, YXML_SAVE_ZLIB, kFileBound) == 1;
}
