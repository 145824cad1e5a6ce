// CFindBar: the filter line above a record view's grid: the text or condition typed there
// narrows the rows shown; what is wrong with a condition is shown under the line.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

class CFindBar : public QWidget {
    Q_OBJECT
public:
    explicit CFindBar(QWidget* parent = nullptr);

    QString text() const;
    // Shows the bar with the focus in its line, the text selected.
    void activate();
    // Shows what is wrong with the condition typed under the line; an empty text hides it.
    void setFault(const QString& fault);
    QString fault() const;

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
    QLabel* fault_;
};
