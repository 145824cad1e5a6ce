// File > Import... as the user gives it: the folder chooser starts at the current directory,
// where Export writes; the files' changes are applied and counted in the status bar, or a
// refusal shows the problems and changes nothing.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "app/dvklumdoc.h"
#include "reportctrl/cp1251.h"
#include "reportctrl/reportctrl.h"

#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>

namespace {
}

// Runs File > Import... and the spreadsheet export through the menu, against files that the editor
// itself has just exported. init() starts an editor and exports into a temporary folder; a test
// then changes single fields of those files with setField(), sets up answers for the folder
// chooser, the preview and the message boxes, and chooses Import. The results are read from the
// cells, their bold marks, the document's modified state, the Undo item and the status bar.
// Answers must be in place before the menu choice, because the dialogs open and close within it.
class TestImport : public EditorTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void importThroughTheMenu();
    void cancelledPreviewChangesNothing();
    void namesOfAnotherEncodingWarn_data();
    void namesOfAnotherEncodingWarn();
    void refusedImportChangesNothing();
    void cancelledChooserChangesNothing();
    void exportForSpreadsheetReadsBack();

private:
    // Sets field (0 Name, 1 ID, 2 + p parameter p) of line (from 0) of an export file.
    void setField(const char* file, int line, int field, const QByteArray& text) const;
    // Returns an empty array when the file, the line or the field does not exist, which lets a
    // loop over the lines find the end of the file.
    QByteArray field(const char* file, int line, int field) const;
    // A changed cell is drawn in bold. A cell without a font of its own gives a default QFont,
    // which is not bold, and so counts as unmarked.
    bool marked(int tab, int row, int column) const
    {
        return editor_->ctrl(tab)->model()->index(row, column).data(Qt::FontRole).value<QFont>().bold();
    }
    QString status() const { return editor_->frame()->findChild<CStatusBar*>()->currentMessage(); }

    // The current directory during a test, and so the place where Export writes; made anew by
    // init() and deleted by cleanup().
    std::unique_ptr<QTemporaryDir> exported_;
};

// Runs before each test. The editor is started on the game folder first, and only then does the
// current directory move to the temporary folder, as the plain Export writes there without asking.
// If a check fails here, Qt Test does not run the test itself.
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

// The base class cleans up first: the export folder stays the current directory until the game
// folder goes, and some systems refuse to delete a directory in use as the current one.
void TestImport::cleanup()
{
    EditorTest::cleanup();
    exported_.reset();
}

// Rewrites the whole file with one field replaced. Splitting and joining at the same separators
// keeps all other bytes, including a line break at the end, and no text mode is used, so line
// endings stay as they were. The line and the field must exist, as they are indexed without a
// check.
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

