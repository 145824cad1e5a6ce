// CChangePreviewDialog: what an import or a paste of several rows is about to change, shown
// before anything changes: the cells and records of each kind, the first changes with the names
// first ("Weapon 17 (ID 4711, "Pistol"): Damage 12 -> 14"), and a warning when the names
// change as a file saved in another encoding changes them; the action's button, or Cancel,
// which is the default when it warns.
#pragma once

#include "dataset/cellchange.h"
#include "dataset/columnset.h"

#include <QDialog>

#include <vector>

class DataSet;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

class CChangePreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The changes listed one by one; the rest are counted.
    static constexpr int previewRows = 12;

    // changes are of data's records, which hold what they held before the changes while the
    // dialog lives; columns the parameter columns of the kinds, for their captions and bases
    // (a kind without its set: "Parameter<p + 1>" in decimal). title heads the dialog ("Import
    // from /home/me/out"), action names its button ("&Import").
    CChangePreviewDialog(const QString& title, const QString& action, const std::vector<CellChange>& changes,
                         DataSet& data, const std::vector<ColumnSet>& columns, QWidget* parent = nullptr);

    // "37 names change — the file may have been saved in another encoding", or empty.
    QString warning() const;
    // A line per kind: "Weapon: 26 cells in 18 records".
    QString summary() const;
    QString preview() const;
    // Whether Enter cancels.
    bool cancelIsDefault() const;

private:
    QString changeLine(const CellChange& change, DataSet& data, const std::vector<ColumnSet>& columns) const;

    QLabel* warning_;
    QLabel* summary_;
    QPlainTextEdit* preview_;
    QDialogButtonBox* buttons_;
};
