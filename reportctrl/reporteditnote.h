// CReportEditNote: the note beneath a cell editor that says why its text was refused, drawn in
// the palette's tooltip colours and a tooltip's font; it takes no focus and no clicks.
#pragma once

#include <QLabel>

class CReportEditNote : public QLabel {
    Q_OBJECT
public:
    // A child of the grid's viewport, hidden until show.
    explicit CReportEditNote(QWidget* viewport);

    // Shows text next to cell (in the viewport's coordinates): beneath it, or above it where
    // the viewport has no room below; as wide as the text up to the viewport's width.
    void show(const QString& text, const QRect& cell);
    // Follows the cell after a scroll, a resize or a move of columns.
    void place(const QRect& cell);

protected:
    void changeEvent(QEvent* event) override;

private:
    void takeToolTipColours();
};
