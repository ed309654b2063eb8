#pragma once
// Item template files: one classic dashboard item's settings (".vgt" gauge,
// ".vrt" graph, ".vmt" map, ".vtt" table) as an XML document whose root
// element names the kind and holds the item's own node. Saved as a zlib
// encoded stream; plain XML text loads too. The texts every settings
// dialog's Load, Save As and Reset show for a kind are here as well.
#include <cstdint>

#include "app/base/FileKinds.h"
#include "foundation/YStatus.h"
#include "foundation/YTinyXmlDocument.h"

class DashboardItem;
class YStream;

enum class TemplateKind : int32_t { Gauge, Graph, Map, Table };

// Untranslated texts, except the root element's name.
struct ItemTemplateTexts {
  const char* root;  // "virtual_gauge_template"
  FileKind fileKind;  // the filter and extension of its files
  const char* loadTitle;
  const char* saveTitle;
  const char* loadError;
  const char* saveError;
  const char* resetQuestion;
};

const ItemTemplateTexts& GetTemplateTexts(TemplateKind kind);

// Reads the document into item (a new item of the kind) when its root
// element is the kind's, whatever the letter case; false, with item
// untouched, when there is no document, no root element or another root.
bool ReadItemTemplate(YTinyXmlDocument* document, TemplateKind kind, DashboardItem& item);
// A new document holding the item under the kind's root; the caller frees
// it with YXmlFreeDocument.
YTinyXmlDocument* NewItemTemplate(TemplateKind kind, const DashboardItem& item);

// The same through a file, read within the bound of a template file;
// `status` (may be null) receives the load status, YSTATUS_SIZE_TOO_LARGE
// for a file past it. A save writes beside the file and renames it over the
// old one: a failed save leaves the old file.
bool LoadItemTemplate(const char* path, TemplateKind kind, DashboardItem& item, YStatus* status = nullptr);
bool SaveItemTemplate(const char* path, TemplateKind kind, const DashboardItem& item);
// The same through a stream, saved encoded as the file is.
bool LoadItemTemplate(YStream* stream, TemplateKind kind, DashboardItem& item, YStatus* status = nullptr);
bool SaveItemTemplate(YStream* stream, TemplateKind kind, const DashboardItem& item);
