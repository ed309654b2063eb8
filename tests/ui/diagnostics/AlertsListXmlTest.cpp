// The alerts in the configuration: the "alerts_list" element written and
// read back, the reader's tolerance of what other writers leave, and sound
// blobs that are empty, large, too large or damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/YXmlFunctions.h"
#include "tests/ui/diagnostics/RecordingAlertsPort.h"
#include "ui/diagnostics/AlertsListXml.h"

namespace {

// The list inside an "alerts_data" element of a document, as text.
class AlertsDocument {
 public:
  // The root is created inside the document, so m_document has to be initialized first, which the
  // order of the members ensures.
  AlertsDocument() : m_document(YXmlNewDocument()), m_data(YXmlCreateRootElement(m_document, "alerts_data")) {}
  explicit AlertsDocument(const std::string& text) : m_document(YXmlLoadString(text.c_str())) {
    m_data = YXmlGetRootElement(m_document);
  }
  ~AlertsDocument() { YXmlFreeDocument(m_document); }
  // The destructor frees the document, so a copy would free the same one a second time.
  AlertsDocument(const AlertsDocument&) = delete;
  AlertsDocument& operator=(const AlertsDocument&) = delete;

  static std::string Write(const std::vector<AlertEntry>& alerts) {
    AlertsDocument document;
    YXmlAppendChild(document.m_data, WriteAlertsList(alerts));
    YString text;
    YXmlSaveString(text, document.m_document);
    // The text is copied into the returned string before the document is freed at the end of this
    // function.
    return text.c_str();
  }
  static std::vector<AlertEntry> Read(const std::string& text) {
    AlertsDocument document(text);
    // The document is freed on return, so the entries handed back must hold their own names,
    // conditions and sound bytes.
    return ReadAlertsList(document.m_data);
  }

 private:
  YTinyXmlDocument* m_document;
  YXmlNode m_data;
};

std::vector<uint8_t> Bytes(size_t size) {
  std::vector<uint8_t> bytes(size);
  // Multiplying by 7 alone would repeat every 256 bytes. The added block number shifts each block
  // by one, so byte 0 is 0 but byte 256 is 1 (1792 + 1, cut to eight bits), and a lost or swapped
  // block shows up in the comparison.
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + (i >> 8));
  return bytes;
}

AlertEntry SampleAlert(const char* name, std::vector<uint8_t> sound) {
  AlertEntry entry;
  entry.alert.alertName = wxString::FromUTF8(name);
  entry.alert.playSound = true;
  entry.alert.loopSound = false;
  entry.alert.addBookmark = true;
  entry.alert.soundFileName = "/home/someone/alarm.wav";
  SetAlertSound(entry.alert, std::move(sound));
  return entry;
}

TEST(AlertsListXmlTest, WritingReadingAndWritingAgainGivesTheSameElement) {
  // The first name needs XML escaping and holds a two-byte UTF-8 letter. The sounds cover a real
  // WAV, a single byte, none and 64 KiB.
  std::vector<AlertEntry> alerts = {SampleAlert("Overrev <&> \xc3\xbc", MakeWav(100)), SampleAlert("One byte", Bytes(1)),
                                    SampleAlert("Empty", {}), SampleAlert("Large", Bytes(65536))};
  alerts[0].conditions = {MakeCondition("SAE.RPM", ALERT_OP_GREATER, "3000", false),
                          MakeCondition("SAE.VSS", 7, "12abc", true)};
  alerts[3].conditions = {MakeCondition("SAE.ECT", ALERT_OP_LESS_OR_EQUAL, "-40", true)};
  // Match state and playing flag belong to the running program. They are set here so the checks
  // below can show that they do not come back from the file.
  alerts[0].alert.state = ALERT_STATE_MATCHED;
  alerts[0].alert.soundPlaying = true;

  const std::string first = AlertsDocument::Write(alerts);
  const std::vector<AlertEntry> read = AlertsDocument::Read(first);
  // Comparing the texts also covers whatever the field checks below leave out, such as the sound
  // file name and the yes/no settings.
  EXPECT_EQ(AlertsDocument::Write(read), first);

  ASSERT_EQ(read.size(), alerts.size());
  for (size_t i = 0; i < read.size(); ++i) {
    const AlertRecord& got = read[i].alert;
    const AlertRecord& want = alerts[i].alert;
    EXPECT_EQ(got.alertName, want.alertName);
    EXPECT_EQ(got.soundData, want.soundData) << i;
    EXPECT_EQ(got.soundMade, want.soundMade) << i;
    EXPECT_EQ(got.state, ALERT_STATE_NONE);
    EXPECT_FALSE(got.soundPlaying);
    ASSERT_EQ(read[i].conditions.size(), alerts[i].conditions.size());
    for (size_t j = 0; j < read[i].conditions.size(); ++j) {
      EXPECT_EQ(read[i].conditions[j].conditionPid, alerts[i].conditions[j].conditionPid);
      EXPECT_EQ(read[i].conditions[j].conditionOperator, alerts[i].conditions[j].conditionOperator);
      EXPECT_EQ(read[i].conditions[j].conditionValue, alerts[i].conditions[j].conditionValue);
      EXPECT_EQ(read[i].conditions[j].metric, alerts[i].conditions[j].metric);
    }
  }
  EXPECT_TRUE(read[0].alert.soundMade);
  // Bytes that are no WAV are kept as they are, but no sound is made from them; soundMade tells
  // the two cases apart.
  EXPECT_FALSE(read[1].alert.soundMade);
  // The unknown operator 7 is written back unchanged instead of being replaced by a known one.
  EXPECT_NE(first.find("<condition_operator>7</condition_operator>"), std::string::npos);
  EXPECT_NE(first.find("data_blob_size=\"0\""), std::string::npos);
  EXPECT_NE(first.find("encoding_type=\"104\""), std::string::npos);
}

