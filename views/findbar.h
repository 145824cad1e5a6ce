// CFindBar: the filter line above a record view's grid: the text typed there narrows the rows
// shown.
#pragma once

#include <QWidget>

class QLineEdit;

class CFindBar : public QWidget {
    Q_OBJECT
public:
    explicit CFindBar(QWidget* parent = nullptr);

    QString text() const;
    // Shows the bar with the focus in its line, the text selected.
    void activate();

signals:
    // The text changed as the user typed.
    void textEdited(const QString& text);
    // Enter or Down: the user goes on to the rows.
    void toRows();
    // Esc or the close button: the filter ends.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line_;
};
