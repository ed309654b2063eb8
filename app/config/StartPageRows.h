#pragma once
// The five start pages and their rows. Every page is built from its row
// table by one builder (StartPage.h); each row is a picture button with a
// title and a description, and one action.
#include <cstddef>

#include "app/config/StartPageHost.h"

enum class StartPageKind { Diagnostics, Performance, Dashboards, Tools, Settings };

enum class StartRowAction {
  ShowTool,        // brings a tool window to the front
  RunCommand,      // runs a menu command of the main window
  OpenLayoutTab,   // a dashboard tab loaded from a default layout file
  OpenNamedTab,    // asks for a name, then an empty dashboard tab
};

struct StartPageRow {
  int controlId;
  const char* image;         // entry of the image archive
  const char* title;         // English; translated when the page is built
  const char* description;   // English; translated when the page is built
  StartRowAction action;
  ToolWindowKind tool;       // ShowTool
  int commandId;             // RunCommand
  DashboardTabKind tabKind;  // the dashboard rows
  // OpenLayoutTab: the tab's title (translated) and the layout file under
  // the program's data folder. OpenNamedTab: the default name (never
  // translated) and the question asked.
  const char* tabText;
  const char* tabSource;
};

struct StartPageInfo {
  StartPageKind kind;
  const char* className;
  const char* tabTitle;  // English; translated by the main window
  int windowId;
  int panelId;
  const StartPageRow* rows;
  size_t rowCount;
};

// The pages in the order the main window creates them.
const StartPageInfo* GetStartPages(size_t& count);
const StartPageInfo& GetStartPage(StartPageKind kind);
