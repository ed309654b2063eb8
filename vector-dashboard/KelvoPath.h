#pragma once
// KelvoPath: a free outline of move-to, line-to, curve-to and close items.
// The outline starts at the dashboard's origin, so a first line-to or
// curve-to starts there; the brush fills every subpath, open ones as if
// closed, with the non-zero rule, and the pen strokes open ones open.
#include "vector-dashboard/KelvoShape.h"
#include "vector-dashboard/KelvoValueLists.h"

class KelvoPath : public KelvoShape {
 public:
  // A blue shape of two subpaths: a quadrilateral with one curved side below
  // (50, 30) and a diamond around (37.5, 40).
  KelvoPath();
  KelvoPath(const KelvoPath&) = default;
  KelvoPath& operator=(const KelvoPath& other);

  uint32_t GetTypeCode() const override { return kKelvoTypePath; }
  KelvoObject* Clone() const override { return new KelvoPath(*this); }
  // Every point of every item through the matrix, those of items that are
  // not drawn included.
  void ApplyTransform(const cairo_matrix_t& matrix, double sx, double sy) override;
  // The base keys, "path", then "path_pen" and "path_brush". Reading
  // replaces the items, keeping those that are not drawn so that they are
  // written back; an absent key leaves none.
  void WriteXml(YXmlNode properties) const override;
  bool ReadXml(YXmlDocument& document, YXmlNode properties) override;

  const KelvoPathStructArray& GetItems() const { return items_; }
  void SetItems(const KelvoPathStructArray& items);

 protected:
  void ExchangeRows(KelvoSheetExchange& exchange) override;
  // Without items nothing; otherwise a move to the origin and then each item
  // in order. An item of a type outside 1..4, with fewer points than its
  // type uses, or with a point that is not a finite number is skipped.
  void AppendOutline(cairo_t* cr) const override;

 private:
  KelvoPathStructArray items_;
};
