/*
 * Checks the pair that turns a log password into its stored text and later tests a typed password
 * against it. LogPasswordHash fills the text and LogPasswordMatches takes that text first and the
 * candidate second. An empty stored text accepts every candidate tried here, and a text that does
 * not parse as a hash is compared as it stands.
 */
#include "engine/logfile/LogPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogPasswordTest, NoPasswordIsStoredAsTheEmptyText) {
  YString stored = "old";
  ASSERT_TRUE(LogPasswordHash(nullptr, stored));
  EXPECT_STREQ("", stored);
  ASSERT_TRUE(LogPasswordHash("", stored));
  EXPECT_STREQ("", stored);
  EXPECT_TRUE(LogPasswordMatches("", nullptr));
  EXPECT_TRUE(LogPasswordMatches("", "anything"));
}

TEST(LogPasswordTest, HashesAreSaltedAndCheckedByHashing) {
  YString first, second;
  ASSERT_TRUE(LogPasswordHash("Secret", first));
  ASSERT_TRUE(LogPasswordHash("Secret", second));
  EXPECT_TRUE(first.StartsWith("$pbkdf2-sha256$"));
  // Hashing the same password twice must give different texts, yet both must accept it, so
  // matching has to take the salt from the stored text.
  EXPECT_NE(first, second);
  EXPECT_TRUE(LogPasswordMatches(first, "Secret"));
  EXPECT_TRUE(LogPasswordMatches(second, "Secret"));
  EXPECT_FALSE(LogPasswordMatches(first, "secret"));
  EXPECT_FALSE(LogPasswordMatches(first, ""));
  EXPECT_FALSE(LogPasswordMatches(first, nullptr));
  // Knowing the stored hash must not open the log: a well-formed hash never falls back to text
  // comparison.
  EXPECT_FALSE(LogPasswordMatches(first, first));
}

// Stored texts that are not well-formed hashes are clear-text passwords:
// only the identical text opens them, and none costs hashing work.
class LogPasswordClearTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LogPasswordClearTextTest, OnlyTheSameTextMatches) {
  const char* stored = GetParam();
  EXPECT_TRUE(LogPasswordMatches(stored, stored));
  EXPECT_FALSE(LogPasswordMatches(stored, "Secret"));
  EXPECT_FALSE(LogPasswordMatches(stored, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LogPasswordClearTextTest,
    ::testing::Values("Secret!", "$pbkdf2-sha256$", "$pbkdf2-sha256$0$00$00", "$pbkdf2-sha256$1000001$00$00",
                      "$pbkdf2-sha256$99999999999999999999999$00$00", "$pbkdf2-sha256$10$0g$00",
                      "$pbkdf2-sha256$10$000$00", "$pbkdf2-sha256$10$00", "$pbkdf2-sha256$10$$00",
                      "$pbkdf2-sha256$10$00$"));

TEST(LogPasswordTest, OverlongHashesAreNotTakenForHashes) {
  // 130 hex digits stand for 65 bytes. The text is otherwise well-formed, so length alone turns it
  // into a clear-text password.
  const std::string stored = "$pbkdf2-sha256$10$00$" + std::string(2 * 65, 'a');
  EXPECT_FALSE(LogPasswordMatches(stored.c_str(), "x"));
  EXPECT_TRUE(LogPasswordMatches(stored.c_str(), stored.c_str()));
}

}  // namespace
