#pragma once
// Objects of the vector dashboard tests: a container that stands in for the
// root, a layer or a container (their types are built on the object model
// later), and that can hide one of its children as an object that shows one
// child at a time does.
#include <cstdint>

#include "vector-dashboard/KelvoObject.h"

namespace kelvotest {

class TestContainer : public KelvoObject {
 public:
  explicit TestContainer(uint32_t typeCode = kKelvoTypeContainer) : typeCode_(typeCode) {}
  TestContainer(const TestContainer& other) : KelvoObject(other), typeCode_(other.typeCode_) {}
  TestContainer& operator=(const TestContainer& other) {
    typeCode_ = other.typeCode_;
    hiddenChild_ = nullptr;
    KelvoObject::operator=(other);
    return *this;
  }

  uint32_t GetTypeCode() const override { return typeCode_; }
  KelvoObject* Clone() const override { return new TestContainer(*this); }
  void Draw(const KelvoRenderContext& context) override {
    DrawChildren(context, false);
    SetDirty(false);
  }
  bool ShowsChild(const KelvoObject& child) const override { return &child != hiddenChild_; }

  // The child this container does not show at present (null: it shows all).
  void HideChild(const KelvoObject* child) { hiddenChild_ = child; }

 private:
  uint32_t typeCode_;
  const KelvoObject* hiddenChild_ = nullptr;
};

// Clears the dirty flag of the object and every object below it.
inline void CleanAll(KelvoObject& object) {
  object.SetDirty(false);
  for (KelvoObject* child = object.GetFirstChild(); child; child = child->GetNextSibling()) CleanAll(*child);
}

}  // namespace kelvotest
