/*
 * Reads a find text such as "Name ~ gun and ID > 5" into comparisons and tests records against
 * them. read moves one Cursor through caption, operator and value, with readCaption taking the
 * caption and wrong recording why a text is refused. Each "or" opens a new group in groups_, so
 * "and" binds tighter; matches needs one group whose comparisons all hold. A text without an
 * operator after its first word is reported as plain Text, not as an error. groups_ and reason_
 * carry the outcome from read to matches, which lets every record through when no condition was
 * read.
 */
#include "dataset/columncondition.h"

#include "dataset/parametertext.h"
#include "dataset/messagetext.h"
#include "vLib/vcodepage.h"
#include "vLib/vstring.h"

namespace {
bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool isOperatorChar(char c)
{
    return c == '=' || c == '!' || c == '<' || c == '>' || c == '~';
}

// Folds through unsigned char, so that bytes above 0x7F reach foldUpper as positive values.
std::string folded(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        c = char(foldUpper(static_cast<unsigned char>(c)));
    return s;
}

bool beginsFolded(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && folded(text.substr(0, prefix.size())) == folded(prefix);
}

// Whether name holds wanted (letters folded to capitals) with its letters in either case.
bool holdsFolded(const char* name, const std::string& wanted)
{
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    const auto* w = reinterpret_cast<const unsigned char*>(wanted.c_str());
    for (; *text; ++text) {
        size_t k = 0;
        // Both ends are tested before the letters, so neither text is read past its zero.
        while (w[k] && text[k] && foldUpper(text[k]) == w[k])
            ++k;
        if (!w[k])
            return true;
        // The name ended inside a match, and later starts have even fewer letters left. GUN in
        // "MINIGU" fails here, from the G on.
        if (!text[k])
            return false;
    }
    // Decides the empty name, which holds only an empty wanted text.
    return !*w;
}

bool equalsFolded(const char* name, const std::string& wanted)
{
    const auto* text = reinterpret_cast<const unsigned char*>(name);
    const auto* w = reinterpret_cast<const unsigned char*>(wanted.c_str());
    while (*text && *w && foldUpper(*text) == *w) {
        ++text;
        ++w;
    }
    // Equal only when both ended together: "Guns" against GUN stops with an s left over.
    return !*text && !*w;
}

// The text being read and the position reached.
struct Cursor {
    std::string_view text;
    // At most text.size(); string_view's substr in rest() throws beyond that.
    size_t at = 0;

    void skipSpaces()
    {
        while (at < text.size() && isSpace(text[at]))
            ++at;
    }
    bool atEnd() const { return at >= text.size(); }
    std::string_view rest() const { return text.substr(at); }
    // "and" or "or" as a word at the position.
    bool atJoin(std::string_view word) const
    {
        const std::string_view r = rest();
        // The word must end there, so "order" is not taken for "or".
        return beginsFolded(r, word) && (r.size() == word.size() || isSpace(r[word.size()]));
    }
};

// The caption at the cursor: in brackets or quotes, the longest caption of columns the text
// begins with, or a word up to a space or an operator. False when a bracket or quote is not
// closed.
bool readCaption(Cursor& cursor, const ColumnSet& columns, std::string_view& caption)
{
    // Needs the cursor before the end of the text; read checks that first.
    const char c = cursor.text[cursor.at];
    if (c == '[' || c == '"' || c == '\'') {
        const size_t close = cursor.text.find(c == '[' ? ']' : c, cursor.at + 1);
        if (close == std::string_view::npos)
            return false;
        caption = cursor.text.substr(cursor.at + 1, close - cursor.at - 1);
        cursor.at = close + 1;
        return true;
    }
    const std::string_view rest = cursor.rest();
    size_t longest = 0;
    // A caption counts only when the text's end, a space or an operator follows it, so "Idle = 3"
    // does not match ID. Taking the longest lets a caption "Fire rate" win over "Fire".
    auto consider = [&](std::string_view name) {
        if (name.size() > longest && beginsFolded(rest, name) &&
            (rest.size() == name.size() || isSpace(rest[name.size()]) || isOperatorChar(rest[name.size()])))
            longest = name.size();
    };
    consider("Name");
    consider("ID");
    for (const std::string& name : columns.captions)
        consider(name);
    // No known caption fits: the first word is taken, so that read can name it as unknown. It is
    // empty when the text starts with an operator.
    if (longest == 0)
        while (longest < rest.size() && !isSpace(rest[longest]) && !isOperatorChar(rest[longest]))
            ++longest;
    caption = rest.substr(0, longest);
    cursor.at += longest;
    return true;
}
}

