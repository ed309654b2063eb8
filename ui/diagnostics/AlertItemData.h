#pragma once
// The record each item of the alerts tree carries. The tree owns it; when it
// goes while its alert's sound plays, the sound output is stopped first.
#include <wx/string.h>
#include <wx/treebase.h>

#include "ui/diagnostics/AlertRules.h"

class SoundOutput;

class AlertItemData : public wxTreeItemData {
 public:
  AlertItemData(SoundOutput& output, AlertRecord record) : m_output(output), m_record(std::move(record)) {}
  ~AlertItemData() override;

  AlertRecord& Record() { return m_record; }

 private:
  SoundOutput& m_output;
  AlertRecord m_record;
};

// Fills the alert's sound from a file: true when the whole file was read and
// is a WAV file. Otherwise the alert's sound stays as it was; so it does for
// a file larger than a configuration may carry.
bool LoadAlertSoundFile(AlertRecord& alert, const wxString& fileName);
