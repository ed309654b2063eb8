// The flat XML functions over read-write documents.
#include "foundation/YXmlFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StreamTestSupport.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YPugiXmlDocument.h"

namespace {

using streamtest::ScratchDir;

// Lets a unique_ptr release documents through YXmlFreeDocument, the counterpart of the functions
// that create and load them. Each early exit from a test then frees its documents too.
struct DocumentDeleter {
  void operator()(YTinyXmlDocument* document) const { YXmlFreeDocument(document); }
};
using Document = std::unique_ptr<YTinyXmlDocument, DocumentDeleter>;

Document NewWithRoot(const char* name = "root") {
  Document document(YXmlNewDocument());
  // EXPECT is used because ASSERT returns without a value and so does not compile in a function
  // that returns one.
  EXPECT_NE(nullptr, YXmlCreateRootElement(document.get(), name));
  return document;
}

std::string Saved(YTinyXmlDocument* document) {
  YString text;
  EXPECT_EQ(1, YXmlSaveString(text, document));
  // The characters belong to the local YString, so they are copied into the returned std::string
  // before it goes away.
  return text.c_str();
}

TEST(YXmlFunctionsTest, CountsAndIndexesChildElementsOnly) {
  Document document(YXmlLoadString("<r><e>text<a/><b/></e><t>text<a/></t></r>"));
  ASSERT_NE(nullptr, document);
  YXmlNode root = YXmlGetRootElement(document.get());
  YXmlNode e = YXmlFindChild(root, "e");
  EXPECT_EQ(2, YXmlGetChildCount(e));
  // Indexes count elements and not nodes. The text in front of a takes no number, so a is 0 and b
  // is 1.
  EXPECT_STREQ("a", YXmlGetName(YXmlGetChildAt(e, 0)));
  EXPECT_STREQ("b", YXmlGetName(YXmlGetChildAt(e, 1)));
  EXPECT_EQ(nullptr, YXmlGetChildAt(e, 2));
  EXPECT_EQ(nullptr, YXmlGetChildAt(e, -1));
  // Unlike the children of e, which can be counted and indexed past leading text, the first child
  // of t is null because its first node is text.
  EXPECT_EQ(nullptr, YXmlGetFirstChild(YXmlFindChild(root, "t")));
  // The parent is required here as well. With root in place of null, the sibling of e is found in
  // the next line.
  EXPECT_EQ(nullptr, YXmlGetNextSibling(nullptr, YXmlFindChild(root, "t")));
  EXPECT_EQ(YXmlFindChild(root, "t"), YXmlGetNextSibling(root, e));
  EXPECT_EQ(0, YXmlGetChildCount(nullptr));
  EXPECT_STREQ("", YXmlGetName(nullptr));
  EXPECT_STREQ("", YXmlGetText(nullptr));
}

TEST(YXmlFunctionsTest, TypedChildren) {
  Document document = NewWithRoot();
  YXmlNode e = YXmlGetRootElement(document.get());
  struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. For that reason they
    // cannot see their row, and each has to repeat the name given in the first field.
    YXmlNode (*set)(YXmlNode);
    const char* text;
  } const cases[] = {
      {"flag_off", [](YXmlNode n) { return YXmlSetChildBool(n, "flag_off", 0); }, "no"},
      {"flag_on", [](YXmlNode n) { return YXmlSetChildBool(n, "flag_on", 7); }, "yes"},
      {"int32", [](YXmlNode n) { return YXmlSetChildInt32(n, "int32", -5); }, "-5"},
      {"uint32", [](YXmlNode n) { return YXmlSetChildUint32(n, "uint32", 4294967295u); }, "4294967295"},
      {"uint8", [](YXmlNode n) { return YXmlSetChildUint8(n, "uint8", 255); }, "255"},
      {"int64", [](YXmlNode n) { return YXmlSetChildInt64(n, "int64", INT64_MIN); }, "-9223372036854775808"},
      {"uint64", [](YXmlNode n) { return YXmlSetChildUint64(n, "uint64", UINT64_MAX); }, "18446744073709551615"},
      {"double", [](YXmlNode n) { return YXmlSetChildDouble(n, "double", 0.5); }, "0.500000"},
      {"text", [](YXmlNode n) { return YXmlSetChildText(n, "text", "a < b"); }, "a < b"},
  };
  for (const auto& c : cases) {
    YXmlNode child = c.set(e);
    ASSERT_NE(nullptr, child) << c.name;
    EXPECT_STREQ(c.text, YXmlGetText(child)) << c.name;
    EXPECT_STREQ(c.text, YXmlGetChildText(e, c.name)) << c.name;
    // Setting the same value again must replace the child. If it added one, the count after the
    // loop would be twice the number of rows.
    c.set(e);
  }
  EXPECT_EQ(int(std::size(cases)), YXmlGetChildCount(e));
  EXPECT_EQ(0, YXmlGetChildBool(e, "flag_off"));
  // The flag was set with 7 and stored as "yes", so the original number is lost and reads back as
  // 1.
  EXPECT_EQ(1, YXmlGetChildBool(e, "flag_on"));
  EXPECT_EQ(-5, YXmlGetChildInt32(e, "int32"));
  EXPECT_EQ(4294967295u, YXmlGetChildUint32(e, "uint32"));
  EXPECT_EQ(255, YXmlGetChildUint8(e, "uint8"));
  EXPECT_EQ(0.5, YXmlGetChildDouble(e, "double"));
  // Both outputs start at 3, a value that neither child holds, so the failed reads can be seen to
  // leave them alone.
  int32_t number = 3;
  double real = 3;
  EXPECT_EQ(0, YXmlReadChildInt32(e, "missing", number));
  EXPECT_EQ(0, YXmlReadChildDouble(e, "missing", real));
  EXPECT_EQ(3, number);
  EXPECT_EQ(3.0, real);
  EXPECT_EQ(1, YXmlReadChildInt32(e, "int32", number));
  EXPECT_EQ(1, YXmlReadChildDouble(e, "double", real));
  EXPECT_EQ(-5, number);
  EXPECT_EQ(0.5, real);
  EXPECT_EQ(0.0, YXmlGetChildDouble(e, "missing"));
  EXPECT_EQ(0u, YXmlGetChildUint32(e, "missing"));
  // Without a parent nothing is created, and the setter says so with null.
  EXPECT_EQ(nullptr, YXmlSetChildUint32(nullptr, "x", 1));
}

