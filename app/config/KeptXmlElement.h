#pragma once
// A copy of an XML element kept whole, for a record or a tab whose own reader
// is not built yet: what it read is written back unchanged, so a file of a
// later build survives a save by this one.
#include "foundation/YXmlDocument.h"

class KeptXmlElement {
 public:
  KeptXmlElement() = default;
  ~KeptXmlElement();
  KeptXmlElement(const KeptXmlElement&) = delete;
  KeptXmlElement& operator=(const KeptXmlElement&) = delete;

  // Keeps a copy of element and its subtree in place of the kept one; null
  // keeps nothing.
  void Keep(YXmlNode element);
  void Clear();
  bool IsEmpty() const { return m_element == nullptr; }

  // A new copy of the kept element, null when nothing is kept; the caller
  // attaches or frees it.
  YXmlNode Copy() const;
  // Appends a copy of every child element of the kept element under parent.
  void CopyChildrenTo(YXmlNode parent) const;

 private:
  YXmlNode m_element = nullptr;
};
