/*
 * Checks how a PID list finds and removes entries by id and by index, including duplicate ids and
 * indexes past the end. A fixture helper fills the list, and the tests compare the pointers it
 * returned with what the list hands back, since only the pointer tells two entries with one id
 * apart.
 */
#include "engine/ObdiiPidList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiPid.h"

namespace {

class ObdiiPidListTest : public ::testing::Test {
 protected:
  ObdiiPid* Add(const char* uniqueId) {
    ObdiiPid* pid = new ObdiiPid(&context);
    pid->SetUniqueId(uniqueId);
    list.Add(pid);
    return pid;
  }

  // Declared before the list, so it is destroyed after it and outlives the list whose PIDs were
  // built on its address.
  ObdiiContext context;
  ObdiiPidList list;
};

TEST_F(ObdiiPidListTest, FindIsExactAndFindIndexIgnoresCase) {
  Add("SAE.VSS");
  ObdiiPid* rpm = Add("SAE.RPM");
  EXPECT_EQ(rpm, list.Find("SAE.RPM"));
  EXPECT_EQ(nullptr, list.Find("sae.rpm"));
  EXPECT_EQ(1, list.FindIndex("sae.rpm"));
  EXPECT_EQ(-1, list.FindIndex("SAE.MAP"));
  EXPECT_EQ(nullptr, list.GetAt(2));
}

// Each removal must drop only the removed PID's index entry; a stale entry
// would hand out a deleted PID (AddressSanitizer reports the use).
TEST_F(ObdiiPidListTest, RemovingOneOfTwoPidsWithOneIdKeepsTheOther) {
  for (uint32_t removed : {0u, 1u}) {
    SCOPED_TRACE(removed);
    list.RemoveAll();
    ObdiiPid* first = Add("SAE.RPM");
    ObdiiPid* second = Add("SAE.RPM");
    EXPECT_EQ(first, list.Find("SAE.RPM"));
    // Removing index 0 must leave the second PID, removing index 1 the first.
    ObdiiPid* kept = removed == 0 ? second : first;
    list.RemoveAt(removed);
    ASSERT_EQ(1u, list.GetCount());
    EXPECT_EQ(kept, list.GetAt(0));
    ASSERT_EQ(kept, list.Find("SAE.RPM"));
    EXPECT_EQ(std::string("SAE.RPM"), list.Find("SAE.RPM")->GetUniqueId().c_str());
    list.Remove("sae.rpm");
    EXPECT_EQ(0u, list.GetCount());
    EXPECT_EQ(nullptr, list.Find("SAE.RPM"));
  }
}

TEST_F(ObdiiPidListTest, RemoveByIdTakesTheFirstMatchIgnoringCase) {
  Add("SAE.RPM");
  ObdiiPid* vss = Add("SAE.VSS");
  list.Remove("Sae.Rpm");
  list.Remove("SAE.NONE");
  ASSERT_EQ(1u, list.GetCount());
  EXPECT_EQ(vss, list.GetAt(0));
  // With one entry left, index 5 is out of range and must change nothing.
  list.RemoveAt(5);
  EXPECT_EQ(1u, list.GetCount());
}

}  // namespace
