#pragma once
// Notebook pages laid out before their dialog is first shown. GUI thread.
class wxWindow;

// Sizes every page of every notebook inside the window to its best size and
// lays it out. GTK first places a page's controls at the sizes they had
// before the page was ever sized; a control below its minimum then makes the
// toolkit complain. Laid out at their best sizes, the controls are at least
// as large as they need until the shown dialog sizes the pages for real.
// Called before the dialog fits itself to its contents.
void LayOutPagesAtBestSize(wxWindow* window);
