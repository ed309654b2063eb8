#include "app/logging/LogFileController.h"

LogFileController::LogFileController(std::function<void()> titleChanged)
    : m_document(*this), m_titleChanged(std::move(titleChanged)) {}

void LogFileController::SetFileName(const wxString& path) {
  YMutexLocker hold(m_lock);
  m_fileName = wxFileName(path);
}

wxString LogFileController::GetFileName() {
  YMutexLocker hold(m_lock);
  return m_fileName.GetFullPath();
}

void LogFileController::SetModified(bool modified) {
  bool changed = false;
  {
    YMutexLocker hold(m_lock);
    changed = m_modified != modified;
    m_modified = modified;
  }
  if (changed && m_titleChanged) m_titleChanged();
}

bool LogFileController::IsModified() {
  YMutexLocker hold(m_lock);
  return m_modified;
}

void LogFileController::SetUntitled(bool untitled) {
  YMutexLocker hold(m_lock);
  m_untitled = untitled;
}

bool LogFileController::IsUntitled() {
  YMutexLocker hold(m_lock);
  return m_untitled;
}
