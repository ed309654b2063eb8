#pragma once
// The designer's five floating tool windows. Each is a top-level frame
// owned by the designer frame; its close box only hides it, and the
// designer's View menu shows it again. The property grid's contents come
// later; the XY position, floating status and needle tester windows have
// their own files.
#include "ui/designer/DesignerToolFrame.h"
#include "ui/designer/FloatingStatusFrame.h"
#include "ui/designer/NeedleTesterFrame.h"
#include "ui/designer/XYPosFrame.h"

class DashObjectProperties : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
