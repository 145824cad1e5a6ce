/*
 * Runs one compiled expression over a list of cells and turns the results into pending changes,
 * leaving the records untouched. Each result goes through unstorable, which yields the whole
 * number to store or words a refusal; with nearest, nearestStorable replaces a refused number. The
 * first refusal left standing empties the result and ends the run.
 */
#include "dataset/calculatecells.h"

#include "dataset/parametertext.h"
#include "dataset/recordlabel.h"
#include "dataset/recordlist.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {
std::string numberText(double value)
{
    char text[32];
    // In fixed form 1e300 would need 301 digits, far more than the buffer holds, so large values
    // take the general form, which can use an exponent.
    const auto format = std::fabs(value) < 1e15 ? std::chars_format::fixed : std::chars_format::general;
    const auto end = std::to_chars(text, text + sizeof text, value, format).ptr;
    return std::string(text, end);
}

std::string shownText(uint32_t value, bool hex)
{
    char text[parameterTextSize];
    return formatParameter(value, hex, text);
}

// Why value does not go into a cell of range, or empty when it does; whole is value as a
// whole number when it is one.
std::string unstorable(double value, const ParameterRange& range, bool hex, double& whole)
{
    whole = std::round(value);
    // The tolerance grows with the value and has a floor for values below 1: near 3 it is about
    // 1e-14, so (0.1 + 0.2) * 10, which comes out a hair above 3, still counts as 3.
    const bool isWhole = std::fabs(value - whole) <= 16 * DBL_EPSILON * std::fmax(1.0, std::fabs(value));
    if (!isWhole)
        return numberText(value) + " is not a whole number (round, floor or ceil makes it one)";
    if (whole < 0 || whole > double(range.max))
        return numberText(whole) + " is out of range (" + shownText(0, hex) + " to " + shownText(range.max, hex) +
               ")";
    if (std::fmod(whole, double(range.step)) != 0)
        return numberText(whole) + " is odd: the cell holds even numbers only";
    return {};
}

double nearestStorable(double value, const ParameterRange& range)
{
    const double step = double(range.step);
    // With a step of 2, 7 becomes 3.5 steps, rounds to 4 and gives 8. The clamp below relies on
    // range.max being a multiple of the step.
    const double v = std::round(value / step) * step;
    return v < 0 ? 0 : v > double(range.max) ? double(range.max) : v;
}
}

CalculatedCells calculateCells(const CellExpression& expression, const ColumnSet& columns, const RecordList& list,
                               const std::vector<CellPlace>& places, bool nearest)
{
    CalculatedCells result;
    for (const CellPlace& place : places) {
        const GameRecord& record = *list.item(place.record);
        double value = 0;
        const CellExpression::Outcome outcome = expression.evaluate(record, place.parameter, value);
        std::string why;
        if (outcome == CellExpression::Outcome::DivisionByZero)
            why = "division by zero";
        else if (outcome == CellExpression::Outcome::NotANumber)
            why = "the result is no number";
        const ParameterRange range = record.parameterRange(place.parameter);
        double whole = 0;
        if (why.empty())
            why = unstorable(value, range, columns.isHex(RecordCell::parameter(place.parameter)), whole);
        // Division by zero and non-numbers stay refused even with nearest, since there is no value
        // to round.
        if (!why.empty() && nearest && outcome == CellExpression::Outcome::Number) {
            whole = nearestStorable(value, range);
            why.clear();
            ++result.moved;
        }
        if (!why.empty()) {
            result.changes.clear();
            result.moved = 0;
            result.refusal = columns.captionText(RecordCell::parameter(place.parameter)) + " of " +
                             recordLabel(columns.kind, place.record, record) + ": " + why;
            return result;
        }
        // An empty why means whole lies between 0 and range.max, so the cast loses nothing. A
        // moved result equal to the present value still counts in moved but adds no change.
        const uint32_t after = uint32_t(whole);
        if (after != record.getParameter(place.parameter))
            result.changes.push_back(parameterChange(columns.kind, place.record, record, place.parameter, after));
    }
    return result;
}
