// What a screen reader finds in the editor: the grid as a table whose current cell tells its
// value and column and whose rows are named by the frozen name column, the cell editor naming
// its cell, the cursor's moves told, the order Tab takes, the header, and names on the
// toolbar's buttons, the panes and the find bar.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/cp1251.h"
#include "reportctrl/reportaccessiblecell.h"
#include "reportctrl/reportctrl.h"
#include "views/dvklumview.h"
#include "views/findbar.h"

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {
// The sample game's Weapon parameter 0, a decimal column.
constexpr int damage = parameterColumn(0);

QStringList names(const QList<QAccessibleInterface*>& cells)
{
    QStringList names;
    for (QAccessibleInterface* cell : cells)
        names.append(cell->text(QAccessible::Name));
    return names;
}

// The column's place among the displayed columns, as a screen reader counts the columns.
int position(const CReportCtrl& ctrl, int column)
{
    const std::vector<int> displayed = ctrl.getDisplayedColumns();
    return static_cast<int>(std::find(displayed.begin(), displayed.end(), column) - displayed.begin());
}

// What a screen reader is told has the focus: a cell by its row and the control's column, or a widget.
struct Focus {
    QObject* widget = nullptr;
    int row = -1;
    int column = -1;
    QString name;
};

// Keeps every focus event told to a screen reader while it lives, with accessibility on.
class FocusRecorder {
public:
    FocusRecorder()
    {
        told().clear();
        renamed().clear();
        previous_ = QAccessible::installUpdateHandler(&FocusRecorder::record);
    }
    ~FocusRecorder()
    {
        QAccessible::installUpdateHandler(previous_);
    }
    FocusRecorder(const FocusRecorder&) = delete;
    FocusRecorder& operator=(const FocusRecorder&) = delete;

    static std::vector<Focus>& told()
    {
        static std::vector<Focus> focus;
        return focus;
    }
    // The cells told to have a new name (their text), with it.
    static std::vector<Focus>& renamed()
    {
        static std::vector<Focus> cells;
        return cells;
    }
    // The cell told last, as (row, column); (-1, -1) when the last was none.
    static QPoint lastCell() { return told().empty() ? QPoint(-1, -1) : QPoint(told().back().row, told().back().column); }

private:
    static void record(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::Focus && event->type() != QAccessible::NameChanged)
            return;
        QAccessibleInterface* shown = event->accessibleInterface();
        if (!shown)
            return;
        Focus focus;
        focus.name = shown->text(QAccessible::Name);
        if (const auto* cell = dynamic_cast<const ReportAccessibleCell*>(shown)) {
            focus.row = cell->row();
            focus.column = cell->column();
        } else {
            focus.widget = shown->object();
        }
        if (event->type() == QAccessible::Focus)
            told().push_back(focus);
        else if (focus.row >= 0)
            renamed().push_back(focus);
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};
} // namespace

class TestAccessibility : public EditorTest {
    Q_OBJECT
private slots:
    void currentCellIsATableCellWithValueAndColumn();
    void frozenNameColumnNamesTheRows();
    void tableHasTheColumnsAsDisplayed_data();
    void tableHasTheColumnsAsDisplayed();
    void cellsBeneathTheFrozenColumnAreInvisible();
    void cellEditorNamesItsCell_data();
    void cellEditorNamesItsCell();
    void cursorMovesAreToldWhileTheGridHasTheFocus();
    void aValueChangedUnderTheCursorIsToldAgain();
    void tabGoesFromTheFindLineToTheGridAndTheTabs();
    void headerIsNamed();
    void everyToolbarButtonHasAName();
    void panesAndFindBarAreNamed();
};

