/*
 * Turns a log into an XML document and back. Reading clears the log, parses the whole stream,
 * checks root, password and the four main children, and only then fills texts, extra information
 * and frames, which go one by one into the frame store. Writing builds the full document in memory
 * from the store before a single save to the stream. Both directions report progress as they go,
 * and a refused report cancels the operation.
 */
#include "engine/logfile/LogFileXml.h"

#include <cstring>
#include <memory>

#include "foundation/YFileBounds.h"
#include "foundation/YPasswordHash.h"
#include "foundation/YPugiXmlDocument.h"
#include "foundation/YTinyXmlDocument.h"

namespace {

const char kRoot[] = "qmk_log_file";

}  // namespace

// The element and child names here must match those of WriteFrameElement. Children other than
// "parameter_value", such as "frame_time", are skipped by the loop because they were read by name.
bool LogFileXml::ReadFrameElement(YXmlDocument& doc, YXmlNode element) {
  std::unique_ptr<LogFrame> frame(new LogFrame);
  if (doc.GetChildBool(element, "pause_frame")) frame->MarkPause();
  frame->SetTime(doc.GetChildUint64(element, "frame_time"));
  for (YXmlNode node = doc.GetFirstChild(element); node; node = doc.GetNextSibling(element, node)) {
    if (std::strcmp(doc.GetName(node), "parameter_value") != 0) continue;
    PidValue* value = new PidValue;
    value->uniqueId = doc.GetChildText(node, "pid");
    // The XML form holds no value type, so a value comes back as a number even when its texts are
    // filled.
    value->valueType = PID_VALUE_TYPE_NUMBER;
    value->metricValue = doc.GetChildDouble(node, "metric_value");
    value->englishValue = doc.GetChildDouble(node, "english_value");
    value->metricText = doc.GetChildText(node, "metric_value_string");
    value->englishText = doc.GetChildText(node, "english_value_string");
    frame->AddValue(value, true);
  }
  // The store takes the frame over, so it is released here and must not be touched afterwards,
  // whether or not it was stored.
  return GetFrameStore().AddFrame(frame.release(), true);
}

uint32_t LogFileXml::Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  const uint32_t result = ReadDocument(stream, password, progress, user);
  // Half a log is no log: what was read before the failure goes too.
  if (result != LOGFILE_SUCCESS) {
    Clear();
    return result;
  }
  SetCurrentFrame(0);
  return Report(progress, user, 100) ? LOGFILE_SUCCESS : LOGFILE_ERROR_CANCELLED;
}

uint32_t LogFileXml::ReadDocument(YStream* stream, const char* password, LogFileProgressCallback progress,
                                  void* user) {
  // The old log goes before the first report, so even a read cancelled at once leaves the log
  // empty.
  Clear();
  if (!Report(progress, user, 0)) return LOGFILE_ERROR_CANCELLED;
  YPugiXmlDocument doc(YXML_TEXT_ANSI);
  if (!stream) return LOGFILE_ERROR_NOT_A_LOG;
  // The bound limits how large the decoded document may grow; passing it is told apart from data
  // that do not parse.
  if (!doc.LoadStream(stream, YFileDecodedBound(YFileKind::LogXml)))
    return doc.GetLoadStatus() == YSTATUS_SIZE_TOO_LARGE ? LOGFILE_ERROR_TOO_LARGE : LOGFILE_ERROR_NOT_A_LOG;
  if (!Report(progress, user, 35)) return LOGFILE_ERROR_CANCELLED;
  YXmlNode root = doc.GetRoot();
  if (!root || YString(doc.GetName(root)).CompareNoCase(kRoot) != 0) return LOGFILE_ERROR_NOT_A_LOG;
  // "major_version" and "minor_version" are informative: one layout so far.
  if (!YPasswordMatches(doc.GetAttributeText(root, "password"), password)) return LOGFILE_ERROR_PASSWORD;
  YXmlNode vin = doc.FindChild(root, "vin");
  YXmlNode comment = doc.FindChild(root, "comment");
  YXmlNode extra = doc.FindChild(root, "extra_info");
  YXmlNode data = doc.FindChild(root, "log_file_data");
  if (!vin || !comment || !extra || !data) return LOGFILE_ERROR_NOT_A_LOG;
  SetVin(doc.GetText(vin));
  SetComment(doc.GetText(comment));
  for (YXmlNode node = doc.GetFirstChild(extra); node; node = doc.GetNextSibling(extra, node)) {
    const YString name = doc.GetName(node);
    // The element name is the key of the pair, so a node without a name has nothing to be stored
    // under.
    if (!name.IsEmpty()) AddExtraInfo(name, doc.GetText(node));
  }
  SetStartTime(doc.GetChildUint64(data, "log_file_start_time"));
  const int32_t count = doc.GetChildCount(data);
  int32_t j = 0;
  for (YXmlNode node = doc.GetFirstChild(data); node; node = doc.GetNextSibling(data, node), ++j) {
    if (std::strcmp(doc.GetName(node), "log_data_frame") == 0 && !ReadFrameElement(doc, node)) {
      return LOGFILE_ERROR_READ;
    }
    // Parsing took the first 35 percent and the frames take the next 64. With 200 children, j =
    // 100 gives 67 and the last, j = 199, gives 98.68; the 100 is left to Read. An empty list
    // never enters the loop, so count is not zero in the division.
    if (!Report(progress, user, double(j) / count * 64 + 35)) return LOGFILE_ERROR_CANCELLED;
  }
  return LOGFILE_SUCCESS;
}

