// The read-write document: building and changing trees, attributes, blobs as
// stored, and the printed form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlTestSupport.h"
#include "foundation/YBlobCodec.h"
#include "foundation/YTextCodec.h"

namespace {

using xmltest::NewTree;
using xmltest::Printed;

// Walks the elements under parent in document order. GetNextSibling takes the parent as well as
// the child, so both are passed on each step. Each name is copied into a std::string at once, so
// the result does not hang on how long a returned pointer stays good.
std::vector<std::string> ChildNames(YXmlDocument& document, YXmlNode parent) {
  std::vector<std::string> names;
  for (YXmlNode child = document.GetFirstChild(parent); child; child = document.GetNextSibling(parent, child)) {
    names.push_back(document.GetName(child));
  }
  return names;
}

// The expected string fixes the whole printed layout: four spaces per level, an element with only
// text on one line, a childless element as "<c />" with a space before the slash, and a line feed
// after the last tag. A change to the printer's white space shows up here first.
TEST(YTinyXmlDocumentTest, NewDocumentPrintsDeclarationAndRoot) {
  auto document = NewTree();
  document->AddTextChild(document->GetRoot(), "a", "text");
  YXmlNode b = document->AddChild(document->GetRoot(), "b");
  document->AddChild(b, "c");
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
      "<root>\n"
      "    <a>text</a>\n"
      "    <b>\n"
      "        <c />\n"
      "    </b>\n"
      "</root>\n",
      Printed(*document));
}

TEST(YTinyXmlDocumentTest, EmptyDocumentHasNoTree) {
  YTinyXmlDocument document(YXML_TEXT_ANSI);
  EXPECT_EQ(nullptr, document.GetRoot());
  // A document that was only constructed refuses a root. CreateNew has to come first.
  EXPECT_EQ(nullptr, document.CreateRoot("root"));
  ASSERT_EQ(1, document.CreateNew());
  // CreateNew prepares the document but adds no element, so GetRoot stays null until CreateRoot
  // succeeds.
  EXPECT_EQ(nullptr, document.GetRoot());
  YXmlNode root = document.CreateRoot("root");
  ASSERT_NE(nullptr, root);
  document.Clear();
  EXPECT_EQ(nullptr, document.GetRoot());
}

TEST(YTinyXmlDocumentTest, SecondRootFollowsTheFirst) {
  auto document = NewTree();
  YXmlNode first = document->GetRoot();
  // The return value is the first root, not the element just added. The printed text below shows
  // that "second" was still added beside it, so a caller gets no handle to it from this call.
  EXPECT_EQ(first, document->CreateRoot("second"));
  EXPECT_EQ(first, document->GetRoot());
  EXPECT_NE(std::string::npos, Printed(*document).find("<root />\n<second />\n"));
}

TEST(YTinyXmlDocumentTest, SetChildLeavesOneChildAtTheEnd) {
  auto document = NewTree();
  YXmlNode root = document->GetRoot();
  for (int i = 0; i < 3; ++i) document->AddTextChild(root, "x", "old");
  document->AddChild(root, "y");
  // Setting removes every namesake and appends one new element. From x, x, x, y the three old ones
  // go and the new x lands behind y, so its position changes as well as its text.
  YXmlNode x = document->SetChildUint32(root, "x", 7);
  EXPECT_EQ((std::vector<std::string>{"y", "x"}), ChildNames(*document, root));
  EXPECT_STREQ("7", document->GetText(x));
  // Added text children keep their namesakes.
  document->AddTextChild(root, "x", "8");
  EXPECT_EQ(3, document->GetChildCount(root));
  // The children are now y, x with "7" and x with "8". A read by name takes the first match, so it
  // gives 7 although 8 was added later.
  EXPECT_EQ(7u, document->GetChildUint32(root, "x"));
}

TEST(YTinyXmlDocumentTest, WalkSkipsTextAndStartsOnlyAtAnElement) {
  auto document = NewTree();
  // Both t and e mix text with elements and differ in what comes first: t opens with text, e opens
  // with an element.
  ASSERT_EQ(1, document->LoadString("<r><t>text<a/>more<b/></t><e><a/>text<b/></e></r>"));
  YXmlNode root = document->GetRoot();
  YXmlNode t = document->FindChild(root, "t");
  // The first node of t is text, so the walk ends before it begins and the count is 0, although t
  // holds a and b.
  EXPECT_EQ(nullptr, document->GetFirstChild(t));
  EXPECT_EQ(0, document->GetChildCount(t));
  YXmlNode e = document->FindChild(root, "e");
  // Once the walk has started at an element, text between siblings is stepped over: a, then b,
  // past the text that parts them.
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), ChildNames(*document, e));
  EXPECT_EQ(2, document->GetChildCount(e));
  // The sibling b exists, but without a parent the answer is null.
  EXPECT_EQ(nullptr, document->GetNextSibling(nullptr, document->GetFirstChild(e)));
  // GetText is not bound to the first node. It takes the first text child wherever it stands, so t
  // gives "text" and not "more", and e gives the text behind a.
  EXPECT_STREQ("text", document->GetText(t));
  EXPECT_STREQ("text", document->GetText(e));
}

