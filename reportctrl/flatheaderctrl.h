// CFlatHeaderCtrl: the report control's column header, with switchable tooltips.
#pragma once

#include <QHeaderView>

class CFlatHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CFlatHeaderCtrl(QWidget* parent = nullptr);

    // Tooltips (the model's tool-tip texts) are off until enabled.
    void EnableTips(bool enable);
    // The width that shows the section's caption whole.
    int CaptionWidth(int section) const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    bool tips_ = false;
};
