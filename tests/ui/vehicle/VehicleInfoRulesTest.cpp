// The vehicle info and owner info tabs without their windows: the weight
// conversions, the status bar's description, and the two records loaded,
// saved and printed over a scratch vehicle database.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/tarnvik/TarnvikTestFiles.h"
#include "tests/ui/vehicle/SeamRecordStore.h"
#include "ui/vehicle/VehicleInfoRules.h"
#include "ui/vehicle/VehicleRecordStore.h"

namespace {

std::string S(const wxString& text) { return text.utf8_string(); }

// Rounding makes the conversions inexact inverses: 2204 lb is about 999.7 kg and gives 1000, which
// converts back to 2205. Results are held between 0 and kMaxWeight. The limit has to be applied
// before the cast to int, because casting a NaN, an infinity or a too large double is undefined;
// NaN and infinity are expected to give kMaxWeight.
TEST(VehicleInfoRules, WeightsRoundToTheNearestWholeNumberAndStayInTheSpinRange) {
  struct Case {
    const char* name;
    int (*convert)(double);
    double in;
    int out;
  };
  const Case cases[] = {
      {"3000 lb", PoundsToKilograms, 3000, 1361},
      {"1000 kg", KilogramsToPounds, 1000, 2205},
      {"2205 lb back", PoundsToKilograms, 2205, 1000},
      {"2204 lb (truncation's pounds)", PoundsToKilograms, 2204, 1000},
      {"0 lb", PoundsToKilograms, 0, 0},
      {"0 kg", KilogramsToPounds, 0, 0},
      {"negative", KilogramsToPounds, -5, 0},
      {"largest pounds", PoundsToKilograms, kMaxWeight, 974082198},
      {"largest stored pounds", PoundsToKilograms, 4294967295.0, 1948164396},
      {"largest kilograms", KilogramsToPounds, kMaxWeight, kMaxWeight},
      {"just below the cap", KilogramsToPounds, 974078664, 2147475856},
      {"just beyond", KilogramsToPounds, 974082198, kMaxWeight},
      {"not a number", KilogramsToPounds, std::numeric_limits<double>::quiet_NaN(), kMaxWeight},
      {"infinite", PoundsToKilograms, std::numeric_limits<double>::infinity(), kMaxWeight},
  };
  for (const Case& c : cases) EXPECT_EQ(c.convert(c.in), c.out) << c.name;
}

// The separators are fixed, so empty fields leave their spaces behind: an owner alone gives
// "O'Brien - " followed by three more spaces. Only when all five fields are empty does the text
// become empty too.
TEST(VehicleInfoRules, StatusTextNamesOwnerAndVehicleOrNothing) {
  struct Case {
    const char* owner;
    const char* year;
    const char* make;
    const char* model;
    const char* type;
    const char* text;
  };
  const Case cases[] = {
      {"O'Brien", "2007", "Honda", "Civic", "Sedan", "O'Brien - 2007 Honda Civic Sedan"},
      {"O'Brien", "2007", "Honda", "Civic", "", "O'Brien - 2007 Honda Civic "},
      {"O'Brien", "", "", "", "", "O'Brien -    "},
      {"", "2007", "", "", "", " - 2007   "},
      {"", "", "", "", "Sedan", " -    Sedan"},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S(BuildVehicleStatusText(c.owner, c.year, c.make, c.model, c.type)), c.text) << c.text;
}

// Gives each test a new database holding one vehicle, reached through a SeamRecordStore whose log
// and failures sit in seam_. A failed assertion in SetUp keeps the test body from running, so the
// tests can rely on key_ being a real key.
class VehicleRecordStoreTest : public TarnvikFileTest {
 protected:
  void SetUp() override {
    TarnvikFileTest::SetUp();
    ASSERT_EQ(database_.Open(Path().c_str(), TARNVIK_OPEN_CREATE), TARNVIK_SUCCESS);
    uint32_t key = 0;
    // The make stored here is what the owner test later finds untouched, as that test never saves
    // a vehicle record.
    ASSERT_EQ(database_.AddVehicle(key, "", 1, "2007", "Honda", "Civic", "Sedan"), TARNVIK_SUCCESS);
    // The database hands out an unsigned key, while the record functions take a signed one in
    // which -1 stands for no vehicle.
    key_ = static_cast<int32_t>(key);
  }
  void TearDown() override {
    // The database is closed before the base class tears down, the reverse of the order in SetUp.
    database_.Close();
    TarnvikFileTest::TearDown();
  }

