// CReportCellEditor: the report control's in-place editor of one cell: the keys and clicks
// that open it, its own keys, ending the edit, and the edit notifications to the control's owner.
#pragma once

#include "reportctrl/reporteditinfo.h"

#include <QByteArray>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class CReportCtrl;
class CReportEditNote;
class CReportModel;
class CReportOwner;
class QLineEdit;
class QKeyEvent;
class QModelIndex;
class QMouseEvent;

class CReportCellEditor : public QObject {
    Q_OBJECT
public:
    // Where the cursor goes after an edit ended by a key: Enter and Down go down, Up up, Tab
    // to the next cell, Shift+Tab to the one before.
    enum class Move { Down, Up, Next, Previous };

    // A member of the grid, not a child: it goes before the grid's viewport.
    CReportCellEditor(CReportCtrl& ctrl, CReportModel& model);
    ~CReportCellEditor() override;

    // Null (the default) tells nobody: every edit is allowed and its text put into the cell.
    void setOwner(CReportOwner* owner) { owner_ = owner; }

    bool isOpen() const { return editor_ != nullptr; }
    bool hasFocus() const;
    // True while the open editor holds a text the owner refused; the note beneath it says why.
    bool isRefused() const { return editor_ && refused_; }
    // The column of the open edit, -1 when none is open.
    int column() const { return editor_ ? column_ : -1; }
    // Gives the open editor the keyboard focus, when it is shown in the active window.
    void focus();
    // Asks the owner, then opens the editor over the cell with its text, or with typed when a
    // typed character started the edit. Nothing while an edit is open, without
    // ReportStyleCellFocus or on a cell that cannot take the cursor.
    void begin(const QModelIndex& index, EditStart start, const QString& typed = {});
    // A key on the grid: F2, Enter or a printable character start an edit of the cursor cell
    // (a character code page 1251 cannot hold is refused with a beep). True when the key was
    // taken for that.
    bool startByKey(const QKeyEvent& event);
    // Clicks on the grid, at the cell index (invalid outside the cells): a click that presses
    // and releases the cursor cell starts an edit, as does a double-click on it; true when the
    // double-click was taken for that. While the edit is refused a press only gives the
    // editor the focus back: pressed is true then, and the grid does nothing else with it.
    bool pressed(const QModelIndex& index, const QMouseEvent& event);
    void released(const QModelIndex& index);
    bool doubleClicked(const QModelIndex& index, const QMouseEvent& event);
    // Tells the owner the edit ended and puts the text into the cell as it answers. When the
    // owner refuses the text (except on Escape) the editor stays open with it, the owner's
    // reason in a note beneath the cell, and the result is false; a text refused and not
    // changed since is refused again with a beep, without asking the owner. True when no edit
    // is open or the edit ended.
    bool end(EditEnd how);
    // Closes the editor without telling the owner; a refused text goes with it.
    void drop();
    // Follows its cell after a scroll, a resize or a move of columns.
    void place();
    // count rows inserted at row: the cell being edited moves down with its row.
    void rowsInserted(int row, int count);
    // Tells the owner that a character for the cell was refused.
    void refuse(int row, int column);

signals:
    // An edit ended by Enter or Tab, its text taken: the cursor moves on.
    void moveCursor(Move move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // As end, but asks the owner again about a refused text (the user tries it again).
    bool tryEnd(EditEnd how);
    void endAndMove(EditEnd how, Move move);
    bool refusedUnchanged() const;
    void showRefusal(const QString& text, const QString& reason);
    void close(QLineEdit* editor);
    QRect cellRect() const;
    int notify(ReportEditInfo& info);
    ReportEditInfo info(int row, int column) const;

    CReportCtrl& ctrl_;
    CReportModel& model_;
    CReportOwner* owner_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLineEdit* ending_ = nullptr; // the editor while its owner is asked about its text
    CReportEditNote* note_ = nullptr; // a child of the viewport, made at the first refusal
    bool refused_ = false;
    QString refusedText_;
    int row_ = -1;
    int column_ = -1;
    QByteArray original_;
    QPersistentModelIndex pressed_; // the pressed cell, when it was the cursor cell
};
