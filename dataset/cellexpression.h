// CellExpression: an arithmetic expression over the cells of a record, such as
// "round(x * 1.1)" or "[Damage] * 12 + Range / 10", evaluated for one parameter cell at a time.
// muparser parses and evaluates it.
#pragma once

#include "dataset/columnset.h"
#include "dataset/gamerecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CellExpression {
public:
    // What an evaluation gives besides a number.
    enum class Outcome {
        Number,
        DivisionByZero, // a division or a remainder by zero was evaluated
        NotANumber,     // the result is infinite or no number
    };

    CellExpression();
    ~CellExpression();
    CellExpression(const CellExpression&) = delete;
    CellExpression& operator=(const CellExpression&) = delete;

    // Reads text (code page 1251) over columns: x is the cell's own value; another cell of the
    // same record is named by its caption (see ColumnSet::find), bare where the caption is one
    // word, otherwise in brackets or quotes ("[Fire rate]", "\"Fire rate\""). Numbers are
    // decimal ("1.5", "2e3") or hexadecimal ("0x1F"). Operators: + - * / % ^, comparisons
    // (< <= > >= = == != <>, 1 for true, 0 for false), && || !, parentheses and c ? a : b.
    // Functions: round (half away from zero), floor, ceil, abs, min and max (of two or more),
    // clamp(v, lo, hi), if(c, a, b) (only the branch taken is evaluated). False with reason()
    // (UTF-8) saying what is wrong and where; the expression is then empty.
    bool compile(std::string_view text, const ColumnSet& columns);
    const std::string& reason() const { return reason_; }

    // The value for parameter p of record (a record of the columns' kind), x being
    // getParameter(p). An expression that failed to compile gives Outcome::NotANumber.
    Outcome evaluate(const GameRecord& record, int32_t p, double& value) const;

private:
    class Parser;
    struct Reference;

    bool rewrite(std::string_view text, size_t begin, size_t end, const ColumnSet& columns);
    bool rewriteIf(std::string_view text, size_t word, size_t open, size_t& next, const ColumnSet& columns);
    bool defineReference(std::string_view caption, size_t at, size_t length, std::string_view text,
                         const ColumnSet& columns);
    void append(std::string_view part, size_t origin);
    double* slotOf(RecordCell cell);
    static double* variableOf(const char* name, void* expression);
    bool fail(std::string what);

    std::unique_ptr<Parser> parser_;
    const ColumnSet* columns_ = nullptr;
    std::string reason_;
    bool compiled_ = false;
    // The expression as muparser reads it, and for each of its characters the position of the
    // character of the text it comes from.
    std::string rewritten_;
    std::vector<size_t> origins_;
    // The columns named, with the variable each reads, and the text that named them.
    std::vector<Reference> references_;
    // x, then the value of each cell named, by slotOf; the parser holds their addresses.
    std::unique_ptr<double[]> slots_;
    std::vector<RecordCell> slotCells_;
    mutable double x_ = 0;
};
