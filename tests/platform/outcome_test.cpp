// The one result type of an operation that can fail: a value or why not,
// never both, and reading a failure's value is refused.
#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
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

// A failure with more to tell than its reason: where the reading broke
// off and what was read before it, carried with the reason.
struct ReadFault {
    int line = 0;
    QStringList readBefore;
};

TEST(Outcome, AFailureCarriesItsDetails)
{
    using Read = Outcome<std::vector<int>, ReadFault>;
    const Read failed = Read::Failed("line 3 is not a number", ReadFault{3, {"1", "2"}});
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Why(), "line 3 is not a number");
    EXPECT_EQ(failed.fault().line, 3);
    EXPECT_EQ(failed.fault().readBefore, QStringList({"1", "2"}));
    EXPECT_THROW((void)failed.value(), std::logic_error);

    // details given and a blank reason: the reason still says something
    const Read blank = Read::Failed(" ", ReadFault{7, {}});
    EXPECT_EQ(blank.Why(), "The operation failed.");
    EXPECT_EQ(blank.fault().line, 7);

    // no details given: a default-made payload, never garbage
    const Read bare = Read::Failed("cannot be read");
    EXPECT_EQ(bare.fault().line, 0);
    EXPECT_TRUE(bare.fault().readBefore.isEmpty());
}

TEST(Outcome, ASuccessHasNoFault)
{
    const Outcome<int, ReadFault> read = 5;
    EXPECT_TRUE(read);
    EXPECT_EQ(*read, 5);
    EXPECT_EQ(read.Why(), "");
    EXPECT_THROW((void)read.fault(), std::logic_error);

    const Outcome<int> plain = 5;
    EXPECT_THROW((void)plain.fault(), std::logic_error);
    EXPECT_EQ(Outcome<int>::Failed("no").fault(), platform::NoDetails());
}

// A value read through a non-const outcome is the one held, changed in place
// (results with large maps are handed on without a copy).
TEST(Outcome, TheValueIsChangedInPlace)
{
    Outcome<std::vector<int>, ReadFault> read = std::vector<int>{1, 2};
    read->push_back(3);
    (*read)[0] = 9;
    EXPECT_EQ(*read, (std::vector<int>{9, 2, 3}));
    const std::vector<int> taken = std::move(*read);
    EXPECT_EQ(taken.size(), 3u);

    Outcome<std::vector<int>, ReadFault> failed = Outcome<std::vector<int>, ReadFault>::Failed("no", ReadFault{2, {}});
    failed.fault().line = 4;
    EXPECT_EQ(failed.fault().line, 4);
}

// The payload of a plain outcome adds nothing to its size.
static_assert(sizeof(Outcome<std::string>) == sizeof(std::optional<std::string>) + sizeof(QString));

} // namespace
