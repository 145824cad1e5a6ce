// PaintWatch: an event filter that notes whether a widget it watches was painted, for the
// benchmarks that time an action until the window is repainted.
#pragma once

#include <QEvent>
#include <QObject>

class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};
