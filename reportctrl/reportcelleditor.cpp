#include "reportctrl/reportcelleditor.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/cp1251validator.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportdelegate.h"
#include "reportctrl/reporteditnote.h"
#include "reportctrl/reportformat.h"
#include "reportctrl/reportmodel.h"
#include "reportctrl/reportowner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

namespace {
// What a screen reader calls the editor of a cell: the column's caption and the row's name.
QString editedCellName(const CReportModel& model, int row, int column)
{
    const QString caption = model.column(column)->caption.trimmed();
    const QString name = model.rowName(row);
    return name.isEmpty() ? caption : CReportCellEditor::tr("%1 of %2").arg(caption, name);
}
} // namespace

CReportCellEditor::CReportCellEditor(CReportCtrl& ctrl, CReportModel& model)
    : ctrl_(ctrl)
    , model_(model)
{
}

CReportCellEditor::~CReportCellEditor()
{
    // The grid goes: the edit is dropped untold, before the viewport takes the editor with it.
    if (editor_) {
        editor_->removeEventFilter(this);
        delete editor_;
    }
}

bool CReportCellEditor::hasFocus() const
{
    return editor_ && editor_->hasFocus();
}

void CReportCellEditor::focus()
{
    if (editor_ && editor_->isVisible() && editor_->isActiveWindow() && !editor_->hasFocus())
        editor_->setFocus(Qt::OtherFocusReason);
}

ReportEditInfo CReportCellEditor::info(int row, int column) const
{
    ReportEditInfo info;
    info.sender = &ctrl_;
    info.row = row;
    info.column = column;
    info.rowData = model_.rowData(row);
    return info;
}

void CReportCellEditor::begin(const QModelIndex& index, EditStart start, const QString& typed)
{
    if (editor_ || !(ctrl_.getReportStyle() & ReportStyleCellFocus) || !ctrl_.canFocus(index.column()))
        return;
    model_.settle();
    ReportEditInfo begin = info(index.row(), index.column());
    begin.code = ReportNotification::BeginEdit;
    begin.start = start;
    begin.text = model_.cellText(begin.row, begin.column).toByteArray();
    if (notify(begin) != 0)
        return;
    // The owner may have changed the table while it was asked.
    if (begin.row >= model_.rowCount() || !ctrl_.canFocus(begin.column))
        return;
    row_ = begin.row;
    column_ = begin.column;
    original_ = model_.cellText(row_, column_).toByteArray();
    ctrl_.scrollTo(model_.index(row_, column_));
    editor_ = new QLineEdit(ctrl_.viewport());
    editor_->setFrame(false);
    editor_->setAccessibleName(editedCellName(model_, row_, column_));
    editor_->setAccessibleDescription(tr("Enter keeps the text, Esc gives the old one back"));
    editor_->setAlignment(reportAlignment(model_.column(column_)->format));
    const QString text = typed.isEmpty() ? decodeCp1251(original_) : typed;
    // The validator refuses what goes beyond the cell's bytes, so that the owner can say why.
    editor_->setValidator(new Cp1251Validator(text, editor_, [this, row = row_, column = column_] {
        refuse(row, column);
    }));
    editor_->setText(text);
    if (typed.isEmpty())
        editor_->selectAll();
    editor_->installEventFilter(this);
    place();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

bool CReportCellEditor::startByKey(const QKeyEvent& event)
{
    const QModelIndex current = ctrl_.currentIndex();
    if (!(ctrl_.getReportStyle() & ReportStyleCellFocus) || editor_ || !current.isValid())
        return false;
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        begin(current, EditStart::F2);
        return true;
    }
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        begin(current, EditStart::Enter);
        return true;
    }
    const QString typed = event.text();
    const bool command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (typed.isEmpty() || !typed.front().isPrint() || command)
        return false;
    // A character no cell can hold starts no edit.
    QByteArray bytes;
    if (encodeCp1251(typed, bytes)) {
        begin(current, EditStart::Typing, typed);
    } else {
        QApplication::beep();
        refuse(current.row(), current.column());
    }
    return true;
}

bool CReportCellEditor::pressed(const QModelIndex& index, const QMouseEvent& event)
{
    if (isRefused()) {
        // As in a spreadsheet, the user stays in the cell until the text is mended or Esc
        // gives the old value back.
        pressed_ = QPersistentModelIndex();
        focus();
        return true;
    }
    const bool plain = event.button() == Qt::LeftButton && event.modifiers() == Qt::NoModifier;
    pressed_ = (ctrl_.getReportStyle() & ReportStyleCellFocus) && plain && index.isValid()
            && index == ctrl_.currentIndex()
        ? QPersistentModelIndex(index)
        : QPersistentModelIndex();
    return false;
}

void CReportCellEditor::released(const QModelIndex& index)
{
    // Only a click that stays on the cursor cell edits it, not a drag that began there.
    const QPersistentModelIndex pressed = std::exchange(pressed_, QPersistentModelIndex());
    if (pressed.isValid() && index == pressed && index == ctrl_.currentIndex())
        begin(index, EditStart::Click);
}

bool CReportCellEditor::doubleClicked(const QModelIndex& index, const QMouseEvent& event)
{
    // A double-click on a cell that never takes the cursor edits nothing, not even the cell
    // that took the cursor in its place.
    if (event.button() != Qt::LeftButton || !index.isValid() || index != ctrl_.currentIndex() || editor_)
        return false;
    begin(index, EditStart::Click);
    return true;
}

