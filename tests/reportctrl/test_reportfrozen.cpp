// Tests of the frozen first column: it stays in view, and answers clicks, keys and edits,
// while the other columns scroll beneath it.
#include "reportctrl/flatheaderctrl.h"
#include "tests/reportctrl/painted.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportview.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int parameters = 12;
constexpr int nameWidth = 120;
constexpr int parameterWidth = 90;

int rowData[4];

// How the user scrolls the grid.
enum class Scroll { StepRight, PageRight, WheelRight, Drag, StepLeft, PageLeft };

} // namespace

Q_DECLARE_METATYPE(Scroll)

class TestReportFrozen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nameStaysInViewWhenScrolledRight();
    void clickOnTheNameEditsItWithoutScrolling();
    void keysRevealTheColumnsBeneath_data();
    void keysRevealTheColumnsBeneath();
    void headerOfTheNameSortsByName();
    void headerSizesTheName();
    void editorBeneathTheNameIsNotSeen();
    void narrowGridFreezesNothing();
    void scrollingMovesByWholeColumns_data();
    void numbersShowWholeInThePartOfTheirCellThatShows();
    void scrollingMovesByWholeColumns();

private:
    QModelIndex cell(int row, int column) const { return ctrl_->model()->index(row, column); }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Scrolled right as far as the grid goes.
    void scrollToTheEnd();
    int frozenWidth() const { return ctrl_->GetHeader()->frozenWidth(); }
    // The columns shown in part beneath the name, by number.
    QList<int> cutBeneathTheName() const;

    std::unique_ptr<QWidget> window_;
    CReportCtrl* ctrl_ = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

