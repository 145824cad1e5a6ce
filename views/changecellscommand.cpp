#include "views/changecellscommand.h"

#include "views/dvklumview.h"

#include "dataset/gamerecord.h"

ChangeCellsCommand::ChangeCellsCommand(CDvklumView* view, const QString& text, std::vector<CellEdit> changes,
                                       std::vector<std::string> names, QUndoCommand* parent)
    : QUndoCommand(text, parent), view_(view), changes_(std::move(changes)), names_(std::move(names))
{
}

void ChangeCellsCommand::undo()
{
    apply(false, true);
}

void ChangeCellsCommand::redo()
{
    apply(true, std::exchange(pushed_, true));
}

void ChangeCellsCommand::apply(bool after, bool select)
{
    view_->noteChanges(changes_);
    for (const CellEdit& change : changes_) {
        const uint32_t value = after ? change.after : change.before;
        if (change.column == 0) {
            const std::string& name = names_[value];
            change.record->name.load(reinterpret_cast<const unsigned char*>(name.data()), uint32_t(name.size()),
                                     nullptr);
        } else if (after) {
            change.record->setParameter(change.column - 2, value);
        } else {
            change.record->restoreParameter(change.column - 2, value);
        }
    }
    view_->showChanges(changes_, select);
}
