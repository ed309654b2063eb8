#pragma once
// The designer's floating tool windows. Each is a top-level frame owned by
// the designer frame; its close box only hides it, and the designer's View
// menu shows it again. The object tree and the property frame have headers
// of their own.
#include "ui/designer/DesignerToolFrame.h"
#include "ui/designer/FloatingStatusFrame.h"
#include "ui/designer/NeedleTesterFrame.h"
#include "ui/designer/XYPosFrame.h"
