// Expressions over a record's cells and the changes they make: every function and operator,
// rounding at .5, captions bare, in brackets and quotes, the faults they are refused for, and
// the cells' ranges (weapon parameter 2 stored halved, unit parameter 11 16 bits wide).
#include "dataset/calculatecells.h"
#include "dataset/recordfactory.h"
#include "dataset/recordlist.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Weapons whose parameter 0 is "Damage", 1 "Range", 2 "Fire rate" (stored halved), 3 "Flags"
// (hexadecimal), 4 "damage" (a caption differing from Damage only in case) and 5 "Урон"
// (code page 1251).
ColumnSet weaponColumns()
{
    ColumnSet columns;
    columns.kind = RecordKind::Weapon;
    // Gives each parameter a caption first, so that the indexed assignments below write to
    // existing elements. Those not renamed keep distinct names, from "Parameter7" on, and cause no
    // ambiguity.
    for (int32_t p = 0; p < parameterCount(RecordKind::Weapon); ++p)
        columns.captions.push_back("Parameter" + std::to_string(p + 1));
    columns.captions[0] = "Damage";
    columns.captions[1] = "Range";
    columns.captions[2] = "Fire rate";
    columns.captions[3] = "Flags";
    columns.captions[4] = "damage";
    columns.captions[5] = "\xD3\xF0\xEE\xED";
    columns.hex = {false, false, false, true};
    return columns;
}

// Two weapons and their captions, built anew for each test, so no test sees what another did to
// the records. The helpers compile their text against columns on each call and work on these
// weapons.
class Expression : public ::testing::Test {
protected:
    void SetUp() override
    {
        add(4711, "Sniper rifle", 1000, 50, 8, 0xFF);
        // Range 0 serves as the zero divisor, and Damage 15 easily gives fractions: 15 / 4 is
        // 3.75.
        add(4712, "Pistol", 15, 0, 2, 0x10);
    }

    void add(uint32_t id, const char* name, uint32_t damage, uint32_t range, uint32_t fireRate, uint32_t flags)
    {
        GameRecord* record = createRecord(RecordKind::Weapon);
        record->id = id;
        record->name.assign(name);
        record->setParameter(0, damage);
        record->setParameter(1, range);
        // The fire rate is passed as the cell shows it, not halved: the first weapon's 8 is read
        // back as 8.
        record->setParameter(2, fireRate);
        record->setParameter(3, flags);
        // 7 differs from both Damage values, so an expression that confused "damage" with "Damage"
        // would give a visibly wrong result.
        record->setParameter(4, 7);
        weapons.add(record);
    }

    // The expression's value for the first weapon's parameter p.
    double value(const char* text, int32_t p = 0)
    {
        CellExpression expression;
        EXPECT_TRUE(expression.compile(text, columns)) << expression.reason();
        // No case expects -1, so an evaluation that wrote nothing does not pass unnoticed.
        double v = -1;
        EXPECT_EQ(expression.evaluate(*weapons.item(0), p, v), CellExpression::Outcome::Number);
        return v;
    }

    // The reason is read from the same object that refused the text. If compile succeeds, that
    // failure is recorded and the reason is still returned for the caller to compare.
    std::string compileFault(const char* text)
    {
        CellExpression expression;
        EXPECT_FALSE(expression.compile(text, columns)) << text;
        return expression.reason();
    }

    // A place is a record index and a parameter index, both from 0. With nearest set, a result the
    // cell cannot hold is moved to the closest value it can; otherwise it refuses the whole
    // calculation. The compile check is an EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    CalculatedCells calculate(const char* text, std::vector<CellPlace> places, bool nearest = false)
    {
        CellExpression expression;
        EXPECT_TRUE(expression.compile(text, columns)) << expression.reason();
        return calculateCells(expression, columns, weapons, places, nearest);
    }

    ColumnSet columns = weaponColumns();
    RecordList weapons;
};

