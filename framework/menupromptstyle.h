// MenuPromptStyle: the style of the frame's menus: a disabled item under the pointer still
// shows its prompt in the status bar, which says why the command is not offered.
#pragma once

#include <QProxyStyle>

class MenuPromptStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Follows the application's style in everything else.
    MenuPromptStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
