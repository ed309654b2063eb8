/*
 * Converts alerts between their records and the configuration's XML. Writing and reading use the
 * same element names, so a name must change on both sides or the value is lost on the next load.
 * Only settings and sound bytes are stored; states and playing flags start from the record's
 * defaults after reading.
 */
#include "ui/diagnostics/AlertsListXml.h"

#include <cstring>

#include "foundation/YBlobCodec.h"
#include "foundation/YXmlFunctions.h"

namespace {

wxString ChildText(YXmlNode parent, const char* name) { return wxString::FromUTF8(YXmlGetChildText(parent, name)); }

void SetChildText(YXmlNode parent, const char* name, const wxString& text) {
  YXmlSetChildText(parent, name, text.utf8_str());
}

// The decoded buffer belongs to the blob codec, so it is copied into the vector and then released
// with YFreeBlob. The limit is 16 << 20, or 16777216 bytes. A failed decode gives an empty vector.
std::vector<uint8_t> ReadSound(YXmlNode alert) {
  size_t size = 0;
  uint8_t* bytes = YXmlDecodeBlob(alert, "sound_data", kMaxAlertSoundBytes, size);
  std::vector<uint8_t> sound;
  if (bytes) sound.assign(bytes, bytes + size);
  YFreeBlob(bytes);
  return sound;
}

// Every field is overwritten, so the record's own defaults don't survive a missing element: metric
// becomes false, although a new condition starts with true.
AlertRecord ReadCondition(YXmlNode element) {
  AlertRecord condition;
  condition.conditionPid = ChildText(element, "pid");
  condition.metric = YXmlGetChildBool(element, "metric") != 0;
  condition.conditionOperator = int32_t(YXmlGetChildUint32(element, "condition_operator"));
  condition.conditionValue = ChildText(element, "condition_value");
  return condition;
}

}  // namespace

YXmlNode WriteAlertsList(const std::vector<AlertEntry>& alerts) {
  YXmlNode list = YXmlNewElement("alerts_list");
  for (const AlertEntry& entry : alerts) {
    const AlertRecord& alert = entry.alert;
    YXmlNode element = YXmlAddChild(list, "alert");
    SetChildText(element, "alert_name", alert.alertName);
    YXmlSetChildBool(element, "play_sound", alert.playSound);
    YXmlSetChildBool(element, "loop_sound", alert.loopSound);
    SetChildText(element, "sound_file_name", alert.soundFileName);
    YXmlSetChildBool(element, "add_bookmark", alert.addBookmark);
    YXmlWriteBlob(element, "sound_data", alert.soundData.data(), alert.soundData.size());
    // Conditions sit beside the alert's own fields in the same element, which is why the reader
    // has to pick them out by name.
    for (const AlertRecord& condition : entry.conditions) {
      YXmlNode conditionElement = YXmlAddChild(element, "condition");
      SetChildText(conditionElement, "pid", condition.conditionPid);
      YXmlSetChildBool(conditionElement, "metric", condition.metric);
      // A negative code survives the unsigned form: -1 goes out as 4294967295, and the reader's
      // cast turns that back into -1.
      YXmlSetChildUint32(conditionElement, "condition_operator", uint32_t(condition.conditionOperator));
      SetChildText(conditionElement, "condition_value", condition.conditionValue);
    }
  }
  return list;
}

std::vector<AlertEntry> ReadAlertsList(YXmlNode alertsData) {
  std::vector<AlertEntry> alerts;
  YXmlNode list = alertsData ? YXmlFindChild(alertsData, "alerts_list") : nullptr;
  if (!list) return alerts;
  for (YXmlNode element = YXmlGetFirstChild(list); element; element = YXmlGetNextSibling(list, element)) {
    AlertEntry entry;
    AlertRecord& alert = entry.alert;
    alert.alertName = ChildText(element, "alert_name");
    alert.soundFileName = ChildText(element, "sound_file_name");
    alert.playSound = YXmlGetChildBool(element, "play_sound") != 0;
    alert.loopSound = YXmlGetChildBool(element, "loop_sound") != 0;
    alert.addBookmark = YXmlGetChildBool(element, "add_bookmark") != 0;
    // Goes through SetAlertSound rather than the field, so that soundMade agrees with the bytes.
    SetAlertSound(alert, ReadSound(element));
    for (YXmlNode child = YXmlGetFirstChild(element); child; child = YXmlGetNextSibling(element, child)) {
      const char* name = YXmlGetName(child);
      if (name && std::strcmp(name, "condition") == 0) entry.conditions.push_back(ReadCondition(child));
    }
    alerts.push_back(std::move(entry));
  }
  return alerts;
}