QByteArray TestImport::field(const char* file, int line, int field) const
{
    QFile f(exported_->filePath(QString::fromLatin1(file)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().split('\n').value(line).split('\t').value(field);
}

void TestImport::importThroughTheMenu()
{
    // The old values are read before the files change, since the preview is expected to show them.
    // Field 2 is parameter 0, Damage for a weapon; field 3 is parameter 1, Speed for a unit.
    const QByteArray id = field("weapon.txt", 0, 1);
    const QByteArray damage = field("weapon.txt", 0, 2);
    const QByteArray speed = field("unit.txt", 3, 3);
    // A cell's bytes are in code page 1251, while the preview is Unicode text, so the name is
    // decoded for the comparison.
    const QString name = decodeCp1251(editor_->cell(Weapon, 0, nameColumn));
    setField("weapon.txt", 0, 2, "4242");
    setField("weapon.txt", 0, 0, "Renamed");
    setField("unit.txt", 3, 3, "77");
    const QByteArray file = game_->read(QStringLiteral("data/GameData/Data.set"));

    FolderChooserAnswerer answerer({exported_->path()});
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    // true accepts the preview, and false, as in the next test, cancels it.
    PreviewAnswerer preview(true);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(answerer.startedAt, QStringList{QDir::toNativeSeparators(QDir::currentPath())});
    QVERIFY(boxes.texts.isEmpty());
    // The preview showed what would change, the name first, and suspected nothing.
    QCOMPARE(preview.summaries, QStringList{QStringLiteral("Weapon: 2 cells in 1 record\nUnit: 1 cell in 1 record")});
    QCOMPARE(preview.warnings, QStringList{QString()});
    QCOMPARE(preview.cancelDefaults, QList<bool>{false});
    // value(0) gives an empty string if no preview was shown, so the check of the size fails
    // instead of the index going out of range.
    const QStringList lines = preview.previews.value(0).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    const QString record = QStringLiteral("Weapon 1 (ID %1, \"%2\"): ").arg(QString::fromLatin1(id), name);
    QCOMPARE(lines[0], record + QStringLiteral("Name \"%1\" -> \"Renamed\"").arg(name));
    QCOMPARE(lines[1], record + QStringLiteral("Damage %1 -> 4242").arg(QString::fromLatin1(damage)));
    QVERIFY2(lines[2].startsWith(QStringLiteral("Unit 4 (ID ")), qPrintable(lines[2]));
    QVERIFY2(lines[2].endsWith(QStringLiteral("): Speed %1 -> 77").arg(QString::fromLatin1(speed))), qPrintable(lines[2]));
    // Two cells of one weapon and one cell of one unit make 3 cells in 2 records.
    QCOMPARE(status(), QStringLiteral("Imported 3 cells in 2 records"));
    QCOMPARE(editor_->cell(Weapon, 0, nameColumn), QByteArray("Renamed"));
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)), QByteArray("4242"));
    QCOMPARE(editor_->cell(Unit, 3, parameterColumn(1)), QByteArray("77"));
    QVERIFY(marked(Weapon, 0, nameColumn) && marked(Weapon, 0, parameterColumn(0)) && marked(Unit, 3, parameterColumn(1)));
    // The neighbouring cell was in the file too but had the same value, so it must not be marked.
    QVERIFY(!marked(Weapon, 0, parameterColumn(1)));
    QVERIFY(editor_->document()->IsModified());
    // The import changes the data, not the file: Save writes it.
    QCOMPARE(game_->read(QStringLiteral("data/GameData/Data.set")), file);

    // One undo step takes back the whole import, in both tabs, and the marks with it.
    const QByteArray secondName = editor_->cell(Weapon, 1, nameColumn);
    // The Undo item names the step it would take back; menuAction() gives null when no item has
    // that text, which the cancelled preview below relies on.
    QVERIFY(editor_->menuAction(QStringLiteral("&Edit"), QStringLiteral("&Undo Import")));
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Undo Import")));
    QVERIFY(editor_->cell(Weapon, 0, nameColumn) != "Renamed");
    QVERIFY(editor_->cell(Weapon, 0, parameterColumn(0)) != "4242");
    QVERIFY(editor_->cell(Unit, 3, parameterColumn(1)) != "77");
    QCOMPARE(editor_->cell(Weapon, 1, nameColumn), secondName);
    QVERIFY(!marked(Weapon, 0, nameColumn) && !marked(Weapon, 0, parameterColumn(0)) && !marked(Unit, 3, parameterColumn(1)));
    // Undoing the only step leads back to the state of the file, so the document no longer counts
    // as modified; redoing it makes it modified again.
    QVERIFY(!editor_->document()->IsModified());
    QVERIFY(editor_->choose(QStringLiteral("&Edit"), QStringLiteral("&Redo Import")));
    QCOMPARE(editor_->cell(Unit, 3, parameterColumn(1)), QByteArray("77"));
    QVERIFY(editor_->document()->IsModified());
}

// The preview is shown in full and then turned down. The cell, its mark, the modified state and
// the Undo menu must all be as before, so no empty undo step may be left either.
void TestImport::cancelledPreviewChangesNothing()
{
    setField("weapon.txt", 0, 2, "4242");
    const QByteArray before = editor_->cell(Weapon, 0, parameterColumn(0));
    FolderChooserAnswerer answerer({exported_->path()});
    PreviewAnswerer preview(false);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(preview.summaries, QStringList{QStringLiteral("Weapon: 1 cell in 1 record")});
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(0)), before);
    QVERIFY(!marked(Weapon, 0, parameterColumn(0)));
    QVERIFY(!editor_->document()->IsModified());
    QVERIFY(!editor_->menuAction(QStringLiteral("&Edit"), QStringLiteral("&Undo Import")));
    QCOMPARE(status(), QStringLiteral("Nothing was imported"));
}

// garble chooses how the names are changed, and warning is the exact text expected. One damaged
// name is enough for a warning, while plain renames are tested with six.
void TestImport::namesOfAnotherEncodingWarn_data()
{
    QTest::addColumn<bool>("garble");
    QTest::addColumn<QString>("warning");
    // The Cyrillic letters of one name turned into question marks, as a save in a code page
    // without them writes them.
    QTest::newRow("letters become question marks")
        << true << QStringLiteral("1 name changes — the file may have been saved in another encoding");
    // Honest renames, but more than a few at once.
    QTest::newRow("six names") << false << QStringLiteral("6 names change — the file may have been saved in another encoding");
}

