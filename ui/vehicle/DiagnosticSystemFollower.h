#pragma once
// Keeps a diagnostic-system choice on the selected vehicle's systems. The
// worker fills its system lists when it loads a vehicle's parameter set, so
// right after a selection they may still be the previous vehicle's: while a
// worker runs, the follower asks it a cheap question and, because the worker
// answers commands in order, its answer means the lists now belong to the
// vehicle selected when it asked. Until then the list is not current: its
// owner disables the choice and stores no pick from it. GUI thread.
#include <cstdint>

#include <wx/event.h>

#include "app/events/EventTargets.h"

class ObdPluginListEvent;
class ShellContext;
class VehicleManagerInterface;
class wxChoice;

class DiagnosticSystemFollower : public wxEvtHandler {
 public:
  // The worker is the shell's.
  explicit DiagnosticSystemFollower(ShellContext& shell);

  // Lists the systems of the manager's current vehicle in the choice (a null
  // manager is a closed vehicle database) and asks the worker, when one runs, for the
  // answer that makes them current.
  void Follow(wxChoice* choice, VehicleManagerInterface* manager);
  // The list belongs to the manager's current vehicle and no answer is due.
  bool IsListCurrent() const;
  // The manager has selected another vehicle since the last Follow and no
  // answer is due: Follow again.
  bool NeedsFollow() const;
  // Stores the chosen entry as the vehicle's default system; false (nothing
  // stored) while the list is not current.
  bool StoreSelection();

 private:
  void OnWorkerAnswer(ObdPluginListEvent& event);
  int32_t CurrentKey() const;

  ShellContext& m_shell;
  wxChoice* m_choice = nullptr;
  VehicleManagerInterface* m_manager = nullptr;
  // The vehicle whose systems the choice lists.
  int32_t m_vehicleKey = -1;
  int m_pendingAnswers = 0;
  ReplyTargetRegistration m_replyTarget{this};
};
