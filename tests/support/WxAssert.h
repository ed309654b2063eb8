#pragma once
// Debian's wxWidgets has its asserts on, and a failed one opens a modal
// dialog that would hang a test under Xvfb: tests install this handler so a
// wx assert fails the test instead.
#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

inline void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                           const wxString& msg) {
  ADD_FAILURE() << "wx assert " << cond.utf8_str() << " " << msg.utf8_str() << " in " << func.utf8_str()
                << " at " << file.utf8_str() << ":" << line;
}

inline void InstallWxAssertHandler() { wxSetAssertHandler(FailOnWxAssert); }
