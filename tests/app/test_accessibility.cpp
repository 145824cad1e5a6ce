// What a screen reader finds in the editor: the grid as a table whose current cell tells its
// value and column, the header, and names on the toolbar's buttons, the panes and the find bar.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "reportctrl/reportctrl.h"
#include "views/dvklumview.h"
#include "views/findbar.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// The sample game's Weapon parameter 0, a decimal column.
constexpr int damage = parameterColumn(0);
}

class TestAccessibility : public EditorTest {
    Q_OBJECT
private slots:
    void currentCellIsATableCellWithValueAndColumn();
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
    QAccessibleInterface* cell = table->cellAt(current.row(), current.column());
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QString::fromLatin1(editor_->cell(Weapon, 2, damage)));
    const QString caption = ctrl->model()->headerData(damage, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(cell->text(QAccessible::Description), caption);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), 2);
    QCOMPARE(place->columnIndex(), damage);
    QVERIFY(place->isSelected());
    // Qt makes the header cells it hands out without keeping them: the cache takes them over.
    const QList<QAccessibleInterface*> headers = place->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    const QAccessible::Id header = QAccessible::registerAccessibleInterface(headers.front());
    const QString headerName = headers.front()->text(QAccessible::Name);
    QAccessible::deleteAccessibleInterface(header);
    QCOMPARE(headerName, caption);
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
    for (QLabel* pane : statusBar->findChildren<QLabel*>()) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(pane);
        QVERIFY(shown);
        QVERIFY2(!shown->text(QAccessible::Description).isEmpty(), qPrintable(pane->text()));
    }
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Find")));
    auto* line = editor_->view(Weapon)->findChild<CFindBar*>()->findChild<QLineEdit*>();
    QVERIFY(line);
    QAccessibleInterface* find = QAccessible::queryAccessibleInterface(line);
    QCOMPARE(find->role(), QAccessible::EditableText);
    QCOMPARE(find->text(QAccessible::Name), QStringLiteral("Find"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
