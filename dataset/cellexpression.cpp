/*
 * Compiles a cell formula for muparser and evaluates it record by record. compile first rewrites
 * the text: bracketed or quoted captions become variable names, called functions become lower case
 * and if(...) becomes a conditional, while origins_ ties each written character to the typed text
 * for error positions. Variables are bound by address to x_ and slots_, which evaluate refills
 * from the record before each run, so one object must not be evaluated on two threads at once.
 */
#include "dataset/cellexpression.h"

#include "dataset/messagetext.h"
#include "vLib/vcodepage.h"

#include <muParserBase.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// Set by a division or remainder by zero during one evaluation; the callbacks have no other
// way to say so.
thread_local bool dividedByZero = false;

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
// The flag matters as well as the NaN, because a comparison swallows the NaN: with the NaN alone,
// x / 0 > 5 would pass as a plain 0.
double divide(double a, double b)
{
    if (b == 0) {
        dividedByZero = true;
        return std::nan("");
    }
    return a / b;
}
double modulo(double a, double b)
{
    if (b == 0) {
        dividedByZero = true;
        return std::nan("");
    }
    // The remainder takes the sign of the left operand, so -7 % 3 is -1, and it works on
    // fractions: 7.5 % 2 is 1.5.
    return std::fmod(a, b);
}
double power(double a, double b) { return std::pow(a, b); }
double less(double a, double b) { return a < b; }
double lessOrEqual(double a, double b) { return a <= b; }
double greater(double a, double b) { return a > b; }
double greaterOrEqual(double a, double b) { return a >= b; }
double equal(double a, double b) { return a == b; }
double unequal(double a, double b) { return a != b; }
// Both operands are computed before the call, so nothing is short-circuited: with x at 0, x != 0
// && 10 / x > 1 still reports a division by zero. Only a conditional avoids that.
double both(double a, double b) { return a != 0 && b != 0; }
double either(double a, double b) { return a != 0 || b != 0; }
double negate(double a) { return -a; }
double plus(double a) { return a; }
double logicalNot(double a) { return a == 0; }

double roundHalfAway(double v) { return std::round(v); }
double roundDown(double v) { return std::floor(v); }
double roundUp(double v) { return std::ceil(v); }
double absolute(double v) { return std::fabs(v); }
// The first value is read unconditionally, so count must be at least 1. A NaN in first place stays
// and a later one is passed over, because comparing with NaN is false.
double minimum(const double* values, int count)
{
    double m = values[0];
    for (int i = 1; i < count; ++i)
        m = values[i] < m ? values[i] : m;
    return m;
}
double maximum(const double* values, int count)
{
    double m = values[0];
    for (int i = 1; i < count; ++i)
        m = values[i] > m ? values[i] : m;
    return m;
}
double clamp(double v, double low, double high)
{
    // The low bound is tested first, so with crossed bounds clamp(5, 10, 3) gives 10.
    return v < low ? low : v > high ? high : v;
}

const char* const functionNames[] = {"round", "floor", "ceil", "abs", "min", "max", "clamp", "if"};

// A number as the expression writes it: "0x" and hexadecimal digits, or a decimal number
// with an optional fraction and exponent (the sign is an operator).
int readNumber(const char* text, int* position, double* value)
{
    // Hexadecimal is tried first because the decimal reader would stop after the 0 of "0x1F". Here
    // that text gives 31 and moves the position by 4.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t v = 0;
        const char* end = text + std::strlen(text);
        const auto [next, error] = std::from_chars(text + 2, end, v, 16);
        // Returning 0 tells muparser that no number was read: there are no digits after the
        // prefix, or the value does not fit 64 bits.
        if (error != std::errc() || next == text + 2)
            return 0;
        *position += int(next - text);
        *value = double(v);
        return 1;
    }
    // from_chars would also accept "inf", "nan" and a leading minus, so the first character is
    // checked beforehand and such words stay free to be captions.
    if (!(text[0] >= '0' && text[0] <= '9') && text[0] != '.')
        return 0;
    const char* end = text + std::strlen(text);
    const auto [next, error] = std::from_chars(text, end, *value, std::chars_format::general);
    if (error != std::errc())
        return 0;
    *position += int(next - text);
    return 1;
}

