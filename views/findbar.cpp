/*
 * Edits the filter text and reports it, while the filtering itself is left to whoever connects to
 * the signals. Typing goes out as textEdited, and setFault shows a message in a second row under
 * the line. Escape, Enter and Down are caught in eventFilter before the line edit sees them and
 * become signals, as does a click on the close button. The bar neither hides itself nor clears its
 * text on closeRequested.
 */
#include "views/findbar.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

CFindBar::CFindBar(QWidget* parent)
    : QWidget(parent), line_(new QLineEdit(this)), fault_(new QLabel(this))
{
    auto* label = new QLabel(tr("F&ind:"), this);
    label->setBuddy(line_);
    line_->setPlaceholderText(tr("Name, ID or value, or a condition: Damage > 1000 and Name ~ sniper"));
    line_->setToolTip(tr("Shows the rows whose name holds the text, or whose ID or a shown cell is the text; or "
                         "those that pass conditions on columns by caption (= != < <= > >=, ~ for a text in the "
                         "name) joined with and and or"));
    line_->setAccessibleName(tr("Find"));
    line_->setAccessibleDescription(line_->toolTip());
    line_->installEventFilter(this);
    auto* close = new QToolButton(this);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setToolTip(tr("Show all rows (Esc)"));
    close->setAccessibleName(tr("Show all rows"));
    // A click leaves the focus where it was, and Tab passes the button by; Esc in the line is its
    // keyboard equivalent.
    close->setFocusPolicy(Qt::NoFocus);
    fault_->setObjectName(QStringLiteral("fault"));
    QPalette palette = fault_->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    fault_->setPalette(palette);
    // A hidden label takes no room in the layout, so without a fault the bar is one line high.
    fault_->hide();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(0);
    layout->addWidget(label, 0, 0);
    layout->addWidget(line_, 0, 1);
    layout->addWidget(close, 0, 2);
    layout->addWidget(fault_, 1, 1);
    layout->setColumnStretch(1, 1);
    // QLineEdit emits textEdited, unlike textChanged, only for the user's edits, not when code
    // sets the text.
    connect(line_, &QLineEdit::textEdited, this, &CFindBar::textEdited);
    connect(close, &QToolButton::clicked, this, &CFindBar::closeRequested);
    setAccessibleName(tr("Find bar"));
    // The bar takes the focus, and its place in Tab's order, for its line.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(line_);
}

QString CFindBar::text() const
{
    return line_->text();
}

void CFindBar::activate()
{
    show();
    line_->setFocus(Qt::ShortcutFocusReason);
    line_->selectAll();
}

void CFindBar::setFault(const QString& fault)
{
    fault_->setText(fault);
    fault_->setVisible(!fault.isEmpty());
}

QString CFindBar::fault() const
{
    return fault_->text();
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            emit closeRequested();
            // True ends the key press here, so the line edit does not handle it too.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            emit toRows();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