TEST(YXmlFunctionsTest, BooleansAndCutIntegers) {
  Document document(YXmlLoadString("<r><no>no</no><NO>NO</NO><empty></empty><big>256</big></r>"));
  YXmlNode root = YXmlGetRootElement(document.get());
  // An unset flag, an empty one and a missing one all read as 0, so the result alone does not tell
  // them apart.
  for (const char* name : {"no", "NO", "empty", "missing"}) EXPECT_EQ(0, YXmlGetChildBool(root, name)) << name;
  // The text 256 is cut to its low eight bits, which are all zero. Read at 32 bits, the same child
  // gives 256.
  EXPECT_EQ(0, YXmlGetChildUint8(root, "big"));
  EXPECT_EQ(256, YXmlGetChildInt32(root, "big"));
}

TEST(YXmlFunctionsTest, AttributesAndElements) {
  Document document = NewWithRoot();
  YXmlNode root = YXmlGetRootElement(document.get());
  YXmlAttribute a = YXmlAddAttribute(root, "a", "1");
  // Adding and setting an existing name both return the attribute already there, so a stays valid
  // through the changes.
  EXPECT_EQ(a, YXmlAddAttribute(root, "a", "2"));
  EXPECT_EQ(a, YXmlSetAttribute(root, "a", "3"));
  EXPECT_STREQ("3", YXmlGetAttribute(root, "a"));
  EXPECT_STREQ("4", YXmlSetAttributeValue(YXmlFindAttribute(root, "a"), "4"));
  EXPECT_STREQ("4", YXmlGetAttributeValue(a));
  EXPECT_NE(nullptr, YXmlSetAttribute(root, "b", "5"));
  EXPECT_STREQ("", YXmlGetAttribute(root, "missing"));
  EXPECT_EQ(nullptr, YXmlAddAttribute(nullptr, "a", "1"));
  // The flat function makes an attribute without being given a document. Once appended, it is read
  // through the handle that the append returns.
  YXmlAttribute loose = YXmlNewAttribute("c", "6");
  EXPECT_STREQ("6", YXmlGetAttributeValue(YXmlAppendAttribute(root, loose)));

  // Elements can also be made without a document and filled before they join a tree. The append
  // then returns the same node.
  YXmlNode element = YXmlNewElement("child");
  YXmlSetText(element, "text");
  EXPECT_EQ(element, YXmlAppendChild(root, element));
  YXmlNode lost = YXmlNewElement("lost");
  EXPECT_EQ(nullptr, YXmlAppendChild(nullptr, lost));
  // The refused append did not take the element over, so it is still the caller's to delete.
  EXPECT_EQ(1, YXmlDeleteElement(lost));
  // Adding a text child keeps the existing namesake, so the tree now has two child elements, as
  // the printed text shows.
  YXmlAddTextChild(root, "child", "second");
  YXmlNode number = YXmlAddChild(root, "number");
  EXPECT_STREQ("1.250000", YXmlSetTextDouble(number, 1.25));
  EXPECT_EQ(1.25, YXmlGetTextDouble(number));
  EXPECT_EQ(0.0, YXmlGetTextDouble(nullptr));
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
      "<root a=\"4\" b=\"5\" c=\"6\">\n"
      "    <child>text</child>\n"
      "    <child>second</child>\n"
      "    <number>1.250000</number>\n"
      "</root>\n",
      Saved(document.get()));
  // Takes only the first namesake, so "second" remains. After one more child is added,
  // RemoveChildren clears both and leaves number alone.
  EXPECT_EQ(1, YXmlRemoveChild(root, "child"));
  EXPECT_EQ(0, YXmlRemoveChild(root, "missing"));
  YXmlAddChild(root, "child");
  YXmlRemoveChildren(root, "child");
  EXPECT_EQ(1, YXmlGetChildCount(root));
  // Deleting an element that is in a tree also unlinks it, which is why the count then drops to 0.
  EXPECT_EQ(1, YXmlDeleteElement(number));
  EXPECT_EQ(0, YXmlDeleteElement(nullptr));
  EXPECT_EQ(0, YXmlGetChildCount(root));
}