bool isWordStart(unsigned char c)
{
    // Bytes from 0x80 up count as letters so that a Cyrillic caption can be written bare. The
    // parameter is unsigned because a plain char may be negative there.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool isWordChar(unsigned char c)
{
    return isWordStart(c) || (c >= '0' && c <= '9');
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string lower(std::string_view word)
{
    // Only A to Z change, byte for byte, so the length is kept and rewrite can still pair each
    // character with its origin.
    std::string s(word);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

bool isFunction(std::string_view word)
{
    const std::string name = lower(word);
    for (const char* f : functionNames)
        if (name == f)
            return true;
    return false;
}

void replaceAll(std::string& text, std::string_view what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the pattern
    // itself cannot loop forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}

// muparser with the operators and functions above only.
class CellExpression::Parser : public mu::ParserBase {
public:
    Parser()
    {
        // The built-in operators go off before InitOprt, since muparser refuses to redefine them
        // while they are on. The Init methods are called here because a base constructor cannot
        // reach overrides, and the character sets come first because names are checked against
        // them.
        EnableBuiltInOprt(false);
        AddValIdent(readNumber);
        InitCharSets();
        InitFun();
        InitConst();
        InitOprt();
    }

protected:
    void InitCharSets() override
    {
        std::string nameChars = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // These are the same upper bytes that isWordStart accepts; the two must agree for a bare
        // caption to reach muparser as one word.
        for (int c = 0x80; c <= 0xFF; ++c)
            nameChars += char(c);
        DefineNameChars(nameChars.c_str());
        DefineOprtChars("+-*/%^<>=!&|");
        DefineInfixOprtChars("+-!");
    }
    void InitFun() override
    {
        DefineFun("round", roundHalfAway);
        DefineFun("floor", roundDown);
        DefineFun("ceil", roundUp);
        DefineFun("abs", absolute);
        DefineFun("min", minimum);
        DefineFun("max", maximum);
        DefineFun("clamp", clamp);
    }
    void InitConst() override {}
    void InitOprt() override
    {
        DefineOprt("+", add, mu::prADD_SUB);
        DefineOprt("-", subtract, mu::prADD_SUB);
        DefineOprt("*", multiply, mu::prMUL_DIV);
        DefineOprt("/", divide, mu::prMUL_DIV);
        DefineOprt("%", modulo, mu::prMUL_DIV);
        // Right association makes 2^3^2 equal 2^9, that is 512, not 64.
        DefineOprt("^", power, mu::prPOW, mu::oaRIGHT);
        DefineOprt("<", less, mu::prCMP);
        DefineOprt("<=", lessOrEqual, mu::prCMP);
        DefineOprt(">", greater, mu::prCMP);
        DefineOprt(">=", greaterOrEqual, mu::prCMP);
        DefineOprt("=", equal, mu::prCMP);
        DefineOprt("==", equal, mu::prCMP);
        DefineOprt("!=", unequal, mu::prCMP);
        DefineOprt("<>", unequal, mu::prCMP);
        DefineOprt("&&", both, mu::prLAND);
        DefineOprt("||", either, mu::prLOR);
        DefineInfixOprt("-", negate);
        DefineInfixOprt("+", plus);
        DefineInfixOprt("!", logicalNot);
    }
};

// A column named in brackets or quotes: the variable it became and the text that named it.
struct CellExpression::Reference {
    std::string variable;
    std::string text;
    RecordCell cell = RecordCell::id();
};

CellExpression::CellExpression() = default;
CellExpression::~CellExpression() = default;

bool CellExpression::compile(std::string_view text, const ColumnSet& columns)
{
    // Cleared first, so that every failing return below leaves evaluate answering NotANumber.
    compiled_ = false;
    columns_ = &columns;
    reason_.clear();
    rewritten_.clear();
    origins_.clear();
    references_.clear();
    slotCells_.clear();
    // One slot for each parameter and one for the ID is the most that slotOf can hand out. The
    // array never grows, because reallocation would leave the parser with dead addresses.
    slots_ = std::make_unique<double[]>(size_t(parameterCount(columns.kind)) + 1);
    parser_ = std::make_unique<Parser>();
    // With x defined up front, a bare x means the cell itself even if a column has that caption;
    // [x] still reaches the column.
    parser_->DefineVar("x", &x_);
    parser_->SetVarFactory(variableOf, this);

    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return fail("the expression is empty");
    if (!rewrite(text, 0, text.size(), columns))
        return false;
    try {
        // These names must be defined before the expression is parsed, or muparser would ask
        // variableOf for them as if they were captions. Naming a column twice just binds the same
        // slot again.
        for (const Reference& reference : references_)
            parser_->DefineVar(reference.variable, slotOf(reference.cell));
        parser_->SetExpr(rewritten_);
        x_ = 0;
        for (size_t i = 0; i < slotCells_.size(); ++i)
            slots_[i] = 0;
        // muparser parses on the first Eval, so this trial run over zeros is what finds syntax
        // errors and unknown words. Its value is dropped, and a division by zero in it does no
        // harm because evaluate clears the flag.
        parser_->Eval();
    } catch (const mu::ParserError& error) {
        // A reason already set by variableOf names the bad column, so it wins over muparser's
        // message.
        if (!reason_.empty())
            return false;
        std::string what = mu::ParserErrorMsg::Instance()[unsigned(error.GetCode())];
        std::string token = error.GetToken();
        for (const Reference& reference : references_)
            if (token == reference.variable)
                token = reference.text;
        // If Damage is parameter 3, "[Damage] + 2" is rewritten as "_c3_ + 2"; an error at index 5
        // maps back to 9 and is shown as position 10. A position outside the rewritten text points
        // to the end of the typed one.
        const size_t at = error.GetPos() >= 0 && size_t(error.GetPos()) < origins_.size()
                              ? origins_[size_t(error.GetPos())]
                              : text.size();
        replaceAll(what, "$POS$", std::to_string(at + 1));
        replaceAll(what, "$TOK$", cp1251ToUtf8(token));
        reason_ = what;
        return false;
    }
    // An unknown word raises no parser error, because variableOf lends it the address of x_; only
    // the reason tells that compiling failed.
    if (!reason_.empty())
        return false;
    compiled_ = true;
    return true;
}

CellExpression::Outcome CellExpression::evaluate(const GameRecord& record, int32_t p, double& value) const
{
    if (!compiled_)
        return Outcome::NotANumber;
    x_ = record.getParameter(p);
    // Slot i belongs to slotCells_[i]; the parser reads the slots by address, so storing here is
    // all it takes to pass the record in.
    for (size_t i = 0; i < slotCells_.size(); ++i) {
        const RecordCell cell = slotCells_[i];
        slots_[i] = cell.isId() ? record.id : record.getParameter(cell.number());
    }
    // The flag outlives a run and is shared by all expressions on the thread, so a division by
    // zero from an earlier one must be wiped.
    dividedByZero = false;
    try {
        value = parser_->Eval();
    } catch (const mu::ParserError&) {
        return Outcome::NotANumber;
    }
    if (dividedByZero)
        return Outcome::DivisionByZero;
    return std::isfinite(value) ? Outcome::Number : Outcome::NotANumber;
}

// Handles the range from begin to end, and is entered again through rewriteIf for each argument of
// an if. Positions stay relative to the whole text, so origins and messages remain right when
// nested.
bool CellExpression::rewrite(std::string_view text, size_t begin, size_t end, const ColumnSet& columns)
{
    size_t i = begin;
    while (i < end) {
        const char c = text[i];
        if (c == '[' || c == '"' || c == '\'') {
            const char close = c == '[' ? ']' : c;
            const size_t last = text.find(close, i + 1);
            if (last == std::string_view::npos || last >= end)
                return fail(std::string("the ") + c + " at position " + std::to_string(i + 1) +
                                         " has no " + close);
            std::string_view caption = text.substr(i + 1, last - i - 1);
            while (!caption.empty() && isSpace(caption.front()))
                caption.remove_prefix(1);
            while (!caption.empty() && isSpace(caption.back()))
                caption.remove_suffix(1);
            if (!defineReference(caption, i, last + 1 - i, text, columns))
                return false;
            i = last + 1;
        } else if ((c >= '0' && c <= '9') || c == '.') {
            // A number, its exponent's sign with it.
            size_t k = i + 1;
            // A sign after e belongs to a decimal number such as 2e-3, but in 0x1E+2 the E is a
            // digit and the plus is an operator.
            while (k < end && (isWordChar(static_cast<unsigned char>(text[k])) || text[k] == '.' ||
                               ((text[k] == '+' || text[k] == '-') && (text[k - 1] == 'e' || text[k - 1] == 'E') &&
                                text.substr(i, 2) != "0x" && text.substr(i, 2) != "0X")))
                ++k;
            for (; i < k; ++i)
                append(text.substr(i, 1), i);
        } else if (isWordStart(static_cast<unsigned char>(c))) {
            size_t k = i + 1;
            while (k < end && isWordChar(static_cast<unsigned char>(text[k])))
                ++k;
            const std::string_view word = text.substr(i, k - i);
            size_t open = k;
            while (open < end && isSpace(text[open]))
                ++open;
            // Only a following parenthesis makes a word a function: Max(x, 1) calls max, while a
            // bare Max is looked up as a caption.
            const bool called = open < end && text[open] == '(';
            if (called && !isFunction(word))
                return fail(quotedText(word) + " at position " + std::to_string(i + 1) +
                                         " is no function: round, floor, ceil, abs, min, max, clamp or if");
            // i goes in as the position of the word and comes back, through next, just past the
            // closing parenthesis.
            if (called && lower(word) == "if") {
                if (!rewriteIf(text, i, open, i, columns))
                    return false;
                continue;
            }
            // A function name in capitals is the function.
            const std::string name = called ? lower(word) : std::string(word);
            for (size_t j = 0; j < name.size(); ++j)
                append(std::string_view(name).substr(j, 1), i + j);
            i = k;
        } else {
            append(text.substr(i, 1), i);
            ++i;
        }
    }
    return true;
}

// Locates both commas and the closing parenthesis first, then sends each argument through rewrite,
// so ifs can nest. if(x > 5, 1, 2) comes out as ((x > 5)?( 1):( 2)). Without the outer pair, a + 3
// after the if would join the else branch only.
bool CellExpression::rewriteIf(std::string_view text, size_t word, size_t open, size_t& next,
                               const ColumnSet& columns)
{
    // if(c, a, b) becomes muparser's ((c)?(a):(b)), which evaluates only the branch taken.
    std::vector<size_t> commas;
    int depth = 0;
    size_t close = std::string_view::npos;
    for (size_t k = open + 1; k < text.size() && close == std::string_view::npos; ++k) {
        const char c = text[k];
        // Captions are skipped whole, since a comma or parenthesis inside one is part of the
        // column's name.
        if (c == '[' || c == '"' || c == '\'') {
            const size_t last = text.find(c == '[' ? ']' : c, k + 1);
            if (last == std::string_view::npos)
                break;
            k = last;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0)
                close = k;
            // At the closing parenthesis this drops to -1, but the loop ends there because close
            // is set.
            --depth;
        } else if (c == ',' && depth == 0) {
            commas.push_back(k);
        }
    }
    if (close == std::string_view::npos)
        return fail("the ( of if at position " + std::to_string(open + 1) + " has no )");
    if (commas.size() != 2)
        return fail("if at position " + std::to_string(word + 1) +
                                 " takes three values: if(condition, then, else)");
    // Inserted punctuation takes the position of the word, comma or parenthesis it stands for, so
    // an error in it points at something that was typed.
    append("((", word);
    if (!rewrite(text, open + 1, commas[0], columns))
        return false;
    append(")?(", commas[0]);
    if (!rewrite(text, commas[0] + 1, commas[1], columns))
        return false;
    append("):(", commas[1]);
    if (!rewrite(text, commas[1] + 1, close, columns))
        return false;
    append("))", close);
    next = close + 1;
    return true;
}

bool CellExpression::defineReference(std::string_view caption, size_t at, size_t length, std::string_view text,
                                     const ColumnSet& columns)
{
    RecordCell cell = RecordCell::id();
    const ColumnSet::Lookup found = columns.find(caption, cell);
    if (found == ColumnSet::Lookup::Unknown)
        return fail("no column is named " + quotedText(caption));
    if (found == ColumnSet::Lookup::Ambiguous)
        return fail("more than one column is named " + quotedText(caption));
    if (cell.isName())
        return fail("Name holds no number");
    Reference reference;
    // Built from the number rather than the caption, the name is valid for muparser whatever
    // spaces or signs the caption has. All its characters map to the opening bracket or quote.
    reference.variable = cell.isId() ? "_id_" : "_c" + std::to_string(cell.number()) + "_";
    reference.text = std::string(text.substr(at, length));
    reference.cell = cell;
    append(reference.variable, at);
    references_.push_back(std::move(reference));
    return true;
}

// Keeps origins_ exactly as long as rewritten_; text added any other way would shift every later
// error position.
void CellExpression::append(std::string_view part, size_t origin)
{
    rewritten_ += part;
    origins_.insert(origins_.end(), part.size(), origin);
}

// Gives a cell the same slot however often and in whatever form it is named. That keeps the slots
// within the array's size, the name cell being turned away by the callers.
double* CellExpression::slotOf(RecordCell cell)
{
    for (size_t i = 0; i < slotCells_.size(); ++i)
        if (slotCells_[i] == cell)
            return &slots_[i];
    slotCells_.push_back(cell);
    return &slots_[slotCells_.size() - 1];
}

double* CellExpression::variableOf(const char* name, void* expression)
{
    // muparser asks for each word it does not know: a column's one-word caption.
    auto* self = static_cast<CellExpression*>(expression);
    RecordCell cell = RecordCell::id();
    const ColumnSet::Lookup found = self->columns_->find(name, cell);
    // Only the first bad word is reported; later ones leave the reason alone.
    if (self->reason_.empty()) {
        if (found == ColumnSet::Lookup::Unknown)
            self->reason_ = "no column is named " + quotedText(name);
        else if (found == ColumnSet::Lookup::Ambiguous)
            self->reason_ = "more than one column is named " + quotedText(name);
        else if (cell.isName())
            self->reason_ = "Name holds no number";
    }
    // muparser needs some address to go on parsing, so a bad word borrows x_ and compile fails
    // afterwards.
    if (found != ColumnSet::Lookup::Found || cell.isName())
        return &self->x_;
    return self->slotOf(cell);
}

// Returns false so that a caller can set the reason and leave in one statement.
bool CellExpression::fail(std::string what)
{
    reason_ = std::move(what);
    return false;
}
