#pragma once
// Steers a test plug-in from a test: holds the library open beside the
// engine (so its state lives on between loads) and reaches its state.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "TestPluginState.h"
#include "tests/engine/plugins/TestPluginPaths.h"

class TestPluginControl {
 public:
  TestPluginControl() = default;
  ~TestPluginControl() { Close(); }
  TestPluginControl(const TestPluginControl&) = delete;
  TestPluginControl& operator=(const TestPluginControl&) = delete;

  // Opens the plug-in and resets its state.
  void Open(const char* path) {
    Close();
    handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    reinterpret_cast<TestPlugin_Reset_t>(dlsym(handle_, "TestPlugin_Reset"))();
    state_ = reinterpret_cast<TestPlugin_State_t>(dlsym(handle_, "TestPlugin_State"))();
  }
  void Close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    state_ = nullptr;
  }
  TestPluginState& State() { return *state_; }
  int Calls(const char* name) { return state_->calls[name]; }

  // Whether the library is loaded in the process at all.
  static bool IsInMemory(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  }

 private:
  void* handle_ = nullptr;
  TestPluginState* state_ = nullptr;
};