TEST(YTinyXmlDocumentTest, SetTextReplacesTheFirstTextChild) {
  auto document = NewTree();
  ASSERT_EQ(1, document->LoadString("<r><e><a/>one</e><f/></r>"));
  YXmlNode e = document->FindChild(document->GetRoot(), "e");
  // The text "one" stands behind a, and its replacement keeps that place, as the printed "<a
  // />two" shows below. An element without text, such as f, gets a new text child instead.
  EXPECT_STREQ("two", document->SetText(e, "two"));
  EXPECT_STREQ("two", document->GetText(e));
  YXmlNode f = document->FindChild(document->GetRoot(), "f");
  EXPECT_STREQ("new", document->SetText(f, "new"));
  // Mixed content is printed without added white space, which would become
  // part of its texts.
  EXPECT_NE(std::string::npos, Printed(*document).find("    <e><a />two</e>\n"));
  // Doubles are stored with six decimals, so 2.5 becomes "2.500000". Digits beyond the sixth
  // decimal would not survive being written and read back.
  EXPECT_STREQ("2.500000", document->SetTextDouble(f, 2.5));
  EXPECT_EQ(2.5, document->GetTextDouble(f));
  // A null node gives an empty string, not a null pointer, from both the setter and the getter.
  EXPECT_STREQ("", document->SetText(nullptr, "x"));
  EXPECT_STREQ("", document->GetText(nullptr));
  // Renaming changes the element where it stands, so it can be found under the new name at once.
  EXPECT_STREQ("g", document->SetName(f, "g"));
  EXPECT_NE(nullptr, document->FindChild(document->GetRoot(), "g"));
}

TEST(YTinyXmlDocumentTest, RemovingChildren) {
  auto document = NewTree();
  YXmlNode root = document->GetRoot();
  for (const char* name : {"a", "b", "a", "c", "a"}) document->AddChild(root, name);
  // Only the first of the three a elements goes. The order a, b, a, c, a becomes b, a, c, a.
  EXPECT_EQ(1, document->RemoveChild(root, "a"));
  EXPECT_EQ((std::vector<std::string>{"b", "a", "c", "a"}), ChildNames(*document, root));
  EXPECT_EQ(0, document->RemoveChild(root, "missing"));
  // Both remaining a elements are removed, yet the result is 0. The return value does not count
  // what was removed, so the list of names is what has to be checked.
  EXPECT_EQ(0, document->RemoveChildren(root, "a"));
  EXPECT_EQ((std::vector<std::string>{"b", "c"}), ChildNames(*document, root));
  // This removes by handle and not by name. The handle must not be used afterwards.
  EXPECT_EQ(1, document->RemoveNode(document->FindChild(root, "c")));
  EXPECT_EQ(0, document->DeleteNode(nullptr));
  EXPECT_EQ((std::vector<std::string>{"b"}), ChildNames(*document, root));
}

TEST(YTinyXmlDocumentTest, DetachedNodesAndClones) {
  auto document = NewTree();
  YXmlNode root = document->GetRoot();
  // A new element belongs to no tree yet, but it can already be given children before it is
  // appended.
  YXmlNode loose = document->NewElement("loose");
  document->SetChildText(loose, "inner", "value");
  // The clone is taken while loose is still detached and already holds "inner", so it carries that
  // child too.
  YXmlNode copy = document->CloneNode(loose);
  // Appending hands back the same node and makes no copy, so handles taken before the call still
  // point into the tree.
  EXPECT_EQ(loose, document->AppendChild(root, loose));
  EXPECT_EQ(copy, document->AppendChild(root, copy));
  EXPECT_EQ(nullptr, document->CloneNode(nullptr));
  EXPECT_EQ(2, document->GetChildCount(root));
  // The sibling after loose is the clone. Finding "value" in it proves that the clone copied the
  // children and not just the element.
  EXPECT_STREQ("value", document->GetChildText(document->GetNextSibling(root, loose), "inner"));
  // A node that is in a tree, or would hold itself, is not appended.
  EXPECT_EQ(nullptr, document->AppendChild(root, loose));
  // Here inner is a child of loose, so appending loose below it would close a circle.
  EXPECT_EQ(nullptr, document->AppendChild(document->FindChild(loose, "inner"), loose));
  YXmlNode detached = document->NewElement("x");
  // A refused append leaves the node detached and the caller still has to deal with it. The child
  // count stays at 2.
  EXPECT_EQ(nullptr, document->AppendChild(nullptr, detached));
  EXPECT_EQ(2, document->GetChildCount(root));
  // A detached node is deleted alone.
  EXPECT_EQ(1, document->DeleteNode(detached));
}

