#pragma once
// YConfigFile: a named settings file in the settings folder (YGetSettingsFolder), held in
// memory as an XML document: the root element (named by the owner) holds one
// element per section, a section one element per key, a key its value as
// text (integers in decimal, doubles with six decimals, booleans "yes" and
// "no"). It is saved as an encoded stream; a plain XML file is read as well.
//
// Every operation but Reset holds the file's recursive mutex; callers that
// need several operations to be atomic lock it through GetMutex.
#include <cstdint>
#include <memory>

#include "foundation/YMutex.h"
#include "foundation/YString.h"
#include "foundation/YTinyXmlDocument.h"

class YConfigFile {
 public:
  YConfigFile();
  virtual ~YConfigFile();
  YConfigFile(const YConfigFile&) = delete;
  YConfigFile& operator=(const YConfigFile&) = delete;

  // Loads the file `name` (".ini" added when the name has no dot). When it
  // cannot be read or its root element has another name, the document
  // becomes an empty one with that root, and the result is true only when no
  // file exists (a first start).
  virtual bool Open(const char* name, const char* rootName);
  // 1 when saved, 0 on failure (the document in memory stays as it was).
  // Only the user may read the file (0600): settings may hold secrets.
  virtual int Save(const char* name);
  // An empty document with a root element of that name; returns 1.
  virtual int Reset(const char* rootName);

  // True and the value when the section holds the key; otherwise false with
  // the output untouched.
  bool ReadString(const char* section, const char* key, YString& value);
  bool ReadInt8(const char* section, const char* key, int8_t& value);
  bool ReadUint32(const char* section, const char* key, uint32_t& value);
  bool ReadDouble(const char* section, const char* key, double& value);
  bool ReadBool(const char* section, const char* key, bool& value);
  // "" or 0 when absent.
  YString GetString(const char* section, const char* key);
  uint32_t GetUint32(const char* section, const char* key);

  // Replaces every key of that name in the section (made when missing) by
  // one key at the end of the section; true. False, with nothing written,
  // when the section or key name is not an XML name.
  bool WriteString(const char* section, const char* key, const char* value);
  bool WriteInt8(const char* section, const char* key, int8_t value);
  bool WriteUint32(const char* section, const char* key, uint32_t value);
  bool WriteDouble(const char* section, const char* key, double value);
  bool WriteBool(const char* section, const char* key, bool value);
  void RemoveKey(const char* section, const char* key);

  YMutex* GetMutex() { return &mutex_; }
  YXmlDocument* GetDocument() { return document_.get(); }
  YXmlNode GetRootNode() { return root_; }

  // The file's path: the settings folder, the name, ".ini" when it has no dot.
  static YString GetPath(const char* name);

 private:
  YXmlNode FindSection(const char* section);
  // Writes a key through setKey(section element) into the section, made
  // when missing; false when either is refused.
  template <typename SetKey>
  bool WriteKey(const char* section, SetKey setKey);
  template <typename T>
  bool Read(const char* section, const char* key, T& value);
  template <typename T>
  bool Write(const char* section, const char* key, T value);

  YMutex mutex_;
  std::unique_ptr<YTinyXmlDocument> document_;
  YXmlNode root_ = nullptr;
};
