// Balancing as a modder does it in the editor: a value typed into every selected cell with
// Ctrl+Enter, Edit > Change Cells... with its preview, Fill Down, the statistics of the
// selection in the status bar and conditions in the filter line; each change one undo step.
#include "tests/support/editorsession.h"

#include "app/dvklumdoc.h"
#include "app/resource.h"
#include "views/changecellsdialog.h"
#include "views/dvklumview.h"
#include "views/findbar.h"
#include "reportctrl/reportctrl.h"
#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"

#include "dataset/dataset.h"
#include "dataset/datasetdiff.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {
// The sample game's weapon columns: parameter 0 is Damage, 1 Range, 2 Rate of fire (the file
// holds half of it), 3 Flags (hexadecimal).
constexpr int damage = parameterColumn(0);
constexpr int range = parameterColumn(1);
constexpr int flags = parameterColumn(3);

GameRecord& shownWeapon(EditorSession& editor, int row)
{
    return *static_cast<GameRecord*>(editor.ctrl(Weapon)->GetRowData(row));
}

// Runs answer on the Change Cells dialog once Ctrl+M has opened it; the dialog is closed
// afterwards if answer left it open.
void withChangeCellsDialog(EditorSession& editor, const std::function<void(CChangeCellsDialog&)>& answer)
{
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CChangeCellsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answered = true;
        answer(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    editor.press(Qt::CTRL | Qt::Key_M);
    QVERIFY(answered);
}

// The cell editor open on ctrl (the one that is shown: a closed one may wait for its deletion).
QLineEdit* cellEditor(CReportCtrl* ctrl)
{
    for (QLineEdit* editor : ctrl->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

void typeExpression(CChangeCellsDialog& dialog, const QString& text)
{
    auto* line = dialog.findChild<QLineEdit*>(QStringLiteral("expression"));
    line->clear();
    QTest::keyClicks(line, text);
}
}

class TestBalancing : public EditorTest {
    Q_OBJECT
private slots:
    void init();
    void ctrlEnterSetsEverySelectedCell();
    void changeCellsOfTheFilteredSnipersSavesExactlyThoseCells();
    void changeCellsRefusesWhatACellCannotStore();
    void fillDownCopiesTheTopCells();
    void statisticsFollowTheSelection();
    void conditionsInTheFilterLine();

private:
    QString undoText() { return editor_->menuAction(QStringLiteral("&Edit"), QStringLiteral("&Undo"))->text(); }
    QString statistics() const
    {
        return static_cast<CStatusBar*>(editor_->frame()->statusBar())->paneText(ID_INDICATOR_STATISTICS);
    }
};

// A game of 200 records a kind: its weapons hold several sniper rifles.
void TestBalancing::init()
{
    game_ = std::make_unique<GameFolder>(200);
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
}

void TestBalancing::ctrlEnterSetsEverySelectedCell()
{
    const uint32_t before[] = {shownWeapon(*editor_, 0).getParameter(0), shownWeapon(*editor_, 1).getParameter(0),
                               shownWeapon(*editor_, 2).getParameter(0), shownWeapon(*editor_, 3).getParameter(0)};
    editor_->click(Weapon, 0, damage);
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    QTest::mouseClick(ctrl->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      ctrl->visualRect(ctrl->model()->index(3, damage)).center());
    // The first key opens the cell's editor, the others go into it.
    QTest::keyClick(ctrl, Qt::Key_7);
    QLineEdit* editor = cellEditor(ctrl);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("77"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(editor_->cell(Weapon, row, damage), QByteArray("777"));
    QCOMPARE(undoText(), QStringLiteral("&Undo Set 4 Cells\tCtrl+Z"));
    // Still selected: the cells can take the next value at once.
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl->getSelection(rows, columns);
    QCOMPARE(rows, (std::vector<int>{0, 1, 2, 3}));
    QCOMPARE(columns, std::vector<int>{damage});

    editor_->press(Qt::CTRL | Qt::Key_Z);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(shownWeapon(*editor_, row).getParameter(0), before[row]);
    QVERIFY(!editor_->document()->IsModified());

    // A letter in a number cell is refused for all: nothing changes.
    QTest::keyClick(ctrl, Qt::Key_1);
    editor = cellEditor(ctrl);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("2a"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!editor_->document()->IsModified());
}

// The issue's own case: filter Name ~ sniper, select the Damage cells, Change Cells
// round(x * 1.1), Save: the saved file differs from the old one in exactly those cells.
void TestBalancing::changeCellsOfTheFilteredSnipersSavesExactlyThoseCells()
{
    CDvklumView* view = editor_->view(Weapon);
    view->setFilterText(QStringLiteral("Name ~ sniper"));
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    const int snipers = ctrl->model()->rowCount();
    QVERIFY(snipers > 1);
    std::vector<int> rows;
    for (int row = 0; row < snipers; ++row)
        rows.push_back(row);
    ctrl->selectCells(rows, {damage});
    const GameRecord& first = shownWeapon(*editor_, 0);
    const uint32_t firstBefore = first.getParameter(0);

    withChangeCellsDialog(*editor_, [&](CChangeCellsDialog& dialog) {
        typeExpression(dialog, QStringLiteral("round(x * 1.1)"));
        QCOMPARE(dialog.summary(), QStringLiteral("%1 of %1 cells change").arg(snipers));
        QCOMPARE(dialog.preview().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("%1  Damage: %2 -> %3")
                     .arg(QString::fromLatin1(first.name.text()))
                     .arg(firstBefore)
                     .arg(uint32_t(std::round(firstBefore * 1.1))));
        QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("expression")), Qt::Key_Return);
    });
    QCOMPARE(first.getParameter(0), uint32_t(std::round(firstBefore * 1.1)));
    QCOMPARE(undoText(), QStringLiteral("&Undo Change %1 Cells\tCtrl+Z").arg(snipers));

    DataSet old;
    QVERIFY(old.loadFile());
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Save")));
    QVERIFY(!editor_->document()->IsModified());
    DataSet saved;
    QVERIFY(saved.loadFile());
    const std::vector<CellChange> changes = compareDataSets(old, saved);
    QCOMPARE(int(changes.size()), snipers);
    for (const CellChange& change : changes) {
        QCOMPARE(change.cell, RecordCell::parameter(0));
        QVERIFY(QByteArray(old.weapons.item(change.record)->name.text()).toLower().contains("sniper"));
        QCOMPARE(change.after, uint32_t(std::round(change.before * 1.1)));
    }
    // The undo is one step back to the file as it was.
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Undo")));
    QCOMPARE(first.getParameter(0), firstBefore);
}

void TestBalancing::changeCellsRefusesWhatACellCannotStore()
{
    editor_->ctrl(Weapon)->selectCells({0, 1, 2}, {damage, parameterColumn(2)});
    withChangeCellsDialog(*editor_, [&](CChangeCellsDialog& dialog) {
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        typeExpression(dialog, QStringLiteral("Dmage * 2"));
        QCOMPARE(dialog.summary(), QStringLiteral("no column is named \"Dmage\""));
        QVERIFY(!ok->isEnabled());
        // Rate of fire holds even numbers only.
        typeExpression(dialog, QStringLiteral("x + 1"));
        QVERIFY(dialog.summary().contains(QStringLiteral(" is odd: the cell holds even numbers only")));
        QVERIFY(dialog.summary().startsWith(QStringLiteral("Rate of fire of weapon ")));
        QVERIFY(dialog.preview().isEmpty());
        QVERIFY(!ok->isEnabled());
        dialog.findChild<QCheckBox*>(QStringLiteral("nearest"))->setChecked(true);
        QCOMPARE(dialog.summary(), QStringLiteral("6 of 6 cells change; 3 given the nearest value the cell can hold"));
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QCOMPARE(undoText(), QStringLiteral("&Undo Change 6 Cells\tCtrl+Z"));
    QCOMPARE(shownWeapon(*editor_, 0).getParameter(2) % 2, 0u);
}

void TestBalancing::fillDownCopiesTheTopCells()
{
    editor_->ctrl(Weapon)->selectCells({0, 1, 2, 3}, {damage, range});
    const uint32_t topDamage = shownWeapon(*editor_, 0).getParameter(0);
    const uint32_t topRange = shownWeapon(*editor_, 0).getParameter(1);
    const uint32_t before = shownWeapon(*editor_, 3).getParameter(1);
    editor_->press(Qt::CTRL | Qt::Key_D);
    for (int row = 1; row < 4; ++row) {
        QCOMPARE(shownWeapon(*editor_, row).getParameter(0), topDamage);
        QCOMPARE(shownWeapon(*editor_, row).getParameter(1), topRange);
    }
    QVERIFY(undoText().startsWith(QStringLiteral("&Undo Fill Down ")));
    editor_->press(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(shownWeapon(*editor_, 3).getParameter(1), before);
}

void TestBalancing::statisticsFollowTheSelection()
{
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    ctrl->selectCells({0, 1, 2}, {damage});
    uint64_t sum = 0;
    uint32_t low = UINT32_MAX;
    uint32_t high = 0;
    for (int row = 0; row < 3; ++row) {
        const uint32_t v = shownWeapon(*editor_, row).getParameter(0);
        sum += v;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    QTRY_VERIFY(statistics().startsWith(QStringLiteral("Count 3   Sum %1   Min %2   Max %3   Average ")
                                            .arg(sum)
                                            .arg(low)
                                            .arg(high)));
    // A hexadecimal column speaks hexadecimal.
    ctrl->selectCells({0, 1}, {flags});
    const uint32_t flags0 = shownWeapon(*editor_, 0).getParameter(3);
    const uint32_t flags1 = shownWeapon(*editor_, 1).getParameter(3);
    const QString hexSum = QString::number(qulonglong(flags0) + flags1, 16).toUpper();
    QTRY_VERIFY(statistics().startsWith(QStringLiteral("Count 2   Sum %1   ").arg(hexSum)));
    // One cell, or names only: no statistics.
    editor_->click(Weapon, 1, damage);
    QTRY_COMPARE(statistics(), QString());
    ctrl->selectCells({0, 1, 2}, {nameColumn});
    QTest::qWait(10);
    QCOMPARE(statistics(), QString());
}

void TestBalancing::conditionsInTheFilterLine()
{
    editor_->click(Weapon, 0, damage);
    editor_->press(Qt::CTRL | Qt::Key_F);
    auto* bar = editor_->view(Weapon)->findChild<CFindBar*>();
    QVERIFY(bar);
    auto* line = bar->findChild<QLineEdit*>();
    auto* fault = bar->findChild<QLabel*>(QStringLiteral("fault"));
    CReportCtrl* ctrl = editor_->ctrl(Weapon);
    const int all = ctrl->model()->rowCount();

    QTest::keyClicks(line, QStringLiteral("Damage > 30000 and Range <= 60000"));
    const int shown = ctrl->model()->rowCount();
    QVERIFY(shown > 0 && shown < all);
    for (int row = 0; row < shown; ++row) {
        QVERIFY(shownWeapon(*editor_, row).getParameter(0) > 30000);
        QVERIFY(shownWeapon(*editor_, row).getParameter(1) <= 60000);
    }
    QVERIFY(fault->isHidden());

    line->clear();
    QTest::keyClicks(line, QStringLiteral("Dmage > 5"));
    QCOMPARE(ctrl->model()->rowCount(), all);
    QVERIFY(fault->isVisible());
    QCOMPARE(fault->text(), QStringLiteral("no column is named \"Dmage\""));

    // A plain text keeps its meaning: names that hold it.
    line->clear();
    QTest::keyClicks(line, QStringLiteral("sniper"));
    QVERIFY(fault->isHidden());
    for (int row = 0; row < ctrl->model()->rowCount(); ++row)
        QVERIFY(QByteArray(shownWeapon(*editor_, row).name.text()).toLower().contains("sniper"));
}

QTEST_MAIN(TestBalancing)
#include "test_balancing.moc"