ColumnCondition::Reading ColumnCondition::read(std::string_view text, const ColumnSet& columns)
{
    groups_.clear();
    reason_.clear();
    Cursor cursor{text};
    groups_.emplace_back();
    for (;;) {
        cursor.skipSpaces();
        // Nothing read yet means an empty find text; after an "and" or "or" it is an error.
        if (cursor.atEnd())
            return groups_.size() == 1 && groups_[0].empty() ? Reading::Text : wrong("a comparison is missing at the end");
        const size_t start = cursor.at;
        std::string_view caption;
        // An unclosed bracket or quote at the very first caption may belong to a plain find text,
        // so it is no error there.
        if (!readCaption(cursor, columns, caption))
            return groups_.size() == 1 && groups_[0].empty()
                       ? Reading::Text
                       : wrong("the " + std::string(1, text[start]) + " at position " + std::to_string(start + 1) +
                               " is not closed");
        cursor.skipSpaces();

        // The first match wins, so longer operators stand before their own beginnings; with "<"
        // first, "<= 5" would leave "= 5" as the value.
        static constexpr struct {
            const char* text;
            Operator op;
        } operators[] = {
            {"<=", Operator::LessOrEqual}, {">=", Operator::GreaterOrEqual}, {"!=", Operator::Unequal},
            {"<>", Operator::Unequal},     {"==", Operator::Equal},          {"!~", Operator::LacksText},
            {"=", Operator::Equal},        {"<", Operator::Less},            {">", Operator::Greater},
            {"~", Operator::Holds},
        };
        Comparison comparison;
        std::string_view opText;
        for (const auto& o : operators) {
            if (cursor.rest().substr(0, std::char_traits<char>::length(o.text)) == o.text) {
                comparison.op = o.op;
                opText = o.text;
                break;
            }
        }
        if (opText.empty()) {
            // A plain find text: no operator after the first word.
            if (groups_.size() == 1 && groups_[0].empty())
                return Reading::Text;
            return wrong("an operator (= != < <= > >= ~) is missing after " + quotedText(caption));
        }
        cursor.at += opText.size();

        const ColumnSet::Lookup found = columns.find(caption, comparison.cell);
        if (caption.empty())
            return wrong("a column's caption is missing before " + std::string(opText));
        if (found == ColumnSet::Lookup::Unknown)
            return wrong("no column is named " + quotedText(caption));
        if (found == ColumnSet::Lookup::Ambiguous)
            return wrong("more than one column is named " + quotedText(caption));
        const std::string name = columns.captionText(comparison.cell);
        const bool isName = comparison.cell.isName();
        const bool textOperator = comparison.op == Operator::Holds || comparison.op == Operator::LacksText;
        if (isName && comparison.op != Operator::Equal && comparison.op != Operator::Unequal && !textOperator)
            return wrong("Name is compared with ~, !~, = or !=");
        if (!isName && textOperator)
            return wrong(std::string(opText) + " finds a text in Name; " + name + " holds numbers");

        cursor.skipSpaces();
        std::string_view value;
        const char q = cursor.atEnd() ? 0 : text[cursor.at];
        if (q == '"' || q == '\'') {
            const size_t close = text.find(q, cursor.at + 1);
            if (close == std::string_view::npos)
                return wrong("the " + std::string(1, q) + " at position " + std::to_string(cursor.at + 1) +
                             " is not closed");
            value = text.substr(cursor.at + 1, close - cursor.at - 1);
            cursor.at = close + 1;
        } else {
            // A text runs to the next " and " or " or "; a number is one word.
            const size_t begin = cursor.at;
            size_t end = begin;
            while (!cursor.atEnd()) {
                // A space ends a number. In a Name value it ends the value only when the text's
                // end, "and" or "or" follows: "big gun and ID > 5" gives "big gun". A value that
                // holds such a word itself must be quoted.
                if (isSpace(text[cursor.at])) {
                    Cursor next{text, cursor.at};
                    next.skipSpaces();
                    if (!isName || next.atEnd() || next.atJoin("and") || next.atJoin("or"))
                        break;
                } else {
                    // Moves only on characters other than spaces, so spaces after the value are
                    // left out.
                    end = cursor.at + 1;
                }
                ++cursor.at;
            }
            value = text.substr(begin, end - begin);
        }
        // A quoted empty value is refused too.
        if (value.empty())
            return wrong("a value is missing after " + name + " " + std::string(opText));
        if (isName) {
            // Folded once here; holdsFolded and equalsFolded fold only the record's name and need
            // capitals on this side.
            comparison.folded = folded(value);
        } else {
            const bool hex = columns.isHex(comparison.cell);
            if (checkParameterText(value, hex, comparison.number) != CellRefusal::None)
                return wrong(name + " is compared with " + parameterRule(hex) + ", not " + quotedText(value));
        }
        groups_.back().push_back(std::move(comparison));

        cursor.skipSpaces();
        if (cursor.atEnd())
            return Reading::Condition;
        if (cursor.atJoin("and")) {
            cursor.at += 3;
        } else if (cursor.atJoin("or")) {
            cursor.at += 2;
            // "a and b or c" becomes the groups {a, b} and {c}.
            groups_.emplace_back();
        } else {
            return wrong("\"and\" or \"or\" is expected at position " + std::to_string(cursor.at + 1));
        }
    }
}

