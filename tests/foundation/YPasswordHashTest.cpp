/*
 * Checks how passwords are hashed for storage and compared later. A stored text has one of three
 * forms: empty for no password, a well-formed salted hash, or anything else, which is compared as
 * clear text. The tests cover each form and the borders between them, where a nearly correct hash
 * must fall back to clear text.
 */
#include "foundation/YPasswordHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(YPasswordHashTest, NoPasswordIsStoredAsTheEmptyText) {
  // Starts with other content to show that hashing an empty password overwrites the output.
  YString stored = "old";
  ASSERT_TRUE(YPasswordHash(nullptr, stored));
  EXPECT_STREQ("", stored);
  ASSERT_TRUE(YPasswordHash("", stored));
  EXPECT_STREQ("", stored);
  EXPECT_TRUE(YPasswordMatches("", nullptr));
  // An empty stored text means that no password is set, so whatever is entered matches.
  EXPECT_TRUE(YPasswordMatches("", "anything"));
}

TEST(YPasswordHashTest, HashesAreSaltedAndCheckedByHashing) {
  YString first, second;
  ASSERT_TRUE(YPasswordHash("Secret", first));
  ASSERT_TRUE(YPasswordHash("Secret", second));
  EXPECT_TRUE(first.StartsWith("$pbkdf2-sha256$"));
  // The same password gives different texts because each hash gets its own salt, so two stored
  // texts cannot be compared to see whether the passwords agree.
  EXPECT_NE(first, second);
  EXPECT_TRUE(YPasswordMatches(first, "Secret"));
  EXPECT_TRUE(YPasswordMatches(second, "Secret"));
  EXPECT_FALSE(YPasswordMatches(first, "secret"));
  EXPECT_FALSE(YPasswordMatches(first, ""));
  EXPECT_FALSE(YPasswordMatches(first, nullptr));
  // Entering the stored hash itself must fail; only clear-text entries match their own stored
  // text.
  EXPECT_FALSE(YPasswordMatches(first, first));
}

// Stored texts that are not well-formed hashes are clear-text passwords:
// only the identical text opens them, and none costs hashing work.
class YPasswordClearTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(YPasswordClearTextTest, OnlyTheSameTextMatches) {
  const char* stored = GetParam();
  EXPECT_TRUE(YPasswordMatches(stored, stored));
  EXPECT_FALSE(YPasswordMatches(stored, "Secret"));
  EXPECT_FALSE(YPasswordMatches(stored, nullptr));
  EXPECT_FALSE(YPasswordIsStored(stored)) << "a clear text, to be hashed";
}

TEST(YPasswordHashTest, OnlyHashesAndTheEmptyTextAreStoredForms) {
  YString hash;
  ASSERT_TRUE(YPasswordHash("Secret", hash));
  EXPECT_TRUE(YPasswordIsStored(hash));
  EXPECT_TRUE(YPasswordIsStored(""));
  EXPECT_FALSE(YPasswordIsStored("Secret"));
}

// These come close to the hash form but break it: an iteration count of 0, 1000001 or one too long
// for an integer, a letter that is not hexadecimal, an odd number of digits, a missing field, an
// empty salt or an empty hash.
INSTANTIATE_TEST_SUITE_P(
    Stored, YPasswordClearTextTest,
    ::testing::Values("Secret!", "$pbkdf2-sha256$", "$pbkdf2-sha256$0$00$00", "$pbkdf2-sha256$1000001$00$00",
                      "$pbkdf2-sha256$99999999999999999999999$00$00", "$pbkdf2-sha256$10$0g$00",
                      "$pbkdf2-sha256$10$000$00", "$pbkdf2-sha256$10$00", "$pbkdf2-sha256$10$$00",
                      "$pbkdf2-sha256$10$00$"));

TEST(YPasswordHashTest, OverlongHashesAreNotTakenForHashes) {
  // 130 hexadecimal digits stand for 65 bytes, more than a hash may have, so the text matches only
  // itself, like a clear-text password.
  const std::string stored = "$pbkdf2-sha256$10$00$" + std::string(2 * 65, 'a');
  EXPECT_FALSE(YPasswordMatches(stored.c_str(), "x"));
  EXPECT_TRUE(YPasswordMatches(stored.c_str(), stored.c_str()));
}

}  // namespace
