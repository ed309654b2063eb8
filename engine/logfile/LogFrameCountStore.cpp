/*
 * Deletes a frame handed over, counts it and reports success.
 */
#include "engine/logfile/LogFrameCountStore.h"

bool LogFrameCountStore::AddFrame(LogFrame* frame, bool take) {
  if (take) delete frame;
  ++count_;
  return true;
}
