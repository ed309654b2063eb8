/*
 * Works out page order, Next's availability, port conflicts and the finish plan from the arguments
 * alone, keeping no state between calls. The logger type runs Type, Port, Finish; any other type
 * has no next page, no commands and the error text.
 */
#include "ui/logging/DataImportRules.h"

#include <wx/intl.h>

ImportPage GetNextImportPage(ImportPage page, int importType) {
  if (importType != kImportTypeLogger) return ImportPage::None;
  if (page == ImportPage::Type) return ImportPage::Port;
  if (page == ImportPage::Port) return ImportPage::Finish;
  return ImportPage::None;
}

ImportPage GetPreviousImportPage(ImportPage page, int importType) {
  if (page == ImportPage::Port) return ImportPage::Type;
  if (page == ImportPage::Finish && importType == kImportTypeLogger) return ImportPage::Port;
  return ImportPage::None;
}

bool IsImportNextOffered(ImportPage page, const wxString& dataPort) {
  return page != ImportPage::Port || !dataPort.empty();
}

bool IsImportPortInUse(const wxString& port, bool connected, const wxString& connectedPort,
                       const wxString& auxInputPort) {
  // Connected on ttyUSB0 with ttyUSB1 as auxiliary input, either of them is in use and ttyUSB2 is
  // not.
  return connected && !port.empty() && (port == connectedPort || port == auxInputPort);
}

ImportFinish PlanImportFinish(int importType, bool portInUse) {
  ImportFinish finish;
  if (importType != kImportTypeLogger) return finish;
  finish.warn = portInUse;
  // The close is queued first, so the port is given up before the import asks for it.
  if (portInUse) finish.commands.push_back(ImportCommand::CloseConnection);
  finish.commands.push_back(ImportCommand::ImportData);
  return finish;
}

wxString BuildImportFinishHtml(int importType, const wxString& typeName, const wxString& portLabel) {
  if (importType != kImportTypeLogger) return _("Error");
  wxString html = "<html><body>";
  html += _("Ready to begin importing data.");
  html += "<br><br>";
  html += wxString::Format(_("Please make sure the <b>%s</b> is connected on <b>%s</b>."), typeName, portLabel);
  html += "<br><br>";
  html += wxString::Format(
      _("To start the data import, first click the finish button. Then go to the %s and initiate the data upload."),
      typeName);
  html += "</body></html>";
  return html;
}