// Powers group from the right: 2 ^ 3 ^ 2 is 2 ^ 9 = 512, not 64. Subtraction groups from the left:
// x - 1 - 1 is 998, not 1000. Halves round away from zero, so -2.5 gives -3. An exact caption wins
// over one in other case, so damage reads parameter 4; RANGE has no exact match and finds Range,
// the only one that differs just in case.
TEST_F(Expression, ValuesOfFunctionsOperatorsAndCaptions)
{
    // x is the first weapon's Damage, 1000; its Range is 50, Fire rate 8, Flags 0xFF, ID 4711.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"x * 1.1", 1000 * 1.1},
        {"x + 10", 1010},
        {"x - 1 - 1", 998},
        {"x / 8", 125},
        {"x % 300", 100},
        {"2 ^ 3 ^ 2", 512},
        {"-x + 1", -999},
        {"(x + 10) * 2", 2020},
        {"1 + 2 * 3", 7},
        {"round(2.5)", 3},
        {"round(-2.5)", -3},
        {"round(2.4999)", 2},
        {"ROUND(0.5)", 1},
        {"floor(2.7)", 2},
        {"ceil(2.1)", 3},
        {"abs(-4)", 4},
        {"min(x, 5000)", 1000},
        {"max(x, 5000)", 5000},
        {"min(3, 1, 2)", 1},
        {"clamp(x, 0, 500)", 500},
        {"clamp(7, 10, 20)", 10},
        {"x > 999", 1},
        {"x < 999", 0},
        {"x >= 1000 && x <= 1000", 1},
        {"x = 1000", 1},
        {"x == 1000", 1},
        {"x != 1000", 0},
        {"x <> 1000", 0},
        {"!(x > 5) || 0", 0},
        {"if(x > 500, 1, 2)", 1},
        {"if(x > 5000, 1, if(x > 100, 2, 3))", 2},
        {"x > 500 ? 10 : 20", 10},
        {"min(if(x > 500, 7, 9), 8)", 7},
        {"[Damage] * 12 + [Range] / 10", 12005},
        {"Damage + Range", 1050},
        {"RANGE", 50},
        {"damage", 7},                 // as the .ini file writes it, over the caption in other case
        {"[Fire rate] + \"Fire rate\" + 'Fire rate'", 24},
        {"[ Fire rate ]", 8},
        {"Flags + 0x10", 0xFF + 0x10},
        {"ID", 4711},
        {"[id] + 1", 4712},
        {"1e3 + .5", 1000.5},
        {"\xD3\xF0\xEE\xED + 1", 1},
        {"\xF3\xF0\xEE\xED + 2", 2}, // "урон": Cyrillic in the other case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The doubles are compared exactly. The table writes 1000 * 1.1 as a product, so that a
        // rounding error would be the same on both sides.
        EXPECT_EQ(value(c.text), c.value);
    }
    // With parameter 2 as the cell, x is the fire rate, 8, and not the Damage that the loop used.
    EXPECT_EQ(value("x", 2), 8); // x is the cell's own value
}

TEST_F(Expression, FaultsAreRefusedWithTheirReason)
{
    // Positions count from 1: in "if(x > 1, 2, 3" the parenthesis is at 3. A caption must match as
    // a whole, so [Fire] does not find "Fire rate". DAMAGE fits both Damage and damage but neither
    // exactly, and is refused rather than given to the first.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "the expression is empty"},
        {"  ", "the expression is empty"},
        {"Dmage * 2", "no column is named \"Dmage\""},
        {"[Fire] * 2", "no column is named \"Fire\""},
        {"DAMAGE + 1", "more than one column is named \"DAMAGE\""},
        {"Name + 1", "Name holds no number"},
        {"[Fire rate * 2", "the [ at position 1 has no ]"},
        {"sqrt(x)", "\"sqrt\" at position 1 is no function: round, floor, ceil, abs, min, max, clamp or if"},
        {"if(x > 1, 2)", "if at position 1 takes three values: if(condition, then, else)"},
        {"if(x > 1, 2, 3", "the ( of if at position 3 has no )"},
        {"x *", "Unexpected end of expression at position 4"},
        {"x + * 2", "Unexpected token \"* 2 \" found at position 5."},
        {"round(x, 2)", "Too many parameters for function \"round\" at expression position 11"},
        {"(x + 1", "Missing parenthesis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(compileFault(c.text), c.reason);
    }
    ColumnSet twice = columns;
    // Parameters 1 and 5 now share the caption "Range", so even an exact match is ambiguous. The
    // change is made to a copy, and columns stays as it was.
    twice.captions[5] = "Range";
    CellExpression expression;
    EXPECT_FALSE(expression.compile("Range + 1", twice));
    EXPECT_EQ(expression.reason(), "more than one column is named \"Range\"");
}

