#pragma once
// LogFileXml: the XML form of a log (root "qmk_log_file"): frames with their
// pause flag, time and values; no bookmarks, notes, PID descriptions, value
// types or time stamps.
#include "engine/logfile/LogFile.h"
#include "foundation/YXmlDocument.h"

class LogFileXml : public LogFile {
 public:
  LogFileXml() = default;
  ~LogFileXml() override = default;

  // Reads the document, encoded or plain. 3 when it does not parse, its
  // root is not "qmk_log_file" (any case) or a main child is missing. A
  // failed read leaves the log empty.
  uint32_t Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;
  // Saves the document encoded with codec 6; 1 when saving failed.
  uint32_t Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;

 private:
  // Everything of Read but making frame 0 current and the final report.
  uint32_t ReadDocument(YStream* stream, const char* password, LogFileProgressCallback progress, void* user);
  // Builds one frame from a "log_data_frame" element and stores it.
  bool ReadFrameElement(YXmlDocument& doc, YXmlNode element);
  void WriteFrameElement(YXmlDocument& doc, YXmlNode data, const LogFrame& frame);
};
