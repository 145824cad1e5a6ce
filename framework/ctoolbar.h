// CToolBar: the frame's fixed toolbar, its buttons the frame's command actions.
#pragma once

#include "framework/frameresource.h"

#include <QToolBar>

#include <span>

class CFrameWnd;

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    // Docked at the top of frame, not movable.
    explicit CToolBar(CFrameWnd* frame);

    // Adds the buttons (images 16 x 16, drawn sharp at any scale); false for an empty list.
    bool LoadToolBar(std::span<const ToolbarButton> buttons);

private:
    CFrameWnd* frame_;
};