// Of the frame's flags only the pause bit is written; a bookmark and its note do not survive this
// form.
void LogFileXml::WriteFrameElement(YXmlDocument& doc, YXmlNode data, const LogFrame& frame) {
  YXmlNode element = doc.AddChild(data, "log_data_frame");
  doc.SetChildBool(element, "pause_frame", frame.IsPause());
  doc.SetChildUint64(element, "frame_time", frame.GetTime());
  for (uint32_t n = 0; n < frame.GetValueCount(); ++n) {
    const PidValue& v = *frame.ValueAt(n);
    YXmlNode node = doc.AddChild(element, "parameter_value");
    doc.AddTextChild(node, "pid", v.uniqueId.c_str());
    doc.SetChildDouble(node, "metric_value", v.metricValue);
    doc.SetChildDouble(node, "english_value", v.englishValue);
    doc.AddTextChild(node, "metric_value_string", v.metricText.c_str());
    doc.AddTextChild(node, "english_value_string", v.englishText.c_str());
  }
}

uint32_t LogFileXml::Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  if (!Report(progress, user, 0)) return LOGFILE_ERROR_CANCELLED;
  YString stored;
  // The document carries what YPasswordHash makes of the password, the counterpart of
  // YPasswordMatches in ReadDocument. A failure here ends the write before the stream is touched.
  if (!YPasswordHash(password, stored)) return LOGFILE_ERROR_WRITE;
  YTinyXmlDocument doc(YXML_TEXT_ANSI);
  doc.CreateNew();
  YXmlNode root = doc.CreateRoot(kRoot);
  doc.SetAttributeText(root, "password", stored.c_str());
  doc.SetAttributeText(root, "major_version", "1");
  doc.SetAttributeText(root, "minor_version", "0");
  doc.AddTextChild(root, "vin", GetVin().c_str());
  doc.AddTextChild(root, "comment", GetComment().c_str());
  YXmlNode extra = doc.AddChild(root, "extra_info");
  for (uint32_t i = 0; i < GetExtraInfoCount(); ++i) {
    doc.SetChildText(extra, GetExtraInfoName(i).c_str(), GetExtraInfoValue(i).c_str());
  }
  YXmlNode data = doc.AddChild(root, "log_file_data");
  doc.SetChildUint64(data, "log_file_start_time", GetStartTime());
  const uint32_t count = GetFrameCount();
  bool cancelled = false;
  for (uint32_t i = 0; i < count && !cancelled; ++i) {
    std::unique_ptr<LogFrame> frame(GetFrameStore().ReadFrame(i));
    // A frame that cannot be read back ends the write before SaveStream, so the stream receives
    // nothing.
    if (!frame) return LOGFILE_ERROR_READ;
    WriteFrameElement(doc, data, *frame);
    // The frame is already in the document when the report is made, so a cancelled write includes
    // it. With 4 frames the reports are 0, 18.75, 37.5 and 56.25.
    cancelled = !Report(progress, user, double(i) / count * 75);
  }
  // A cancelled write still saves the frames added so far, and says that it
  // was cancelled.
  if (!stream || !doc.SaveStream(stream, YXML_SAVE_ZLIB)) return LOGFILE_ERROR_NOT_IMPLEMENTED;
  if (cancelled || !Report(progress, user, 100)) return LOGFILE_ERROR_CANCELLED;
  return LOGFILE_SUCCESS;
}
