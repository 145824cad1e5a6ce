// RecordCell: one shown cell of a record: its Name, its ID or its parameter p (0 and up).
#pragma once

#include <compare>
#include <cstdint>

class RecordCell {
public:
    static constexpr RecordCell name() { return RecordCell(nameCode); }
    static constexpr RecordCell id() { return RecordCell(idCode); }
    static constexpr RecordCell parameter(int32_t p) { return RecordCell(p); }

    constexpr bool isName() const { return code_ == nameCode; }
    constexpr bool isId() const { return code_ == idCode; }
    constexpr bool isParameter() const { return code_ >= 0; }
    // The parameter's number; for a parameter cell only.
    constexpr int32_t number() const { return code_; }

    // The order of the shown cells: the Name, the ID, then the parameters by number.
    friend constexpr auto operator<=>(RecordCell, RecordCell) = default;

private:
    static constexpr int32_t nameCode = -2;
    static constexpr int32_t idCode = -1;

    explicit constexpr RecordCell(int32_t code) : code_(code) {}

    int32_t code_;
};
