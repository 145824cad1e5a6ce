// CReportCtrl's cell editor: opening it on a cell, its keys, ending the edit and telling the view.
#include "reportctrl/reportctrl.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/cp1251validator.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportdelegate.h"
#include "reportctrl/reportmodel.h"
#include "reportctrl/reportview.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

// Ends the edit with the Enter key's code but leaves the cursor on its cell, since only
// endEditAndMove moves it. With no editor open it does nothing.
void CReportCtrl::CommitEdit()
{
    endEdit(ReportKeyEnter);
}

// beginEdit installs this filter on the line edit, so the keys that end an edit arrive here first.
// Returning true swallows them: the line edit does not see them, and Tab does not pass the focus
// to another widget.
bool CReportCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_ || !editor_)
        return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            endEditAndMove(ReportKeyEnter, MoveDown);
            return true;
        case Qt::Key_Escape:
            endEdit(ReportKeyEscape);
            return true;
        case Qt::Key_Tab:
            endEditAndMove(ReportKeyTab, MoveNext);
            return true;
        case Qt::Key_Backtab:
            endEditAndMove(ReportKeyTab, MovePrevious);
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Losing the focus ends the edit as Enter does, without moving the cursor. A popup, such
        // as the line edit's context menu, takes the focus only for a while, so the edit stays
        // open.
        endEdit(ReportKeyEnter);
    }
    return QTableView::eventFilter(watched, event);
}

// With typed empty the editor opens on the cell's text, all selected; otherwise typed stands in
// place of that text. Any answer but 0 from the view cancels the opening.
void CReportCtrl::beginEdit(const QModelIndex& index, int key, const QString& typed)
{
    if (editor_ || !(style_ & ReportStyleCellFocus) || !canFocus(index.column()))
        return;
    model_->settle();
    ReportEditInfo info;
    info.sender = this;
    info.code = ReportBeginEdit;
    info.row = index.row();
    info.column = index.column();
    info.key = key;
    info.text = model_->cellText(info.row, info.column).toByteArray();
    info.rowData = model_->rowData(info.row);
    if (notify(info) != 0)
        return;
    // The view may have changed the table while it was asked.
    if (info.row >= model_->rowCount() || !canFocus(info.column))
        return;
    editRow_ = info.row;
    editColumn_ = info.column;
    // Read again after the view was asked, because it may have changed the text. Escape reports
    // this copy.
    editOriginal_ = model_->cellText(editRow_, editColumn_).toByteArray();
    // Scrolling comes before placeEditor, which takes the cell's rectangle from the present scroll
    // position.
    scrollTo(model_->index(editRow_, editColumn_));
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->setAlignment(reportAlignment(model_->column(editColumn_)->format));
    const QString start = typed.isEmpty() ? decodeCp1251(editOriginal_) : typed;
    // The validator refuses what goes beyond the cell's bytes, so that the view can say why.
    editor_->setValidator(new Cp1251Validator(start, editor_, [this, row = editRow_, column = editColumn_] {
        notifyRefused(row, column);
    }));
    editor_->setText(start);
    if (typed.isEmpty())
        editor_->selectAll();
    editor_->installEventFilter(this);
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void CReportCtrl::endEditAndMove(int key, CursorAction move)
{
    if (!endEdit(key))
        return;
    const QModelIndex next = moveCursor(move, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

// Returns false only when info comes back from the view marked refused, which keeps endEditAndMove
// from moving the cursor. Without an open editor there is nothing to refuse, so the result is
// true.
bool CReportCtrl::endEdit(int key)
{
    if (!editor_)
        return true;
    ReportEditInfo info;
    info.sender = this;
    info.code = ReportEndEdit;
    info.row = editRow_;
    info.column = editColumn_;
    info.key = key;
    info.rowData = model_->rowData(info.row);
    // The editor is taken down before the view is told: if the view opens a dialog or calls back
    // in here, no edit is open that could end a second time.
    const QString edited = takeEditor();
    if (key == ReportKeyEscape)
        info.text = editOriginal_;
    else
        info.textFits = encodeCp1251(edited, info.text);
    const int result = notify(info);
    // In virtual mode the control stores nothing and shows the source's text again, whatever the
    // key or the answer. Otherwise the text is stored only on the answer 0, and not after Escape.
    if (model_->source())
        model_->cellChanged(info.row, info.column);
    else if (result == 0 && key != ReportKeyEscape)
        model_->setCellText(info.row, info.column, info.text);
    return !info.refused;
}

QString CReportCtrl::takeEditor()
{
    if (!editor_)
        return {};
    // Clearing editor_ and removing the filter come first, so that the focus change below does not
    // end the edit again.
    QLineEdit* editor = std::exchange(editor_, nullptr);
    editor->removeEventFilter(this);
    // The grid takes the focus back before the editor goes, so that it passes nowhere else.
    if (editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Deletion waits for the event loop, because this may run inside the editor's own key event.
    // That also keeps the text readable on return.
    editor->deleteLater();
    return editor->text();
}

void CReportCtrl::placeEditor()
{
    if (!editor_)
        return;
    // Inside the cursor frame, which stays visible around it.
    const int frame = CReportDelegate::frameWidth;
    QRect place = visualRect(model_->index(editRow_, editColumn_)).adjusted(frame, frame, -frame, -frame);
    // The part scrolled beneath the frozen columns is not seen; wholly beneath, the editor
    // goes out of view, as it does when its cell scrolls out at an edge.
    const int frozen = header_->IsFrozen(editColumn_) || horizontalOffset() == 0 ? 0 : header_->FrozenWidth();
    // With 100 frozen pixels, an editor at 40 to 90 is wholly beneath them and moves to -51 to -1,
    // just outside the viewport.
    if (place.right() < frozen)
        place.moveRight(-1);
    // The mask is in the editor's own coordinates. With 100 frozen pixels and an editor at 60 to
    // 139, it starts at 40 and is 40 wide, leaving 100 to 139 visible.
    if (place.left() < frozen && place.right() >= frozen)
        editor_->setMask(QRegion(frozen - place.left(), 0, place.right() + 1 - frozen, place.height()));
    else
        editor_->clearMask();
    editor_->setGeometry(place);
}

void CReportCtrl::notifyRefused(int row, int column)
{
    auto* view = qobject_cast<CReportView*>(parentWidget());
    if (!view)
        return;
    ReportEditInfo info;
    info.sender = this;
    info.row = row;
    info.column = column;
    info.rowData = model_->rowData(row);
    view->OnEditRefused(info);
}

// A parent that is no CReportView counts as the answer 0: the edit may begin, and its text is
// stored.
int CReportCtrl::notify(ReportEditInfo& info)
{
    auto* view = qobject_cast<CReportView*>(parentWidget());
    if (!view)
        return 0;
    return info.code == ReportBeginEdit ? view->OnBeginEdit(info) : view->OnEndEdit(info);
}
