/*
 * Owns one XML document and keeps it non-null between calls, so that the lookups can work on it
 * without a test. Every load or clear frees the old tree, so nodes handed out earlier must not be
 * used afterwards. The getters add elements they miss, so even reading can change what
 * SaveToString writes.
 */
#include "engine/database/VehicleXmlDocument.h"

// Starts from null because Clear frees the current document before it makes one.
VehicleXmlDocument::VehicleXmlDocument() : document_(nullptr) { Clear(); }

VehicleXmlDocument::~VehicleXmlDocument() { YXmlFreeDocument(document_); }

void VehicleXmlDocument::Clear() {
  YXmlFreeDocument(document_);
  document_ = YXmlNewDocument();
  YXmlCreateRootElement(document_, "root_element");
}

bool VehicleXmlDocument::LoadFromString(const char* text) {
  YXmlFreeDocument(document_);
  document_ = YXmlLoadString(text);
  if (document_ == nullptr) {
    Clear();
    return false;
  }
  return true;
}

YString VehicleXmlDocument::SaveToString() {
  YString text;
  YXmlSaveString(text, document_);
  return text;
}

YXmlNode VehicleXmlDocument::GetDocumentElement() {
  YXmlNode root = YXmlGetRootElement(document_);
  return root ? root : YXmlCreateRootElement(document_, "root_element");
}

YXmlNode VehicleXmlDocument::FindOrAddChild(YXmlNode parent, const char* name) {
  YXmlNode child = YXmlFindChild(parent, name);
  return child ? child : YXmlAddChild(parent, name);
}

YArrayString VehicleXmlDocument::GetChildTexts(YXmlNode parent) {
  YArrayString texts;
  const int32_t count = YXmlGetChildCount(parent);
  for (int32_t i = 0; i < count; ++i) texts.Add(YXmlGetText(YXmlGetChildAt(parent, i)));
  return texts;
}

// Comparing texts first keeps a system learnt again on a later connection from being listed twice.
void VehicleXmlDocument::AddSystem(YXmlNode parent, const char* name) {
  if (!GetChildTexts(parent).Find(name)) YXmlAddTextChild(parent, "system", name);
}
