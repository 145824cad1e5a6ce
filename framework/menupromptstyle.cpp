/*
 * Overrides one style hint for menus and leaves the rest to QProxyStyle.
 */
#include "framework/menupromptstyle.h"

MenuPromptStyle::MenuPromptStyle() = default;

int MenuPromptStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    // Nonzero lets a menu make a disabled item its active one.
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
