#include "framework/messagebox.h"

#include "framework/cframewnd.h"
#include "framework/cwinapp.h"
#include "framework/resourcestring.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The most characters of a line the box shows, and of the whole text its details hold.
constexpr qsizetype longestShownLine = 200;
constexpr qsizetype longestDetails = 1 << 20;

// The first lines of text, at most lines of them, each cut to longestShownLine characters;
// whole is set when that is all of text.
QString firstLines(const QString& text, int lines, bool& whole)
{
    QString shown;
    whole = true;
    qsizetype at = 0;
    for (int n = 0;; ++n) {
        if (n == lines) {
            whole = false;
            break;
        }
        const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        const QStringView line = QStringView(text).mid(at, end < 0 ? -1 : end - at);
        if (n > 0)
            shown += QLatin1Char('\n');
        if (line.size() > longestShownLine) {
            shown += line.left(longestShownLine);
            shown += QStringLiteral("...");
            whole = false;
        } else {
            shown += line;
        }
        if (end < 0)
            break;
        at = end + 1;
    }
    return shown;
}
}

int AfxMessageBox(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton)
{
    return AfxMessageBox(text, icon, buttons, defaultButton, {});
}

int AfxMessageBox(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton,
                  const std::vector<std::pair<QMessageBox::StandardButton, QString>>& captions)
{
    CWinApp* app = CWinApp::instance();
    QWidget* parent = app ? app->mainWindow() : nullptr;
    // A hidden frame (during start-up) is no owner to show the box over.
    if (parent && !parent->isVisible())
        parent = nullptr;
    QMessageBox box(icon, applicationTitle(), QString(), buttons, parent);
    // The box takes at most a screenful: what does not fit is in its details, which scroll.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int lineHeight = QFontMetrics(box.font()).lineSpacing();
    const int lines = screen && lineHeight > 0 ? qMax(5, screen->availableGeometry().height() / lineHeight - 12) : 20;
    bool whole = true;
    box.setText(firstLines(text, lines, whole));
    if (!whole)
        box.setDetailedText(text.left(longestDetails));
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* shown = box.button(button))
            shown->setText(caption);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}
