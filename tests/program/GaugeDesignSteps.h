#pragma once
// A person designs a gauge in the running program's Vortyx Editor and saves
// it: the steps other walks start from.
#include <map>
#include <string>

#include "nivragfex/YGGeometry.h"

// In a started program with its main window up (connected or not): Tools,
// "Vortyx Editor"; a Layer with Tick Marks, a Needle on "SAE.RPM" (0 to
// 8000) with a Line as its pointer, a Text on "SAE.VSS" ("%.0f km/h") and a
// copy of it on "SAE.RPM" ("%.0f rpm"), and a State Tracker whose "Off" and
// "On" items each hold a picture (red and green PNGs written into HOME),
// its default and current state "On". Rows typed, the needle moved and the
// text resized on the canvas with the mouse, the needle tester checked
// against the canvas's pixels, then Save As vgzPath, New, Open, and the
// designer closed. Failures are reported through gtest; the designer is
// closed and the file written at vgzPath when it returns.
void DesignTheGauge(const std::string& vgzPath);

// A long session in the running program's Vortyx Editor: Tools, "Vortyx
// Editor"; the dashboard at openPath opened (its notice on the kept aspect
// answered) and every text named in unitTexts (object id -> the text the
// program's Vortyx tab shows for it) showing that same text; a Rectangle,
// a Text, a Needle, a Curve and a Polygon added to its last layer; a colour
// stop added to the rectangle's gradient in the Color Stop Editor; in the
// polygon's Point Editor a pick cancelled with Esc pressed on the canvas,
// then a point picked with a click on the canvas and added; the curve cut;
// Save As savePath; then a copy of that file with one byte flipped
// (brokenPath) refused by Open, the design kept. The designer stays open.
void WorkTheDesignerOver(const std::string& openPath, const std::map<std::string, std::string>& unitTexts,
                         const std::string& savePath, const std::string& brokenPath);

// In the running program's Vortyx Editor: the dashboard at shippedPath,
// among the program's shipped files, opened (its notice on the kept aspect
// answered), a Rectangle added to its last layer through the object tree,
// then Ctrl+S pressed as a person presses it. The save dialog that comes up
// is looked at (its screenshot kept) and left with Esc. Answers the folder
// the dialog showed, empty when none came up. The designer stays open with
// its changes.
std::string SaveTheShippedDashboardWithCtrlS(const std::string& shippedPath);

// In the running program's Vortyx Editor, its tool windows beside it and a
// dashboard saved at savePath: the designer's menu keys wherever the
// keyboard is. A Rectangle added; its centre typed into the property frame
// and, before Enter, Ctrl+S there saves the dashboard with it. More
// rectangles added, each saved with Ctrl+S pressed in another tool window
// (the object tree, the XY window, the needle tester). Then the centre
// picked on the canvas: the crosshair follows the pointer and goes when the
// pointer leaves the canvas, and the click takes the point the XY window
// shows to the last digit. Answers the picked point; the designer stays
// open, its changes saved.
YGPoint UseTheDesignersKeysAndPickAPoint(const std::string& savePath);

// In the running program's Vortyx Editor, opened from the Tools menu with
// its tool windows beside it, a Rectangle, a Polygon and a Path added: a
// pick of the rectangle's centre with the pointer in the screen's far
// corner, where the XY window shows a position far outside the dashboard,
// left with Esc; then the polygon's Point Editor, the path's Path Editor and
// the rectangle's Color Stop Editor, each opened with a click on its row's
// button, every field typed full at a person's pace with the widest text it
// takes, the screen looked at (a screenshot kept) and the editor left with
// Cancel. Every field of these windows shows its text whole. The designer
// stays open.
void TypeTheWidestTextsIntoTheDesignersFields();
