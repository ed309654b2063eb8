#pragma once
// YGChartObject: the named base of chart parts that others find by name.
#include "foundation/YString.h"

class YGChartObject {
 public:
  YGChartObject() = default;
  virtual ~YGChartObject() = default;
  const YString& GetName() const { return name_; }
  void SetName(const YString& name) { name_ = name; }

 private:
  YString name_;
};