TEST(AlertsListXmlTest, NoListAndAnEmptyListReadAsNoAlerts) {
  EXPECT_EQ(AlertsDocument::Write({}), AlertsDocument::Write(AlertsDocument::Read(AlertsDocument::Write({}))));
  EXPECT_TRUE(AlertsDocument::Read("<alerts_data><alerts_list/></alerts_data>").empty());
  EXPECT_TRUE(AlertsDocument::Read("<alerts_data/>").empty());
  EXPECT_TRUE(ReadAlertsList(nullptr).empty());
}

TEST(AlertsListXmlTest, EveryChildOfTheListIsAnAlertAndOnlyConditionChildrenAreConditions) {
  const std::vector<AlertEntry> alerts = AlertsDocument::Read(
      "<alerts_data><alerts_list>"
      "<alert><alert_name>A</alert_name><play_sound>YES</play_sound><loop_sound>yes</loop_sound>"
      "<condition><pid>SAE.RPM</pid><metric>yes</metric><condition_operator>2</condition_operator>"
      "<condition_value>3000</condition_value></condition>"
      "<Condition><pid>SAE.VSS</pid></Condition><note/>"
      "<condition/></alert>"
      "<warning><alert_name>B</alert_name></warning>"
      "</alerts_list></alerts_data>");
  // The element called warning counts as the second alert, because the name of a list's child is
  // not looked at.
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].alert.alertName, "A");
  // The yes/no texts are case-sensitive: "YES" reads as false and "yes" as true.
  EXPECT_FALSE(alerts[0].alert.playSound);
  EXPECT_TRUE(alerts[0].alert.loopSound);
  EXPECT_FALSE(alerts[0].alert.addBookmark);
  // Two out of four candidates: the one with a capital C and the note are skipped, while the empty
  // condition element counts and gets default values.
  ASSERT_EQ(alerts[0].conditions.size(), 2u);
  EXPECT_EQ(alerts[0].conditions[0].conditionPid, "SAE.RPM");
  EXPECT_EQ(alerts[0].conditions[0].conditionOperator, ALERT_OP_GREATER);
  EXPECT_TRUE(alerts[0].conditions[0].metric);
  // Missing children read as empty, false and 0.
  EXPECT_EQ(alerts[0].conditions[1].conditionPid, "");
  EXPECT_EQ(alerts[0].conditions[1].conditionValue, "");
  EXPECT_FALSE(alerts[0].conditions[1].metric);
  EXPECT_EQ(alerts[0].conditions[1].conditionOperator, 0);
  EXPECT_EQ(alerts[1].alert.alertName, "B");
  EXPECT_FALSE(alerts[1].alert.loopSound);
  EXPECT_TRUE(alerts[1].alert.soundData.empty());
  EXPECT_TRUE(alerts[1].conditions.empty());
}

// A sound blob whose declared size is replaced by `size`.
std::string WithDeclaredSize(std::vector<uint8_t> sound, const std::string& size) {
  std::string text = AlertsDocument::Write({SampleAlert("S", std::move(sound))});
  const std::string key = "data_blob_size=\"";
  // The text holds a single alert, so the first match is the right one. The blob's content stays
  // untouched; just the digits up to the closing quote change, which makes size and content
  // disagree.
  const size_t start = text.find(key) + key.size();
  return text.replace(start, text.find('"', start) - start, size);
}

TEST(AlertsListXmlTest, ASoundTooLargeOrNotDecodingToItsSizeLoadsAsNoSoundAndTheRestLoads) {
  const std::vector<uint8_t> wav = MakeWav(100);
  // 4294967296 is 2 to the 32nd and would become 0 in 32 bits; 18446744073709551615 is the largest
  // 64-bit number, the same bits as -1. A size one too large or one too small is refused as well.
  // The limit itself is still accepted, while one byte more is refused even though its size is
  // correct.
  const struct {
    std::string text;
    bool sound;
  } cases[] = {
      {WithDeclaredSize(wav, std::to_string(wav.size())), true},
      {WithDeclaredSize(wav, "4294967296"), false},
      {WithDeclaredSize(wav, "18446744073709551615"), false},
      {WithDeclaredSize(wav, "-1"), false},
      {WithDeclaredSize(wav, std::to_string(wav.size() + 1)), false},
      {WithDeclaredSize(wav, std::to_string(wav.size() - 1)), false},
      {WithDeclaredSize(std::vector<uint8_t>(kMaxAlertSoundBytes), std::to_string(kMaxAlertSoundBytes)), true},
      {WithDeclaredSize(std::vector<uint8_t>(kMaxAlertSoundBytes + 1), std::to_string(kMaxAlertSoundBytes + 1)), false},
  };
  for (const auto& c : cases) {
    const std::vector<AlertEntry> alerts = AlertsDocument::Read(c.text);
    ASSERT_EQ(alerts.size(), 1u);
    // A refused sound must not take the alert with it: name and settings still load.
    EXPECT_EQ(alerts[0].alert.alertName, "S");
    EXPECT_TRUE(alerts[0].alert.addBookmark);
    // The message is cut to 200 characters because the texts with sounds at the limit are very
    // long.
    EXPECT_EQ(!alerts[0].alert.soundData.empty(), c.sound) << c.text.substr(0, 200);
  }
}

}  // namespace
