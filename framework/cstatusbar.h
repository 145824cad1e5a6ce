// CStatusBar: the frame's status bar: a message pane showing the idle text ("Ready") or a
// prompt, and indicator panes for the lock keys.
#pragma once

#include <QStatusBar>

#include <cstdint>
#include <span>
#include <vector>

class QLabel;

class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CStatusBar(QWidget* parent);
    ~CStatusBar() override;

    // The panes after the message pane: ID_INDICATOR_CAPS, _NUM and _SCRL light while their
    // lock is on, where the platform tells; any other number shows its string-table text
    // until SetPaneText (its width is the text's at least).
    // ID_SEPARATOR in the list stands for the message pane itself. False for an empty list.
    bool SetIndicators(std::span<const uint32_t> indicators);
    // Shows text in the message pane until the next prompt replaces it: its first line, cut
    // to 300 characters.
    void SetMessageText(const QString& text);
    // Shows why something was refused, as SetMessageText does, until another message or
    // endRefusal replaces it.
    void SetRefusalText(const QString& text);
    // Clears the message pane when it still shows the refusal set last.
    void endRefusal();
    // True when text shows whole in the message pane: one line, as wide as the pane is now.
    bool fitsMessagePane(const QString& text) const;
    // The text of the indicator pane with that number ("" while off); empty for none.
    QString paneText(uint32_t indicator) const;
    // Sets the text of a pane other than the lock keys'; false when there is no such pane.
    bool SetPaneText(uint32_t indicator, const QString& text);
    // Tells a screen reader what the pane with that number shows; false when there is none.
    bool setPaneDescription(uint32_t indicator, const QString& description);
    // The numbers of the panes after the message pane, in order.
    std::vector<uint32_t> paneIds() const;
    // Reads the lock keys again.
    void updateIndicators();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane {
        uint32_t id;
        QLabel* label;
    };
    QLabel* idle_;
    QString refusal_; // as the message pane shows it
    std::vector<Pane> panes_;
};
