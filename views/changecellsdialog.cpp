/*
 * Lets the user type an expression for the selected cells and shows at once what it would change.
 * Both inputs, the expression and the nearest-value box, run calculate, which works out everything
 * afresh from the places fixed at construction: it encodes the text, compiles it, calculates the
 * cells and fills the count line, the preview and the state of OK. The records are only read;
 * takeChanges moves the outcome out of the dialog, so it can be fetched once.
 */
#include "views/changecellsdialog.h"

#include "reportctrl/cp1251.h"

#include "dataset/parametertext.h"
#include "dataset/recordlist.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The captions of the columns the places are in, in the order of the columns.
QString columnList(const ColumnSet& columns, const std::vector<CellPlace>& places)
{
    std::vector<int32_t> parameters;
    for (const CellPlace& place : places)
        parameters.push_back(place.parameter);
    // unique drops only equal neighbours, hence the sort: places in parameters 5, 2, 5 become 2, 5
    // and give two captions in column order.
    std::sort(parameters.begin(), parameters.end());
    parameters.erase(std::unique(parameters.begin(), parameters.end()), parameters.end());
    QStringList captions;
    for (const int32_t p : parameters)
        captions << decodeCp1251(columns.captions[size_t(p)]);
    return captions.join(QStringLiteral(", "));
}
}

CChangeCellsDialog::CChangeCellsDialog(ColumnSet columns, const RecordList& list, std::vector<CellPlace> places,
                                       QWidget* parent)
    : QDialog(parent), columns_(std::move(columns)), list_(list), places_(std::move(places)),
      expression_(new QLineEdit(this)),
      nearest_(new QCheckBox(tr("&Store the nearest value a cell can hold instead of refusing"), this)),
      summary_(new QLabel(this)), preview_(new QPlainTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("Change Cells"));
    const QLocale locale;
    auto* what = new QLabel(tr("New value of %1 selected cells of %2, in x (the cell's value) and the other columns by "
                               "caption, for example round(x * 1.1), min(x, 5000) or [Damage] * 12 + Range / 10:")
                                .arg(locale.toString(qulonglong(places_.size())), columnList(columns_, places_)),
                            this);
    what->setWordWrap(true);
    what->setBuddy(expression_);
    expression_->setObjectName(QStringLiteral("expression"));
    nearest_->setObjectName(QStringLiteral("nearest"));
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setReadOnly(true);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setMinimumHeight(preview_->fontMetrics().lineSpacing() * (previewRows + 1));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addWidget(expression_);
    layout->addWidget(nearest_);
    layout->addWidget(summary_);
    layout->addWidget(preview_);
    layout->addWidget(buttons_);
    resize(560, sizeHint().height());

    // Either signal recalculates; the new text or state it carries is dropped, as calculate reads
    // the widgets itself.
    connect(expression_, &QLineEdit::textChanged, this, &CChangeCellsDialog::calculate);
    connect(nearest_, &QCheckBox::toggled, this, &CChangeCellsDialog::calculate);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once by hand, as no signal has come yet: the empty expression leaves OK disabled.
    calculate();
}

QString CChangeCellsDialog::summary() const
{
    return summary_->text();
}

QString CChangeCellsDialog::preview() const
{
    return preview_->toPlainText();
}

void CChangeCellsDialog::calculate()
{
    // The former result, preview and OK go first, so that each early return below leaves no stale
    // change to take or accept.
    result_ = {};
    preview_->clear();
    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    if (expression_->text().trimmed().isEmpty()) {
        summary_->setText(QString());
        return;
    }
    QByteArray text;
    // The captions are code page 1251 bytes, so the expression has to be in the same bytes for its
    // caption names to match.
    if (!encodeCp1251(expression_->text(), text)) {
        summary_->setText(tr("The expression holds a character that no caption holds"));
        return;
    }
    CellExpression expression;
    if (!expression.compile(std::string_view(text.constData(), size_t(text.size())), columns_)) {
        summary_->setText(QString::fromStdString(expression.reason()));
        return;
    }
    result_ = calculateCells(expression, columns_, list_, places_, nearest_->isChecked());
    if (!result_.refusal.empty()) {
        summary_->setText(QString::fromStdString(result_.refusal));
        return;
    }
    const QLocale locale;
    QString count = tr("%1 of %2 cells change").arg(locale.toString(qulonglong(result_.changes.size())),
                                                               locale.toString(qulonglong(places_.size())));
    if (result_.moved > 0)
        count += tr("; %1 given the nearest value the cell can hold").arg(locale.toString(result_.moved));
    summary_->setText(count);
    QStringList lines;
    for (size_t i = 0; i < result_.changes.size() && i < size_t(previewRows); ++i) {
        const CellChange& change = result_.changes[i];
        // The changes are not made yet, so the record still holds the old value for the left of
        // the arrow.
        const GameRecord& record = *list_.item(change.record);
        const int32_t p = change.cell.number();
        const bool hex = columns_.isHex(change.cell);
        // QLatin1String only points at its characters, so the two texts need a buffer each until
        // arg has copied them.
        char before[parameterTextSize];
        char after[parameterTextSize];
        // All four go in one arg call, so a "%2" inside a record name is not taken for a
        // placeholder.
        lines << QStringLiteral("%1  %2: %3 -> %4")
                     .arg(decodeCp1251(record.name.text()), decodeCp1251(columns_.captions[size_t(p)]),
                          QLatin1String(formatParameter(record.getParameter(p), hex, before)),
                          QLatin1String(formatParameter(change.after, hex, after)));
    }
    if (result_.changes.size() > size_t(previewRows))
        lines << QStringLiteral("...");
    preview_->setPlainText(lines.join(QLatin1Char('\n')));
    // An expression can compile and still change no cell; OK then stays disabled.
    ok->setEnabled(!result_.changes.empty());
}
