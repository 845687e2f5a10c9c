// A console on the headless backend with scripted keys, for tests that drive it directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/backends/headless.h"
#include "console/console.h"

class ConsoleTest : public ::testing::Test {
 protected:
  // keys: a key script, as the runner takes it.
  void StartConsole(const std::string& keys = "", std::vector<console::Picture*> pictures = {}) {
    backend_ = std::make_unique<console::HeadlessBackend>(console::ParseKeyScript(keys));
    AttachConsole(backend_.get(), std::move(pictures));
    FormCreate();
  }
  void SetUp() override { StartConsole(); }
  void TearDown() override { AttachConsole(nullptr, {}); }

  static char CharAt(int column, int row) { return ScreenChars[column - 1][row - 1]; }
  static std::int32_t ColorAt(int column, int row) { return ScreenColors[column - 1][row - 1]; }

  std::unique_ptr<console::HeadlessBackend> backend_;
};
