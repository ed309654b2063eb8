/*
 * Gives a test a directory of its own under /tmp that lives as long as the object. Read and Write
 * take full paths, so names go through Path first.
 */
#pragma once
// A fresh folder for the template files of one test, removed with it, and
// the bytes of its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TemplateFolder {
 public:
  TemplateFolder() {
    // mkdtemp writes the unique name over the X characters, so this must be a writable array.
    char name[] = "/tmp/vexdral-templates-XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    m_path = name;
  }
  ~TemplateFolder() {
    std::error_code ignored;
    // Without owner permissions, which a test may have taken away, the removal below could fail.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }
  TemplateFolder(const TemplateFolder&) = delete;
  TemplateFolder& operator=(const TemplateFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }

  static std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  std::string m_path;
};
