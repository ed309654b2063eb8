/*
 * Forwards each debug log call to the frame's console, asking for the console anew every time, so
 * no pointer outlives the tab and output without a console is dropped.
 */
#include "app/shell/ConsoleTabOutput.h"

#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ConsoleFrame.h"

void ConsoleTabOutput::BeginUpdate() {
  if (ConsoleFrame* console = m_frame.GetConsole()) console->BeginUpdate();
}

void ConsoleTabOutput::AppendLine(const wxString& line, bool normal, bool trace, bool error, bool debug) {
  if (ConsoleFrame* console = m_frame.GetConsole()) console->AppendLine(line, normal, trace, error, debug);
}

void ConsoleTabOutput::EndUpdate() {
  if (ConsoleFrame* console = m_frame.GetConsole()) console->EndUpdate();
}
