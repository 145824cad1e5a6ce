/*
 * Compares the top record with each record below it, cell by cell, and collects a change for each
 * difference. Nothing is edited here: the records are only read, and the changes come out row by
 * row, within a row in the order of cells.
 */
#include "dataset/filldown.h"

#include "dataset/recordlist.h"

#include <cstring>

std::vector<CellChange> fillDown(RecordKind kind, const RecordList& list, const std::vector<uint32_t>& records,
                                 const std::vector<RecordCell>& cells)
{
    std::vector<CellChange> changes;
    // Also keeps records[0] from being read in an empty vector.
    if (records.size() < 2)
        return changes;
    const GameRecord& top = *list.item(records[0]);
    for (size_t i = 1; i < records.size(); ++i) {
        const GameRecord& record = *list.item(records[i]);
        for (const RecordCell cell : cells) {
            // An ID cell meets neither condition, so it yields no change.
            if (cell.isName()) {
                if (std::strcmp(record.name.text(), top.name.text()) != 0)
                    changes.push_back(nameChange(kind, records[i], record, top.name.text()));
            } else if (cell.isParameter()) {
                const int32_t p = cell.number();
                // The shown value, which the record stores as the top one does.
                if (record.getParameter(p) != top.getParameter(p))
                    changes.push_back(parameterChange(kind, records[i], record, p, top.getParameter(p)));
            }
        }
    }
    return changes;
}
