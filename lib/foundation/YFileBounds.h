#pragma once
// The most decoded bytes the program reads of each kind of its documents.
// A reader passes its kind's bound to the document load, which refuses a
// longer text with YSTATUS_SIZE_TOO_LARGE ("file too large") before any tree
// is built: a plain file by its size, an encoded file by the total it
// declares, and never more than that total is decoded, so a small file that
// would decode to far more stops at once. The kind's writer passes the same
// bound to the save, which writes no text its load would refuse.
#include <cstdint>

// Small documents: scripts, pulls, runs, templates.
constexpr uint64_t YFILE_BOUND_SMALL = uint64_t(4) << 20;
// Large documents: dashboard layouts, vector dashboards, logs' XML form,
// configurations, which hold the layouts and vector dashboards of their tabs
// (a configuration the program saved must open again), and the settings,
// which hold every script PID (each as large as a script file may be).
constexpr uint64_t YFILE_BOUND_LARGE = uint64_t(64) << 20;
// Binary logs read whole: an import stores the file in the vehicle database
// as one value, and SQLite holds no value past 10^9 bytes by default.
constexpr uint64_t YFILE_BOUND_LOG = 1000000000;

enum class YFileKind {
  Settings,
  Configuration,
  PidScript,
  DynoPull,
  DragStripRun,
  ItemTemplate,
  DashboardLayout,
  VectorDashboard,
  LogXml,
  LogBinary,
};

struct YFileBound {
  YFileKind kind;
  uint64_t maxBytes;
};

constexpr YFileBound kYFileBounds[] = {
    {YFileKind::Settings, YFILE_BOUND_LARGE},
    {YFileKind::Configuration, YFILE_BOUND_LARGE},
    {YFileKind::PidScript, YFILE_BOUND_SMALL},
    {YFileKind::DynoPull, YFILE_BOUND_SMALL},
    {YFileKind::DragStripRun, YFILE_BOUND_SMALL},
    {YFileKind::ItemTemplate, YFILE_BOUND_SMALL},
    {YFileKind::DashboardLayout, YFILE_BOUND_LARGE},
    {YFileKind::VectorDashboard, YFILE_BOUND_LARGE},
    {YFileKind::LogXml, YFILE_BOUND_LARGE},
    {YFileKind::LogBinary, YFILE_BOUND_LOG},
};

// The bound of a kind; every kind is in the table.
constexpr uint64_t YFileDecodedBound(YFileKind kind) {
  for (const YFileBound& bound : kYFileBounds)
    if (bound.kind == kind) return bound.maxBytes;
  return YFILE_BOUND_SMALL;
}
