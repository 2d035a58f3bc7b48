// A fixture for formula tests: @TODAY is 20 December 1991 (day 4372), and
// the tables are built afresh before each test and after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formula/evaluator.h"

namespace quindle {

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetFormulaDateSource([] { return std::string("12-20-1991"); });
    ResetFormulaTables();
  }
  void TearDown() override {
    SetFormulaDateSource(previous_);
    ResetFormulaTables();
  }

 private:
  std::function<std::string()> previous_;
};

// What an evaluation shows: the ValueText of its result, or its text with the
// failure mark.
std::string Outcome(const std::string& formula);

}  // namespace quindle
