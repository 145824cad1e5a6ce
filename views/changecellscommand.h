// ChangeCellsCommand: one user action's changes to names and parameters of one record view
// (an edit, a paste), undone and redone as one step on the document's undo stack.
#pragma once

#include <QString>
#include <QUndoCommand>

#include <cstdint>
#include <string>
#include <vector>

class CDvklumView;
class GameRecord;

// A cell's value before and after the action. Column 0 (Name): before and after index the
// command's names, each the name's stored bytes. A parameter column c: before is parameter
// c - 2 as the record held it (heldParameter), so that undo gives back the exact previous
// value, narrowed or not; after is the value given to setParameter.
struct CellEdit {
    GameRecord* record;
    int column;
    uint32_t before;
    uint32_t after;
};

class ChangeCellsCommand : public QUndoCommand {
public:
    // view shows the records (it outlives the command's use: the stack is cleared when the
    // records go); names holds the texts that the Name changes index. With a parent the
    // command is one part of the parent's step.
    ChangeCellsCommand(CDvklumView* view, const QString& text, std::vector<CellEdit> changes,
                       std::vector<std::string> names, QUndoCommand* parent = nullptr);

    // Gives the records their previous values; the view shows and selects the cells.
    void undo() override;
    // Gives the records the new values. When pushed the view only shows them, as the user
    // who made the change is looking at them; at a later redo it selects them as undo does.
    void redo() override;

    const std::vector<CellEdit>& changes() const { return changes_; }

private:
    void apply(bool after, bool select);

    CDvklumView* view_;
    std::vector<CellEdit> changes_;
    std::vector<std::string> names_;
    bool pushed_ = false;
};
