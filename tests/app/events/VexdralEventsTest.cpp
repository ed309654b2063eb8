/*
 * Checks that events carry their data intact from a worker thread to the GUI and reach the right
 * window. The first half generates one clone test per event class from the class tables: Fill sets
 * each field, the original is destroyed, and Same compares the clone with freshly filled values.
 * The second half covers what plain copying does not: record lists that move with the clone, an
 * answer slot shared between threads, and the posting functions with their main and reply targets.
 * Tests that post events need the GUI and a Receiver, whose lists are read after the pending
 * events have been processed.
 */
#include "app/events/VexdralEvents.h"

#include <gtest/gtest.h>

#include <wx/app.h>


#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "app/events/EventTargets.h"
#include "tests/app/GuiEnvironment.h"

namespace {


// One non-default sample per field type, and a comparison that looks at
// every part of it.
void Fill(int32_t& v) { v = -123456; }
void Fill(uint32_t& v) { v = 0xDEADBEEF; }
void Fill(uint8_t& v) { v = 0xA5; }
void Fill(bool& v) { v = true; }
// Text kept in a separate heap buffer would expose a clone that merely points into the original,
// since the original is deleted before the comparison.
void Fill(YString& v) { v = "a text long enough to live on the heap, with \xC3\xA9"; }
void Fill(wxString& v) { v = wxString::FromUTF8("GUI text \xC3\xA9 that is long enough for the heap"); }
void Fill(PidValue& v) {
  v.uniqueId = "SAE.RPM";
  v.dataId = "0C";
  v.valueType = PID_VALUE_TYPE_TEXT;
  v.englishValue = 1.5;
  v.metricValue = -2.25;
  v.englishText = "1.5 rpm";
  v.metricText = "-2.25 rpm";
  v.timeStamp = 4242;
}
void Fill(StatusEntry& v) {
  v.showProgress = v.mayCancel = v.showElapsed = v.showEstimated = v.showRemaining = v.cancelRequested = true;
  v.description = "Working...\nsecond line";
  v.progressRange = 100;
  v.progressValue = 42;
  v.key = 77;
  v.startMs = 99;
}
void Fill(TroubleCodeArray& v) {
  v.Add({"P0301", "Cylinder 1 misfire detected", 8});
  v.Add({"U0100", "", 1}, 2);
}
void Fill(YArrayString& v) {
  v.Add("first entry of the list");
  v.Add("second");
}
void Fill(ObdPidValueArray& v) {
  PidValue value;
  Fill(value);
  v.Add(value, 3);
}
void Fill(EventBytes& v) { v = {0x01, 0x0C, 0xFF, 0x00}; }
// Each monitor gets a different number, so a shifted or partly copied array does not compare
// equal.
void Fill(ObdiiMonitorStatus& v) {
  for (int32_t i = 0; i < static_cast<int32_t>(OBDII_MONITOR_COUNT); ++i) v.state[i] = i + 1;
}
void Fill(ChooseFromListStatePtr& v) { v = std::make_shared<ChooseFromListState>(); }
void Fill(QueueTicket& v) { v = std::make_shared<int>(0); }
void Fill(ObdiiOxygenSensorConfiguration& v) {
  v.fourBankLayout = 1;
  for (int32_t i = 0; i < 8; ++i) v.sensorPresent[i] = i % 2;
  v.fuelSystem1Status = 2;
  v.fuelSystem2Status = 4;
}
// Numbers the entries two sensors to a bank: index 0 is bank 1 sensor 1, and index 3 is bank 2
// sensor 2. Only test 3 is filled, so the others also show that absent results stay absent.
void Fill(OxygenSensorResultSet& v) {
  for (uint32_t i = 0; i < v.size(); ++i) {
    v[i].bank = static_cast<int32_t>(i / 2 + 1);
    v[i].sensor = static_cast<int32_t>(i % 2 + 1);
    v[i].test[3] = {1, 0.45, 0.1, 0.9};
  }
}
void Fill(wxArrayString& v) {
  v.Add("TPMS.FL");
  v.Add("TPMS.FR");
}
void Fill(YArrayBool& v) {
  v.Insert(true, 0);
  v.Insert(false, 1);
}
// The record is zeroed first because Same compares its raw bytes. Unused space behind the texts
// and any padding must therefore be equal in two separately filled records.
void Fill(PidInfoRecord& v) {
  std::memset(&v, 0, sizeof v);
  v.supported = 1;
  v.priority = 2;
  SetPidInfoText(v.uniqueId, "SAE.VSS");
  SetPidInfoText(v.metricUnits, "km/h");
}
void Fill(PidScriptDefinition& v) {
  v.uniqueId = "USER.X";
  v.name = "Script X";
  v.priority = 3;
  v.executionOrder = 7;
  v.script = "function f() { return 1; }\n";
}
void Fill(ReplyTarget& v) { v.id = 12345; }
// The two records differ in their uniqueId, which lets a test tell them apart by position. The
// list takes over the array, so filling a list again replaces its records with a new set.
void Fill(PidInfoList& v) {
  std::unique_ptr<PidInfoRecord[]> records(new PidInfoRecord[2]);
  Fill(records[0]);
  Fill(records[1]);
  SetPidInfoText(records[1].uniqueId, "SAE.RPM");
  v = PidInfoList(std::move(records), 2);
}

// Compares padding and unused bytes too, so it suits only plain structures whose two sides were
// prepared in the same way.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
bool Same(int32_t a, int32_t b) { return a == b; }
bool Same(uint32_t a, uint32_t b) { return a == b; }
bool Same(uint8_t a, uint8_t b) { return a == b; }
bool Same(bool a, bool b) { return a == b; }
bool Same(const YString& a, const YString& b) { return a == b; }
bool Same(const wxString& a, const wxString& b) { return a == b; }
bool Same(const PidValue& a, const PidValue& b) {
  return a.uniqueId == b.uniqueId && a.dataId == b.dataId && a.valueType == b.valueType &&
         a.englishValue == b.englishValue && a.metricValue == b.metricValue && a.englishText == b.englishText &&
         a.metricText == b.metricText && a.timeStamp == b.timeStamp;
}
bool Same(const StatusEntry& a, const StatusEntry& b) {
  return a.showProgress == b.showProgress && a.mayCancel == b.mayCancel && a.showElapsed == b.showElapsed &&
         a.showEstimated == b.showEstimated && a.showRemaining == b.showRemaining && a.description == b.description &&
         a.progressRange == b.progressRange && a.progressValue == b.progressValue &&
         a.cancelRequested == b.cancelRequested && a.key == b.key && a.startMs == b.startMs;
}
bool Same(const TroubleCodeArray& a, const TroubleCodeArray& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i)
    if (a.GetAt(i).code != b.GetAt(i).code || a.GetAt(i).description != b.GetAt(i).description ||
        a.GetAt(i).ecuAddress != b.GetAt(i).ecuAddress)
      return false;
  return true;
}
bool Same(const YArrayString& a, const YArrayString& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i)
    if (a.GetAt(i) != b.GetAt(i)) return false;
  return true;
}
// Each element goes through the PidValue overload, so a field added there is checked here as well.
bool Same(const ObdPidValueArray& a, const ObdPidValueArray& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i)
    if (!Same(a.GetAt(i), b.GetAt(i))) return false;
  return true;
}
bool Same(const EventBytes& a, const EventBytes& b) { return a == b; }
bool Same(const ObdiiMonitorStatus& a, const ObdiiMonitorStatus& b) { return SameBytes(a, b); }
// The answer slot is shared, not copied.
bool Same(const ChooseFromListStatePtr& a, const ChooseFromListStatePtr& b) { return a && b; }
// So is a queue ticket: it goes back when the last copy is gone.
bool Same(const QueueTicket& a, const QueueTicket& b) { return a && b; }
bool Same(const ObdiiOxygenSensorConfiguration& a, const ObdiiOxygenSensorConfiguration& b) {
  return SameBytes(a, b);
}
bool Same(const OxygenSensorResultSet& a, const OxygenSensorResultSet& b) {
  for (uint32_t i = 0; i < a.size(); ++i) {
    if (a[i].bank != b[i].bank || a[i].sensor != b[i].sensor) return false;
    for (uint32_t t = 0; t < ObdiiOxygenSensorTestResults::kTestCount; ++t)
      if (a[i].test[t].present != b[i].test[t].present || a[i].test[t].value != b[i].test[t].value) return false;
  }
  return true;
}
bool Same(const wxArrayString& a, const wxArrayString& b) { return a == b; }
bool Same(const YArrayBool& a, const YArrayBool& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i)
    if (*a.GetAt(i) != *b.GetAt(i)) return false;
  return true;
}
bool Same(const PidInfoRecord& a, const PidInfoRecord& b) { return SameBytes(a, b); }
bool Same(const PidScriptDefinition& a, const PidScriptDefinition& b) {
  return a.uniqueId == b.uniqueId && a.name == b.name && a.priority == b.priority &&
         a.executionOrder == b.executionOrder && a.script == b.script;
}
bool Same(const ReplyTarget& a, const ReplyTarget& b) { return a == b; }
bool Same(const PidInfoList& a, const PidInfoList& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (uint32_t i = 0; i < a.GetCount(); ++i)
    if (!Same(a.GetRecords()[i], b.GetRecords()[i])) return false;
  return true;
}

