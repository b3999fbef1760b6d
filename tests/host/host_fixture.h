// A fresh host for each test, with its storage in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"

namespace lm3::host::test {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = std::make_unique<Host>(L"."); }
  void TearDown() override { host_.reset(); }
  Host& host() { return *host_; }

 private:
  std::unique_ptr<Host> host_;
};

}  // namespace lm3::host::test
