/*
 * Runs each dialog modally as a local object and copies its answer into a DialogResult before the
 * dialog is destroyed. The three prompts share one template and return just a code; the wrong-VIN
 * dialog also returns a choice.
 */
#include "ui/vehicle/ConnectionDialogRunners.h"

#include "ui/vehicle/ConnectionPrompts.h"
#include "ui/vehicle/WrongVinDialog.h"

namespace {

// Prompt needs a constructor with exactly these arguments and a ShowModal; another prompt of that
// shape needs no new code here.
template <typename Prompt>
DialogResult RunPrompt(ShellContext& shell, const DialogRequest& request) {
  Prompt dialog(shell, request.parent, request.id, request.title, request.position, request.size, request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  return result;
}

}  // namespace

DialogResult RunConnectPromptDialog(ShellContext& shell, const DialogRequest& request) {
  return RunPrompt<ConnectPromptDialog>(shell, request);
}

DialogResult RunConnectionRequiredDialog(ShellContext& shell, const DialogRequest& request) {
  return RunPrompt<ConnectionRequiredDialog>(shell, request);
}

DialogResult RunConnectionMessageDialog(ShellContext& shell, const DialogRequest& request) {
  return RunPrompt<ConnectionMessageDialog>(shell, request);
}

DialogResult RunWrongVinDialog(ShellContext&, const DialogRequest& request) {
  WrongVinDialog dialog(request.flag, request.storedVin, request.connectedVin, request.parent, request.id,
                        request.title, request.position, request.size, request.style);
  DialogResult result;
  result.code = dialog.ShowModal();
  // Any ending but OK counts as kIgnore, so a selection made before cancelling is dropped.
  result.choice = result.code == wxID_OK ? dialog.GetWrongVinAction() : WrongVinDialog::kIgnore;
  return result;
}