bool CReportCellEditor::end(EditEnd how)
{
    if (how != EditEnd::Escape && refusedUnchanged()) {
        QApplication::beep();
        return false;
    }
    return tryEnd(how);
}

bool CReportCellEditor::refusedUnchanged() const
{
    return isRefused() && editor_->text() == refusedText_;
}

bool CReportCellEditor::tryEnd(EditEnd how)
{
    if (!editor_)
        return true;
    ReportEditInfo end = info(row_, column_);
    end.code = ReportNotification::EndEdit;
    end.end = how;
    const QString edited = editor_->text();
    if (how == EditEnd::Escape)
        end.text = original_;
    else
        end.textFits = encodeCp1251(edited, end.text);
    // While the owner answers no edit is open: an end or a drop that its answer causes (a
    // message box taking the focus, the rows going) finds none.
    ending_ = std::exchange(editor_, nullptr);
    ending_->removeEventFilter(this);
    const int result = notify(end);
    QLineEdit* editor = std::exchange(ending_, nullptr);
    if (editor && end.refused && how != EditEnd::Escape) {
        // The text stays to be mended, with the reason beside it.
        editor_ = editor;
        editor_->installEventFilter(this);
        showRefusal(edited, end.reason);
        return false;
    }
    close(editor);
    if (model_.source())
        model_.cellChanged(end.row, end.column);
    else if (result == 0 && how != EditEnd::Escape)
        model_.setCellText(end.row, end.column, end.text);
    return !end.refused;
}

void CReportCellEditor::showRefusal(const QString& text, const QString& reason)
{
    refused_ = true;
    refusedText_ = text;
    editor_->setAccessibleDescription(reason);
    if (!note_)
        note_ = new CReportEditNote(ctrl_.viewport());
    if (reason.isEmpty())
        note_->hide();
    else
        note_->show(reason, cellRect());
}

void CReportCellEditor::drop()
{
    close(std::exchange(editor_, nullptr));
    close(std::exchange(ending_, nullptr));
}

void CReportCellEditor::close(QLineEdit* editor)
{
    if (!editor)
        return;
    refused_ = false;
    refusedText_.clear();
    if (note_)
        note_->hide();
    editor->removeEventFilter(this);
    // The grid takes the focus back before the editor goes, so that it passes nowhere else.
    if (editor->hasFocus())
        ctrl_.setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
}

void CReportCellEditor::endAndMove(EditEnd how, Move move)
{
    if (tryEnd(how))
        emit moveCursor(move);
}

void CReportCellEditor::place()
{
    if (!editor_)
        return;
    // Inside the cursor frame, which stays visible around it.
    const int frame = CReportDelegate::frameWidth;
    const QRect cell = cellRect();
    QRect place = cell.adjusted(frame, frame, -frame, -frame);
    // The part scrolled beneath the frozen columns is not seen; wholly beneath, the editor
    // goes out of view, as it does when its cell scrolls out at an edge.
    const CFlatHeaderCtrl& header = *ctrl_.GetHeader();
    const int frozen = header.isFrozen(column_) || header.offset() == 0 ? 0 : header.frozenWidth();
    if (place.right() < frozen)
        place.moveRight(-1);
    if (place.left() < frozen && place.right() >= frozen)
        editor_->setMask(QRegion(frozen - place.left(), 0, place.right() + 1 - frozen, place.height()));
    else
        editor_->clearMask();
    editor_->setGeometry(place);
    if (isRefused() && note_->isVisible())
        note_->place(cell);
}

QRect CReportCellEditor::cellRect() const
{
    return ctrl_.visualRect(model_.index(row_, column_));
}

void CReportCellEditor::rowsInserted(int row, int count)
{
    if (editor_ && row <= row_)
        row_ += count;
}

void CReportCellEditor::refuse(int row, int column)
{
    if (owner_)
        owner_->OnEditRefused(info(row, column));
}

int CReportCellEditor::notify(ReportEditInfo& info)
{
    if (!owner_)
        return 0;
    return info.code == ReportNotification::BeginEdit ? owner_->OnBeginEdit(info) : owner_->OnEndEdit(info);
}

bool CReportCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_ || !editor_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
                tryEnd(EditEnd::IntoSelection);
            else
                endAndMove(EditEnd::Enter, Move::Down);
            return true;
        case Qt::Key_Escape:
            tryEnd(EditEnd::Escape);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // As in a spreadsheet; the grid would otherwise move its cursor away from the editor.
            endAndMove(EditEnd::Enter, key->key() == Qt::Key_Up ? Move::Up : Move::Down);
            return true;
        case Qt::Key_Tab:
            endAndMove(EditEnd::Tab, Move::Next);
            return true;
        case Qt::Key_Backtab:
            endAndMove(EditEnd::Tab, Move::Previous);
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason)
            return false;
        // A refused text keeps the user in the cell, as a spreadsheet does: the focus comes
        // back once it has gone elsewhere in the window (not to another window).
        const bool ended = !refusedUnchanged() && tryEnd(EditEnd::Enter);
        if (!ended && reason != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, &CReportCellEditor::focus);
    }
    return false;
}
