/*
 * Dispatches pending events through the active loop, or through a local loop made active only for
 * this call.
 */
#include "app/status/EventYield.h"

#include <wx/app.h>
#include <wx/evtloop.h>

void YieldEventsFor(long categories) {
  if (!wxTheApp) return;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop) {
    if (!loop->IsYielding()) loop->YieldFor(categories);
    return;
  }
  wxGUIEventLoop temporary;
  wxEventLoopActivator activate(&temporary);
  temporary.YieldFor(categories);
}