void TestAccessibility::currentCellIsATableCellWithValueAndColumn()
{
    editor_->click(Weapon, 2, damage);
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(ctrl);
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Weapon records"));
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), ctrl->model()->rowCount());
    const QModelIndex current = ctrl->currentIndex();
    QCOMPARE(current.row(), 2);
    QCOMPARE(current.column(), damage);
    QAccessibleInterface* cell = table->cellAt(current.row(), position(*ctrl, damage));
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QString::fromLatin1(editor_->cell(Weapon, 2, damage)));
    const QString caption = ctrl->model()->headerData(damage, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(cell->text(QAccessible::Description), caption);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), 2);
    QCOMPARE(place->columnIndex(), position(*ctrl, damage));
    QVERIFY(place->isSelected());
    QCOMPARE(names(place->columnHeaderCells()), QStringList{caption});
    QCOMPARE(grid->focusChild(), cell);
}

void TestAccessibility::frozenNameColumnNamesTheRows()
{
    editor_->click(Weapon, 3, damage);
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QScrollBar* bar = ctrl->horizontalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(bar->value() > 0);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(ctrl);
    QAccessibleTableInterface* table = grid->tableInterface();
    // Scrolled to the last columns, a name is found where it is drawn, at the left edge.
    QCOMPARE(position(*ctrl, nameColumn), 0);
    QAccessibleInterface* name = table->cellAt(3, 0);
    QVERIFY(name);
    const QPoint viewport = ctrl->viewport()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(name->rect().left(), viewport.x());
    QVERIFY(!name->state().invisible);
    QCOMPARE(grid->childAt(name->rect().center().x(), name->rect().center().y()), name);
    const QString record = decodeCp1251(editor_->cell(Weapon, 3, nameColumn));
    QCOMPARE(name->text(QAccessible::Name), record);
    QCOMPARE(name->text(QAccessible::Description), QStringLiteral("Name"));
    // Every cell of the row has the name cell as its row's header, beside its column's.
    for (const int column : {nameColumn, idColumn, damage}) {
        QAccessibleTableCellInterface* cell = table->cellAt(3, position(*ctrl, column))->tableCellInterface();
        QCOMPARE(cell->rowHeaderCells(), QList<QAccessibleInterface*>{name});
    }
    QCOMPARE(names(table->cellAt(3, position(*ctrl, idColumn))->tableCellInterface()->columnHeaderCells()),
             QStringList{QStringLiteral("ID")});
}

void TestAccessibility::tableHasTheColumnsAsDisplayed_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("as defined") << QString();
    QTest::newRow("a column moved") << QStringLiteral("move");
    QTest::newRow("a column hidden") << QStringLiteral("hide");
}

void TestAccessibility::tableHasTheColumnsAsDisplayed()
{
    QFETCH(QString, change);
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    auto* header = static_cast<CFlatHeaderCtrl*>(ctrl->horizontalHeader());
    const int moved = parameterColumn(2);
    if (change == QStringLiteral("move"))
        header->moveSection(header->visualIndex(moved), header->visualIndex(idColumn));
    else if (change == QStringLiteral("hide"))
        emit header->sectionShownChanged(moved, false);
    const std::vector<int> displayed = ctrl->getDisplayedColumns();
    QCOMPARE(std::find(displayed.begin(), displayed.end(), moved) != displayed.end(), change != QStringLiteral("hide"));
    if (change == QStringLiteral("move"))
        QCOMPARE(displayed[1], moved);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(ctrl);
    QAccessibleTableInterface* table = grid->tableInterface();
    const int columns = static_cast<int>(displayed.size());
    QCOMPARE(table->columnCount(), columns);
    QCOMPARE(grid->childCount(), (table->rowCount() + 1) * columns);
    QVERIFY(!table->cellAt(0, columns));
    // The header cells come first, then the rows, each cell where the user sees it.
    const int row = 4;
    for (int column = 0; column < columns; ++column) {
        const QString caption =
            ctrl->model()->headerData(displayed[static_cast<std::size_t>(column)], Qt::Horizontal, Qt::AccessibleTextRole).toString();
        QAccessibleInterface* headerCell = grid->child(column);
        QCOMPARE(headerCell->role(), QAccessible::ColumnHeader);
        QCOMPARE(headerCell->text(QAccessible::Name), caption);
        QCOMPARE(table->columnDescription(column), caption);
        QAccessibleInterface* cell = table->cellAt(row, column);
        QCOMPARE(cell->text(QAccessible::Description), caption);
        QCOMPARE(cell->text(QAccessible::Name), decodeCp1251(editor_->cell(Weapon, row, displayed[static_cast<std::size_t>(column)])));
        QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
        QCOMPARE(cell->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface*>{headerCell});
        const int index = grid->indexOfChild(cell);
        QCOMPARE(index, (row + 1) * columns + column);
        QCOMPARE(grid->child(index), cell);
        QCOMPARE(cell->parent(), grid);
    }
}

