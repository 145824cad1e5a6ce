// File > Import... as the user gives it: the folder chooser starts at the current directory,
// where Export writes; the files' changes are applied and counted in the status bar, or a
// refusal shows the problems and changes nothing.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "reportctrl/reportctrl.h"

#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>

namespace {
}

class TestImport : public EditorTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void importThroughTheMenu();
    void refusedImportChangesNothing();
    void cancelledChooserChangesNothing();

private:
    // Sets field (0 Name, 1 ID, 2 + p parameter p) of line (from 0) of an export file.
    void setField(const char* file, int line, int field, const QByteArray& text) const;
    bool marked(int tab, int row, int column) const
    {
        return editor_->ctrl(tab)->model()->index(row, column).data(Qt::FontRole).value<QFont>().bold();
    }
    QString status() const { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); }

    std::unique_ptr<QTemporaryDir> exported_;
};

void TestImport::init()
{
    game_ = std::make_unique<GameFolder>();
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
    // The game folder restores the current directory when it goes.
    exported_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(exported_->path()));
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Export")));
    QVERIFY(QFile::exists(exported_->filePath(QStringLiteral("weapon.txt"))));
}

void TestImport::cleanup()
{
    EditorTest::cleanup();
    exported_.reset();
}

void TestImport::setField(const char* file, int line, int field, const QByteArray& text) const
{
    QFile f(exported_->filePath(QString::fromLatin1(file)));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    QList<QByteArray> fields = lines[line].split('\t');
    fields[field] = text;
    lines[line] = fields.join('\t');
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n'));
}

void TestImport::importThroughTheMenu()
{
    setField("weapon.txt", 0, 0, "Renamed");
    setField("weapon.txt", 0, 2, "4242");
    setField("unit.txt", 3, 3, "77");
    const QByteArray file = game_->read(QStringLiteral("data/GameData/Data.set"));

    FolderChooserAnswerer answerer({exported_->path()});
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(answerer.startedAt, QStringList{QDir::toNativeSeparators(QDir::currentPath())});
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(status(), QStringLiteral("Imported 3 cells in 2 records"));
    QCOMPARE(editor_->cell(Weapon, 0, nameColumn), QByteArray("Renamed"));
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)), QByteArray("4242"));
    QCOMPARE(editor_->cell(Unit, 3, parameterColumn(1)), QByteArray("77"));
    QVERIFY(marked(Weapon, 0, nameColumn) && marked(Weapon, 0, parameterColumn(0)) && marked(Unit, 3, parameterColumn(1)));
    QVERIFY(!marked(Weapon, 0, parameterColumn(1)));
    QVERIFY(editor_->document()->IsModified());
    // The import changes the data, not the file: Save writes it.
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), file);

    // One undo step takes back the whole import, in both tabs, and the marks with it.
    const QByteArray name = editor_->cell(Weapon, 1, nameColumn);
    QVERIFY(editor_->menuAction(QStringLiteral("&Edit"), QStringLiteral("&Undo Import")));
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Undo Import")));
    QVERIFY(editor_->cell(Weapon, 0, nameColumn) != "Renamed");
    QVERIFY(editor_->cell(Weapon, 0, parameterColumn(0)) != "4242");
    QVERIFY(editor_->cell(Unit, 3, parameterColumn(1)) != "77");
    QCOMPARE(editor_->cell(Weapon, 1, nameColumn), name);
    QVERIFY(!marked(Weapon, 0, nameColumn) && !marked(Weapon, 0, parameterColumn(0)) && !marked(Unit, 3, parameterColumn(1)));
    QVERIFY(!editor_->document()->IsModified());
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Redo Import")));
    QCOMPARE(editor_->cell(Unit, 3, parameterColumn(1)), QByteArray("77"));
    QVERIFY(editor_->document()->IsModified());
}

void TestImport::refusedImportChangesNothing()
{
    setField("weapon.txt", 0, 2, "4242");
    setField("weapon.txt", 1, 3, "12abc");
    const QByteArray before = editor_->cell(Weapon, 0, parameterColumn(0));

    FolderChooserAnswerer answerer({exported_->path()});
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(boxes.texts.size(), 1);
    const QStringList lines = boxes.texts.front().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Nothing was imported from %1:").arg(exported_->path()));
    QVERIFY2(lines[1].startsWith(QStringLiteral("weapon.txt:2: field 4 (")), qPrintable(lines[1]));
    QVERIFY2(lines[1].endsWith(QStringLiteral("12abc is not a number")), qPrintable(lines[1]));
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)), before);
    QVERIFY(!marked(Weapon, 0, parameterColumn(0)));
    QVERIFY(!editor_->document()->IsModified());
}

void TestImport::cancelledChooserChangesNothing()
{
    setField("weapon.txt", 0, 2, "4242");
    FolderChooserAnswerer answerer;
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(answerer.startedAt.size(), 1);
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(editor_->cell(Weapon, 0, parameterColumn(0)) != "4242");
    QVERIFY(!editor_->document()->IsModified());
}

QTEST_MAIN(TestImport)
#include "test_import.moc"