  // The values are picked to show changes on the way: a lower-case VIN, markup characters in the
  // engine and a line break in the notes. The owner stays empty because saving a vehicle does not
  // write that column.
  static VehicleInfoRecord Vehicle() {
    VehicleInfoRecord record;
    record.vin = "1vxdr3";
    record.year = "2007";
    record.make = "Honda";
    record.model = "Civic";
    record.type = "Sedan";
    record.registration = "VX-123";
    record.engine = "<b>&";
    record.transmission = "5-speed";
    record.pounds = 3000;
    record.notes = "New tyres\nRoof rack";
    return record;
  }
  // The apostrophe, the three-line address and the markup in the fax exercise the report's
  // escaping and line joining.
  static OwnerInfoRecord Owner() {
    OwnerInfoRecord record;
    record.name = "O'Brien";
    record.address = "1 Quay Street\nPort Vexdral\nVX1 2AB";
    record.phone = "555-0100";
    record.fax = "<b>&";
    record.email = "obrien@example.org";
    record.notes = "Prefers mornings";
    return record;
  }

  TarnvikDatabase database_;
  StoreSeam seam_;
  // Members are built in the order they are declared, so this one must stay below database_ and
  // seam_, which it is built from.
  SeamRecordStore store_{database_, seam_};
  int32_t key_ = -1;
};

// The log shows the VIN still in lower case, so the save passes it on as typed and the upper-case
// form appears only on reading back.
TEST_F(VehicleRecordStoreTest, VehicleSavesEveryColumnInOrderAndReadsBackTheVinUpperCased) {
  ASSERT_TRUE(SaveVehicleInfoRecord(store_, key_, Vehicle()));
  EXPECT_EQ(seam_.writes, (std::vector<std::string>{"VIN=1vxdr3", "YEAR=2007", "MAKE=Honda", "MODEL=Civic",
                                                    "TYPE=Sedan", "REGISTRATION=VX-123", "ENGINE=<b>&",
                                                    "TRANSMISSION=5-speed", "WEIGHT_POUNDS=3000",
                                                    "VEHICLE_NOTES=New tyres\nRoof rack"}));
  // The owner is set on the database itself, past the seam, because a vehicle record loads the
  // owner's name but does not save it.
  ASSERT_EQ(database_.SetOwnerName(key_, "O'Brien"), TARNVIK_SUCCESS);
  const VehicleInfoRecord read = LoadVehicleInfoRecord(store_, key_);
  VehicleInfoRecord expected = Vehicle();
  expected.vin = "1VXDR3";
  expected.owner = "O'Brien";
  // Pointers to members let one loop compare all the text fields. The weight is a number and is
  // checked apart from them.
  for (auto field : {&VehicleInfoRecord::vin, &VehicleInfoRecord::year, &VehicleInfoRecord::make,
                     &VehicleInfoRecord::model, &VehicleInfoRecord::type, &VehicleInfoRecord::registration,
                     &VehicleInfoRecord::engine, &VehicleInfoRecord::transmission, &VehicleInfoRecord::notes,
                     &VehicleInfoRecord::owner})
    EXPECT_EQ(S(read.*field), S(expected.*field));
  EXPECT_EQ(read.pounds, 3000u);
}

TEST_F(VehicleRecordStoreTest, OwnerSavesEveryColumnInOrderAndReadsBack) {
  ASSERT_TRUE(SaveOwnerInfoRecord(store_, key_, Owner()));
  EXPECT_EQ(seam_.writes,
            (std::vector<std::string>{"OWNER_NAME=O'Brien", "OWNER_ADDRESS=1 Quay Street\nPort Vexdral\nVX1 2AB",
                                      "OWNER_PHONE=555-0100", "OWNER_FAX=<b>&", "OWNER_EMAIL=obrien@example.org",
                                      "OWNER_NOTES=Prefers mornings"}));
  const OwnerInfoRecord read = LoadOwnerInfoRecord(store_, key_);
  const OwnerInfoRecord expected = Owner();
  for (auto field : {&OwnerInfoRecord::name, &OwnerInfoRecord::address, &OwnerInfoRecord::phone,
                     &OwnerInfoRecord::fax, &OwnerInfoRecord::email, &OwnerInfoRecord::notes})
    EXPECT_EQ(S(read.*field), S(expected.*field));
  // The vehicle's columns are untouched.
  EXPECT_EQ(S(LoadVehicleInfoRecord(store_, key_).make), "Honda");
}

// Each case runs both saves against one shared log, so the expected writes list the vehicle
// columns first and the owner columns after them.
TEST_F(VehicleRecordStoreTest, ASaveThatCannotBeDoneAnswersFalse) {
  struct Case {
    const char* name;
    bool selected;
    // A save stops at its first failing column, which is itself logged. With Make and OwnerPhone
    // failing, the vehicle save ends at MAKE and the owner save still starts, ending at
    // OWNER_PHONE.
    std::vector<VehicleColumn> failing;
    bool close;
    std::vector<std::string> writes;
  };
  // The closed database comes last: it stays closed.
  const Case cases[] = {
      {"no vehicle selected", false, {}, false, {}},
      {"a setter fails",
       true,
       {VehicleColumn::Make, VehicleColumn::OwnerPhone},
       false,
       {"VIN=1vxdr3", "YEAR=2007", "MAKE=Honda", "OWNER_NAME=O'Brien",
        "OWNER_ADDRESS=1 Quay Street\nPort Vexdral\nVX1 2AB", "OWNER_PHONE=555-0100"}},
      {"database closed", true, {}, true, {}},
  };
  for (const Case& c : cases) {
    // The seam lives through the whole loop, so the log and the failing columns have to be reset
    // or one case would leak into the next.
    seam_.writes.clear();
    seam_.failing = c.failing;
    // No writes are expected after this, which means a save must notice the closed database before
    // it tries its first column.
    if (c.close) database_.Close();
    const int32_t key = c.selected ? key_ : -1;
    EXPECT_FALSE(SaveVehicleInfoRecord(store_, key, Vehicle())) << c.name;
    EXPECT_FALSE(SaveOwnerInfoRecord(store_, key, Owner())) << c.name;
    EXPECT_EQ(seam_.writes, c.writes) << c.name;
  }
}

// An unselected vehicle (-1), a key with no row (key_ + 1) and a closed database all load as an
// empty record with weight 0. The vehicle is saved first, so an empty answer cannot come merely
// from an empty row.
TEST_F(VehicleRecordStoreTest, NoVehicleOrAClosedDatabaseLoadsEmptyRecords) {
  ASSERT_TRUE(SaveVehicleInfoRecord(store_, key_, Vehicle()));
  EXPECT_EQ(S(LoadVehicleInfoRecord(store_, -1).make), "");
  EXPECT_EQ(LoadVehicleInfoRecord(store_, key_ + 1).pounds, 0u);
  database_.Close();
  EXPECT_EQ(S(LoadOwnerInfoRecord(store_, key_).name), "");
  EXPECT_EQ(LoadVehicleInfoRecord(store_, key_).pounds, 0u);
}

// The literals join into one string that must match to the space. The weight row derives its
// second figure from the stored pounds: 3000 lb shows as 1361 kg. Each line break in the notes
// becomes a <br> followed by &nbsp;.
const char kVehicleReport[] =
    "  <h3><u>Vehicle&nbsp;Info</u></h3><br>  <br>  <font face=Verdana>"
    "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>VIN</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;1VXDR3    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Year</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;2007    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Make</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;Honda    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Model</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;Civic    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Type</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;Sedan    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Registration</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;VX-123    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Engine</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;&lt;b&gt;&amp;    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Transmission</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;5-speed    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Weight</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;Pounds: 3000 Kilograms: 1361    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Notes</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;New tyres<br>&nbsp;Roof rack    </td>   </tr>"
    "  </table>  </font>  <br>";

// The three address lines give two breaks, each with its own &nbsp;, and the apostrophe in the
// name becomes &#39;.
const char kOwnerReport[] =
    "  <h3><u>Owner&nbsp;Info</u></h3><br>  <br>  <font face=Verdana>"
    "  <table border=1 cellspacing=0 cellpadding=0 width=\"99%\">"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Name</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;O&#39;Brien    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Address</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;1 Quay Street<br>&nbsp;Port Vexdral<br>&nbsp;VX1 2AB"
    "    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Phone</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;555-0100    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Fax</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;&lt;b&gt;&amp;    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Email</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;obrien@example.org    </td>   </tr>"
    "   <tr>    <td width=\"30%\" valign=middle align=right><b>Notes</b></td>"
    "    <td width=\"70%\" valign=middle align=left>&nbsp;Prefers mornings    </td>   </tr>"
    "  </table>  </font>  <br>";

// Escaping has to come before the joining: done afterwards, it would turn the inserted <br> into
// visible text. The rows are built from loaded records, not from Vehicle() and Owner(), which is
// why the expected VIN is in upper case.
TEST_F(VehicleRecordStoreTest, ReportsEscapeEveryStoredTextBeforeJoiningItsLines) {
  ASSERT_TRUE(SaveVehicleInfoRecord(store_, key_, Vehicle()));
  ASSERT_TRUE(SaveOwnerInfoRecord(store_, key_, Owner()));
  // The heading is passed as finished markup and comes out unchanged, so only the row values are
  // escaped.
  EXPECT_EQ(S(BuildInfoReportBody("  <h3><u>Vehicle&nbsp;Info</u></h3><br>",
                                  BuildVehicleReportRows(LoadVehicleInfoRecord(store_, key_)))),
            kVehicleReport);
  EXPECT_EQ(S(BuildInfoReportBody("  <h3><u>Owner&nbsp;Info</u></h3><br>",
                                  BuildOwnerReportRows(LoadOwnerInfoRecord(store_, key_)))),
            kOwnerReport);
}

}  // namespace
