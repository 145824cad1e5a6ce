#include "dataset/datasetdiff.h"

#include "dataset/dataset.h"

#include <algorithm>
#include <cstring>

std::vector<CellChange> compareDataSets(DataSet& a, DataSet& b)
{
    std::vector<CellChange> changes;
    for (const RecordKind kind : {RecordKind::Weapon, RecordKind::Ammo, RecordKind::Unit, RecordKind::Stuff}) {
        RecordList& before = a.list(kind);
        RecordList& after = b.list(kind);
        const uint32_t count = std::min(before.count(), after.count());
        for (uint32_t n = 0; n < count; ++n) {
            const GameRecord* x = before.item(n);
            const GameRecord* y = after.item(n);
            CellChange change;
            change.kind = kind;
            change.record = n;
            if (std::strcmp(x->name.text(), y->name.text()) != 0) {
                change.cell = CellChange::nameCell;
                change.nameBefore = x->name.text();
                change.nameAfter = y->name.text();
                changes.push_back(change);
            }
            change.nameBefore.clear();
            change.nameAfter.clear();
            if (x->id != y->id) {
                change.cell = CellChange::idCell;
                change.before = x->id;
                change.after = y->id;
                changes.push_back(change);
            }
            for (int32_t p = 0; p < parameterCount(kind); ++p) {
                change.cell = p;
                change.before = x->getParameter(p);
                change.after = y->getParameter(p);
                if (change.before != change.after)
                    changes.push_back(change);
            }
        }
    }
    return changes;
}