// The class tables call these once per field. The field's type selects the Fill and Same
// overloads, so an event with a field of a new type needs one of each.
#define FILL_FIELD(type, name) Fill(fields.name);
#define FILL_EXPECTED(type, name) Fill(expected.name);
// Relies on the names copy and expected inside CLONE_TEST, and adds the field's name to the
// failure message.
#define CHECK_FIELD(type, name) EXPECT_TRUE(Same(copy.GetFields().name, expected.name)) << #name;

// Every class: a clone made from an object whose every field is set keeps
// every field after the original is destroyed, and has the original's type.
#define CLONE_TEST(Class, Type, FIELDS, EXTRA)                    \
  TEST(VexdralEventClone, Class) {                                \
    Class::Fields fields;                                         \
    FIELDS(FILL_FIELD, FILL_FIELD)                                \
    auto* original = new Class(fields);                           \
    EXPECT_EQ(original->GetEventType(), Type);                    \
    EXPECT_EQ(original->GetId(), -1);                             \
    std::unique_ptr<wxEvent> clone(original->Clone());            \
    delete original;                                              \
    fields = Class::Fields();                                     \
    ASSERT_EQ(clone->GetEventType(), Type);                       \
    const auto& copy = static_cast<const Class&>(*clone);         \
    Class::Fields expected;                                       \
    FIELDS(FILL_EXPECTED, FILL_EXPECTED)                          \
    FIELDS(CHECK_FIELD, CHECK_FIELD)                              \
    (void)copy;                                                   \
    (void)expected;                                               \
  }
