/*
 * Ties an alert's playing sound to the life of its tree item, and reads a sound file into an
 * alert, touching the record only after every check has passed.
 */
#include "ui/diagnostics/AlertItemData.h"

#include <wx/file.h>

#include "app/sound/SoundOutput.h"
#include "app/sound/WavCheck.h"
#include "ui/diagnostics/AlertsListXml.h"

AlertItemData::~AlertItemData() {
  if (m_record.soundPlaying) m_output.Stop();
}

bool LoadAlertSoundFile(AlertRecord& alert, const wxString& fileName) {
  if (fileName.empty() || !wxFile::Exists(fileName)) return false;
  wxFile file;
  if (!file.Open(fileName, wxFile::read)) return false;
  const wxFileOffset length = file.Length();
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (length < 0 || uint64_t(length) > kMaxAlertSoundBytes) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (file.Read(bytes.data(), bytes.size()) != ssize_t(bytes.size())) return false;
  if (!IsPlayableWav(bytes.data(), bytes.size())) return false;
  SetAlertSound(alert, std::move(bytes));
  return true;
}
