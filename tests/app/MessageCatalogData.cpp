/*
 * Builds the catalog in memory as a header, two tables of lengths and offsets, and then the texts,
 * all numbers little-endian.
 */
#include "MessageCatalogData.h"

#include <cstdint>

std::string MessageCatalog(std::vector<std::pair<std::string, std::string>> pairs) {
  // The empty original holds the catalog's header entry and sorts before any other text; the
  // caller's pairs must already be sorted.
  pairs.insert(pairs.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
  const uint32_t count = uint32_t(pairs.size());
  // Seven header words take 28 bytes and each table entry 8. One pair makes count 2, so
  // translations start at 44 and texts at 60.
  const uint32_t originals = 28, translations = originals + count * 8;
  uint32_t textOffset = translations + count * 8;
  std::string header, tables, texts;
  const auto put = [](std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
  };
  for (uint32_t v : {0x950412deu, 0u, count, originals, translations, 0u, 0u}) put(header, v);
  std::string originalTable, translationTable;
  for (int column = 0; column < 2; ++column) {
    for (const auto& pair : pairs) {
      const std::string& text = column == 0 ? pair.first : pair.second;
      put(column == 0 ? originalTable : translationTable, uint32_t(text.size()));
      put(column == 0 ? originalTable : translationTable, textOffset);
      texts += text;
      texts += '\0';
      // The terminator takes a byte but is not counted in the stored length.
      textOffset += uint32_t(text.size()) + 1;
    }
  }
  return header + originalTable + translationTable + texts;
}
