#pragma once
// A stand-in for the host's file prompt: answers password prompts from a
// queue (an empty queue cancels) and records what was asked and shown.
// Installed for the lifetime of the object.
#include <deque>
#include <string>
#include <vector>

#include "vector-dashboard/KelvoFilePrompt.h"

namespace kelvotest {

class RecordingFilePrompt : public KelvoFilePrompt {
 public:
  RecordingFilePrompt() { Kelvo_SetFilePrompt(this); }
  ~RecordingFilePrompt() override { Kelvo_SetFilePrompt(nullptr); }
  RecordingFilePrompt(const RecordingFilePrompt&) = delete;
  RecordingFilePrompt& operator=(const RecordingFilePrompt&) = delete;

  bool AskPassword(const YString& message, const YString& caption, YString& entry) override {
    asked.push_back(std::string(message.c_str()) + " | " + caption.c_str());
    if (answers.empty()) return false;
    entry = answers.front().c_str();
    answers.pop_front();
    return true;
  }
  void ShowError(const YString& message, const YString& caption) override {
    errors.push_back(std::string(message.c_str()) + " | " + caption.c_str());
  }
  void SetBusy(bool busy) override {
    busyDepth += busy ? 1 : -1;
    if (busy) ++busyCount;
  }

  std::deque<std::string> answers;
  std::vector<std::string> asked;
  std::vector<std::string> errors;
  int busyDepth = 0;
  int busyCount = 0;
};

}  // namespace kelvotest