// Each class in the tables becomes a test of its own, so a class added there is covered without
// further code. The original is deleted and the source fields are reset before anything is
// compared, which leaves the clone to stand alone. The expected values are filled anew instead of
// reusing fields, because building an event can move data out of them, as a PidInfoList shows. The
// void casts serve classes without fields, where nothing else uses those variables.
VEXDRAL_NOTIFICATION_EVENTS(CLONE_TEST)
VEXDRAL_COMMAND_EVENTS(CLONE_TEST)

TEST(VexdralEventTypes, EveryTypeIsDistinct) {
  std::vector<wxEventType> types;
// Takes the event type from each table row and ignores the rest. The loops below then compare each
// pair once: three types would give 0-1, 0-2 and 1-2.
#define COLLECT_TYPE(Class, Type, FIELDS, EXTRA) types.push_back(Type);
  VEXDRAL_NOTIFICATION_EVENTS(COLLECT_TYPE)
  VEXDRAL_COMMAND_EVENTS(COLLECT_TYPE)
#undef COLLECT_TYPE
  for (size_t i = 0; i < types.size(); ++i)
    for (size_t j = i + 1; j < types.size(); ++j) EXPECT_NE(types[i], types[j]) << i << " " << j;
}

TEST(VexdralEventFields, SettersAndTableDefaults) {
  ObdFrameUpdateEvent update(7);
  EXPECT_EQ(update.GetFrameIndex(), 7);
  EXPECT_FALSE(update.GetImportProgress());
  update.SetImportProgress(true);
  // The temporary unique_ptr lives until the end of the full expression, so the clone still exists
  // while its flag is read, and is freed right after.
  EXPECT_TRUE(static_cast<ObdFrameUpdateEvent*>(std::unique_ptr<wxEvent>(update.Clone()).get())->GetImportProgress());

  // A new event reads as off, empty and zero, so a sender needs to set only what it knows.
  ObdDtcExtraInfoEvent extra;
  EXPECT_FALSE(extra.GetMilOn());
  EXPECT_TRUE(extra.GetFreezeFrameCode().IsEmpty());
  EXPECT_EQ(extra.GetTimeSinceClear(), 0);
  extra.SetWarmUpsSinceClear(12);
  EXPECT_EQ(extra.GetWarmUpsSinceClear(), 12);
}