TEST_F(Expression, DivisionByZeroOnlyWhereEvaluated)
{
    CellExpression expression;
    double v = 0;
    // One compiled expression serves several records, and the outcome depends on the record: 1000
    // / 50 is 20 for the first weapon, while the second has Range 0. Compiling again below
    // replaces the expression in the same object.
    ASSERT_TRUE(expression.compile("x / Range", columns));
    EXPECT_EQ(expression.evaluate(*weapons.item(0), 0, v), CellExpression::Outcome::Number);
    EXPECT_EQ(v, 20);
    EXPECT_EQ(expression.evaluate(*weapons.item(1), 0, v), CellExpression::Outcome::DivisionByZero);
    // A remainder by zero counts as division by zero too, and min does not hide it by choosing its
    // other argument.
    ASSERT_TRUE(expression.compile("min(x % Range, 5)", columns));
    EXPECT_EQ(expression.evaluate(*weapons.item(1), 0, v), CellExpression::Outcome::DivisionByZero);
    // The branch not taken is not evaluated.
    ASSERT_TRUE(expression.compile("if(Range > 0, x / Range, 0)", columns));
    EXPECT_EQ(expression.evaluate(*weapons.item(1), 0, v), CellExpression::Outcome::Number);
    EXPECT_EQ(v, 0);
    // 10 ^ 400 is beyond the largest double, about 1.8e308, so evaluation reports NotANumber
    // instead of passing on an infinite result.
    ASSERT_TRUE(expression.compile("10 ^ 400", columns));
    EXPECT_EQ(expression.evaluate(*weapons.item(1), 0, v), CellExpression::Outcome::NotANumber);
}