void TestReportFrozen::init()
{
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    auto* view = new CReportView(window_.get());
    layout->addWidget(view);
    view->setViewStyle(0x1033);
    view->OnInitialUpdate();
    ctrl_ = view->GetReportCtrl();
    // Every change of the table keeps to Qt's rules for models, or the test fails.
    tester_ = std::make_unique<QAbstractItemModelTester>(ctrl_->model(),
                                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    ctrl_->DefineColumn(0, 0x84000, nameWidth, "Name");
    ctrl_->DefineColumn(1, 0x14094001, 50, "ID");
    for (int p = 1; p <= parameters; ++p)
        ctrl_->DefineColumn(p + 1, 0x10084001, parameterWidth, QByteArray("P").append(QByteArray::number(p)).constData());
    for (int column = 0; column < parameters + 2; ++column)
        ctrl_->ShowColumn(column, column);
    ctrl_->setFrozenColumns(1);
    const char* names[] = {"Delta", "Alpha", "Gamma", "Beta"};
    for (int row = 0; row < 4; ++row) {
        ctrl_->InsertRow(row, &rowData[row]);
        ctrl_->SetCellText(row, 0, names[row]);
        ctrl_->SetCellText(row, 1, QByteArray::number(row + 1).constData());
        for (int p = 1; p <= parameters; ++p)
            ctrl_->SetCellText(row, p + 1, QByteArray::number(100 * p + row).constData());
    }
    ctrl_->SetCompareFunction(
        [](int row1, int column1, int row2, int column2, void* user) {
            char a[256];
            char b[256];
            auto* ctrl = static_cast<CReportCtrl*>(user);
            ctrl->GetCellText(row1, column1, a, sizeof a);
            ctrl->GetCellText(row2, column2, b, sizeof b);
            return qstrcmp(a, b);
        },
        ctrl_);
    window_->resize(600, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    ctrl_->setFocus();
    QVERIFY(ctrl_->setFocusCell(0, 0));
}

void TestReportFrozen::cleanup()
{
    tester_.reset();
    window_.reset();
}

void TestReportFrozen::scrollToTheEnd()
{
    QScrollBar* bar = ctrl_->horizontalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(bar->value() > nameWidth);
}

void TestReportFrozen::nameStaysInViewWhenScrolledRight()
{
    QCOMPARE(frozenWidth(), nameWidth);
    scrollToTheEnd();
    const QRect name = ctrl_->visualRect(cell(2, 0));
    QCOMPARE(name.left(), 0);
    QCOMPARE(ctrl_->indexAt(name.center()), cell(2, 0));
    // Right of the name, the cells are those scrolled there.
    const QRect last = ctrl_->visualRect(cell(2, parameters + 1));
    QVERIFY(last.right() < ctrl_->viewport()->width());
    QCOMPARE(ctrl_->indexAt(last.center()), cell(2, parameters + 1));

    const QStringList texts = paintedTexts(ctrl_->viewport());
    for (const char* text : {"Delta", "Alpha", "Gamma", "Beta", "1202"})
        QVERIFY2(texts.contains(QLatin1StringView(text)), qPrintable(texts.join(QLatin1Char(' '))));
    QVERIFY(paintedTexts(ctrl_->GetHeader()->viewport()).contains(QStringLiteral("Name")));

    // The cursor frame shows on the frozen cell, over what lies beneath it.
    const QColor highlight = ctrl_->palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = ctrl_->viewport()->grab().toImage();
    const QRect focus = ctrl_->visualRect(cell(0, 0));
    QCOMPARE(image.pixelColor(QPoint(focus.left(), focus.center().y()) * image.devicePixelRatio()), highlight);
}

void TestReportFrozen::clickOnTheNameEditsItWithoutScrolling()
{
    scrollToTheEnd();
    const int offset = ctrl_->horizontalScrollBar()->value();
    QTest::mouseClick(ctrl_->viewport(), Qt::LeftButton, {}, ctrl_->visualRect(cell(1, 0)).center());
    int row = -1;
    int column = -1;
    QVERIFY(ctrl_->getFocusCell(row, column));
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
    QCOMPARE(ctrl_->horizontalScrollBar()->value(), offset);

    QTest::keyClick(ctrl_, 'Z');
    QLineEdit* edit = editor();
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("Z"));
    QVERIFY(edit->geometry().left() >= 0 && edit->geometry().right() < nameWidth);
    QCOMPARE(ctrl_->horizontalScrollBar()->value(), offset);
    QTest::keyClick(edit, Qt::Key_Return);
    char text[256];
    ctrl_->GetCellText(1, 0, text, sizeof text);
    QCOMPARE(QByteArray(text), QByteArray("Z"));
    QCOMPARE(ctrl_->horizontalScrollBar()->value(), offset);
}

void TestReportFrozen::keysRevealTheColumnsBeneath_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::newRow("Left from the last column") << int(Qt::Key_Left) << parameters + 1;
    QTest::newRow("Right from the name") << int(Qt::Key_Right) << 0;
    QTest::newRow("Shift+Tab from the last column") << int(Qt::Key_Backtab) << parameters + 1;
}

void TestReportFrozen::keysRevealTheColumnsBeneath()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QVERIFY(ctrl_->setFocusCell(0, from));
    // Every cell the cursor comes to is seen whole, right of the name unless it is the name.
    for (int step = 0; step < parameters + 2; ++step) {
        int row = -1;
        int column = -1;
        QVERIFY(ctrl_->getFocusCell(row, column));
        const QRect r = ctrl_->visualRect(cell(row, column));
        const int left = column == 0 ? 0 : nameWidth;
        QVERIFY2(r.left() >= left && r.right() < ctrl_->viewport()->width(),
                 qPrintable(QStringLiteral("column %1 at %2..%3").arg(column).arg(r.left()).arg(r.right())));
        QCOMPARE(ctrl_->indexAt(r.center()), cell(row, column));
        QCOMPARE(ctrl_->visualRect(cell(row, 0)).left(), 0);
        QTest::keyClick(ctrl_, Qt::Key(key));
    }
}

