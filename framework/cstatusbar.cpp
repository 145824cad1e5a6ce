/*
 * Lays out the bar as one stretching idle label and a permanent label for each indicator except
 * separators. Prompts use QStatusBar's own temporary message, and the idle label is hidden while
 * one is shown. An event filter on the application reads the lock keys again on key releases and
 * on activation, and updateIndicators writes the result into the panes. The lookups by number
 * search panes_ in order, so SetIndicators has to run before they can find a pane.
 */
#include "framework/cstatusbar.h"

#include "framework/commandids.h"
#include "framework/lockkeys.h"
#include "framework/resourcestring.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

namespace {
bool isLockPane(uint32_t id)
{
    return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL;
}

// Expects a lock pane's number: whatever is neither CAPS nor NUM gets the Scroll Lock name.
QString lockPaneName(uint32_t id, bool on)
{
    if (id == ID_INDICATOR_CAPS)
        return on ? CStatusBar::tr("Caps Lock on") : CStatusBar::tr("Caps Lock off");
    if (id == ID_INDICATOR_NUM)
        return on ? CStatusBar::tr("Num Lock on") : CStatusBar::tr("Num Lock off");
    return on ? CStatusBar::tr("Scroll Lock on") : CStatusBar::tr("Scroll Lock off");
}
} // namespace

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent), idle_(new QLabel(this))
{
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(true);
    idle_->setText(resourceString(AFX_IDS_IDLEMESSAGE));
    // Stretch 1 gives the idle label the width that the indicator panes leave over.
    addWidget(idle_, 1);
    setAccessibleName(tr("Status bar"));
    idle_->setAccessibleDescription(tr("Status message"));
    if (auto* grip = findChild<QSizeGrip*>()) {
        grip->setAccessibleName(tr("Size grip"));
        grip->setAccessibleDescription(tr("Drag to change the window's size"));
    }
    // A message shown before the bar is (the load at start-up tells one) would appear
    // over the idle text: the bar hides only visible widgets for a message.
    connect(this, &QStatusBar::messageChanged, idle_,
            [this](const QString& message) { idle_->setVisible(message.isEmpty()); });
    // A filter on the application object sees the events of all objects in its thread, so a lock
    // key counts whichever widget has the focus.
    qApp->installEventFilter(this);
}

CStatusBar::~CStatusBar()
{
    // Unhooked here so that no event reaches the filter while the base classes are being
    // destroyed.
    qApp->removeEventFilter(this);
}

bool CStatusBar::SetIndicators(std::span<const uint32_t> indicators)
{
    if (indicators.empty())
        return false;
    for (const uint32_t id : indicators) {
        if (id == ID_SEPARATOR)
            continue;
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        const QString text = resourceString(id);
        // Measured with the text present, plus 8 pixels, so a text 30 wide gives a minimum of 38.
        // A lock pane keeps that width when its text is emptied, and its neighbours do not shift.
        label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(text) + 8);
        // The label's own text is emptied while a lock is off, so updateIndicators takes the text
        // to restore from this property.
        label->setProperty("indicatorText", text);
        label->setText(text);
        addPermanentWidget(label);
        panes_.push_back({id, label});
    }
    // A key left out of the list has no pane; the call then returns false and changes nothing.
    setPaneDescription(ID_INDICATOR_CAPS, tr("Caps Lock"));
    setPaneDescription(ID_INDICATOR_NUM, tr("Num Lock"));
    setPaneDescription(ID_INDICATOR_SCRL, tr("Scroll Lock"));
    updateIndicators();
    return true;
}

void CStatusBar::SetMessageText(const QString& text)
{
    // The bar shows one line: a longer message is cut, so that the bar never draws a text too
    // long to lay out (and shows nothing).
    constexpr qsizetype longest = 300;
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const QString line = end < 0 ? text : text.left(end);
    // Dots mark a cut of either kind: "one\ntwo" shows as "one...", and a line of 350 characters
    // as its first 300 and the dots. Exactly 300 characters without a line break show unchanged.
    showMessage(line.size() > longest || end >= 0 ? line.left(longest) + QStringLiteral("...") : line);
}

void CStatusBar::SetRefusalText(const QString& text)
{
    SetMessageText(text);
    // Read back from the bar because SetMessageText may have cut the text; endRefusal compares
    // against the shown form.
    refusal_ = currentMessage();
}

void CStatusBar::endRefusal()
{
    // A different message that has replaced the refusal stays. The stored text is dropped in both
    // cases, so a second call does nothing.
    if (!refusal_.isEmpty() && currentMessage() == refusal_)
        clearMessage();
    refusal_.clear();
}

bool CStatusBar::fitsMessagePane(const QString& text) const
{
    if (text.contains(QLatin1Char('\n')))
        return false;
    // The message is drawn from the left edge to the first indicator pane shown.
    int right = width();
    for (const Pane& pane : panes_)
        if (!pane.label->isHidden())
            right = std::min(right, pane.label->geometry().left());
    constexpr int margins = 12;
    // With the first shown pane starting at 700, a text up to 688 pixels wide fits; with no pane
    // shown the limit is the bar's width less 12.
    return fontMetrics().horizontalAdvance(text) <= right - margins;
}

QString CStatusBar::paneText(uint32_t indicator) const
{
    for (const Pane& pane : panes_)
        if (pane.id == indicator)
            return pane.label->text();
    return {};
}

bool CStatusBar::SetPaneText(uint32_t indicator, const QString& text)
{
    for (const Pane& pane : panes_) {
        // Lock panes are refused because the next updateIndicators would overwrite their text.
        if (pane.id == indicator && !isLockPane(indicator)) {
            pane.label->setText(text);
            return true;
        }
    }
    return false;
}

bool CStatusBar::setPaneDescription(uint32_t indicator, const QString& description)
{
    for (const Pane& pane : panes_) {
        if (pane.id == indicator) {
            pane.label->setAccessibleDescription(description);
            return true;
        }
    }
    return false;
}

std::vector<uint32_t> CStatusBar::paneIds() const
{
    std::vector<uint32_t> ids;
    for (const Pane& pane : panes_)
        ids.push_back(pane.id);
    return ids;
}

void CStatusBar::updateIndicators()
{
    LockKeys keys;
    // When the query fails, known holds all three lock panes at off, whatever keys contains.
    const bool known = queryLockKeys(keys);
    for (const Pane& pane : panes_) {
        if (!isLockPane(pane.id))
            continue;
        bool on = true;
        if (pane.id == ID_INDICATOR_CAPS)
            on = known && keys.caps;
        else if (pane.id == ID_INDICATOR_NUM)
            on = known && keys.num;
        else if (pane.id == ID_INDICATOR_SCRL)
            on = known && keys.scroll;
        pane.label->setText(on ? pane.label->property("indicatorText").toString() : QString());
        // A screen reader hears the key and whether it is on, where the pane shows a short text
        // or none.
        const QString name = lockPaneName(pane.id, on);
        // Updates run on each key release, so the name is set only when it has changed.
        if (pane.label->accessibleName() != name)
            pane.label->setAccessibleName(name);
    }
}

bool CStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // The lock keys change with key strokes, also while another application is active.
    switch (event->type()) {
    case QEvent::KeyRelease:
        // Qt hands a key event to the window object as well as to the widget; this test leaves out
        // the window's.
        if (watched->isWidgetType())
            updateIndicators();
        break;
    case QEvent::ApplicationActivate:
        updateIndicators();
        break;
    default:
        break;
    }
    // The base filter returns false, so the event is only observed and still reaches its target.
    return QStatusBar::eventFilter(watched, event);
}
