#pragma once
// A document with one element to read from and write under, built from a
// text or empty, and the element's text as the document writes it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/YString.h"
#include "foundation/YXmlFunctions.h"

class XmlTree {
 public:
  // An empty "box" element.
  XmlTree() : m_document(YXmlNewDocument()) { YXmlCreateRootElement(m_document, "box"); }
  // The text's root element.
  explicit XmlTree(const std::string& text) : m_document(YXmlLoadString(text.c_str())) {
    EXPECT_NE(m_document, nullptr) << text;
  }
  ~XmlTree() { YXmlFreeDocument(m_document); }
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;

  YXmlNode Root() const { return YXmlGetRootElement(m_document); }
  std::string Text() const {
    YString text;
    YXmlSaveString(text, m_document);
    return text.c_str();
  }

 private:
  YTinyXmlDocument* m_document;
};
