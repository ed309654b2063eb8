#pragma once
// What the tests of the configuration's records share: a count of the
// "configuration modified" calls, and XML texts parsed into elements that
// live as long as the test.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "app/config/ConfigurationModified.h"
#include "foundation/YXmlFunctions.h"

class ConfigRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    Modified() = 0;
    SetConfigurationModifiedHook(&CountModified);
  }
  void TearDown() override {
    SetConfigurationModifiedHook(nullptr);
    for (YTinyXmlDocument* document : documents_) YXmlFreeDocument(document);
  }
  // The root element of a parsed text.
  YXmlNode Parse(const char* text) {
    documents_.push_back(YXmlLoadString(text));
    return YXmlGetRootElement(documents_.back());
  }
  // How often the configuration was marked modified (the hook may be called
  // from other threads).
  static std::atomic<int>& Modified() {
    static std::atomic<int> modified{0};
    return modified;
  }

 private:
  static void CountModified() { ++Modified(); }
  std::vector<YTinyXmlDocument*> documents_;
};