void TestAccessibility::cellsBeneathTheFrozenColumnAreInvisible()
{
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    auto* header = static_cast<CFlatHeaderCtrl*>(ctrl->horizontalHeader());
    QVERIFY(header->frozenWidth() >= header->sectionSize(damage));
    // Scrolled so that the damage column lies beneath the frozen name column.
    ctrl->horizontalScrollBar()->setValue(header->sectionPosition(damage));
    QCOMPARE(header->sectionViewportPosition(damage), 0);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(ctrl);
    QAccessibleTableInterface* table = grid->tableInterface();
    const int row = 2;
    QAccessibleInterface* beneath = table->cellAt(row, position(*ctrl, damage));
    QVERIFY(beneath->state().invisible);
    QVERIFY(grid->child(position(*ctrl, damage))->state().invisible);
    QAccessibleInterface* name = table->cellAt(row, 0);
    QVERIFY(!name->state().invisible);
    QCOMPARE(grid->childAt(beneath->rect().center().x(), beneath->rect().center().y()), name);
    // The cells that reach out right of the name show, and their header cells are above them.
    QRect room(ctrl->viewport()->mapToGlobal(QPoint(0, 0)), ctrl->viewport()->size());
    room.setLeft(room.left() + header->frozenWidth());
    int shown = 0;
    for (int column = position(*ctrl, damage) + 1; column < table->columnCount(); ++column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        QAccessibleInterface* headerCell = grid->child(column);
        QCOMPARE(headerCell->rect().left(), cell->rect().left());
        const bool inView = cell->rect().right() >= room.left() && cell->rect().left() <= room.right();
        QCOMPARE(!cell->state().invisible, inView);
        QCOMPARE(!headerCell->state().invisible, inView);
        if (inView && cell->rect().left() >= room.left()) {
            ++shown;
            QCOMPARE(grid->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
            QCOMPARE(grid->childAt(headerCell->rect().center().x(), headerCell->rect().center().y()), headerCell);
        }
    }
    QVERIFY(shown > 0);
}

void TestAccessibility::cellEditorNamesItsCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("parameter") << damage << QString();
    QTest::newRow("name") << nameColumn << QStringLiteral("Name");
}

void TestAccessibility::cellEditorNamesItsCell()
{
    QFETCH(int, column);
    QFETCH(QString, caption);
    if (caption.isEmpty())
        caption = editor_->ctrl(Weapon)->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString record = decodeCp1251(editor_->cell(Weapon, 2, nameColumn));
    const QString value = decodeCp1251(editor_->cell(Weapon, 2, column));
    QLineEdit* edit = editor_->openEditor(Weapon, 2, column);
    QVERIFY(edit);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(shown);
    QCOMPARE(shown->role(), QAccessible::EditableText);
    QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("%1 of %2").arg(caption, record));
    QCOMPARE(shown->text(QAccessible::Value), value);
    QVERIFY(!shown->text(QAccessible::Description).isEmpty());
}

