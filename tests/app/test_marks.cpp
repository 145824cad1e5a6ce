// The marks of changed cells as the user sees them: after an edit in any tab, gone after a
// save, a reload or an edit back to the saved value; View > Compare with Backup with and
// without a backup, in a colour of its own; the old value in a marked cell's tooltip.
#include "tests/support/editorsession.h"
#include "tests/support/knownweapons.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "reportctrl/cp1251.h"
#include "reportctrl/reportctrl.h"

#include <QAction>
#include <QFont>
#include <QTest>

namespace {
// The cells the tests edit: the Weapon tab's first row, Parameter1, and the Unit tab's second
// row, Parameter2; both decimal columns of the sample game. The Weapon tab's Flags column
// (parameter 3) is hexadecimal.
constexpr int32_t flags = 3;

enum class Leave { Save, Reload };
}

Q_DECLARE_METATYPE(Leave)

class TestMarks : public EditorTest {
    Q_OBJECT
private slots:

    void editMarksTheCellUntilSaveOrReload_data();
    void editMarksTheCellUntilSaveOrReload();
    void editBackToTheSavedValueUnmarks();
    void compareWithBackup();
    void compareWithoutBackup();
    void markedCellsTellTheirOldValue();
    void recordTheBackupLacksSaysSo();

private:
    // Bold on the tint: what the control draws for a marked cell.
    bool marked(int tab, int row, int column) const;
    // The marked cells of the tab as "row:column" in row order.
    QStringList markedCells(int tab) const;
    QVariant tip(int tab, int row, int column) const
    {
        return editor_->ctrl(tab)->model()->index(row, column).data(Qt::ToolTipRole);
    }
    QColor background(int tab, int row, int column) const
    {
        return editor_->ctrl(tab)->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    }
    QString status() const { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); }

};

bool TestMarks::marked(int tab, int row, int column) const
{
    const QModelIndex index = editor_->ctrl(tab)->model()->index(row, column);
    const QVariant font = index.data(Qt::FontRole);
    const bool bold = font.isValid() && font.value<QFont>().bold();
    const bool tinted = index.data(Qt::BackgroundRole).isValid();
    if (bold != tinted)
        qWarning("cell %d:%d is %s but %s", row, column, bold ? "bold" : "not bold", tinted ? "tinted" : "not tinted");
    return bold && tinted;
}

QStringList TestMarks::markedCells(int tab) const
{
    QStringList cells;
    const QAbstractItemModel* model = editor_->ctrl(tab)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (marked(tab, row, column))
                cells.append(QStringLiteral("%1:%2").arg(row).arg(column));
    return cells;
}

void TestMarks::editMarksTheCellUntilSaveOrReload_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("Save") << Leave::Save;
    QTest::newRow("Reload") << Leave::Reload;
}

void TestMarks::editMarksTheCellUntilSaveOrReload()
{
    QFETCH(Leave, leave);
    QVERIFY(markedCells(Weapon).isEmpty());
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QStringLiteral("4242")));
    QVERIFY(editor_->editCell(Unit, 1, parameterColumn(1), QStringLiteral("77")));
    QVERIFY(editor_->editCell(Unit, 1, nameColumn, QStringLiteral("Renamed")));
    QCOMPARE(markedCells(Weapon), QStringList{QStringLiteral("0:2")});
    QCOMPARE(markedCells(Unit), (QStringList{QStringLiteral("1:0"), QStringLiteral("1:3")}));

    if (leave == Leave::Save) {
        editor_->press(Qt::CTRL | Qt::Key_S);
        QVERIFY(!editor_->document()->IsModified());
    } else {
        MessageBoxAnswerer answerer(QMessageBox::No);
        QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Reload")));
        QCOMPARE(answerer.texts.size(), 1);
    }
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)) == "4242", leave == Leave::Save);
    QVERIFY(markedCells(Weapon).isEmpty());
    QVERIFY(markedCells(Unit).isEmpty());
}

void TestMarks::editBackToTheSavedValueUnmarks()
{
    const QByteArray saved = editor_->cell(Weapon, 0, parameterColumn(0));
    QVERIFY(saved != "4242");
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QStringLiteral("4242")));
    QVERIFY(marked(Weapon, 0, parameterColumn(0)));
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QString::fromLatin1(saved)));
    QVERIFY(markedCells(Weapon).isEmpty());
}

