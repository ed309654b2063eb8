#pragma once
// The codes a dialog ends with beside wxID_OK and wxID_CANCEL, each the id of
// the button that ends it: the dialog sets them and the main window answers
// them by these names.
enum : int {
  // The connect dialog.
  ID_CHANGE_VEHICLE = 10002,
  ID_ADJUST_SETTINGS = 10030,
  // The data view prompt.
  ID_SELECT_PIDS = 10388,
  ID_MONITOR_DATA = 10389,
  ID_RECORD_DATA = 10390,
};
