// The read-only document: how its tree differs from the read-write one, and
// that nothing changes it or writes a file.
#include <gtest/gtest.h>

#include <string>

#include "StreamTestSupport.h"
#include "XmlTestSupport.h"

namespace {

using streamtest::ScratchDir;

// A failed parse is recorded but does not stop the test: ASSERT needs a function that returns
// nothing, and this one returns the document.
std::unique_ptr<YPugiXmlDocument> Loaded(const char* text) {
  std::unique_ptr<YPugiXmlDocument> document(new YPugiXmlDocument(YXML_TEXT_ANSI));
  EXPECT_EQ(1, document->LoadString(text));
  return document;
}

TEST(YPugiXmlDocumentTest, WalkVisitsTextNodes) {
  auto document = Loaded("<r><t>text<a/>more</t><e><a/>text</e><only>just text</only></r>");
  YXmlNode root = document->GetRoot();
  YXmlNode t = document->FindChild(root, "t");
  EXPECT_STREQ("text", document->GetText(t));
  // A run of text is a node of its own with an empty name, so t has three children: "text", a and
  // "more". Code that walks this tree must expect unnamed nodes between elements.
  YXmlNode first = document->GetFirstChild(t);
  ASSERT_NE(nullptr, first);
  EXPECT_STREQ("", document->GetName(first));
  EXPECT_STREQ("a", document->GetName(document->GetNextSibling(t, first)));
  EXPECT_EQ(3, document->GetChildCount(t));
  // Without a parent the answer is null, although first does have a next sibling.
  EXPECT_EQ(nullptr, document->GetNextSibling(nullptr, first));

  YXmlNode e = document->FindChild(root, "e");
  // Text that follows an element is not found: e begins with a, so its later "text" does not
  // count.
  EXPECT_STREQ("", document->GetText(e));
  YXmlNode only = document->FindChild(root, "only");
  EXPECT_NE(nullptr, document->GetFirstChild(only));
  EXPECT_STREQ("just text", document->GetText(only));
}

TEST(YPugiXmlDocumentTest, RootSkipsCommentsAndDeclaration) {
  auto document = Loaded("<?xml version=\"1.0\"?>\n<!-- note -->\n<?pi x?>\n<root><!-- inner --><a/></root>");
  YXmlNode root = document->GetRoot();
  EXPECT_STREQ("root", document->GetName(root));
  EXPECT_STREQ("a", document->GetName(document->GetFirstChild(root)));
}

TEST(YPugiXmlDocumentTest, AttributeWhiteSpaceBecomesSpaces) {
  auto document = Loaded("<r a=\"x\ty\nz  w\" b=\"2\"/>");
  YXmlNode root = document->GetRoot();
  // The tab and the line feed each become one space, while the two spaces before w stay two, so
  // runs are not collapsed.
  EXPECT_STREQ("x y z  w", document->GetAttributeText(root, "a"));
  EXPECT_EQ(2, document->GetAttributeCount(root));
  EXPECT_STREQ("b", document->GetAttributeName(document->GetAttributeAt(root, 1)));
  EXPECT_EQ(nullptr, document->GetAttributeAt(root, 2));
  EXPECT_EQ(nullptr, document->GetAttributeAt(root, -1));
  EXPECT_STREQ("2", document->GetAttributeValue(document->FindAttribute(root, "b")));
  EXPECT_EQ(nullptr, document->FindAttribute(root, "B"));
}

TEST(YPugiXmlDocumentTest, NothingChangesTheTree) {
  ScratchDir dir;
  const char* text = "<r a=\"1\"><x>1</x><blob data_blob_size=\"0\"/></r>";
  auto document = Loaded(text);
  YXmlNode root = document->GetRoot();
  YXmlNode x = document->FindChild(root, "x");
  const uint8_t bytes[3] = {1, 2, 3};

  // Refused changes give neutral results: null where a node or attribute would come back, 0 from
  // the removals, and an empty text from the four setters at the end.
  EXPECT_EQ(nullptr, document->SetChildText(root, "x", "2"));
  EXPECT_EQ(nullptr, document->SetChildUint32(root, "x", 2));
  EXPECT_EQ(nullptr, document->SetAttributeUint32(root, "a", 2));
  EXPECT_EQ(nullptr, document->SetAttributeText(root, "new", "2"));
  EXPECT_EQ(0, document->RemoveChildren(root, "x"));
  EXPECT_EQ(0, document->RemoveChild(root, "x"));
  EXPECT_EQ(0, document->RemoveNode(x));
  EXPECT_EQ(nullptr, document->WriteBlob(root, "blob", bytes, sizeof bytes));
  EXPECT_EQ(nullptr, document->AddChild(root, "y"));
  EXPECT_EQ(nullptr, document->AddTextChild(root, "y", "z"));
  EXPECT_EQ(nullptr, document->NewElement("y"));
  EXPECT_EQ(nullptr, document->CreateRoot("y"));
  EXPECT_EQ(nullptr, document->CloneNode(x));
  EXPECT_EQ(nullptr, document->AppendChild(root, x));
  EXPECT_EQ(nullptr, document->AddAttribute(root, "b", "2"));
  EXPECT_EQ(nullptr, document->NewAttribute("b", "2"));
  EXPECT_EQ(nullptr, document->AppendAttribute(root, document->FindAttribute(root, "a")));
  EXPECT_EQ(0, document->DeleteAttribute(document->FindAttribute(root, "a")));
  // This call gives no result to check, so the attribute value and count read below are what show
  // that a is still there.
  document->RemoveAttribute(root, "a");
  EXPECT_STREQ("", document->SetText(x, "2"));
  EXPECT_STREQ("", document->SetName(x, "y"));
  EXPECT_STREQ("", document->SetAttributeValue(document->FindAttribute(root, "a"), "2"));
  EXPECT_STREQ("", document->SetAttributeName(document->FindAttribute(root, "a"), "b"));

  EXPECT_EQ(1u, document->GetChildUint32(root, "x"));
  EXPECT_EQ(1u, document->GetAttributeUint32(root, "a"));
  EXPECT_EQ(2, document->GetChildCount(root));
  EXPECT_EQ(1, document->GetAttributeCount(root));
  EXPECT_STREQ("x", document->GetName(x));

  // The non-empty start value shows that a refused save leaves the caller's string as it was
  // instead of clearing it.
  YString saved = "kept";
  EXPECT_EQ(0, document->SaveFile(dir.Path("x.xml").c_str(), YXML_SAVE_PLAIN));
  EXPECT_EQ(0, document->SavePlainFile(dir.Path("x.xml").c_str()));
  EXPECT_EQ(0, document->SaveString(saved));
  EXPECT_STREQ("kept", saved);
  EXPECT_TRUE(dir.IsEmpty());

  // CreateNew also returns 0, yet it does drop the loaded tree, so it has to come after the checks
  // that still need root and x.
  EXPECT_EQ(0, document->CreateNew());
  EXPECT_EQ(nullptr, document->GetRoot());
}

TEST(YPugiXmlDocumentTest, FailedLoadForgetsThePreviousDocument) {
  auto document = Loaded("<r><x>1</x></r>");
  // The closing tag of r is missing, so the parse fails and the earlier tree is gone too. Reading
  // a value through the null root then gives 0.
  EXPECT_EQ(0, document->LoadString("<r><x>1</x>"));
  EXPECT_EQ(nullptr, document->GetRoot());
  EXPECT_EQ(0u, document->GetChildUint32(document->GetRoot(), "x"));
}

}  // namespace