// One item is changed and reused between the calls. The stored list still holds "P0420" and the
// pending list "P0171" after the item has become "changed", so the lists keep copies and not
// references.
TEST(VexdralEventFields, AddersAppendCopiesInOrder) {
  ObdTroubleCodesEvent codes;
  TroubleCodeItem item{"P0420", "Catalyst efficiency", 4};
  codes.AddStoredTroubleCode(item);
  item.code = "P0171";
  codes.AddPendingTroubleCode(item);
  codes.AddPendingTroubleCode(item);
  item.code = "changed";
  ASSERT_EQ(codes.GetStoredTroubleCodes().GetCount(), 1u);
  EXPECT_EQ(codes.GetStoredTroubleCodes().GetAt(0).code, "P0420");
  ASSERT_EQ(codes.GetPendingTroubleCodes().GetCount(), 2u);
  EXPECT_EQ(codes.GetPendingTroubleCodes().GetAt(1).code, "P0171");

  ObdFreezeFrameDataEvent frame;
  PidValue value;
  value.uniqueId = "SAE.ECT";
  frame.AddValue(value);
  EXPECT_EQ(frame.GetValueCount(), 1u);
  EXPECT_EQ(frame.GetValueCopy(0).uniqueId, "SAE.ECT");
  // An index past the end gives an empty value instead of failing; index 1 is already outside a
  // list of one. GetByte does the same below, returning 0 for index 2 of two bytes.
  EXPECT_TRUE(frame.GetValueCopy(1).uniqueId.IsEmpty());

  ObdTerminalDataEvent terminal(EventBytes{0x41, 0x0C});
  EXPECT_EQ(terminal.GetByteCount(), 2);
  EXPECT_EQ(terminal.GetByte(1), 0x0C);
  EXPECT_EQ(terminal.GetByte(2), 0);
}

// Starts from A, B, C, D. Removing two at index 1 leaves A and D; index 5 lies past the end and
// removes nothing; asking for 100 at index 1 takes only D, the one record left there.
TEST(RecordArray, RemoveClampsAtTheEnd) {
  TroubleCodeArray codes;
  for (const char* code : {"A", "B", "C", "D"}) codes.Add({code, "", 0});
  codes.Remove(1, 2);
  ASSERT_EQ(codes.GetCount(), 2u);
  EXPECT_EQ(codes.GetAt(1).code, "D");
  codes.Remove(5, 1);
  codes.Remove(1, 100);
  ASSERT_EQ(codes.GetCount(), 1u);
  EXPECT_EQ(codes.GetAt(0).code, "A");
}

// Follows one array of records through its owners: the list, the posted event, the clone, and at
// last the caller of TakePidInfoList. Each step leaves the previous owner with a count of 0, so
// after cloning only the clone is worth reading, and the records can be taken from it once.
TEST(PidListEvent, RecordsHaveOneOwnerThatMovesWithTheClone) {
  PidInfoList list;
  Fill(list);
  ObdPidListEvent posted(list);
  EXPECT_EQ(list.GetCount(), 0u);
  std::unique_ptr<wxEvent> clone(posted.Clone());
  EXPECT_EQ(posted.GetCount(), 0u);
  EXPECT_EQ(posted.TakePidInfoList(), nullptr);
  auto& received = static_cast<ObdPidListEvent&>(*clone);
  ASSERT_EQ(received.GetCount(), 2u);
  std::unique_ptr<PidInfoRecord[]> records = received.TakePidInfoList();
  ASSERT_NE(records, nullptr);
  EXPECT_STREQ(records[1].uniqueId, "SAE.RPM");
  EXPECT_EQ(received.GetCount(), 0u);
}

// The question event dies with the worker's function, so only its clone and the shared state carry
// on. The join comes before clone is used, because it makes the worker's write visible to this
// thread.
TEST(ChooseFromListEvent, AnswerThroughTheCloneWakesTheAskingThread) {
  auto state = std::make_shared<ChooseFromListState>();
  std::unique_ptr<wxEvent> clone;
  int32_t answer = 0;
  std::thread worker([&] {
    YArrayString choices;
    choices.Add("one");
    choices.Add("two");
    ObdChooseFromListEvent question(state, YString("Pick"), YString("Caption"), choices);
    clone.reset(question.Clone());
  });
  worker.join();
  // The answer may be given before or after this thread starts to wait; the result is 1 either
  // way, because the state keeps it. The last check shows this again with a wait of 0 after the
  // clone is gone.
  std::thread waiter([&] { answer = state->WaitForAnswer(10000); });
  static_cast<ObdChooseFromListEvent&>(*clone).GetState()->Answer(1);
  waiter.join();
  EXPECT_EQ(answer, 1);
  clone.reset();
  EXPECT_EQ(state->WaitForAnswer(0), 1);
}

