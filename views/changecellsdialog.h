// CChangeCellsDialog: Edit > Change Cells...: an expression for the selected parameter cells,
// with a preview, as it is typed, of how many cells change and of the first ones, old -> new.
#pragma once

#include "dataset/calculatecells.h"
#include "dataset/columnset.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RecordList;

class CChangeCellsDialog : public QDialog {
    Q_OBJECT
public:
    // The rows of the preview.
    static constexpr int previewRows = 8;

    // places are cells of list (the records of columns.kind); list outlives the dialog.
    CChangeCellsDialog(ColumnSet columns, const RecordList& list, std::vector<CellPlace> places,
                       QWidget* parent = nullptr);

    // The changes the expression makes, as last previewed; empty while it is refused.
    std::vector<CellChange> takeChanges() { return std::move(result_.changes); }
    // The count line of the preview ("3 of 8 cells change") or why the expression is refused.
    QString summary() const;
    QString preview() const;

private:
    void calculate();

    ColumnSet columns_;
    const RecordList& list_;
    std::vector<CellPlace> places_;
    CalculatedCells result_;
    QLineEdit* expression_;
    QCheckBox* nearest_;
    QLabel* summary_;
    QPlainTextEdit* preview_;
    QDialogButtonBox* buttons_;
};