TEST(YTinyXmlDocumentTest, AttributesKeepOneOfEachName) {
  auto document = NewTree();
  YXmlNode root = document->GetRoot();
  YXmlAttribute first = document->AddAttribute(root, "a", "1");
  // Adding a name that exists changes the value in place and returns the same handle, so first
  // stays usable through all the calls below.
  EXPECT_EQ(first, document->AddAttribute(root, "a", "2"));
  document->AddAttribute(root, "b", "3");
  EXPECT_EQ(2, document->GetAttributeCount(root));
  EXPECT_STREQ("2", document->GetAttributeValue(first));
  EXPECT_EQ(first, document->SetAttributeText(root, "a", "4"));
  EXPECT_EQ(first, document->SetAttributeUint32(root, "a", 5));
  EXPECT_STREQ("5", document->GetAttributeText(root, "a"));
  // Rewriting a did not move it: a is still at index 0 and b at index 1. With two attributes,
  // indexes 2 and -1 are both out of range and give null.
  EXPECT_STREQ("b", document->GetAttributeName(document->GetAttributeAt(root, 1)));
  EXPECT_EQ(nullptr, document->GetAttributeAt(root, 2));
  EXPECT_EQ(nullptr, document->GetAttributeAt(root, -1));
  // Names are matched by exact case, so "A" does not find "a".
  EXPECT_EQ(nullptr, document->FindAttribute(root, "A"));
  // The rename keeps the value and the place, and the next lookup already needs the new name "c".
  EXPECT_STREQ("c", document->SetAttributeName(document->FindAttribute(root, "b"), "c"));
  EXPECT_STREQ("6", document->SetAttributeValue(document->FindAttribute(root, "c"), "6"));
  document->RemoveAttribute(root, "a");
  // Removing a name that is not there changes nothing. Of a and c only a goes, which leaves a
  // count of 1.
  document->RemoveAttribute(root, "missing");
  EXPECT_EQ(1, document->GetAttributeCount(root));
  EXPECT_NE(std::string::npos, Printed(*document).find("<root c=\"6\" />"));
  // An empty name is refused with null, so no attribute is created.
  EXPECT_EQ(nullptr, document->AddAttribute(root, "", "empty name"));
  EXPECT_STREQ("", document->GetAttributeName(nullptr));
  EXPECT_STREQ("", document->GetAttributeValue(nullptr));
}

TEST(YTinyXmlDocumentTest, LooseAttributes) {
  auto document = NewTree();
  YXmlNode root = document->GetRoot();
  document->AddAttribute(root, "kept", "old");
  YXmlAttribute loose = document->NewAttribute("kept", "new");
  // The loose attribute takes the place of the one with the same name: the count stays 1 and the
  // value is "new". The handle to use from here on is the returned one.
  YXmlAttribute appended = document->AppendAttribute(root, loose);
  ASSERT_NE(nullptr, appended);
  EXPECT_EQ(1, document->GetAttributeCount(root));
  EXPECT_STREQ("new", document->GetAttributeValue(appended));
  // Only a loose attribute made by the document is taken or deleted.
  EXPECT_EQ(nullptr, document->AppendAttribute(root, appended));
  // An attribute that sits on an element cannot be deleted through its handle. RemoveAttribute
  // with the element and the name is the way to do that.
  EXPECT_EQ(0, document->DeleteAttribute(appended));
  EXPECT_EQ(0, document->DeleteAttribute(nullptr));
  EXPECT_EQ(1, document->DeleteAttribute(document->NewAttribute("x", "y")));
  // One left loose goes with the document.
  document->NewAttribute("left", "loose");
}