void TestImport::namesOfAnotherEncodingWarn()
{
    QFETCH(bool, garble);
    QFETCH(QString, warning);
    int names = 0;
    // Goes through the records until enough names are changed, one when garbling and six when
    // renaming, or until an empty ID shows that the lines have run out.
    for (int line = 0; !field("weapon.txt", line, 1).isEmpty() && names < (garble ? 1 : 6); ++line) {
        QByteArray name = field("weapon.txt", line, 0);
        if (!garble) {
            setField("weapon.txt", line, 0, "Renamed " + QByteArray::number(line));
            ++names;
            continue;
        }
        const QByteArray before = name;
        // In code page 1251 the bytes from 0xC0 up are the Cyrillic letters from А to я. The cast
        // is needed because char may be signed, and 0xC0 would then compare as -64.
        for (char& c : name)
            if (static_cast<unsigned char>(c) >= 0xC0)
                c = '?';
        // A name without such letters comes out unchanged and is not counted, so the loop goes on
        // to the next record.
        if (name != before) {
            setField("weapon.txt", line, 0, name);
            ++names;
        }
    }
    // Fails here, with a clear cause, if no name had a letter to garble; the import would
    // otherwise have nothing to warn about.
    QVERIFY(names > 0);
    FolderChooserAnswerer answerer({exported_->path()});
    PreviewAnswerer preview(true);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(preview.warnings, QStringList{warning});
    // With a warning the flag is true, where the harmless import in importThroughTheMenu has
    // false.
    QCOMPARE(preview.cancelDefaults, QList<bool>{true});
    // Taken all the same when the user says so.
    QCOMPARE(status(), names == 1 ? QStringLiteral("Imported 1 cell in 1 record")
                                  : QStringLiteral("Imported %1 cells in %1 records").arg(names));
}

void TestImport::refusedImportChangesNothing()
{
    // One good change and one bad one: the good one must not be applied on its own, which the
    // checks of the first weapon's Damage show at the end.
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
    // Without folders to give, the answerer cancels the chooser. It must have been opened once,
    // and no message box may follow.
    FolderChooserAnswerer answerer;
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(answerer.startedAt.size(), 1);
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(editor_->cell(Weapon, 0, parameterColumn(0)) != "4242");
    QVERIFY(!editor_->document()->IsModified());
}

// File > Export for Spreadsheet... writes the .tsv files into the folder chosen, which the
// import reads back as they are; a hex value changed there after its 0x is the one change.
void TestImport::exportForSpreadsheetReadsBack()
{
    QTemporaryDir folder;
    const QString path = QDir::toNativeSeparators(folder.path());
    // One folder for each chooser the test opens: the export, the import of the unchanged files,
    // and the import after the edit.
    FolderChooserAnswerer answerer({folder.path(), folder.path(), folder.path()});
    MessageBoxAnswerer boxes(QMessageBox::Ok);
    PreviewAnswerer preview(true);
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("Export for S&preadsheet...")));
    QCOMPARE(answerer.startedAt, QStringList{QDir::toNativeSeparators(QDir::currentPath())});
    QCOMPARE(status(), QStringLiteral("Exported weapon.tsv, ammo.tsv, unit.tsv and stuff.tsv to %1").arg(path));
    QFile weapons(folder.filePath(QStringLiteral("weapon.tsv")));
    QVERIFY(weapons.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = weapons.readAll().split('\n');
    weapons.close();
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBFName\tID\tDamage\t"));

    // Files that change nothing are imported without a preview, and the status bar reports zero
    // cells.
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    QCOMPARE(status(), QStringLiteral("Imported 0 cells in 0 records"));
    QVERIFY(preview.summaries.isEmpty());

    // Flags, parameter 4, is hexadecimal: field 5 of the line.
    QList<QByteArray> fields = lines[1].split('\t');
    QVERIFY2(fields[5].startsWith("0x"), fields[5].constData());
    // Parameters count from 0 here, so field 5 = 2 + 3 is parameterColumn(3). The cell's text has
    // no 0x, unlike the field in the file.
    const QByteArray flags = editor_->cell(Weapon, 0, parameterColumn(3));
    fields[5] = "0x1F";
    lines[1] = fields.join('\t');
    QVERIFY(weapons.open(QIODevice::WriteOnly | QIODevice::Truncate));
    weapons.write(lines.join('\n'));
    // Closing writes out what is still buffered; the import opens the file by itself and has to
    // find all of it.
    weapons.close();
    QVERIFY(editor_->choose(QStringLiteral("&File"), QStringLiteral("&Import...")));
    // The list has one entry after two imports, as the first one showed no preview.
    QCOMPARE(preview.summaries, QStringList{QStringLiteral("Weapon: 1 cell in 1 record")});
    QVERIFY2(preview.previews.value(0).endsWith(QStringLiteral("): Flags %1 -> 0000001F").arg(QString::fromLatin1(flags))),
             qPrintable(preview.previews.value(0)));
    // The value written as 0x1F is stored in the cell's own form, eight digits without the prefix:
    // 0000001F.
    QCOMPARE(editor_->cell(Weapon, 0, parameterColumn(3)), QByteArray("0000001F"));
    QVERIFY(boxes.texts.isEmpty());
}

// Makes the main() that creates the application and runs the test slots. The .moc file is included
// after it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same file.
QTEST_MAIN(TestImport)
#include "test_import.moc"