void TestReportFrozen::headerOfTheNameSortsByName()
{
    scrollToTheEnd();
    CFlatHeaderCtrl* header = ctrl_->GetHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(nameWidth / 2, header->height() / 2));
    QCOMPARE(ctrl_->getSortColumn(), 0);
    char text[256];
    ctrl_->GetCellText(0, 0, text, sizeof text);
    QCOMPARE(QByteArray(text), QByteArray("Alpha"));
    // Right of the name, a click sorts by the column there.
    const int last = parameters + 1;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(last) + parameterWidth / 2, header->height() / 2));
    QCOMPARE(ctrl_->getSortColumn(), last);
}

void TestReportFrozen::headerSizesTheName()
{
    scrollToTheEnd();
    CFlatHeaderCtrl* header = ctrl_->GetHeader();
    QWidget* bar = header->viewport();
    const int y = header->height() / 2;
    const QPoint edge(nameWidth - 1, y);
    QTest::mousePress(bar, Qt::LeftButton, {}, edge);
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge + QPoint(30, 0)), bar->mapToGlobal(QPointF(edge + QPoint(30, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, edge + QPoint(30, 0));
    QCOMPARE(header->sectionSize(0), nameWidth + 30);
    QCOMPARE(ctrl_->getSortColumn(), -1);

    // A double-click on the edge fits the name to its texts, and sorts nothing.
    const QPoint newEdge(nameWidth + 29, y);
    QTest::mouseClick(bar, Qt::LeftButton, {}, newEdge);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, newEdge);
    QVERIFY(header->sectionSize(0) < nameWidth);
    QCOMPARE(ctrl_->getSortColumn(), -1);
}

void TestReportFrozen::editorBeneathTheNameIsNotSeen()
{
    const int column = 2;
    QVERIFY(ctrl_->setFocusCell(0, column));
    QTest::keyClick(ctrl_, Qt::Key_F2);
    QLineEdit* edit = editor();
    QVERIFY(edit);
    QScrollBar* bar = ctrl_->horizontalScrollBar();
    const int left = ctrl_->GetHeader()->sectionPosition(column);
    // Half beneath the name: only the part right of it shows.
    bar->setValue(left - nameWidth + parameterWidth / 2);
    QVERIFY(!edit->mask().isEmpty());
    QCOMPARE(edit->mapTo(ctrl_->viewport(), edit->mask().boundingRect().topLeft()).x(), nameWidth);
    // Wholly beneath it: the editor is out of view, still open.
    bar->setValue(left + parameterWidth);
    QVERIFY(edit->geometry().right() < 0);
    QCOMPARE(editor(), edit);
    bar->setValue(0);
    QVERIFY(edit->mask().isEmpty());
    QCOMPARE(edit->geometry().center(), ctrl_->visualRect(cell(0, column)).center());
}

void TestReportFrozen::narrowGridFreezesNothing()
{
    window_->resize(2 * nameWidth - 20, 300);
    QTRY_VERIFY(ctrl_->viewport()->width() < 2 * nameWidth);
    QCOMPARE(frozenWidth(), 0);
    scrollToTheEnd();
    QVERIFY(ctrl_->visualRect(cell(0, 0)).right() < 0);
}

QList<int> TestReportFrozen::cutBeneathTheName() const
{
    QList<int> cut;
    for (int column = 1; column < parameters + 2; ++column) {
        const QRect r = ctrl_->visualRect(cell(0, column));
        if (r.left() < nameWidth && r.right() >= nameWidth)
            cut.append(column);
    }
    return cut;
}

void TestReportFrozen::scrollingMovesByWholeColumns_data()
{
    QTest::addColumn<Scroll>("scroll");
    QTest::newRow("arrow right") << Scroll::StepRight;
    QTest::newRow("page right") << Scroll::PageRight;
    QTest::newRow("wheel right") << Scroll::WheelRight;
    QTest::newRow("drag the slider") << Scroll::Drag;
    QTest::newRow("arrow left") << Scroll::StepLeft;
    QTest::newRow("page left") << Scroll::PageLeft;
}

