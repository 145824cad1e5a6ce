/*
 * Walks the kinds in the order of recordKinds and pairs their records by position. Each pair adds
 * its name change first, then the ID, then the parameters by index; equal cells add nothing.
 */
#include "dataset/datasetdiff.h"

#include "dataset/dataset.h"

#include <algorithm>
#include <cstring>

std::vector<CellChange> compareDataSets(DataSet& a, DataSet& b)
{
    std::vector<CellChange> changes;
    for (const RecordKindFacts& facts : recordKinds) {
        const RecordKind kind = facts.kind;
        RecordList& before = a.list(kind);
        RecordList& after = b.list(kind);
        // With 5 records before and 3 after, n runs from 0 to 2. IDs play no part in the pairing,
        // so a record inserted at the front shifts the pairs behind it.
        const uint32_t count = std::min(before.count(), after.count());
        for (uint32_t n = 0; n < count; ++n) {
            const GameRecord* x = before.item(n);
            const GameRecord* y = after.item(n);
            if (std::strcmp(x->name.text(), y->name.text()) != 0)
                changes.push_back(nameChange(kind, n, *x, y->name.text()));
            if (x->id != y->id) {
                CellChange change;
                change.kind = kind;
                change.record = n;
                change.cell = RecordCell::id();
                change.before = x->id;
                change.after = y->id;
                changes.push_back(change);
            }
            uint32_t xValues[maxParameterCount];
            uint32_t yValues[maxParameterCount];
            x->getParameters(xValues);
            y->getParameters(yValues);
            // The arrays start uninitialised, so the comparison stops at the kind's own
            // parameterCount.
            for (int32_t p = 0; p < facts.parameterCount; ++p)
                if (xValues[p] != yValues[p])
                    changes.push_back(parameterChange(kind, n, *x, p, yValues[p]));
        }
    }
    return changes;
}