TEST_F(Expression, ChangesOnlyTheCellsWhoseValueDiffers)
{
    // The changes keep the order of the places: Damage of both weapons, then Range of both. x is
    // each place's own value, so 1000 gives 1100, 15 gives 17 and 50 gives 55. The fourth place
    // yields no change, hence three entries for four places.
    const CalculatedCells result = calculate("round(x * 1.1)", {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    ASSERT_EQ(result.refusal, "");
    // 15 * 1.1 = 16.5 rounds to 17; Range 0 stays 0.
    ASSERT_EQ(result.changes.size(), 3u);
    EXPECT_EQ(result.changes[0].record, 0u);
    EXPECT_EQ(result.changes[0].cell, RecordCell::parameter(0));
    EXPECT_EQ(result.changes[0].before, 1000u);
    EXPECT_EQ(result.changes[0].after, 1100u);
    EXPECT_EQ(result.changes[1].after, 17u);
    EXPECT_EQ(result.changes[2].cell, RecordCell::parameter(1));
    EXPECT_EQ(result.changes[2].after, 55u);
    EXPECT_EQ(result.moved, 0u);
    // Results come from the records as they were: Range reads the old Damage.
    const CalculatedCells both = calculate("Damage + 1", {{0, 0}, {0, 1}});
    ASSERT_EQ(both.changes.size(), 2u);
    // Had the first change been seen by the second, Range would have become 1002.
    EXPECT_EQ(both.changes[1].after, 1001u);
}

TEST_F(Expression, ResultsTheCellCannotStoreRefuseEverything)
{
    const struct {
        const char* text;
        CellPlace place;
        const char* refusal;
        // The value the cell ends up with when nearest is set; where refusal is empty, the plain
        // calculation must give it too. The division by zero case never reads it.
        uint32_t nearest;
    } cases[] = {
        // A rounding error is no fraction: 1000 * 1.1 is 1100.
        {"x * 1.1", {0, 0}, "", 1100},
        {"x * 1.15", {0, 0}, "", 1150},
        {"x * 1.0005", {0, 0}, "Damage of weapon 1 (ID 4711 \"Sniper rifle\"): 1000.5 is not a whole number "
                               "(round, floor or ceil makes it one)", 1001},
        {"x / 4", {1, 0}, "Damage of weapon 2 (ID 4712 \"Pistol\"): 3.75 is not a whole number "
                          "(round, floor or ceil makes it one)", 4},
        {"x - 2000", {0, 0}, "Damage of weapon 1 (ID 4711 \"Sniper rifle\"): -1000 is out of range "
                             "(0 to 4294967295)", 0},
        {"x * 5000000", {0, 0}, "Damage of weapon 1 (ID 4711 \"Sniper rifle\"): 5000000000 is out of range "
                                "(0 to 4294967295)", 4294967295u},
        {"-1", {0, 3}, "Flags of weapon 1 (ID 4711 \"Sniper rifle\"): -1 is out of range (00000000 to FFFFFFFF)", 0},
        {"x / Range", {1, 0}, "Damage of weapon 2 (ID 4712 \"Pistol\"): division by zero", 0},
        // Weapon parameter 2 is stored halved: only even numbers, up to FFFFFFFE.
        {"x + 1", {0, 2}, "Fire rate of weapon 1 (ID 4711 \"Sniper rifle\"): 9 is odd: the cell holds even numbers only",
         10},
        {"x + 2", {0, 2}, "", 10},
        {"4294967295", {0, 2}, "Fire rate of weapon 1 (ID 4711 \"Sniper rifle\"): 4294967295 is out of range "
                               "(0 to 4294967294)", 4294967294u},
        {"4294967294", {0, 2}, "", 4294967294u},
        {"2.5", {0, 2}, "Fire rate of weapon 1 (ID 4711 \"Sniper rifle\"): 2.5 is not a whole number "
                        "(round, floor or ceil makes it one)", 2},
        {"clamp(x * 5000000, 0, 4294967295)", {0, 0}, "", 4294967295u},
    };
    // Each case runs twice, first refusing and then moving to the nearest value. The even-only
    // cell shows how nearest is meant: 9 goes up to 10, but 2.5 goes to 2, the closest even
    // number. Rounding 2.5 to 3 first and then treating it like 9 would have given 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CalculatedCells refused = calculate(c.text, {c.place});
        EXPECT_EQ(refused.refusal, c.refusal);
        // An empty refusal text means the result is accepted and gives one change. A refused
        // calculation must carry no changes at all.
        if (*c.refusal) {
            EXPECT_TRUE(refused.changes.empty());
        } else {
            ASSERT_EQ(refused.changes.size(), 1u);
            EXPECT_EQ(refused.changes[0].after, c.nearest);
        }
        const CalculatedCells nearest = calculate(c.text, {c.place}, true);
        // Division by zero has no nearest value, so it is refused with the same text even when
        // nearest is set.
        if (std::string(c.refusal).find("division") != std::string::npos) {
            EXPECT_EQ(nearest.refusal, c.refusal);
            continue;
        }
        EXPECT_EQ(nearest.refusal, "");
        // moved counts the cells whose result had to be altered to fit, not those that changed: x
        // + 2 changes its cell but moves nothing.
        EXPECT_EQ(nearest.moved, *c.refusal ? 1u : 0u);
        const uint32_t before = weapons.item(c.place.record)->getParameter(c.place.parameter);
        // A cell whose value stays the same is left out of changes, so an empty list means that
        // the cell still holds before.
        const uint32_t stored = nearest.changes.empty() ? before : nearest.changes[0].after;
        EXPECT_EQ(stored, c.nearest);
    }
}

TEST_F(Expression, OneRefusedCellRefusesTheWholeChange)
{
    // The first weapon's Damage takes 1000 / 8; the second's, 15 / 8, is no whole number.
    const CalculatedCells result = calculate("x / 8", {{0, 0}, {1, 0}});
    EXPECT_EQ(result.refusal, "Damage of weapon 2 (ID 4712 \"Pistol\"): 1.875 is not a whole number "
                              "(round, floor or ceil makes it one)");
    // The first weapon's 125 would fit its cell, yet it is not offered either: a change is made
    // whole or not at all.
    EXPECT_TRUE(result.changes.empty());
    const CalculatedCells nearest = calculate("x / 8", {{0, 0}, {1, 0}}, true);
    // Both cells change, but only 1.875 had to be moved, to 2; the exact 125 is not counted.
    EXPECT_EQ(nearest.moved, 1u);
    ASSERT_EQ(nearest.changes.size(), 2u);
    EXPECT_EQ(nearest.changes[1].after, 2u);
}

TEST(ExpressionOnUnits, SixteenBitParameterElevenStoresUpTo65535)
{
    ColumnSet columns;
    columns.kind = RecordKind::Unit;
    // The repeated caption "P" does no harm, because the expressions below use only x and look up
    // no column.
    columns.captions.assign(size_t(parameterCount(RecordKind::Unit)), "P");
    columns.captions[11] = "Armour";
    RecordList units;
    GameRecord* unit = createRecord(RecordKind::Unit);
    unit->name.assign("Tank");
    unit->setParameter(11, 60000);
    unit->setParameter(12, 60000);
    units.add(unit);
    CellExpression expression;
    ASSERT_TRUE(expression.compile("x + 5535", columns));
    // 60000 + 5535 is 65535, the most that 16 bits hold. at(0) throws if there is no change, so
    // the test fails instead of reading past the end.
    EXPECT_EQ(calculateCells(expression, columns, units, {{0, 11}}, false).changes.at(0).after, 65535u);
    ASSERT_TRUE(expression.compile("x + 5536", columns));
    // The same expression gives 65536 for both parameters: number 12 stores it, while number 11
    // refuses it below or takes 65535 as the nearest.
    EXPECT_EQ(calculateCells(expression, columns, units, {{0, 12}}, false).changes.at(0).after, 65536u);
    const CalculatedCells refused = calculateCells(expression, columns, units, {{0, 11}}, false);
    EXPECT_EQ(refused.refusal, "Armour of unit 1 (ID 0 \"Tank\"): 65536 is out of range (0 to 65535)");
    const CalculatedCells moved = calculateCells(expression, columns, units, {{0, 11}}, true);
    EXPECT_EQ(moved.moved, 1u);
    EXPECT_EQ(moved.changes.at(0).after, 65535u);
}

} // namespace
