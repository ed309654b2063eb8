/*
 * Keeps settings as an XML tree in memory and converts single values to and from its text. Open or
 * Reset must supply the root element before keys are used; reads and writes then look up the
 * section under root_ and the key inside it, and changes reach the disk only through Save. Writes
 * of every type pass through WriteKey, which makes a missing section.
 */
#include "foundation/YConfigFile.h"

#include <cstring>

#include "foundation/YFile.h"
#include "foundation/YFileBounds.h"
#include "foundation/YFolders.h"

namespace {

// One bound for the reader and the writer: settings are saved only when
// they load again.
constexpr uint64_t kFileBound = YFileDecodedBound(YFileKind::Settings);

}  // namespace

YConfigFile::YConfigFile() {
  YMutexLocker hold(mutex_);
  document_.reset(new YTinyXmlDocument(YXML_TEXT_ANSI));
}

YConfigFile::~YConfigFile() {
  YMutexLocker hold(mutex_);
  document_.reset();
}

// Only the name is searched for a dot, not the folder: "audio" becomes audio.ini, while
// "audio.cfg" stays as it is. A null name counts as empty.
YString YConfigFile::GetPath(const char* name) {
  if (!name) name = "";
  YString path = YGetSettingsFolder(true);
  path.Append(name);
  if (!std::strchr(name, '.')) path.Append(".ini");
  return path;
}

bool YConfigFile::Open(const char* name, const char* rootName) {
  YMutexLocker hold(mutex_);
  const YString path = GetPath(name);
  if (document_->LoadFile(path, kFileBound)) {
    YXmlNode root = document_->GetRoot();
    if (root && rootName && std::strcmp(document_->GetName(root), rootName) == 0) {
      root_ = root;
      return true;
    }
  }
  // Reached for a missing or unreadable file as well as for a wrong root name. The file on disk is
  // not touched here, but a later Save under the same name replaces it.
  Reset(rootName);
  return !YFileExists(path);
}

int YConfigFile::Save(const char* name) {
  YMutexLocker hold(mutex_);
  // Settings may hold secrets (a database pass phrase): only the user reads
  // them.
  return document_->SaveFile(GetPath(name), YXML_SAVE_ENCIPHERED, YSaveAccess::Private, kFileBound);
}

// Takes no lock: Open calls it with the mutex held, and other callers lock through GetMutex when
// threads share the object. root_ is set anew because it belonged to the document's former
// contents.
int YConfigFile::Reset(const char* rootName) {
  document_->CreateNew();
  root_ = document_->CreateRoot(rootName);
  return 1;
}

YXmlNode YConfigFile::FindSection(const char* section) { return document_->FindChild(root_, section); }

// The section comes first because setKey needs an element to write into. If setKey then refuses,
// only a section made by this call is deleted, so one that already held other keys survives.
template <typename SetKey>
bool YConfigFile::WriteKey(const char* section, SetKey setKey) {
  YMutexLocker hold(mutex_);
  YXmlNode found = FindSection(section);
  YXmlNode target = found ? found : document_->AddChild(root_, section);
  if (!target) return false;
  if (setKey(target)) return true;
  // A refused key name leaves no empty section behind.
  if (!found) document_->DeleteNode(target);
  return false;
}

template <typename T>
bool YConfigFile::Read(const char* section, const char* key, T& value) {
  YMutexLocker hold(mutex_);
  return document_->ReadChildAs(FindSection(section), key, value) != 0;
}

template <typename T>
bool YConfigFile::Write(const char* section, const char* key, T value) {
  return WriteKey(section, [&](YXmlNode target) { return document_->SetChildAs(target, key, value) != nullptr; });
}

bool YConfigFile::ReadString(const char* section, const char* key, YString& value) {
  YMutexLocker hold(mutex_);
  YXmlNode found = document_->FindChild(FindSection(section), key);
  if (!found) return false;
  value = document_->GetText(found);
  return true;
}

bool YConfigFile::ReadInt8(const char* section, const char* key, int8_t& value) { return Read(section, key, value); }

bool YConfigFile::ReadUint32(const char* section, const char* key, uint32_t& value) {
  return Read(section, key, value);
}

bool YConfigFile::ReadDouble(const char* section, const char* key, double& value) {
  return Read(section, key, value);
}

bool YConfigFile::ReadBool(const char* section, const char* key, bool& value) { return Read(section, key, value); }

// ReadString leaves value untouched when the key is missing, so "" stands for both a missing key
// and an empty one; callers that must tell them apart use ReadString.
YString YConfigFile::GetString(const char* section, const char* key) {
  YString value;
  ReadString(section, key, value);
  return value;
}

uint32_t YConfigFile::GetUint32(const char* section, const char* key) {
  uint32_t value = 0;
  ReadUint32(section, key, value);
  return value;
}

bool YConfigFile::WriteString(const char* section, const char* key, const char* value) {
  return WriteKey(section, [&](YXmlNode target) { return document_->SetChildText(target, key, value) != nullptr; });
}

bool YConfigFile::WriteInt8(const char* section, const char* key, int8_t value) { return Write(section, key, value); }

bool YConfigFile::WriteUint32(const char* section, const char* key, uint32_t value) {
  return Write(section, key, value);
}

bool YConfigFile::WriteDouble(const char* section, const char* key, double value) {
  return Write(section, key, value);
}

bool YConfigFile::WriteBool(const char* section, const char* key, bool value) { return Write(section, key, value); }

void YConfigFile::RemoveKey(const char* section, const char* key) {
  YMutexLocker hold(mutex_);
  document_->RemoveChildren(FindSection(section), key);
}