TEST(YXmlFunctionsTest, ReturnedTextsShareOneBufferPerThread) {
  Document document(YXmlLoadString("<r><first/><second/></r>"));
  YXmlNode root = YXmlGetRootElement(document.get());
  EXPECT_STREQ("caf\xC3\xA9", YXmlToUtf8("caf\xC3\xA9"));
  EXPECT_STREQ("caf\xC3\xA9", YXmlFromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(nullptr, YXmlToUtf8(nullptr));
  const char* first = YXmlGetName(YXmlGetChildAt(root, 0));
  // This call overwrites the buffer that first points to, so both pointers are equal and read
  // "second". A caller that needs two names at once must copy the first before asking for the
  // next.
  const char* second = YXmlGetName(YXmlGetChildAt(root, 1));
  EXPECT_EQ(first, second);
  EXPECT_STREQ("second", first);

  // Another thread has buffers of its own.
  const char* other = nullptr;
  // Joining first makes it certain that other is set. Its buffer belonged to a thread that has
  // ended, so the pointer is only compared and never read.
  std::thread([&] { other = YXmlGetName(root); }).join();
  EXPECT_NE(first, other);
  EXPECT_STREQ("second", first);
}

TEST(YXmlFunctionsTest, ThreadsWorkOnTheirOwnDocuments) {
  std::vector<std::thread> threads;
  // Each thread counts in its own element, and the vector keeps its size while they run, so no
  // lock is needed.
  std::vector<int> good(8, 0);
  for (int t = 0; t < 8; ++t) {
    // The index t is captured by value because the loop goes on changing it. The vector good is
    // captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([t, &good] {
      const std::string name = "thread" + std::to_string(t);
      for (int i = 0; i < 200; ++i) {
        Document document = NewWithRoot(name.c_str());
        YXmlNode root = YXmlGetRootElement(document.get());
        YXmlSetChildUint32(root, "i", uint32_t(i));
        // The name is compared before the next call is made, so it does not matter if that call
        // reuses the buffer.
        if (name == YXmlGetName(root) && YXmlGetChildUint32(root, "i") == uint32_t(i)) ++good[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Each of the 8 threads must succeed in all 200 rounds. A single mixed-up name or number would
  // leave its count below 200.
  EXPECT_EQ(std::vector<int>(8, 200), good);
}

TEST(YXmlFunctionsTest, Blobs) {
  Document document = NewWithRoot();
  YXmlNode root = YXmlGetRootElement(document.get());
  // Null data is accepted when the size is 0. The element is still written, with a stated size of
  // 0.
  EXPECT_NE(nullptr, YXmlWriteBlob(root, "empty", nullptr, 0));
  EXPECT_STREQ("0", YXmlGetAttribute(YXmlFindChild(root, "empty"), "data_blob_size"));
  char untouched = '#';
  // Reading an empty blob succeeds even with a buffer size of 0, and it writes nothing.
  EXPECT_EQ(1, YXmlReadBlob(root, "empty", &untouched, 0));
  EXPECT_EQ('#', untouched);
  const std::string bytes(1000, '\0');
  YXmlWriteBlob(root, "zeros", bytes.data(), bytes.size());
  EXPECT_EQ(1000u, YXmlGetBlobSize(root, "zeros"));
  // Filled with a letter and not with zeros, so that the comparison fails if the read leaves any
  // byte unwritten.
  std::string back(1000, 'x');
  EXPECT_EQ(1, YXmlReadBlob(root, "zeros", &back[0], back.size()));
  EXPECT_EQ(bytes, back);
  EXPECT_EQ(0u, YXmlGetBlobSize(nullptr, "zeros"));
  EXPECT_EQ(nullptr, YXmlWriteBlob(nullptr, "x", bytes.data(), 1));
}

TEST(YXmlFunctionsTest, DocumentsLoadAndSave) {
  ScratchDir dir;
  // Loading returns a new document or null. An empty text and an unclosed one both give null, so a
  // caller never receives a document without a tree from them.
  EXPECT_EQ(nullptr, YXmlLoadString(""));
  EXPECT_EQ(nullptr, YXmlLoadString("<r>"));
  EXPECT_EQ(nullptr, YXmlLoadFile(dir.Path("missing.xml").c_str()));
  EXPECT_EQ(nullptr, YXmlLoadStream(nullptr));
  EXPECT_EQ(nullptr, YXmlGetRootElement(nullptr));
  EXPECT_EQ(nullptr, YXmlCreateRootElement(nullptr, "r"));
  EXPECT_EQ(0, YXmlSaveFile(dir.Path("x.xml").c_str(), nullptr, YXML_SAVE_PLAIN));
  // Freeing null counts as success.
  EXPECT_EQ(1, YXmlFreeDocument(nullptr));

  Document document = NewWithRoot("dyno");
  YXmlNode root = YXmlGetRootElement(document.get());
  YXmlSetChildUint32(YXmlAddChild(root, "sample"), "time", 1234);
  YXmlSetChildDouble(root, "power", 98.5);
  const std::string text = Saved(document.get());
  Document again(YXmlLoadString(text.c_str()));
  ASSERT_NE(nullptr, again);
  // Printing, parsing and printing again must give the same text, so the indentation added by the
  // printer may not pile up from one save to the next.
  EXPECT_EQ(text, Saved(again.get()));

  for (int32_t encoding : {YXML_SAVE_PLAIN, YXML_SAVE_ZLIB, YXML_SAVE_ENCIPHERED}) {
    const std::string path = dir.Path("doc" + std::to_string(encoding));
    ASSERT_EQ(1, YXmlSaveFile(path.c_str(), document.get(), encoding));
    // The load is not told which encoding was used. It has to find that out from the file.
    Document loaded(YXmlLoadFile(path.c_str()));
    ASSERT_NE(nullptr, loaded) << encoding;
    EXPECT_EQ(text, Saved(loaded.get())) << encoding;
    // Written by the flat functions, read by the read-only document.
    YPugiXmlDocument reader(YXML_TEXT_ANSI);
    ASSERT_EQ(1, reader.LoadFile(path.c_str()));
    // Reads the nested number through the other document class, so the saved form must suit both
    // readers and not just the one that belongs to the writer.
    EXPECT_EQ(1234u, reader.GetChildUint32(reader.FindChild(reader.GetRoot(), "sample"), "time"));
    EXPECT_EQ(98.5, reader.GetChildDouble(reader.GetRoot(), "power"));

    YMemoryStream memory;
    ASSERT_EQ(YSTATUS_SUCCESS, memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS));
    ASSERT_EQ(1, YXmlSaveStream(&memory, document.get(), encoding));
    // Saving leaves the position behind the written bytes, so the stream has to go back to the
    // start before it is loaded.
    memory.Seek(0, YSTREAM_SEEK_START);
    Document streamed(YXmlLoadStream(&memory));
    ASSERT_NE(nullptr, streamed) << encoding;
    EXPECT_EQ(text, Saved(streamed.get())) << encoding;
  }
}

}  // namespace