TEST(YTinyXmlDocumentTest, BlobElementAsStored) {
  auto document = NewTree();
  YXmlNode root = document->GetRoot();
  const std::vector<uint8_t> zeros(1000, 0);
  // WriteBlob adds an element on each call and does not replace a namesake, unlike the SetChild
  // calls. The two sizes, 1000 and 3, tell the elements apart later.
  document->WriteBlob(root, "blob", zeros.data(), zeros.size());
  document->WriteBlob(root, "blob", zeros.data(), 3);
  YXmlNode element = document->FindChild(root, "blob");
  EXPECT_STREQ("data_blob_size", document->GetAttributeName(document->GetAttributeAt(element, 0)));
  // The stored size is that of the original bytes, 1000, and not that of the compressed stream or
  // of the text.
  EXPECT_STREQ("1000", document->GetAttributeValue(document->GetAttributeAt(element, 0)));
  EXPECT_STREQ("encoding_type", document->GetAttributeName(document->GetAttributeAt(element, 1)));
  EXPECT_STREQ("104", document->GetAttributeValue(document->GetAttributeAt(element, 1)));
  // The text is plain Base64 of the zlib stream.
  const std::string text = document->GetText(element);
  // The buffer is sized from the length of the text. The number of bytes really decoded comes back
  // in written, and that number is what goes to zlib.
  std::vector<uint8_t> compressed(YBase64DecodedSize(text.size()));
  size_t written = 0;
  ASSERT_TRUE(YBase64Decode(text.data(), text.size(), compressed.data(), compressed.size(), &written));
  uint8_t* inflated = nullptr;
  size_t inflatedSize = 0;
  YZlibUncompressBlob(compressed.data(), written, &inflated, &inflatedSize);
  EXPECT_EQ(1000u, inflatedSize);
  // The uncompress call allocates the output, and the caller has to release it with YFreeBlob.
  YFreeBlob(inflated);
  // Namesakes stay; readers take the first.
  EXPECT_EQ(2, document->GetChildCount(root));
  EXPECT_EQ(1000u, document->GetBlobSize(root, "blob"));
  // A missing parent is refused, and so are null data with a size above zero.
  EXPECT_EQ(nullptr, document->WriteBlob(nullptr, "blob", zeros.data(), 3));
  EXPECT_EQ(nullptr, document->WriteBlob(root, "blob", nullptr, 3));
}

// Blob elements as other writers or damage leave them.
struct StoredBlob {
  // Names the row in a failure message, since all rows run inside one test.
  const char* label;
  // Pasted unchanged into the start tag, so it must be well-formed attribute text.
  const char* attributes;
  const char* text;
  // The buffer size told to ReadBlob. It must not exceed 8, the number of marks in the test's
  // buffer.
  size_t capacity;
  const char* expected;  // null: nothing is copied
};

// The rows show that the declared size must match the decoded bytes exactly: "YWJj" decodes to the
// three bytes "abc", so declaring 4 or 2 fails even with room for 8. A buffer of 2 fails as well
// and does not get a shortened copy. A missing encoding counts as a plain copy, but a missing size
// is an error.
const StoredBlob kStoredBlobs[] = {
    {"plain copy", "data_blob_size=\"3\" encoding_type=\"0\"", "abc", 3, "abc"},
    {"no encoding is a copy", "data_blob_size=\"3\"", "abc", 8, "abc"},
    {"base64 alone", "data_blob_size=\"3\" encoding_type=\"10\"", "YWJj", 3, "abc"},
    {"declared larger", "data_blob_size=\"4\" encoding_type=\"10\"", "YWJj", 8, nullptr},
    {"declared smaller", "data_blob_size=\"2\" encoding_type=\"10\"", "YWJj", 8, nullptr},
    {"declared negative", "data_blob_size=\"-1\" encoding_type=\"10\"", "YWJj", 8, nullptr},
    {"buffer too small", "data_blob_size=\"3\" encoding_type=\"10\"", "YWJj", 2, nullptr},
    {"bad base64", "data_blob_size=\"3\" encoding_type=\"10\"", "YW!j", 8, nullptr},
    {"bad zlib", "data_blob_size=\"3\" encoding_type=\"104\"", "YWJj", 8, nullptr},
    {"unknown codec", "data_blob_size=\"3\" encoding_type=\"77\"", "abc", 8, nullptr},
    {"codec out of range", "data_blob_size=\"3\" encoding_type=\"256\"", "abc", 8, nullptr},
    {"no size", "encoding_type=\"10\"", "YWJj", 8, nullptr},
    {"no text", "data_blob_size=\"3\" encoding_type=\"0\"", "", 8, nullptr},
};