void TestAccessibility::cursorMovesAreToldWhileTheGridHasTheFocus()
{
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QSKIP("Qt tells a screen reader nothing on the offscreen platform: this runs under Xvfb with the AT-SPI bus");
    const FocusRecorder recorder;
    QTRY_VERIFY(QAccessible::isActive());
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    editor_->click(Weapon, 2, damage);
    QCOMPARE(FocusRecorder::lastCell(), QPoint(2, damage));
    editor_->press(Qt::Key_Down);
    QCOMPARE(FocusRecorder::lastCell(), QPoint(3, damage));
    QCOMPARE(FocusRecorder::told().back().name, decodeCp1251(editor_->cell(Weapon, 3, damage)));
    editor_->press(Qt::Key_Left);
    QCOMPARE(FocusRecorder::lastCell(), QPoint(3, nameColumn));

    // The end of an edit tells the cell the cursor goes on to.
    QVERIFY(editor_->editCell(Weapon, 3, damage, QStringLiteral("7")));
    QTRY_COMPARE(FocusRecorder::lastCell(), QPoint(4, damage));

    // While the find line has the focus, a move of the cursor is not told: the reader stays
    // in the line. Going on to the rows tells the grid and then the cell the cursor is on.
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Find")));
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    FocusRecorder::told().clear();
    QVERIFY(ctrl->setFocusCell(1, damage));
    QCoreApplication::processEvents();
    QCOMPARE(FocusRecorder::lastCell(), QPoint(-1, -1));
    editor_->press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ctrl);
    QTRY_COMPARE(FocusRecorder::lastCell(), QPoint(0, nameColumn));
    const auto grid = std::find_if(FocusRecorder::told().begin(), FocusRecorder::told().end(),
                                   [ctrl](const Focus& focus) { return focus.widget == ctrl; });
    QVERIFY(grid != FocusRecorder::told().end());
}

void TestAccessibility::aValueChangedUnderTheCursorIsToldAgain()
{
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        QSKIP("Qt tells a screen reader nothing on the offscreen platform: this runs under Xvfb with the AT-SPI bus");
    const FocusRecorder recorder;
    QTRY_VERIFY(QAccessible::isActive());
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    const QString before = decodeCp1251(editor_->cell(Weapon, 2, damage));
    QVERIFY(editor_->editCell(Weapon, 2, damage, QStringLiteral("7")));
    QTRY_COMPARE(FocusRecorder::lastCell(), QPoint(3, damage));
    // Undo takes the cursor to the cell it changes: the move tells the value, once.
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QTRY_COMPARE(decodeCp1251(editor_->cell(Weapon, 2, damage)), before);
    QCOMPARE(FocusRecorder::lastCell(), QPoint(2, damage));
    QCOMPARE(FocusRecorder::told().back().name, before);
    QCoreApplication::processEvents();
    QVERIFY(FocusRecorder::renamed().empty());
    // Redone with the cursor on the cell, the cell's new text is told; a change of the marks
    // only is not.
    editor_->press(Qt::CTRL | Qt::Key_Y);
    QTRY_COMPARE(FocusRecorder::renamed().size(), std::size_t{1});
    QCOMPARE(QPoint(FocusRecorder::renamed().back().row, FocusRecorder::renamed().back().column), QPoint(2, damage));
    QCOMPARE(FocusRecorder::renamed().back().name, QStringLiteral("7"));
    QCOMPARE(FocusRecorder::lastCell(), QPoint(2, damage));
    ctrl->redrawMarks();
    QCoreApplication::processEvents();
    QCOMPARE(FocusRecorder::renamed().size(), std::size_t{1});
}

void TestAccessibility::tabGoesFromTheFindLineToTheGridAndTheTabs()
{
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QTabBar* tabBar = editor_->tabs()->tabBar();
    editor_->click(Weapon, 0, damage);
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Find")));
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(line);
    // The find line above the grid comes before it, the tabs below after it.
    editor_->press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ctrl);
    line->setFocus(Qt::OtherFocusReason);
    editor_->press(Qt::SHIFT | Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), tabBar);
    editor_->press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), line);
    tabBar->setFocus(Qt::OtherFocusReason);
    editor_->press(Qt::SHIFT | Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ctrl);
    // In the grid Tab goes from cell to cell; from the last it goes on to the tabs, and
    // Shift+Tab from the first back to the find line.
    const int rows = ctrl->model()->rowCount();
    const std::vector<int> columns = ctrl->getDisplayedColumns();
    QVERIFY(ctrl->setFocusCell(rows - 1, columns.back()));
    editor_->press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tabBar);
    QCOMPARE(ctrl->currentIndex(), ctrl->model()->index(rows - 1, columns.back()));
    ctrl->setFocus(Qt::OtherFocusReason);
    QVERIFY(ctrl->setFocusCell(0, columns.front()));
    editor_->press(Qt::SHIFT | Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), line);
    QCOMPARE(ctrl->currentIndex(), ctrl->model()->index(0, columns.front()));
}

