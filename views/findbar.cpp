#include "views/findbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

CFindBar::CFindBar(QWidget* parent)
    : QWidget(parent), line_(new QLineEdit(this))
{
    auto* label = new QLabel(tr("F&ind:"), this);
    label->setBuddy(line_);
    line_->setPlaceholderText(tr("Name, ID or value"));
    line_->setToolTip(tr("Shows the rows whose name holds the text, or whose ID or a shown cell is the text"));
    line_->installEventFilter(this);
    auto* close = new QToolButton(this);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setToolTip(tr("Show all rows (Esc)"));
    close->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(line_, 1);
    layout->addWidget(close);
    connect(line_, &QLineEdit::textEdited, this, &CFindBar::textEdited);
    connect(close, &QToolButton::clicked, this, &CFindBar::closeRequested);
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

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
            emit closeRequested();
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
