#pragma once
// GTK lays its widgets out in the layout phase of its next frame: a slider
// given another value moves its thumb only there. A paint forced before that
// phase (wxWindow::Update) draws the old layout and clears the damage the
// new one needed, so the old picture stays on screen.
class wxWindow;

// Lays out at once what waits in the window's top-level window; nothing
// without GTK.
void LayOutPendingWidgets(wxWindow* window);
