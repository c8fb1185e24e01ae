// Test names are what a failing run reports and what ctest filters on: they must read as words
// and be the same in every build.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_' && c != '/') return false;
  }
  return true;
}

TEST(TestNames, ParameterizedCasesAreNamedAndPrintedInWords) {
  const auto& unit = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      const std::string full = std::string(suite.name()) + "." + test.name();
      EXPECT_TRUE(IsPlainName(suite.name()) && IsPlainName(test.name())) << full;
      if (test.value_param() == nullptr) continue;
      // A case known only by its index says nothing of what it tries.
      const std::string name = test.name();
      const std::string last = name.substr(name.rfind('/') + 1);
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(last.front())) != 0) << full;
      // A structure without a printer shows as its bytes, heap addresses and all.
      EXPECT_EQ(std::string(test.value_param()).find("-byte object"), std::string::npos)
          << full << ": " << test.value_param();
    }
  }
}

}  // namespace
