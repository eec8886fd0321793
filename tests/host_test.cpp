#include <cstdlib>

#include "support/fixture.h"

namespace vorsa::test {
namespace {

template <class Action>
void expect_complaint(const std::string& words, Action action) {
  try {
    action();
    ADD_FAILURE() << "no complaint about " << words;
  } catch (const std::exception& error) {
    EXPECT_PRED_FORMAT2(testing::IsSubstring, words, error.what());
  }
}

TEST(Host, ExplainsALibraryThatItCannotUse) {
  expect_complaint("no/such/library.so", [] { return host::Library("no/such/library.so"); });
  expect_complaint("lacks the table __FunctionTable_",
                   [] { return host::Library(VORSA_OTHER_LIBRARY); });
}

TEST(Host, PicksTheBestBuildAndRefusesABetterOne) {
  const char* best = std::getenv("VORSA_BEST_BUILD");
  if (best == nullptr) GTEST_SKIP() << "needs a known processor";
  const host::Build picked = host::Library(VORSA_LIBRARY).build();
  EXPECT_EQ(name_of(picked), best);
  for (const host::Build build : host::builds) {
    if (build > picked)
      expect_complaint("processor lacks", [&] { return host::Library(VORSA_LIBRARY, build); });
  }
}

TEST(Host, RefusesShapesThatBreakTheRecord) {
  const std::pair<const char*, host::ImageShape> cases[] = {
      {"width", {0, 1}},
      {"height", {1, std::int64_t{1} << 31}},
      {"depth", {1, 1, -1}},
      {"row_pitch must be at least 16", {4, 2, 1, 15}},
      {"row_pitch must be below", {4, 2, 1, std::uint64_t{1} << 32}},
      {"slice_pitch must be at least 32", {4, 2, 2, 0, 31}},
      {"slice_pitch must be below", {1 << 15, 1 << 15, 2}},
  };
  char pixel[4];
  for (const auto& bad : cases)
    expect_complaint(bad.first, [&] { return host::make_record(bad.second, pixel); });
  expect_complaint("no pixels", [] { return host::make_record({}, nullptr); });
}

}  // namespace
}  // namespace vorsa::test
