/*
 * Moves a dashboard between a compressed XML file and a tree of objects. Loading parses the
 * document, checks its version and the requested passwords, then fills the caller's root by
 * recursion, one element per object, with counters that span the whole tree. Saving walks the same
 * tree in the same element layout, so what the writer emits matches what the reader demands. Each
 * step hands back a result code, and the first one that is not kKelvoFileOk ends the operation.
 */
#include "vector-dashboard/KelvoboardFile.h"

#include <cstring>
#include <memory>

#include "foundation/YPasswordHash.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "vector-dashboard/KelvoFilePrompt.h"
#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoTranslateText.h"
#include "vector-dashboard/KelvoTypes.h"
#include "vector-dashboard/Kelvoboard.h"

namespace {

const char kTreeElement[] = "qmk_kelvo_tree";
const char kBoardElement[] = "qmk_kelvoboard";
const char kBoardObjectElement[] = "kelvoboard_object";
const char kObjectElement[] = "kelvo_object";
const char kTypeElement[] = "kelvo_object_type";
const char kPropertiesElement[] = "kelvo_object_properties";
const char kChildrenElement[] = "kelvo_object_children";
const char kMajorVersion[] = "major_version";
const char kMinorVersion[] = "minor_version";
const char kOpenPassword[] = "open_password";
const char kEditPassword[] = "edit_password";

// The busy cursor for the lifetime of the object, when a prompt is
// installed.
class BusyCursor {
 public:
  BusyCursor() : prompt_(Kelvo_GetFilePrompt()) {
    if (prompt_) prompt_->SetBusy(true);
  }
  // Runs on every return path of Load and Save, so an early failure can't leave the busy cursor
  // on.
  ~BusyCursor() {
    if (prompt_) prompt_->SetBusy(false);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  // Looked up once and kept, so that the object switched to busy is also the one switched back;
  // null when no prompt is installed.
  KelvoFilePrompt* prompt_;
};

// A null node gives false before its name is asked for, so callers can pass the result of a failed
// search.
bool Named(YXmlDocument& document, YXmlNode node, const char* name) {
  return node && std::strcmp(document.GetName(node), name) == 0;
}

// Whether the parent may hold a child of the type in a file: only the root
// holds layers and nothing else, no root lies below anything, and a state
// tracker holds state items only.
bool FileAllows(uint32_t parentCode, uint32_t childCode) {
  if (parentCode == kKelvoTypeDashboard) return childCode == kKelvoTypeLayer;
  if (childCode == kKelvoTypeDashboard || childCode == kKelvoTypeLayer) return false;
  if (parentCode == kKelvoTypeStateTracker) return childCode == kKelvoTypeStateItem;
  return true;
}

// Widened before multiplying: 70000 x 70000 is 4,900,000,000, which would not fit in 32 bits.
uint64_t Pixels(const YGImage& image) { return uint64_t(image.GetWidth()) * uint64_t(image.GetHeight()); }

// The pixels of the images the object holds: its brush's pattern and a
// picture's image.
uint64_t ImagePixels(const KelvoObject& object) {
  uint64_t pixels = Pixels(object.GetBrush().GetImagePattern());
  if (const auto* picture = dynamic_cast<const KelvoPicture*>(&object)) pixels += Pixels(picture->GetImage());
  return pixels;
}

}  // namespace

// One instance is passed by reference through the whole recursion, so the totals cover the tree
// and not one branch. Depth is a separate parameter because it must fall again when a branch ends.
struct KelvoboardFile::ReadState {
  uint32_t objects = 0;
  uint64_t pixels = 0;
};

int KelvoboardFile::Load(const char* path, Kelvoboard* root, bool askOpenPassword, bool askEditPassword) const {
  if (!root) return kKelvoFileNoDashboard;
  BusyCursor busy;
  YPugiXmlDocument document(YXML_TEXT_ANSI);
  if (!document.LoadFile(path, limits_.documentBytes))
    return document.GetLoadStatus() == YSTATUS_SIZE_TOO_LARGE ? kKelvoFileTooLarge : kKelvoFileUnreadable;
  YXmlNode tree = document.GetRoot();
  if (!Named(document, tree, kTreeElement)) return kKelvoFileStructure;
  return ReadBoard(document, tree, root, askOpenPassword, askEditPassword);
}

int KelvoboardFile::Save(const char* path, const Kelvoboard* root) const {
  if (!root) return kKelvoFileNoDashboard;
  BusyCursor busy;
  YTinyXmlDocument* document = YXmlNewDocument();
  int result = WriteBoard(YXmlCreateRootElement(document, kTreeElement), root);
  // Saving is tried only after the tree was built, and any return other than 1 counts as failure.
  // The result is kept instead of returned at once so that the document is freed either way.
  if (result == kKelvoFileOk && YXmlSaveFile(path, document, YXML_SAVE_ZLIB, limits_.documentBytes) != 1)
    result = kKelvoFileUnreadable;
  YXmlFreeDocument(document);
  return result;
}

int KelvoboardFile::CheckPassword(const char* stored, const char* message, int wrongResult) {
  YString entry;
  KelvoFilePrompt* prompt = Kelvo_GetFilePrompt();
  const bool entered =
      prompt && prompt->AskPassword(Kelvo_TranslateText(message),
                                    Kelvo_TranslateText(KELVO_TRANSLATABLE("This Dashboard Requires a Password")),
                                    entry);
  // A cancelled prompt counts as the empty entry, which opens nothing.
  if (entered && !entry.IsEmpty() && YPasswordMatches(YString(stored), entry.c_str())) return kKelvoFileOk;
  // Without an installed prompt nothing can be entered, so a password that has to be checked fails
  // silently with the given result.
  if (prompt) {
    prompt->ShowError(Kelvo_TranslateText(KELVO_TRANSLATABLE("Invalid Password!")),
                      Kelvo_TranslateText(KELVO_TRANSLATABLE("Error")));
  }
  return wrongResult;
}

int KelvoboardFile::ReadBoard(YXmlDocument& document, YXmlNode element, Kelvoboard* root, bool askOpenPassword,
                              bool askEditPassword) const {
  if (!root) return kKelvoFileNoDashboard;
  YXmlNode board = document.FindChild(element, kBoardElement);
  if (!board) return kKelvoFileStructure;
  if (!document.FindAttribute(board, kMajorVersion) || !document.FindAttribute(board, kMinorVersion)) {
    return kKelvoFileStructure;
  }
  // Compared as text, so "01" is refused. The minor version must be present, but its value is not
  // looked at.
  if (std::strcmp(document.GetAttributeText(board, kMajorVersion), "1") != 0) return kKelvoFileVersion;
  const struct {
    const char* attribute;
    bool ask;
    const char* message;
    int wrong;
  } passwords[] = {
      {kOpenPassword, askOpenPassword, KELVO_TRANSLATABLE("Please enter the password to open this dashboard:"),
       kKelvoFileWrongOpenPassword},
      {kEditPassword, askEditPassword, KELVO_TRANSLATABLE("Please enter the password to edit this dashboard:"),
       kKelvoFileWrongEditPassword},
  };
  // Both checks come before ReadObject, so a wrong entry returns while the root still has its
  // former content. The open password is asked for first.
  for (const auto& password : passwords) {
    // Copied: the prompt's texts pass through the document's buffers.
    const YString stored(document.GetAttributeText(board, password.attribute));
    if (!password.ask || stored.IsEmpty()) continue;
    const int result = CheckPassword(stored.c_str(), password.message, password.wrong);
    if (result != kKelvoFileOk) return result;
  }
  YXmlNode object = document.FindChild(document.FindChild(board, kBoardObjectElement), kObjectElement);
  return ReadObject(document, object, root);
}

int KelvoboardFile::WriteBoard(YXmlNode element, const Kelvoboard* root) const {
  if (!root) return kKelvoFileNoDashboard;
  YXmlNode board = YXmlNewElement(kBoardElement);
  YXmlSetAttribute(board, kMajorVersion, "1");
  YXmlSetAttribute(board, kMinorVersion, "0");
  YXmlSetAttribute(board, kOpenPassword, root->GetOpenPassword().c_str());
  YXmlSetAttribute(board, kEditPassword, root->GetEditPassword().c_str());
  WriteObject(YXmlAddChild(board, kBoardObjectElement), root);
  // The board is built detached and joins the element only once its attributes and objects are
  // complete.
  YXmlAppendChild(element, board);
  return kKelvoFileOk;
}

int KelvoboardFile::ReadObject(YXmlDocument& document, YXmlNode node, KelvoObject* object) const {
  if (!object) return kKelvoFileNoDashboard;
  // Fresh counters for each call: the limits apply to the one subtree read here, with the given
  // object at depth 1.
  ReadState state;
  return ReadObjectAt(document, node, object, 1, state);
}

int KelvoboardFile::ReadObjectAt(YXmlDocument& document, YXmlNode node, KelvoObject* object, uint32_t depth,
                                 ReadState& state) const {
  // The limits are inclusive: with the defaults, depth 64 and the 50000th object pass, depth 65
  // and the 50001st fail. The depth test also bounds the recursion of this method.
  if (!Named(document, node, kObjectElement) || depth > limits_.depth || ++state.objects > limits_.objects) {
    return kKelvoFileStructure;
  }
  YXmlNode properties = document.FindChild(node, kPropertiesElement);
  YXmlNode children = document.FindChild(node, kChildrenElement);
  if (!properties || !children) return kKelvoFileStructure;
  const uint32_t code = object->GetTypeCode();
  // Checked before anything is changed, so a mismatch leaves the object's children and properties
  // as they were.
  if (ReadObjectType(document, node) != code) return kKelvoFileTypeMismatch;
  // A new dashboard already has two layers; without this the file's layers would be added to them.
  object->DeleteChildren();
  if (!object->ReadXml(document, properties)) return kKelvoFileStructure;
  // Image sizes are known only after ReadXml. The sum runs over all objects: with the default
  // limit of 67,108,864, images of 40,000,000 and 30,000,000 pixels pass singly but fail together.
  state.pixels += ImagePixels(*object);
  if (state.pixels > limits_.pixels) return kKelvoFileStructure;
  uint32_t count = 0;
  for (YXmlNode child = document.GetFirstChild(children); child; child = document.GetNextSibling(children, child)) {
    // The read-only document walks text between the elements too.
    if (*document.GetName(child) == 0) continue;
    // Held by the smart pointer until it joins the tree, so the refusals below free it.
    std::unique_ptr<KelvoObject> created(CreateObject(ReadObjectType(document, child)));
    if (!created) return kKelvoFileUnknownType;
    if (!FileAllows(code, created->GetTypeCode())) return kKelvoFileStructure;
    // Only the root's children are counted here; with the default limit the 33rd layer is refused.
    if (code == kKelvoTypeDashboard && ++count > limits_.layers) return kKelvoFileStructure;
    KelvoObject* added = created.release();
    // Attached before it is filled, so when reading it fails, the partly read child stays in the
    // tree, which owns it.
    object->AddChild(added);
    const int result = ReadObjectAt(document, child, added, depth + 1, state);
    if (result != kKelvoFileOk) return result;
  }
  return kKelvoFileOk;
}

void KelvoboardFile::WriteObject(YXmlNode parent, const KelvoObject* object) const {
  if (!parent || !object) return;
  YXmlNode element = YXmlAddChild(parent, kObjectElement);
  YXmlSetChildUint32(element, kTypeElement, object->GetTypeCode());
  object->WriteXml(YXmlAddChild(element, kPropertiesElement));
  // Added even for an object without children, because ReadObjectAt refuses an element that lacks
  // either the properties or the children.
  YXmlNode children = YXmlAddChild(element, kChildrenElement);
  for (const KelvoObject* child = object->GetFirstChild(); child; child = child->GetNextSibling()) {
    WriteObject(children, child);
  }
}

KelvoObject* KelvoboardFile::CreateObject(uint32_t typeCode) { return KelvoCreateObject(typeCode); }

// A null node gives 0, the same as a missing type element.
uint32_t KelvoboardFile::ReadObjectType(YXmlDocument& document, YXmlNode node) {
  return node ? document.GetChildUint32(node, kTypeElement) : 0;
}