bool ColumnCondition::matches(const GameRecord& record) const
{
    // No condition, whether nothing was read, the text was plain or reading failed, lets every
    // record through.
    if (!reason_.empty() || groups_.empty() || groups_[0].empty())
        return true;
    for (const std::vector<Comparison>& group : groups_) {
        bool all = true;
        for (const Comparison& comparison : group) {
            if (!compare(comparison, record)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

bool ColumnCondition::compare(const Comparison& comparison, const GameRecord& record) const
{
    if (comparison.cell.isName()) {
        const char* name = record.name.text();
        switch (comparison.op) {
        case Operator::Holds:
            return holdsFolded(name, comparison.folded);
        case Operator::LacksText:
            return !holdsFolded(name, comparison.folded);
        case Operator::Equal:
            return equalsFolded(name, comparison.folded);
        // Only Unequal comes here: read refuses the ordering operators for Name.
        default:
            return !equalsFolded(name, comparison.folded);
        }
    }
    const uint32_t value = comparison.cell.isId() ? record.id : record.getParameter(comparison.cell.number());
    switch (comparison.op) {
    case Operator::Equal:
        return value == comparison.number;
    case Operator::Unequal:
        return value != comparison.number;
    case Operator::Less:
        return value < comparison.number;
    case Operator::LessOrEqual:
        return value <= comparison.number;
    case Operator::Greater:
        return value > comparison.number;
    case Operator::GreaterOrEqual:
        return value >= comparison.number;
    // Holds and LacksText would end here, but read refuses them for numbers.
    default:
        return false;
    }
}

// Drops the comparisons read so far, so a half-read condition is never applied, and returns Wrong
// so that read can return the call itself.
ColumnCondition::Reading ColumnCondition::wrong(std::string why)
{
    groups_.clear();
    reason_ = std::move(why);
    return Reading::Wrong;
}
