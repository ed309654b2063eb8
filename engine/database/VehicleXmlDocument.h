#pragma once
// The common part of the two per-vehicle XML documents: one owned document
// (never null), its load and save as text, and find-or-create lookups, so
// that any well-formed document, even an empty one, is usable.
#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "foundation/YXmlFunctions.h"

class VehicleXmlDocument {
 public:
  VehicleXmlDocument();
  virtual ~VehicleXmlDocument();
  VehicleXmlDocument(const VehicleXmlDocument&) = delete;
  VehicleXmlDocument& operator=(const VehicleXmlDocument&) = delete;

  // A new document with the declaration and one empty "root_element".
  void Clear();
  // False (and an empty document) when the text does not parse.
  bool LoadFromString(const char* text);
  YString SaveToString();

 protected:
  // The document's first element, whatever its name (created when missing).
  YXmlNode GetDocumentElement();
  // The first child of that name, appended when missing.
  static YXmlNode FindOrAddChild(YXmlNode parent, const char* name);
  // The texts of all child elements, whatever their names.
  static YArrayString GetChildTexts(YXmlNode parent);
  // Appends a "system" child unless a child's text equals the name ignoring case.
  static void AddSystem(YXmlNode parent, const char* name);

 private:
  YTinyXmlDocument* document_;
};
