/*
 * Turns the problem of a refused paste plan into one translated sentence, reading just the plan's
 * fields that belong to that problem. Rows and pasted lines count from 0 in the plan and from 1 in
 * the text, hence the + 1 in the cases. A refused cell also needs the data set's own wording,
 * which works in CP1251 bytes: the column's caption is encoded for it and its answer decoded
 * again.
 */
#include "views/pastereason.h"

#include "reportctrl/cp1251.h"

#include "dataset/messagetext.h"

#include <QCoreApplication>

namespace {
// The texts of a refused paste in the interface's language.
struct PasteReason {
    Q_DECLARE_TR_FUNCTIONS(PasteReason)
};
}

QString pasteRefusal(const PastePlan& plan, const std::vector<CellRow>& block,
                     const PasteGrid& grid, const std::function<QString(RecordCell)>& captionOf)
{
    switch (plan.problem) {
    case PasteProblem::None:
        break;
    case PasteProblem::NoText:
        return PasteReason::tr("Nothing pasted: the Clipboard holds no text");
    case PasteProblem::RowsPastEnd:
        // Three lines pasted at startRow 4 of a grid of 6 rows give "the 3 rows from row 5 run
        // past the last row, 6": the row count is also the last row's number.
        return PasteReason::tr("Nothing pasted: the %1 rows from row %2 run past the last row, %3")
            .arg(plan.lines)
            .arg(plan.startRow + 1)
            .arg(grid.rows.size());
    case PasteProblem::ColumnsPastEnd:
        // Both captions go in by one arg call, so a percent sign and digit in the first is not
        // taken for the second's place. back() needs a grid with at least one column.
        return PasteReason::tr("Nothing pasted: the %1 columns from %2 run past the last column, %3")
            .arg(blockWidth(block))
            .arg(captionOf(plan.startCell), captionOf(grid.columns.back()));
    case PasteProblem::RefusedCell: {
        const QString column = captionOf(plan.refusedCell);
        QByteArray caption;
        encodeCp1251(column, caption);
        const RecordCell cell = plan.refusedCell;
        // A parameter beyond the end of grid.hex counts as decimal.
        const bool hex = cell.isParameter() && std::size_t(cell.number()) < grid.hex.size() &&
                         grid.hex[std::size_t(cell.number())];
        const std::string why =
            refusalText(plan.refusal, std::string_view(caption.constData(), std::size_t(caption.size())), hex,
                        plan.narrowing);
        // The value is cut and escaped: a pasted megabyte stays a line of the status bar.
        const std::string shown = plan.refusedText.empty() ? std::string() : messageValue(plan.refusedText, true);
        return PasteReason::tr("Nothing pasted: \"%1\" in row %2, %3: %4")
            .arg(QString::fromStdString(shown))
            .arg(plan.refusedRow + 1)
            .arg(column, decodeCp1251(why));
    }
    case PasteProblem::OnlyId:
        return PasteReason::tr("Nothing pasted: the ID column is never changed");
    case PasteProblem::UnknownId:
        return PasteReason::tr("Nothing pasted: no row shown has the ID \"%1\" of pasted line %2")
            .arg(QString::fromStdString(messageValue(plan.idText, true)))
            .arg(plan.blockLine + 1);
    case PasteProblem::RepeatedId:
        return PasteReason::tr("Nothing pasted: the ID \"%1\" of pasted line %2 is an earlier line's too")
            .arg(QString::fromStdString(messageValue(plan.idText, true)))
            .arg(plan.blockLine + 1);
    }
    // None comes here and gives a null string.
    return {};
}