TEST(YTinyXmlDocumentTest, StoredBlobsCopyOnlyWhatWasDeclared) {
  for (const StoredBlob& blob : kStoredBlobs) {
    auto document = NewTree();
    ASSERT_EQ(1, document->LoadString(
                     (std::string("<r><b ") + blob.attributes + ">" + blob.text + "</b></r>").c_str()));
    // Eight marks and a terminator. ReadBlob adds no terminator of its own, so the ninth byte is
    // what lets the buffer be compared as a string.
    char buffer[9] = "########";
    EXPECT_EQ(blob.expected ? 1 : 0, document->ReadBlob(document->GetRoot(), "b", buffer, blob.capacity))
        << blob.label;
    const std::string expected = blob.expected ? std::string(blob.expected) : "";
    // For "abc" the buffer must read "abc#####", which proves that nothing was written behind the
    // copy. For a failing row it must still be "########", so a failed read may not leave partial
    // output.
    EXPECT_EQ(expected + std::string(8 - expected.size(), '#'), buffer) << blob.label;
  }
}

TEST(YTinyXmlDocumentTest, MissingBlob) {
  auto document = NewTree();
  char buffer[4] = "###";
  EXPECT_EQ(0, document->ReadBlob(document->GetRoot(), "none", buffer, sizeof buffer));
  // A null parent is treated like a missing element: the result is 0 and the buffer keeps its
  // marks.
  EXPECT_EQ(0, document->ReadBlob(nullptr, "none", buffer, sizeof buffer));
  EXPECT_EQ(0u, document->GetBlobSize(document->GetRoot(), "none"));
  EXPECT_STREQ("###", buffer);
}

TEST(YTinyXmlDocumentTest, WideModeStoresUtf8) {
  // The interface takes const char* in each text mode. In wide mode those pointers really lead to
  // UTF-16 units, so literals are cast on the way in and results are cast back.
  auto w = [](const char16_t* text) { return reinterpret_cast<const char*>(text); };
  std::unique_ptr<YTinyXmlDocument> document(new YTinyXmlDocument(YXML_TEXT_WIDE));
  document->CreateNew();
  YXmlNode root = document->CreateRoot(w(u"root"));
  // The text needs more than one byte per character in UTF-8, and the last character is a
  // surrogate pair in UTF-16, so both kinds of conversion are used.
  YXmlNode child = document->SetChildText(root, w(u"n\u00E4me"), w(u"v\u00E4lue \U0001F600"));
  ASSERT_NE(nullptr, child);
  // GetTextUtf8 returns the stored form whatever the text mode. The pair becomes one sequence of
  // four bytes, not two of three.
  EXPECT_STREQ("v\xC3\xA4lue \xF0\x9F\x98\x80", document->GetTextUtf8(child));
  EXPECT_EQ(std::u16string(u"n\u00E4me"), reinterpret_cast<const char16_t*>(document->GetName(child)));
  document->SetAttributeUint32(root, w(u"count"), 12);
  EXPECT_EQ(12u, document->GetAttributeUint32(root, w(u"count")));
  const std::vector<uint8_t> bytes = {1, 2, 3};
  // Only the element name is in the text mode. The blob bytes go in and come out unconverted.
  document->WriteBlob(root, w(u"blob"), bytes.data(), bytes.size());
  uint8_t back[3] = {};
  EXPECT_EQ(1, document->ReadBlob(root, w(u"blob"), back, sizeof back));
  EXPECT_EQ(3, back[2]);
  // A surrogate pair that does not fit whole is left out.
  document->SetChildText(root, w(u"s"), w(u"a\U0001F600"));
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  // The size counts bytes, not units. Three units hold "a", half of the pair and a terminator, so
  // the pair is dropped and "a" is ended early. The result is still 1, which means that a cut text
  // is no failure.
  EXPECT_EQ(1, document->ReadChildText(root, w(u"s"), reinterpret_cast<char*>(buffer), 3 * sizeof(char16_t)));
  EXPECT_EQ(std::u16string(u"a"), buffer);
  // The fourth unit lies beyond the stated size and must stay untouched.
  EXPECT_EQ(u'#', buffer[3]);
  // Four units are exactly enough: "a", the two halves of the pair and the terminator.
  EXPECT_EQ(1, document->ReadChildText(root, w(u"s"), reinterpret_cast<char*>(buffer), sizeof buffer));
  EXPECT_EQ(std::u16string(u"a\U0001F600"), buffer);
}

}  // namespace