// No answer within the limit gives -1. The later Answer(3) changes nothing, because the question
// has already been settled with -1.
TEST(ChooseFromListEvent, UnansweredWaitEndsAfterItsLimit) {
  ChooseFromListState state;
  EXPECT_EQ(state.WaitForAnswer(1), -1);
  state.Answer(-1);
  state.Answer(3);
  EXPECT_EQ(state.WaitForAnswer(0), -1);
}

// A window of the test that counts what reaches it.
class Receiver : public wxEvtHandler {
 public:
  std::vector<int32_t> frames;
  std::vector<wxString> results;
  // The handlers are bound to the object itself and store only the index or the path, so a test
  // can compare whole lists once the queue has been emptied.
  Receiver() {
    Bind(EVT_OBD_FRAME_UPDATE, [this](ObdFrameUpdateEvent& e) { frames.push_back(e.GetFrameIndex()); });
    Bind(EVT_OBD_PLUGIN_RESULT, [this](ObdPluginResultEvent& e) { results.push_back(e.GetPluginPath()); });
  }
};

// The toolkit hands out one pending event per call.
void ProcessAllPending() {
  while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
}

// Makes a Receiver the main window for one test. SetMainEventTarget gets a plain pointer to a
// member of the fixture, so TearDown has to clear it before the fixture is destroyed.
class MainTarget : public testing::Test {
 protected:
  void SetUp() override {
    // The toolkit's event queue wakes the GUI loop, which needs the display.
    SKIP_WITHOUT_GUI();
    SetMainEventTarget(&main);
  }
  void TearDown() override { SetMainEventTarget(nullptr); }
  Receiver main;
};

TEST_F(MainTarget, EventsFromAThreadArriveInOrder) {
  constexpr int32_t kEvents = 100000;
  std::thread worker([] {
    for (int32_t i = 0; i < kEvents; ++i) PostToMainWindow(ObdFrameUpdateEvent(i));
  });
  // All events are queued before the first one is processed, so the check covers the order in the
  // queue and does not depend on how the threads interleave.
  worker.join();
  ProcessAllPending();
  ASSERT_EQ(main.frames.size(), static_cast<size_t>(kEvents));
  // ASSERT stops at the first wrong index; EXPECT could print up to 100000 failures.
  for (int32_t i = 0; i < kEvents; ++i) ASSERT_EQ(main.frames[i], i);
}

TEST_F(MainTarget, ReplyReachesALiveTargetAndIsDroppedForAClosedOne) {
  auto window = std::make_unique<Receiver>();
  auto registration = std::make_unique<ReplyTargetRegistration>(window.get());
  // The thread gets a copy of the target, which names the window by an id, so it can outlive the
  // window without pointing to freed memory.
  const ReplyTarget target = registration->GetTarget();
  std::thread([target] {
    EXPECT_TRUE(PostReply(target, ObdPluginResultEvent(true, wxString("/opt/a.so"), wxString())));
    // A default target names no window, so the post is refused at once and nothing is queued.
    EXPECT_FALSE(PostReply(ReplyTarget{}, ObdPluginResultEvent(true, wxString("/opt/none.so"), wxString())));
  }).join();
  ProcessAllPending();
  ASSERT_EQ(window->results.size(), 1u);
  EXPECT_EQ(window->results[0], "/opt/a.so");
  EXPECT_TRUE(main.results.empty());

  // This reply is posted while the window is still registered but processed after it has closed.
  // The target must therefore be looked up again on delivery, and a reply without a window is
  // dropped, not passed on to the main window.
  std::thread([target] { PostReply(target, ObdPluginResultEvent(true, wxString("/opt/b.so"), wxString())); }).join();
  registration.reset();
  window.reset();
  ProcessAllPending();
  EXPECT_TRUE(main.results.empty());
}

// Runs without the fixture and therefore without a display: with no main window set, the calls
// return false.
TEST(EventTargets, NothingIsPostedWithoutAMainWindow) {
  SetMainEventTarget(nullptr);
  EXPECT_FALSE(PostToMainWindow(ObdConnectionClosedEvent()));
  EXPECT_FALSE(PostReply(ReplyTarget{5}, ObdConnectionClosedEvent()));
  ObdConnectionClosedEvent closed;
  EXPECT_FALSE(ProcessOnMainWindow(closed));
}

}  // namespace
