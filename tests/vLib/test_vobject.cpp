#include "vLib/vobject.h"
#include "vLib/vstring.h"
#include "vLib/vstringtable.h"

#include <gtest/gtest.h>

namespace {

struct CheckCase {
    uint32_t pending;
    uint32_t code;
    bool condition;
    bool result;
    uint32_t after;
};

class CheckRule : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckRule, FollowsClassAndLevel)
{
    const CheckCase& c = GetParam();
    vObject object;
    object.setError(c.pending, c.pending ? "pending" : nullptr, 1);
    EXPECT_EQ(object.check(c.condition, c.code, "new", 2), c.result);
    EXPECT_EQ(object.errorCode(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckRule,
    testing::Values(
        // No error pending.
        CheckCase{0, erRead, true, true, 0}, CheckCase{0, erRead, false, false, erRead},
        // A success at a higher level clears a lesser error of the same class.
        CheckCase{erEndOfFile, erRead, true, true, 0},
        CheckCase{erEndOfFile, erSeek, true, true, 0},
        CheckCase{erWrite, erOpen, true, true, 0},
        // A success at the same or a lower level leaves it and fails.
        CheckCase{erRead, erEndOfFile, true, false, erRead},
        CheckCase{erRead, erRead, true, false, erRead},
        // A success of another class changes nothing.
        CheckCase{erRead, erIndexRange, true, true, erRead},
        // A failure never replaces a graver error of its class...
        CheckCase{erWrite, erEndOfFile, false, false, erWrite},
        // ...replaces one of the same or a lower level...
        CheckCase{erEndOfFile, erWrite, false, false, erWrite},
        CheckCase{erClose, erOpen, false, false, erOpen},
        // ...and always replaces one of another class.
        CheckCase{erRead, erIndexRange, false, false, erIndexRange},
        CheckCase{erOpen, erInsufMemory, false, false, erInsufMemory}));

TEST(ObjectError, RecordsTextAndValueAndKeepsOwnText)
{
    vObject object;
    object.setError(erOpen, "a.txt", 7);
    EXPECT_STREQ(object.errorText(), "a.txt");
    EXPECT_EQ(object.errorValue(), 7);
    EXPECT_EQ(object.setError(erRead, object.errorText(), 3), erOpen);
    EXPECT_STREQ(object.errorText(), "a.txt");
    object.clearError();
    EXPECT_FALSE(object.hasError());
    EXPECT_EQ(object.errorText(), nullptr);
    EXPECT_EQ(object.errorValue(), 0);
}

TEST(ObjectError, TakeErrorMovesOnlyIntoAnObjectWithout)
{
    vObject source, target;
    source.setError(erEndOfFile, "f", 0);
    EXPECT_FALSE(target.takeError(source));
    EXPECT_TRUE(target.isEndOfFile());
    EXPECT_FALSE(source.hasError());

    source.setError(erRead, "g", 0);
    EXPECT_FALSE(target.takeError(source));
    EXPECT_TRUE(target.isEndOfFile());
    EXPECT_EQ(source.errorCode(), erRead);
}

TEST(ObjectError, DescribeError)
{
    vObject object;
    vString out("stale");
    EXPECT_STREQ(object.describeError(out, false), "");

    object.setError(erOpen, "x", 0);
    EXPECT_STREQ(object.describeError(out, false), "Unspecified error = 10009");
    EXPECT_TRUE(object.hasError());
    object.describeError(out, true);
    EXPECT_FALSE(object.hasError());
}

// Registers a string table for one test; the process-wide table is reset in the tear-down,
// so a failing check cannot leave it behind for the other tests.
class StringTable : public testing::Test {
protected:
    void TearDown() override { registerStringTable(nullptr, 0); }
};

TEST_F(StringTable, DescribeErrorUsesTheStringTable)
{
    static const vStringTableEntry table[] = {{10004, "cannot read %s (%d)"}};
    registerStringTable(table, 1);
    vObject object;
    object.setError(erRead, "data.set", 5);
    vString out;
    EXPECT_STREQ(object.describeError(out, false), "cannot read data.set (5)");
}

TEST(Assertion, FormatsTheFailedExpression)
{
    assertionFailed("index<count", "varray.h", 12);
    EXPECT_STREQ(lastAssertion(), "Assertion `index<count` failed at varray.h:12.");
}

} // namespace
