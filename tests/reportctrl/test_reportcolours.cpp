// The grid's colours read from its pixels under the palettes users run it with: light and dark
// Fusion, and the high-contrast ones. The cursor frame, the selection, the highlighted rows and
// both kinds of mark stay apart from each other and from the background, and marked text stays
// legible.
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportsource.h"
#include "reportctrl/reportview.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

int rowData[4];

// Marks: row 0 plain, rows 1 and 2 in the highlighted rows of the selection the test makes.
class MarkedCells : public CReportSource {
public:
    QByteArrayView cellText(int, int column, void*, char*) const override { return column == 0 ? "Name" : "7"; }
    void sortKey(int, int, void*, std::uint64_t&, std::string&) const override { }
    ReportMark cellMark(int row, int column, void*) const override
    {
        if (column == 2 && row <= 1)
            return ReportMark::Changed;
        if ((column == 3 && row == 0) || (column == 2 && row == 2))
            return ReportMark::Compared;
        return ReportMark::None;
    }
};

QPalette darkFusion()
{
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor blue(42, 130, 218);
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window},
             {QPalette::WindowText, Qt::white},
             {QPalette::Base, QColor(25, 25, 25)},
             {QPalette::AlternateBase, window},
             {QPalette::ToolTipBase, window},
             {QPalette::ToolTipText, Qt::white},
             {QPalette::Text, Qt::white},
             {QPalette::Button, window},
             {QPalette::ButtonText, Qt::white},
             {QPalette::BrightText, Qt::red},
             {QPalette::Link, blue},
             {QPalette::Highlight, blue},
             {QPalette::HighlightedText, Qt::black}})
        p.setColor(role, colour);
    return p;
}

// Windows' high-contrast themes by their system colours.
QPalette highContrast(QColor base, QColor text, QColor highlight, QColor highlightedText)
{
    QPalette p(text, base, text, text, text, text, text, base, base);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    return p;
}

// How far apart two colours are, as the distance in RGB.
double distance(QColor a, QColor b)
{
    const double r = a.red() - b.red();
    const double g = a.green() - b.green();
    const double bl = a.blue() - b.blue();
    return std::sqrt(r * r + g * g + bl * bl);
}

// The contrast ratio of text on a background, as accessibility guidelines measure it.
double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Apart enough to be told from each other at a glance.
constexpr double apart = 45;

} // namespace

class TestReportColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void cursorSelectionAndMarksStayApart_data();
    void cursorSelectionAndMarksStayApart();

private:
    QColor pixel(const QImage& image, int row, int column) const;

    std::unique_ptr<QWidget> window_;
    CReportCtrl* ctrl_ = nullptr;
    MarkedCells cells_;
};