void TestAccessibility::headerIsNamed()
{
    QAccessibleInterface* header = QAccessible::queryAccessibleInterface(editor_->ctrl(Weapon)->horizontalHeader());
    QVERIFY(header);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Column headers"));
    QVERIFY(!header->text(QAccessible::Description).isEmpty());
}

void TestAccessibility::everyToolbarButtonHasAName()
{
    auto* toolbar = editor_->frame()->findChild<QToolBar*>();
    QVERIFY(toolbar);
    int buttons = 0;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        QVERIFY(button);
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(button);
        QVERIFY(shown);
        QCOMPARE(shown->role(), QAccessible::Button);
        QVERIFY2(!shown->text(QAccessible::Name).isEmpty(), qPrintable(action->statusTip()));
        QCOMPARE(shown->text(QAccessible::Name), action->toolTip());
        QCOMPARE(shown->text(QAccessible::Description), action->statusTip());
        ++buttons;
    }
    QVERIFY(buttons > 0);
    // Qt's own buttons in the bar as well, the one for the buttons a narrow window has no room for.
    for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(button);
        QVERIFY2(!shown->text(QAccessible::Name).isEmpty(), qPrintable(button->objectName()));
    }
    // Undo names what it would undo, and its button says so too.
    editor_->click(Weapon, 0, damage);
    QVERIFY(editor_->editCell(Weapon, 0, damage, QStringLiteral("7")));
    const QAction* undo = editor_->menuAction(QStringLiteral("&Edit"), QStringLiteral("&Undo"));
    QVERIFY(undo);
    QAccessibleInterface* undoButton =
        QAccessible::queryAccessibleInterface(toolbar->widgetForAction(const_cast<QAction*>(undo)));
    QVERIFY(undoButton->text(QAccessible::Name).startsWith(QStringLiteral("Undo Edit ")));
}

void TestAccessibility::panesAndFindBarAreNamed()
{
    auto* statusBar = editor_->frame()->findChild<CStatusBar*>();
    QVERIFY(statusBar);
    int locks = 0;
    for (QLabel* pane : statusBar->findChildren<QLabel*>()) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(pane);
        QVERIFY(shown);
        QVERIFY2(!shown->text(QAccessible::Description).isEmpty(), qPrintable(pane->text()));
        // A lock key's pane is named also while it shows no text, and says whether the key is on.
        const QString key = pane->accessibleDescription();
        if (key.endsWith(QStringLiteral(" Lock"))) {
            const QString state = pane->text().isEmpty() ? QStringLiteral(" off") : QStringLiteral(" on");
            QCOMPARE(shown->text(QAccessible::Name), key + state);
            ++locks;
        }
    }
    QCOMPARE(locks, 3);
    auto* grip = statusBar->findChild<QSizeGrip*>();
    QVERIFY(grip);
    QCOMPARE(QAccessible::queryAccessibleInterface(grip)->text(QAccessible::Name), QStringLiteral("Size grip"));
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Find")));
    auto* line = editor_->view(Weapon)->findChild<CFindBar*>()->findChild<QLineEdit*>();
    QVERIFY(line);
    QAccessibleInterface* find = QAccessible::queryAccessibleInterface(line);
    QCOMPARE(find->role(), QAccessible::EditableText);
    QCOMPARE(find->text(QAccessible::Name), QStringLiteral("Find"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
