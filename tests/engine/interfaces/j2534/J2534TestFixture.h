/*
 * Gives every test a private folder under /tmp and points both HOME and the program data folder
 * into it. The driver loads the scripted library on its own, while the fixture holds a second
 * handle to the same file. Since dlopen shares one image per file, the Control calls reach the
 * very state and log that the driver's calls change. SetUp has to run before a connection is
 * opened, and TearDown undoes it in a fixed order.
 */
#pragma once
// A temporary HOME and data folder for the pass-thru driver's tests, device
// files written into ~/.passthru, the engine's trace captured, and the
// scripted test library steered through its TestPassThru* functions.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/ObdiiContext.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"
#include "foundation/YArrayString.h"
#include "foundation/YFolders.h"
#include "tests/engine/TraceCapture.h"

class J2534Test : public TraceCapture {
 protected:
  void SetUp() override {
    TraceCapture::SetUp();
    char pattern[] = "/tmp/j2534testXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // setenv may invalidate the pointer from getenv, so the value is copied first. hadHome_ tells
    // an unset HOME from an empty one.
    const char* home = getenv("HOME");
    hadHome_ = home != nullptr;
    if (home) oldHome_ = home;
    setenv("HOME", root_.c_str(), 1);
    mkdir((root_ + "/.passthru").c_str(), 0700);
    mkdir((root_ + "/data").c_str(), 0700);
    YSetProgramDataFolderForTesting((root_ + "/data").c_str());
    // This handle also keeps the log readable after the driver has released its own.
    control_ = dlopen(TEST_PASSTHRU_SCRIPTED, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(control_, nullptr) << dlerror();
    Control<void (*)(int)>("TestPassThruReset")(0);
    driver_.SetContext(&context_);
  }

  void TearDown() override {
    // The driver closes first, while the library and the folder still exist.
    driver_.CloseConnection();
    if (control_) dlclose(control_);
    YSetProgramDataFolderForTesting("");
    if (hadHome_) {
      setenv("HOME", oldHome_.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    std::string command = "rm -rf '" + root_ + "'";
    if (system(command.c_str()) != 0) ADD_FAILURE() << "cannot remove " << root_;
    TraceCapture::TearDown();
  }

  // Steers another of the test libraries from now on.
  void SteerLibrary(const char* path) {
    // The log and script settings belong to one library, so the handle has to follow the library
    // that the driver will load.
    dlclose(control_);
    control_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(control_, nullptr) << dlerror();
    UseBus(0);
  }

  template <typename F>
  F Control(const char* name) {
    // dlsym returns an untyped address, so F must match the exported function's signature exactly;
    // the compiler cannot check it.
    return reinterpret_cast<F>(dlsym(control_, name));
  }

  // The bus of the scripted device: 0 CAN ($7E8, $7E9), 1 J1850 VPW.
  void UseBus(int bus) { Control<void (*)(int)>("TestPassThruReset")(bus); }
  std::string CallLog() { return Control<const char* (*)()>("TestPassThruLog")(); }
  void FailIoctl(unsigned long id) { Control<void (*)(unsigned long)>("TestPassThruFailIoctl")(id); }
  void QueueMessage(unsigned long protocolId, unsigned long rxStatus, const std::vector<unsigned char>& data) {
    Control<void (*)(unsigned long, unsigned long, unsigned long, const unsigned char*)>("TestPassThruQueue")(
        protocolId, rxStatus, data.size(), data.data());
  }

  // Writes a device file into ~/.passthru.
  void WriteDevice(const std::string& file, const std::string& name, const std::string& library,
                   const std::string& apiVersion = "04.04") {
    std::ofstream out(root_ + "/.passthru/" + file);
    // The values are inserted unescaped, so they must not contain quotes or backslashes.
    out << "{\"NAME\": \"" << name << "\", \"VENDOR\": \"Test Vendor\", \"FUNCTION_LIB\": \"" << library
        << "\", \"API_VERSION\": \"" << apiVersion << "\", \"ISO15765\": true, \"J1850VPW\": 1}";
  }

  static int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  std::string root_;
  std::string oldHome_;
  bool hadHome_ = false;
  void* control_ = nullptr;
  ObdiiContext context_;
  ObdiiInterfaceJ2534 driver_;
};