void TestReportColours::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestReportColours::cleanup()
{
    window_.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

QColor TestReportColours::pixel(const QImage& image, int row, int column) const
{
    // Near the left edge of a right-aligned cell of one digit: the background, clear of the
    // text and of a cursor frame.
    const QRect cell = ctrl_->visualRect(ctrl_->model()->index(row, column));
    return image.pixelColor(QPoint(cell.left() + 6, cell.center().y()) * image.devicePixelRatio());
}

void TestReportColours::cursorSelectionAndMarksStayApart_data()
{
    QTest::addColumn<QPalette>("palette");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("light Fusion") << fusion->standardPalette();
    QTest::newRow("dark Fusion") << darkFusion();
    QTest::newRow("high contrast black")
        << highContrast(Qt::black, Qt::white, QColor(0x1A, 0xEB, 0xFF), Qt::black);
    QTest::newRow("high contrast white")
        << highContrast(Qt::white, Qt::black, QColor(0x37, 0x00, 0x6E), Qt::white);
}

void TestReportColours::cursorSelectionAndMarksStayApart()
{
    QFETCH(QPalette, palette);
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    auto* view = new CReportView(window_.get());
    layout->addWidget(view);
    auto* other = new QLineEdit(window_.get());
    layout->addWidget(other);
    // As the record views: extended selection shown also without the focus, both grids, a cursor.
    view->setViewStyle(0x1032);
    view->OnInitialUpdate();
    ctrl_ = view->GetReportCtrl();
    ctrl_->setSource(&cells_);
    ctrl_->DefineColumn(0, 0x84000, 100, "Name");
    ctrl_->DefineColumn(1, 0x4094001, -1, "  ID  ");
    for (int column = 2; column < 6; ++column)
        ctrl_->DefineColumn(column, 0x84001, 80, "P");
    for (int column = 0; column < 6; ++column)
        ctrl_->ShowColumn(column, column);
    for (int row = 0; row < 4; ++row)
        ctrl_->InsertRow(row, &rowData[row]);
    window_->resize(700, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The palette comes after the control is made, as a switch of the system's palette does.
    QApplication::setPalette(palette);
    // In a window that is not active too the selection takes the palette's colour.
    QTRY_COMPARE(ctrl_->palette().color(QPalette::Inactive, QPalette::Highlight),
                 palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(ctrl_->palette().color(QPalette::Base), palette.color(QPalette::Base));
    // Rows 1 and 2 highlighted, P3 and P4 of them selected, the cursor on row 1's P3.
    ctrl_->selectCells({1, 2}, {4, 5});
    ctrl_->setFocus();
    QTRY_VERIFY(ctrl_->hasFocus());

    QImage image = ctrl_->viewport()->grab().toImage();
    const QColor base = pixel(image, 3, 2);
    const QColor rowTint = pixel(image, 1, 3);
    const QColor selected = pixel(image, 2, 5);
    const QColor changed = pixel(image, 0, 2);
    const QColor compared = pixel(image, 0, 3);
    const QRect cursor = ctrl_->visualRect(ctrl_->model()->index(1, 4));
    const QColor frame = image.pixelColor(QPoint(cursor.left(), cursor.center().y()) * image.devicePixelRatio());
    const QColor insideCursor = pixel(image, 1, 4);
    QCOMPARE(insideCursor, base);
    QCOMPARE(pixel(image, 2, 3), rowTint);
    // A mark looks the same in a highlighted row.
    QCOMPARE(pixel(image, 1, 2), changed);
    QCOMPARE(pixel(image, 2, 2), compared);

    const struct {
        const char* name;
        QColor colour;
    } shown[] = {{"background", base}, {"highlighted row", rowTint}, {"selection", selected},
                 {"changed", changed}, {"compared", compared}};
    for (const auto& a : shown) {
        for (const auto& b : shown) {
            // The row tint is meant to be faint beside the background; every other pair stands apart.
            if (&a >= &b || (QByteArray(a.name) == "background" && QByteArray(b.name) == "highlighted row"))
                continue;
            QVERIFY2(distance(a.colour, b.colour) >= apart,
                     qPrintable(QStringLiteral("%1 %2 and %3 %4").arg(QLatin1String(a.name), a.colour.name(),
                                                                       QLatin1String(b.name), b.colour.name())));
        }
    }
    QVERIFY2(distance(rowTint, base) > 10, qPrintable(rowTint.name()));
    for (const QColor& around : {base, rowTint})
        QVERIFY2(distance(frame, around) >= apart, qPrintable(frame.name() + QLatin1Char(' ') + around.name()));
    const QColor text = ctrl_->palette().color(QPalette::Text);
    for (const QColor& mark : {changed, compared})
        QVERIFY2(contrast(text, mark) >= 4.5, qPrintable(mark.name()));

    // Without the focus the selection and the frame, dimmed, stay.
    other->setFocus();
    QTRY_VERIFY(!ctrl_->hasFocus());
    image = ctrl_->viewport()->grab().toImage();
    QCOMPARE(pixel(image, 2, 5), selected);
    const QColor dimmed = image.pixelColor(QPoint(cursor.left(), cursor.center().y()) * image.devicePixelRatio());
    for (const QColor& around : {base, rowTint})
        QVERIFY2(distance(dimmed, around) >= apart, qPrintable(dimmed.name() + QLatin1Char(' ') + around.name()));
}

QTEST_MAIN(TestReportColours)
#include "test_reportcolours.moc"
