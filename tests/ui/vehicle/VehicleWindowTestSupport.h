#pragma once
// What the vehicle windows' tests do as a user or as the worker: a pick in a
// choice, a button click, the worker's diagnostic-system lists in the shell
// context; and what they read: the texts of a module tree and the rows of a
// property grid.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/propgrid/propgrid.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"

// The worker's diagnostic-system lists, as the shell answers them.
inline void SetWorkerSystems(FakeShellContext& shell, const std::vector<const char*>& ids,
                             const std::vector<const char*>& names) {
  shell.diagnosticSystemIds.RemoveAll();
  shell.diagnosticSystemNames.RemoveAll();
  for (const char* id : ids) shell.diagnosticSystemIds.Add(id);
  for (const char* name : names) shell.diagnosticSystemNames.Add(name);
}

// The reply targets of the questions posted to the worker through the shell,
// in order; the record of posted commands is emptied.
inline std::vector<ReplyTarget> TakeWorkerQuestions(FakeShellContext& shell) {
  std::vector<ReplyTarget> targets;
  for (const ObdCmdGetPluginListEvent* question : shell.PostedOf<ObdCmdGetPluginListEvent>())
    targets.push_back(question->GetReplyTarget());
  shell.posted.clear();
  return targets;
}

// The worker's answer, through the main window as the worker sends it.
inline void Answer(ReplyTarget target) {
  PostReply(target, ObdPluginListEvent());
  PumpGui();
}

// A user's pick in the choice.
inline void Choose(wxChoice* choice, int entry) {
  choice->SetSelection(entry);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  event.SetInt(entry);
  choice->GetEventHandler()->ProcessEvent(event);
}

// A click on the window's button of that id.
inline void Click(wxWindow& window, wxWindowID id) {
  wxWindow* button = window.FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// The module tree's texts, each data item indented under its module, with
// the item's image ("$7E8 - Engine Control Module #0", "  VIN: ... #1").
inline std::vector<std::string> TreeTexts(wxTreeCtrl* tree) {
  std::vector<std::string> texts;
  const wxTreeItemId root = tree->GetRootItem();
  wxTreeItemIdValue moduleCookie, dataCookie;
  for (wxTreeItemId module = tree->GetFirstChild(root, moduleCookie); module.IsOk();
       module = tree->GetNextChild(root, moduleCookie)) {
    texts.push_back(tree->GetItemText(module).utf8_string() + " #" + std::to_string(tree->GetItemImage(module)));
    for (wxTreeItemId data = tree->GetFirstChild(module, dataCookie); data.IsOk();
         data = tree->GetNextChild(module, dataCookie))
      texts.push_back("  " + tree->GetItemText(data).utf8_string() + " #" + std::to_string(tree->GetItemImage(data)));
  }
  return texts;
}

// Every row of the grid below its categories, as "name=shown text".
inline std::vector<std::string> GridRows(wxPropertyGrid* grid) {
  std::vector<std::string> rows;
  for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_NORMAL); !it.AtEnd(); ++it)
    rows.push_back((*it)->GetName().utf8_string() + "=" + (*it)->GetValueAsString().utf8_string());
  return rows;
}

// The connection tab's grids without a connection, for a vehicle and
// settings as they are made.
inline const std::vector<std::string> kFreshSettingsRows = {
    "Connected=No",       "Duration=00:00:00",        "Port=N/A",
    "DiagnosticProtocol=N/A", "ObdiiInterfacePort=AUTO", "InterfaceType=J2534",
    "IsoKwpKeepAliveInterval=3000", "ObdiiResponseTimeout=200", "DisableObdiiMode09Support=False"};
inline const std::vector<std::string> kFreshAuxInputRows = {"Connected1=No", "Port1=None", "Type1=None"};
