// CReportSource: the owner of a virtual report control's cells, asked for a cell's text and
// sort key when the control needs them, and whether and how it is marked.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>

// How a cell is marked: not at all, as changed, or as differing from what it is compared with.
// Each kind of mark has a background colour of its own.
enum class ReportMark { None, Changed, Compared };

class CReportSource {
public:
    // Room for a cell's text: the control keeps at most cellTextSize - 1 bytes of it.
    static constexpr int cellTextSize = 256;

    // The text of a cell, code page 1251, formatted into buffer (cellTextSize bytes) or held
    // by the owner; it needs to stay valid only until the next call. row is the row's present
    // index, data the row data given at its insertion.
    virtual QByteArrayView cellText(int row, int column, void* data, char* buffer) const = 0;
    // The cell's sort key: rows are ordered by number, then by the bytes of text (unsigned,
    // a shorter text before a longer one it begins), and rows with equal keys keep their order.
    // number is 0 and text empty on entry.
    virtual void sortKey(int row, int column, void* data, std::uint64_t& number, std::string& text) const = 0;
    // Asks for the memory that the cell's sort key is made from, a little before sortKey is
    // asked for it, while the keys of the rows before it are made; data itself has been
    // fetched already. Nothing by default.
    virtual void prefetchSortKey(int column, void* data) const
    {
        (void)column, (void)data;
    }
    // Whether and how the cell is marked (drawn bold on the mark's background); asked each time
    // the cell is painted, so it must be quick. No cell is marked by default.
    virtual ReportMark cellMark(int row, int column, void* data) const
    {
        (void)row, (void)column, (void)data;
        return ReportMark::None;
    }
    // The tooltip of a marked cell, what it held before ("Saved: 120"); asked when the user
    // points at the cell. None by default.
    virtual QString cellMarkTip(int row, int column, void* data) const
    {
        (void)row, (void)column, (void)data;
        return {};
    }

protected:
    ~CReportSource() = default;
};
