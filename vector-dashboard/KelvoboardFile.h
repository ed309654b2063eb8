#pragma once
// KelvoboardFile: reads and writes a vector dashboard as one XML document,
// the layout file (.vgz). The document's root element "qmk_kelvo_tree"
// holds "qmk_kelvoboard" (attributes "major_version", "minor_version",
// "open_password", "edit_password"), which holds "kelvoboard_object" with
// the root object. Every object is a "kelvo_object" element with
// "kelvo_object_type", "kelvo_object_properties" and
// "kelvo_object_children". Files are written compressed (the encoded stream
// with zlib) and read compressed or plain.
//
// The passwords are salted hashes (see Kelvoboard); an older file's clear
// text password still opens and is written back hashed.
//
// The reader keeps a hostile file within limits (KelvoFileLimits) and the
// tree within the shape the render pass relies on: the root's children are
// layers only, no root or layer lies deeper, and a state tracker's children
// are state items only. Any other parent keeps what the file holds.
#include <cstdint>

#include "foundation/YFileBounds.h"
#include "foundation/YXmlDocument.h"

class KelvoObject;
class Kelvoboard;

// Results of the reading and writing operations.
enum KelvoFileResult : int {
  kKelvoFileOk = 0,
  // The file cannot be opened or parsed (reading) or saved (writing).
  kKelvoFileUnreadable = 1,
  // The document's structure, or a limit, is broken.
  kKelvoFileStructure = 2,
  // "major_version" is not "1".
  kKelvoFileVersion = 3,
  // An object element's type differs from the object being filled.
  kKelvoFileTypeMismatch = 4,
  kKelvoFileWrongOpenPassword = 5,
  kKelvoFileWrongEditPassword = 6,
  // A child's type code is not a known type.
  kKelvoFileUnknownType = 7,
  // No dashboard was given.
  kKelvoFileNoDashboard = 8,
  // The decoded document passes its bound ("file too large"); nothing of it
  // was parsed.
  kKelvoFileTooLarge = 9,
};

// What one file may hold; past any of them the reader gives result 9 (the
// document) or 2.
struct KelvoFileLimits {
  // Bytes of the decoded document, known before it is parsed.
  uint64_t documentBytes = YFileDecodedBound(YFileKind::VectorDashboard);
  // Nesting of "kelvo_object" elements, the root at depth 1.
  uint32_t depth = 64;
  // Objects, the root included.
  uint32_t objects = 50000;
  // Layers under the root; each holds a cache the size of the view.
  uint32_t layers = 32;
  // Pixels of all pictures and brush image patterns together; each image is
  // counted once read, so at most one image more than this is ever held.
  uint64_t pixels = uint64_t(64) << 20;
};

class KelvoboardFile {
 public:
  explicit KelvoboardFile(const KelvoFileLimits& limits = KelvoFileLimits()) : limits_(limits) {}
  virtual ~KelvoboardFile() = default;

  // Reads the file at the path into the root, with the busy cursor shown,
  // asking for the passwords the flags name. On failure the objects read so
  // far stay in the root.
  int Load(const char* path, Kelvoboard* root, bool askOpenPassword, bool askEditPassword) const;
  // Writes the root to the path, compressed; the old file stays on failure.
  int Save(const char* path, const Kelvoboard* root) const;

  // Reads the "qmk_kelvoboard" child of the element into the root.
  int ReadBoard(YXmlDocument& document, YXmlNode element, Kelvoboard* root, bool askOpenPassword,
                bool askEditPassword) const;
  // Appends "qmk_kelvoboard" for the root to an element of the flat XML
  // functions.
  int WriteBoard(YXmlNode element, const Kelvoboard* root) const;
  // Fills the object from a "kelvo_object" node: its present children are
  // replaced by the node's.
  int ReadObject(YXmlDocument& document, YXmlNode node, KelvoObject* object) const;
  // Appends the object's "kelvo_object" element with its subtree.
  void WriteObject(YXmlNode parent, const KelvoObject* object) const;

  // A new object of the type with its defaults, or null.
  static KelvoObject* CreateObject(uint32_t typeCode);
  // The node's "kelvo_object_type"; 0 when absent.
  static uint32_t ReadObjectType(YXmlDocument& document, YXmlNode node);

 private:
  struct ReadState;
  int ReadObjectAt(YXmlDocument& document, YXmlNode node, KelvoObject* object, uint32_t depth,
                   ReadState& state) const;
  // Whether the prompt's entry opens the stored password (result 0), else
  // the result given.
  static int CheckPassword(const char* stored, const char* message, int wrongResult);

  KelvoFileLimits limits_;
};
