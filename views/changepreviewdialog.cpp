/*
 * Shows a list of pending cell changes and asks whether to make them. The constructor does the
 * work once: ChangePreview counts the changes by kind, orders them and judges the names, and its
 * answers fill the summary, the sample lines, the warning and the choice of default button.
 * Nothing is written to the data; the old values are read from the records, so the dialog has to
 * be built before the changes are made. The user's answer is the dialog's accept or reject.
 */
#include "views/changepreviewdialog.h"

#include "views/dvklumview.h"

#include "reportctrl/cp1251.h"

#include "dataset/changepreview.h"
#include "dataset/dataset.h"
#include "dataset/kindcolumns.h"
#include "dataset/parametertext.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
// The result points into columns and lasts no longer than that vector's elements; it is null when
// the kind has no set, which changeLine allows for.
const ColumnSet* columnsOf(RecordKind kind, const std::vector<ColumnSet>& columns)
{
    const auto found =
        std::find_if(columns.begin(), columns.end(), [kind](const ColumnSet& set) { return set.kind == kind; });
    return found == columns.end() ? nullptr : &*found;
}
}

CChangePreviewDialog::CChangePreviewDialog(const QString& title, const QString& action,
                                           const std::vector<CellChange>& changes, DataSet& data,
                                           const std::vector<ColumnSet>& columns, QWidget* parent)
    : QDialog(parent), warning_(new QLabel(this)), summary_(new QLabel(this)), preview_(new QPlainTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Cancel, this))
{
    setWindowTitle(title);
    const ChangePreview preview(changes);
    const QLocale locale;

    QStringList kinds;
    for (const KindChangeCount& kind : preview.kinds()) {
        const QString cells = locale.toString(kind.cells);
        const QString records = locale.toString(kind.records);
        const QString caption = CDvklumView::kindCaption(kind.kind);
        // A cell is in one record: three forms of the sentence cover the English numbers.
        if (kind.cells == 1)
            kinds << tr("%1: %2 cell in %3 record").arg(caption, cells, records);
        else if (kind.records == 1)
            kinds << tr("%1: %2 cells in %3 record").arg(caption, cells, records);
        else
            kinds << tr("%1: %2 cells in %3 records").arg(caption, cells, records);
    }
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setText(kinds.join(QLatin1Char('\n')));

    QStringList lines;
    // order() holds indices into changes, so the caller's list is not rearranged and each line is
    // looked up through it.
    for (std::size_t i = 0; i < preview.order().size() && i < std::size_t(previewRows); ++i)
        lines << changeLine(changes[preview.order()[i]], data, columns);
    // With 30 changes the first 12 are listed and this line reads "... and 18 more".
    if (changes.size() > std::size_t(previewRows))
        lines << tr("... and %1 more").arg(locale.toString(qulonglong(changes.size() - std::size_t(previewRows))));
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setReadOnly(true);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setPlainText(lines.join(QLatin1Char('\n')));
    // Two spare lines on top of those listed, the count held to previewRows: 3 lines ask for 5
    // line heights, 13 with the "more" line for 14.
    preview_->setMinimumHeight(preview_->fontMetrics().lineSpacing() * (std::min(int(lines.size()), previewRows) + 2));

    auto* layout = new QVBoxLayout(this);
    warning_->setObjectName(QStringLiteral("warning"));
    // The warning joins the layout only when it is needed; otherwise the label stays hidden and
    // empty, and warning() returns an empty text.
    if (preview.suspectsEncoding()) {
        // tr takes its count as an int, so an unsigned count above INT_MAX is held to it rather
        // than turning negative.
        const int names = int(std::min<uint32_t>(preview.namesChanged(), INT_MAX));
        warning_->setText(names == 1
                              ? tr("%n name changes — the file may have been saved in another encoding", nullptr, names)
                              : tr("%n names change — the file may have been saved in another encoding", nullptr, names));
        warning_->setWordWrap(true);
        QFont bold = warning_->font();
        bold.setBold(true);
        warning_->setFont(bold);
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
        auto* row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(warning_, 1);
        layout->addLayout(row);
    } else {
        warning_->hide();
    }
    layout->addWidget(summary_);
    layout->addWidget(preview_);
    layout->addWidget(buttons_);

    // AcceptRole makes this button raise accepted whatever its caption, so the caller is free to
    // name the action.
    QPushButton* accept = buttons_->addButton(action, QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("accept"));
    QPushButton* cancel = buttons_->button(QDialogButtonBox::Cancel);
    // An accident is not taken by a quick Enter.
    QPushButton* chosen = preview.suspectsEncoding() ? cancel : accept;
    // Enter presses the default button and Space the focused one, so both are set to the same.
    chosen->setDefault(true);
    chosen->setFocus(Qt::OtherFocusReason);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(std::max(620, sizeHint().width()), sizeHint().height());
}

QString CChangePreviewDialog::changeLine(const CellChange& change, DataSet& data,
                                         const std::vector<ColumnSet>& columns) const
{
    const GameRecord& record = *data.list(change.kind).item(change.record);
    const QString name = decodeCp1251(record.name.text());
    QString caption;
    QString before;
    QString after;
    if (change.cell.isName()) {
        caption = tr("Name");
        before = QLatin1Char('"') + name + QLatin1Char('"');
        after = QLatin1Char('"') + decodeCp1251(change.nameAfter) + QLatin1Char('"');
    } else if (change.cell.isId()) {
        caption = tr("ID");
        before = QString::number(record.id);
        after = QString::number(change.after);
    } else {
        const int32_t p = change.cell.number();
        const ColumnSet* set = columnsOf(change.kind, columns);
        const bool hex = set && set->isHex(change.cell);
        // A missing set, or a parameter past its captions, falls back to the text of
        // parameterSection, so p does not index beyond the captions.
        caption = set && std::size_t(p) < set->captions.size() ? decodeCp1251(set->captions[std::size_t(p)])
                                                                : QString::fromStdString(parameterSection(p));
        // One buffer does for both, as each assignment to a QString copies the text before the
        // next call overwrites it.
        char text[parameterTextSize];
        before = QLatin1String(formatParameter(record.getParameter(p), hex, text));
        after = QLatin1String(formatParameter(change.after, hex, text));
    }
    // Records count from 0 in the change and from 1 on screen: record 16 is shown as 17. A single
    // arg call keeps a "%5" within a name from being replaced.
    return tr("%1 %2 (ID %3, \"%4\"): %5 %6 -> %7")
        .arg(CDvklumView::kindCaption(change.kind), QString::number(change.record + 1), QString::number(record.id),
             name, caption, before, after);
}

QString CChangePreviewDialog::warning() const
{
    return warning_->text();
}

QString CChangePreviewDialog::summary() const
{
    return summary_->text();
}

QString CChangePreviewDialog::preview() const
{
    return preview_->toPlainText();
}

bool CChangePreviewDialog::cancelIsDefault() const
{
    return buttons_->button(QDialogButtonBox::Cancel)->isDefault();
}
