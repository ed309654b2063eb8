// What a new recording is stamped with: the selected vehicle's row of the
// vehicle database, its owner among it, with the configuration's vehicle and
// owner record standing in where the row has nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/config/AppSettings.h"
#include "app/config/VehicleInfoData.h"
#include "app/worker/LogDocumentInputs.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// Gives each test a database with a single vehicle in a temporary folder of its own. The row
// starts without owner or weight and the configuration's record is empty, so a test sets just the
// fields whose source it checks.
class LogStampInputsTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char folder[] = "/tmp/log-stamp-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    ASSERT_EQ(database_.Open(YString((folder_ + "/vehicles.db").c_str()), TARNVIK_OPEN_CREATE), 0u);
    ASSERT_EQ(database_.AddVehicle(key_, "", 1, "2007", "Honda", "Accord", "Sedan"), 0u);
  }
  void TearDown() override {
    // The database is closed before its folder is deleted.
    database_.Close();
    std::system(("rm -rf " + folder_).c_str());
  }

  std::string folder_;
  TarnvikDatabase database_;
  uint32_t key_ = 0;
  AppSettings settings_;
  VehicleInfoData configured_;
};

TEST_F(LogStampInputsTest, TheOwnerAndWeightAreTheVehiclesOwn) {
  ASSERT_EQ(database_.SetOwnerName(key_, "Ada Lovelace"), 0u);
  ASSERT_EQ(database_.SetOwnerAddress(key_, "12 St James's Square\nLondon"), 0u);
  ASSERT_EQ(database_.SetOwnerEmail(key_, "ada@example.com"), 0u);
  ASSERT_EQ(database_.SetWeightPounds(key_, 3500), 0u);
  // The choice is made field by field: the name and the 4000 pounds must lose to the row's own
  // values, while the phone, set only here, must come through.
  configured_.SetOwnerName("Someone Else");
  configured_.SetOwnerPhone("555-0100");
  configured_.SetWeightPounds(4000);
  const LogStampInfo info = MakeLogStampInfo(settings_, &database_, int32_t(key_), &configured_);
  EXPECT_EQ(info.vehicle.make, "Honda");
  EXPECT_EQ(info.vehicle.weightPounds, 3500u);
  EXPECT_EQ(info.owner.name, "Ada Lovelace");
  EXPECT_EQ(info.owner.address, "12 St James's Square\nLondon");
  EXPECT_EQ(info.owner.email, "ada@example.com");
  // What the row leaves empty comes from the configuration.
  EXPECT_EQ(info.owner.phone, "555-0100");
  // Set in neither place, so it stays empty.
  EXPECT_EQ(info.owner.fax, "");
}

TEST_F(LogStampInputsTest, WithoutWhatTheRowLacksTheConfigurationsRecordStandsIn) {
  configured_.SetOwnerName("Grace Hopper");
  configured_.SetWeightPounds(4000);
  const LogStampInfo info = MakeLogStampInfo(settings_, &database_, int32_t(key_), &configured_);
  EXPECT_EQ(info.owner.name, "Grace Hopper");
  // A row without a weight counts as lacking one, so the configured 4000 is used.
  EXPECT_EQ(info.vehicle.weightPounds, 4000u);
  // With -1 no vehicle is selected: the make stays empty although the database holds a Honda.
  const LogStampInfo noVehicle = MakeLogStampInfo(settings_, &database_, -1, &configured_);
  EXPECT_EQ(noVehicle.owner.name, "Grace Hopper");
  EXPECT_EQ(noVehicle.vehicle.make, "");
  // Database and configuration may both be null; the stamp then has empty texts and a weight of 0.
  const LogStampInfo nothing = MakeLogStampInfo(settings_, nullptr, -1, nullptr);
  EXPECT_EQ(nothing.owner.name, "");
  EXPECT_EQ(nothing.vehicle.weightPounds, 0u);
}

}  // namespace