// Whatever moves the grid right or left, every column right of the name shows whole or not at
// all: the tail of a number beneath the name would read as another number. The last column is
// reached, and shows whole, the first comes back.
void TestReportFrozen::scrollingMovesByWholeColumns()
{
    QFETCH(Scroll, scroll);
    // Columns of different widths.
    ctrl_->SetColumnWidth(4, 150);
    ctrl_->SetColumnWidth(7, 35);
    // The grid lays the columns out anew when control returns to the event loop.
    QCoreApplication::processEvents();
    QScrollBar* bar = ctrl_->horizontalScrollBar();
    const bool left = scroll == Scroll::StepLeft || scroll == Scroll::PageLeft;
    if (left)
        scrollToTheEnd();
    QList<int> offsets{bar->value()};
    for (int move = 0; move < 3 * parameters; ++move) {
        switch (scroll) {
        case Scroll::StepRight:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Scroll::PageRight:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Scroll::StepLeft:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Scroll::PageLeft:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Scroll::WheelRight: {
            const QPointF at = ctrl_->viewport()->rect().center();
            QWheelEvent wheel(at, ctrl_->viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(ctrl_->viewport(), &wheel);
            break;
        }
        case Scroll::Drag:
            bar->setSliderDown(true);
            bar->setSliderPosition(bar->sliderPosition() + 37);
            bar->triggerAction(QAbstractSlider::SliderMove);
            bar->setSliderDown(false);
            break;
        }
        QVERIFY2(cutBeneathTheName().isEmpty(), qPrintable(QStringLiteral("at %1").arg(bar->value())));
        if (bar->value() != offsets.back())
            offsets.append(bar->value());
    }
    QVERIFY2(offsets.size() > 2, "scrolled in steps");
    const QRect last = ctrl_->visualRect(cell(0, parameters + 1));
    const QRect first = ctrl_->visualRect(cell(0, 1));
    if (left) {
        QCOMPARE(bar->value(), 0);
        QCOMPARE(first.left(), nameWidth);
    } else {
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(last.left() >= nameWidth && last.right() < ctrl_->viewport()->width());
    }
}

// Scrolled by a number of pixels (as a program may), a column partly beneath the name and one
// partly out of view at the right show each number whole in the part of their cells that
// shows, or as "###", never digits of it beside the name or at the edge.
void TestReportFrozen::numbersShowWholeInThePartOfTheirCellThatShows()
{
    const int column = 3;
    QScrollBar* bar = ctrl_->horizontalScrollBar();
    bar->setValue(ctrl_->GetHeader()->sectionPosition(column) - nameWidth + parameterWidth / 2);
    const QRect beneath = ctrl_->visualRect(cell(0, column));
    QVERIFY(beneath.left() < nameWidth && beneath.right() > nameWidth);
    QList<QPointF> starts;
    const QStringList texts = paintedTexts(ctrl_->viewport(), &starts);
    const QFontMetricsF metrics(ctrl_->font());
    const int right = ctrl_->viewport()->width();
    bool cutAtTheRight = false;
    for (int c = 2; c < parameters + 2; ++c)
        cutAtTheRight = cutAtTheRight || (ctrl_->columnViewportPosition(c) < right
                                          && ctrl_->columnViewportPosition(c) + parameterWidth > right);
    QVERIFY(cutAtTheRight);
    for (int i = 0; i < texts.size(); ++i) {
        if (!texts[i].front().isDigit() && texts[i].front() != QLatin1Char('#'))
            continue;
        const qreal end = starts[i].x() + metrics.horizontalAdvance(texts[i]);
        QVERIFY2(starts[i].x() >= nameWidth && end <= right,
                 qPrintable(QStringLiteral("%1 at %2..%3").arg(texts[i]).arg(starts[i].x()).arg(end)));
    }
    // The column beneath the name shows its numbers, which are short, whole right of it.
    QVERIFY(texts.contains(QStringLiteral("200")));
}

QTEST_MAIN(TestReportFrozen)
#include "test_reportfrozen.moc"
