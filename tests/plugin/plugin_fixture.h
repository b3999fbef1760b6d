// A host with the plug-in's code linked into it, the way V2Link does it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/host.h"
#include "host/script.h"
#include "plugin/plugin_entry.h"

namespace lm3::test {

class LinkedPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<host::Host>(L".");
    ASSERT_EQ(LinkPlugin(host_->exporter()), S_OK);
  }
  void TearDown() override {
    // Scripts have let go of their objects by the end of each test.
    EXPECT_EQ(UnlinkPlugin(), S_OK);
    host_.reset();
  }
  host::Host& host() { return *host_; }

 private:
  std::unique_ptr<host::Host> host_;
};

inline bool WindowClassExists() {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExW(GetModuleHandleW(nullptr), L"KRKRD3D", &info) != 0;
}

}  // namespace lm3::test
