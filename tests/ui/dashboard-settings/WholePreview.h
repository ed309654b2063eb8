#pragma once
// Whether a settings dialog opened showing its whole preview item (300 x
// 225), as a person sees it without enlarging the dialog.
#include <gtest/gtest.h>

#include "ui/dashboard-settings/ItemPreview.h"
#include "ui/dashboards/DashBoard.h"

inline testing::AssertionResult ShowsTheWholeItem(const DashBoard* preview) {
  const wxSize client = preview->GetClientSize();
  if (client.x >= kItemPreviewWidth && client.y >= kItemPreviewHeight) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the preview shows " << client.x << " x " << client.y;
}