void TestMarks::compareWithBackup()
{
    const QByteArray backup = game_->read(QStringLiteral("data/GameData/Data.set.bak"));
    // A saved edit, which differs from the backup but not from the file, and one not saved.
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QStringLiteral("4242")));
    editor_->press(Qt::CTRL | Qt::Key_S);
    QVERIFY(editor_->editCell(Weapon, 2, parameterColumn(1), QStringLiteral("77")));
    QCOMPARE(markedCells(Weapon), QStringList{QStringLiteral("2:3")});

    QVERIFY(editor_->choose(QStringLiteral("&View"), QStringLiteral("Compare with &Backup")));
    QCOMPARE(status(), QStringLiteral("2 cells in 2 records differ from Data.set.bak"));
    QVERIFY(editor_->menuAction(QStringLiteral("&View"), QStringLiteral("Compare with &Backup"))->isChecked());
    QCOMPARE(markedCells(Weapon), (QStringList{QStringLiteral("0:2"), QStringLiteral("2:3")}));
    // An edit while comparing is marked against the backup.
    QVERIFY(editor_->editCell(Unit, 0, parameterColumn(0), QStringLiteral("99")));
    QCOMPARE(markedCells(Unit), QStringList{QStringLiteral("0:2")});

    QVERIFY(editor_->choose(QStringLiteral("&View"), QStringLiteral("Compare with &Backup")));
    QVERIFY(!editor_->menuAction(QStringLiteral("&View"), QStringLiteral("Compare with &Backup"))->isChecked());
    QCOMPARE(status(), QStringLiteral("Marked are the cells that differ from Data.set as last loaded or saved"));
    QCOMPARE(markedCells(Weapon), QStringList{QStringLiteral("2:3")});
    QCOMPARE(markedCells(Unit), QStringList{QStringLiteral("0:2")});
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set.bak")), backup);
}

void TestMarks::compareWithoutBackup()
{
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QStringLiteral("4242")));
    game_->remove(QStringLiteral("data/GameData/Data.set.bak"));
    QVERIFY(editor_->choose(QStringLiteral("&View"), QStringLiteral("Compare with &Backup")));
    QCOMPARE(status(), QStringLiteral("There is no backup Data.set.bak to compare with"));
    QVERIFY(!editor_->menuAction(QStringLiteral("&View"), QStringLiteral("Compare with &Backup"))->isChecked());
    QCOMPARE(markedCells(Weapon), QStringList{QStringLiteral("0:2")});
}

// The tooltip of a marked cell gives what the cell held, as it was shown: a hexadecimal column
// in hexadecimal, a name as its text; against the backup in the backup mark's own colour.
void TestMarks::markedCellsTellTheirOldValue()
{
    const QByteArray damage = editor_->cell(Weapon, 0, parameterColumn(0));
    const QByteArray flagsText = editor_->cell(Weapon, 0, parameterColumn(flags));
    const QByteArray name = editor_->cell(Unit, 1, nameColumn);
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(0), QStringLiteral("4242")));
    QVERIFY(editor_->editCell(Weapon, 0, parameterColumn(flags), QStringLiteral("1F0")));
    QVERIFY(editor_->editCell(Unit, 1, nameColumn, QStringLiteral("Renamed")));
    QCOMPARE(tip(Weapon, 0, parameterColumn(0)).toString(), QStringLiteral("Saved: ") + QString::fromLatin1(damage));
    QCOMPARE(tip(Weapon, 0, parameterColumn(flags)).toString(), QStringLiteral("Saved: ") + QString::fromLatin1(flagsText));
    QVERIFY(flagsText.size() == 8);
    QCOMPARE(tip(Unit, 1, nameColumn).toString(), QStringLiteral("Saved: ") + decodeCp1251(name));
    QVERIFY(!tip(Weapon, 0, parameterColumn(1)).isValid());
    QVERIFY(!tip(Weapon, 1, parameterColumn(0)).isValid());
    const QColor changed = background(Weapon, 0, parameterColumn(0));

    // The backup is the game as it was made: the saved Damage differs from it.
    editor_->press(Qt::CTRL | Qt::Key_S);
    QVERIFY(!tip(Weapon, 0, parameterColumn(0)).isValid());
    QVERIFY(editor_->choose(QStringLiteral("&View"), QStringLiteral("Compare with &Backup")));
    QCOMPARE(tip(Weapon, 0, parameterColumn(0)).toString(),
             QStringLiteral("In Data.set.bak: ") + QString::fromLatin1(damage));
    QVERIFY(marked(Weapon, 0, parameterColumn(0)));
    const QColor compared = background(Weapon, 0, parameterColumn(0));
    QVERIFY2(compared != changed, qPrintable(compared.name()));
}

// A record beyond the backup's count is marked whole, and says that the backup has none there.
void TestMarks::recordTheBackupLacksSaysSo()
{
    DataSet backup;
    addKnownWeapons(backup, {{10, "Gun"}});
    game_->writeDataSet(backup);
    const QByteArray backupBytes = game_->read(QStringLiteral("data/GameData/Data.set"));
    DataSet current;
    addKnownWeapons(current, {{10, "Gun"}, {11, "Rifle"}});
    game_->writeDataSet(current);
    game_->write(QStringLiteral("data/GameData/Data.set.bak"), backupBytes);
    editor_->press(Qt::CTRL | Qt::Key_N);
    QCOMPARE(editor_->ctrl(Weapon)->model()->rowCount(), 2);
    QVERIFY(editor_->choose(QStringLiteral("&View"), QStringLiteral("Compare with &Backup")));
    for (const int column : {nameColumn, idColumn, parameterColumn(0)}) {
        QCOMPARE(tip(Weapon, 1, column).toString(), QStringLiteral("Not in Data.set.bak"));
        QVERIFY(!tip(Weapon, 0, column).isValid());
    }
}

QTEST_MAIN(TestMarks)
#include "test_marks.moc"
