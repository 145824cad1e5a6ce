/*
 * A word-wrapping label laid over the grid's viewport, next to the cell it speaks of. show sets
 * the text, then places, raises and announces the note; place works from the text already set, so
 * it can be called again alone when the cell moves. The colours are copied from the parent's
 * palette and copied again on a palette change.
 */
#include "reportctrl/reporteditnote.h"

#include <QAccessible>
#include <QEvent>
#include <QToolTip>

#include <algorithm>

CReportEditNote::CReportEditNote(QWidget* viewport)
    : QLabel(viewport)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setAutoFillBackground(true);
    // A tooltip's font, not the grid's fixed-pitch one.
    setFont(QToolTip::font());
    takeToolTipColours();
    hide();
}

void CReportEditNote::show(const QString& text, const QRect& cell)
{
    setText(text);
    place(cell);
    QLabel::show();
    raise();
    // A screen reader says it at once, as it does a message box's text.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void CReportEditNote::place(const QRect& cell)
{
    const QWidget* viewport = parentWidget();
    const int room = std::max(viewport->width(), 1);
    const int frame = 2 * (frameWidth() + margin());
    // A text 120 pixels wide with a frame of 8 gets 130; in a viewport of 100 it gets 100 and
    // wraps, which heightForWidth then accounts for.
    const int width = std::min(fontMetrics().horizontalAdvance(text()) + frame + 2, room);
    const int height = heightForWidth(width);
    // The upper bound is kept at 0 or more because std::clamp needs it no lower than the lower
    // bound.
    const int left = std::clamp(cell.left(), 0, std::max(room - width, 0));
    // Beneath is also the choice when neither side has room: in a viewport 100 high, a note 70
    // high for a cell from 20 to 39 goes below and is cut at the bottom.
    const bool below = cell.bottom() + 1 + height <= viewport->height() || cell.top() < height;
    setGeometry(left, below ? cell.bottom() + 1 : cell.top() - height, width, height);
}

void CReportEditNote::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        takeToolTipColours();
}

void CReportEditNote::takeToolTipColours()
{
    // The grid's tooltip colours, followed when its palette changes (a dark palette).
    const QPalette& grid = parentWidget()->palette();
    QPalette colours = palette();
    // setPalette raises another PaletteChange, which comes back here through changeEvent; stopping
    // at equal colours ends that loop.
    if (colours.color(QPalette::Window) == grid.color(QPalette::ToolTipBase)
        && colours.color(QPalette::WindowText) == grid.color(QPalette::ToolTipText))
        return;
    colours.setColor(QPalette::Window, grid.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, grid.color(QPalette::ToolTipText));
    setPalette(colours);
}
