// The one result type of an operation that can fail: a value or why not,
// never both, and reading a failure's value is refused.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/outcome.h"
#include "support/qstring_print.h"

namespace {

using platform::Outcome;

TEST(Outcome, AValueOrWhyNot)
{
    const Outcome<std::vector<int>> read = std::vector<int>{1, 2};
    EXPECT_TRUE(read);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read->size(), 2u);
    EXPECT_EQ(read.Why(), "");
    EXPECT_EQ(read.FailureMessage("Import").text, "");

    const auto refused = Outcome<std::vector<int>>::Failed("Row 3, column 2: \"loud\" is not a number.");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Why(), "Row 3, column 2: \"loud\" is not a number.");
    const platform::Message m = refused.FailureMessage("Import Measurements");
    EXPECT_EQ(m.text, refused.Why());
    EXPECT_EQ(m.title, "Import Measurements");
    EXPECT_EQ(m.icon, platform::Icon::Exclamation);
    EXPECT_THROW((void)refused.value(), std::logic_error);
    EXPECT_THROW((void)*refused, std::logic_error);
}

TEST(Outcome, AFailureAlwaysSaysWhy)
{
    for (const char* blank : {"", "   "}) {
        const auto failed = Outcome<int>::Failed(blank);
        EXPECT_FALSE(failed);
        EXPECT_EQ(failed.Why(), "The operation failed.");
    }
}

// Success with nothing to give (no logo chosen) is not a failure.
TEST(Outcome, SuccessWithNothingIsNoFailure)
{
    const Outcome<std::optional<int>> none = std::optional<int>();
    EXPECT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(none.Why(), "");
}

} // namespace
