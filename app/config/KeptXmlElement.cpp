/*
 * Holds one detached deep copy of an XML element and hands out further copies, so the kept tree is
 * never attached to a caller's document.
 */
#include "app/config/KeptXmlElement.h"

#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlFunctions.h"

namespace {

YXmlNode CloneElement(YXmlNode element) {
  // Cloning needs no document of its own; the clone belongs to no tree.
  YTinyXmlDocument cloner(YXML_TEXT_ANSI);
  return cloner.CloneNode(element);
}

}  // namespace

KeptXmlElement::~KeptXmlElement() { Clear(); }

void KeptXmlElement::Keep(YXmlNode element) {
  // Copied before Clear, so element may even be the kept element or lie inside it.
  YXmlNode copy = element ? CloneElement(element) : nullptr;
  Clear();
  m_element = copy;
}

void KeptXmlElement::Clear() {
  if (m_element) YXmlDeleteElement(m_element);
  m_element = nullptr;
}

YXmlNode KeptXmlElement::Copy() const { return m_element ? CloneElement(m_element) : nullptr; }

void KeptXmlElement::CopyChildrenTo(YXmlNode parent) const {
  if (!m_element || !parent) return;
  for (YXmlNode child = YXmlGetChildAt(m_element, 0); child; child = YXmlGetNextSibling(m_element, child)) {
    // Only the children are cloned; the kept originals stay linked, which lets the walk continue.
    YXmlAppendChild(parent, CloneElement(child));
  }
}
