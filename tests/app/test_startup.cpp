// Start-up of the editor: with and without a data file, with a bad one, the window it
// shows, its settings and its command line.
#include "tests/support/editorsession.h"

#include "framework/cframewnd.h"
#include "framework/cstatusbar.h"
#include "framework/cview.h"
#include "app/commandline.h"
#include "app/dvklumapp.h"
#include "app/dvklumdoc.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"
#include "tools/samplegame.h"
#include "vLib/vprogdir.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void withoutDataFileTellsAndEnds();
    void badDataFileTellsItsReason_data();
    void badDataFileTellsItsReason();
    void withDataFileShowsTheWindow();
    void refusedSettingsFileIsToldOnce();
    void withoutDataFileAsksForTheGameFolder();
    void settingsKeepFourRecentFiles();
    void gameFolderArgumentStandsForTheProgramFolder();
    void commandLineOptions_data();
    void commandLineOptions();
};

void TestStartup::initTestCase()
{
    // Qt Test runs this once before the first test. From here on QStandardPaths gives its test
    // locations in place of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestStartup::withoutDataFileTellsAndEnds()
{
    GameFolder game;
    game.remove(QStringLiteral("data/GameData/Data.set"));
    EditorSession editor;
    // The answerers must exist before start(), because the boxes and the folder chooser come up
    // while it is still running.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    // Asked for the game folder, the user cancels.
    FolderChooserAnswerer chooser;
    QVERIFY(!editor.start());
    // One entry means that the chooser was shown once: cancelling ends the start and does not ask
    // again.
    QCOMPARE(chooser.startedAt.size(), 1);

    QCOMPARE(answerer.texts.size(), 1);
    const QStringList lines = answerer.texts.front().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Put this program to the game directory."));
    // The second line begins with the full path of the expected file. What follows is not
    // compared, only printed if the check fails.
    QVERIFY2(lines[1].startsWith(game.dataFile()), qPrintable(lines[1]));
    QCOMPARE(answerer.titles.front(), QStringLiteral("DVK lumEditor"));
    QVERIFY(!editor.frame());
    // topLevelWidgets() lists hidden windows as well, so this also finds a frame that was created
    // but never shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<CFrameWnd*>(window));
}

void TestStartup::badDataFileTellsItsReason_data()
{
    // A data file that is there but does not load says so, never where the program belongs.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("words");
    const QString damaged = QStringLiteral("The data file is damaged or cannot be read.");
    // The lengths are given because the literals hold zero bytes. Without the 8, this array would
    // be one byte long and test a short header instead of the version.
    QTest::newRow("version 6") << QByteArray("\x06\0\0\0\0\0\0\0", 8) << damaged;
    QTest::newRow("short header") << QByteArray("\x07\0", 2) << damaged;
    QTest::newRow("records missing") << QByteArray("\x07\0\0\0\x05\0\0\0", 8) << damaged;
}

void TestStartup::badDataFileTellsItsReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, words);
    GameFolder game;
    game.write(QStringLiteral("data/GameData/Data.set"), bytes);
    DataSet probe;
    // A separate DataSet fails on the same file first and supplies the reason. The test thus
    // compares the box with what the loader says and keeps no second copy of its wording.
    QVERIFY(!probe.loadFile());
    const QString reason = QString::fromUtf8(probe.errorReason());

    EditorSession editor;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(!editor.start());
    // Comparing the whole list also proves that there was one box only: the general sentence, a
    // line break, then the loader's reason. No folder chooser is prepared here, since a damaged
    // file must not lead to that question.
    QCOMPARE(answerer.texts, QStringList{words + QLatin1Char('\n') + reason});
    QVERIFY(!editor.frame());
}

// A settings file that is there but refused leaves its tab with the default columns, and the
// status bar tells so after the first load, not after a Reload; another game folder's is told
// when it is opened.
void TestStartup::refusedSettingsFileIsToldOnce()
{
    GameFolder game;
    game.remove(QStringLiteral("weapon.ini"));
    // A directory with the file's name exists but cannot be read as a settings file, and this
    // holds for root too, unlike a missing permission. The file has to be removed first, as mkdir
    // fails on a name already taken.
    QVERIFY(QDir(game.path()).mkdir(QStringLiteral("weapon.ini")));
    EditorSession editor;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(editor.start());
    auto* statusBar = editor.frame()->findChild<CStatusBar*>();
    QCOMPARE(statusBar->currentMessage(),
             QStringLiteral("Warning: %1: is not a regular file")
                 .arg(QDir::toNativeSeparators(QDir(game.path()).filePath(QStringLiteral("weapon.ini")))));
    QVERIFY(editor.choose(QStringLiteral("&File"), QStringLiteral("&Reload")));
    // The settings file is still refused at this point, yet the message is the ordinary one: a
    // Reload of the same folder does not repeat the warning.
    QVERIFY(statusBar->currentMessage().startsWith(QStringLiteral("Loaded ")));

    const QString other = game.path(QStringLiteral("other"));
    vString error;
    QVERIFY2(makeSampleGame(other.toUtf8().constData(), SampleOptions(), error), error.text());
    // The second game gets the same obstacle under its own path, so the next warning can be told
    // from the first by the path it names.
    game.remove(QStringLiteral("other/weapon.ini"));
    QVERIFY(QDir(other).mkdir(QStringLiteral("weapon.ini")));
    FolderChooserAnswerer chooser({other});
    QVERIFY(editor.choose(QStringLiteral("&File"), QStringLiteral("&Open Game Folder...")));
    QCOMPARE(statusBar->currentMessage(),
             QStringLiteral("Warning: %1: is not a regular file")
                 .arg(QDir::toNativeSeparators(QDir(other).filePath(QStringLiteral("weapon.ini")))));
    // Neither warning may open a box. A refused settings file is no reason to interrupt the user.
    QVERIFY(answerer.texts.isEmpty());
}

void TestStartup::withDataFileShowsTheWindow()
{
    GameFolder game;
    EditorSession editor;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(editor.start());
    QVERIFY(answerer.texts.isEmpty());
    QVERIFY(editor.frame()->isVisible());
    // windowTitle() returns Qt's "[*]" placeholder as it was set. On screen it is replaced by the
    // modified mark or by nothing.
    QCOMPARE(editor.frame()->windowTitle(), QStringLiteral("DVK[*] - lumEditor"));
    QVERIFY(!editor.frame()->isWindowModified());
    QCOMPARE(editor.document()->GetPathName(), game.dataFile());

    QTabWidget* tabs = editor.tabs();
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions.append(tabs->tabText(i));
    QCOMPARE(captions, (QStringList{QStringLiteral("Weapon"), QStringLiteral("Ammo"),
                                     QStringLiteral("Unit"), QStringLiteral("Stuff")}));
    QCOMPARE(tabs->currentIndex(), 0);
    // The current tab's widget is compared as a CView pointer, which is what GetActiveView() is
    // checked against. The front tab and the frame's active view must be the same object, as
    // commands depend on the two agreeing.
    QCOMPARE(dynamic_cast<CView*>(tabs->currentWidget()), editor.frame()->GetActiveView());

    DataSet& data = editor.document()->dataSet();
    // The order here must follow the tabs, Weapon, Ammo, Unit, Stuff, because the loop uses one
    // index for both.
    const uint32_t counts[] = {data.weapons.count(), data.ammo.count(), data.units.count(), data.stuff.count()};
    for (int tab = 0; tab < 4; ++tab) {
        // Without this check, an empty data set beside empty lists would pass the comparison of
        // the row counts.
        QVERIFY(counts[tab] > 0);
        QCOMPARE(uint32_t(editor.ctrl(tab)->model()->rowCount()), counts[tab]);
    }
    QCOMPARE(editor.frame()->windowIcon().isNull(), false);
}

// The folder chosen is opened and kept: the next time the chooser starts there. A folder
// without a data file is told and asked for again.
void TestStartup::withoutDataFileAsksForTheGameFolder()
{
    GameFolder other;
    GameFolder game;
    game.remove(QStringLiteral("data/GameData/Data.set"));
    {
        EditorSession editor;
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        // The chooser first gives the folder without a data file, then the good one. That makes
        // two askings and one box, the box being about the first folder.
        FolderChooserAnswerer chooser({game.path(), other.path()});
        QVERIFY(editor.start());
        QCOMPARE(chooser.startedAt.size(), 2);
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY2(answerer.texts.front().startsWith(QStringLiteral("There is no data/GameData/Data.set in ")),
                 qPrintable(answerer.texts.front()));
        QCOMPARE(editor.document()->GetPathName(), other.dataFile());
        QCOMPARE(editor.ctrl(0)->model()->rowCount(), int(editor.document()->dataSet().weapons.count()));
    }
    // The first session ended with the other game open, so the program's folder is set back to the
    // one without a data file. Otherwise the second start would have no need to ask.
    setProgramDirectory(game.path().toUtf8().constData());
    EditorSession editor;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    FolderChooserAnswerer chooser;
    QVERIFY(!editor.start());
    // The chooser starts at the folder that was opened in the first session, not at the refused
    // one, so the choice outlived the session that made it.
    QCOMPARE(chooser.startedAt, QStringList{other.path()});
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(answerer.texts.front().startsWith(QStringLiteral("Put this program to the game directory.\n")));
}

void TestStartup::settingsKeepFourRecentFiles()
{
    GameFolder game;
    {
        // These are the names under which the editor keeps its own settings. The object is
        // destroyed at the end of the block, which writes the entries out before the session reads
        // them.
        QSettings stored(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("lumEditor"));
        stored.beginGroup(QStringLiteral("Recent File List"));
        for (int i = 1; i <= 5; ++i)
            stored.setValue(QStringLiteral("File%1").arg(i), QStringLiteral("/games/%1/Data.set").arg(i));
    }
    EditorSession editor;
    QVERIFY(editor.start());
    QCOMPARE(editor.app().settings()->organizationName(), QStringLiteral("Local AppWizard-Generated Applications"));
    // Five entries were stored and the first four are kept: File5 is dropped, so the last one in
    // the list is /games/4/Data.set.
    QCOMPARE(editor.app().recentFiles().size(), 4);
    QCOMPARE(editor.app().recentFiles().back(), QStringLiteral("/games/4/Data.set"));
}

void TestStartup::gameFolderArgumentStandsForTheProgramFolder()
{
    GameFolder game;
    // Set before the command line is processed, so that the value checked afterwards can only have
    // come from the argument.
    setProgramDirectory("");
    // Qt's own options and their values are no folder.
    processCommandLine({QStringLiteral("lumeditor"), QStringLiteral("-style"), QStringLiteral("Fusion"),
                        QStringLiteral("-reverse"), QStringLiteral("-qwindowgeometry=640x480"), game.path(),
                        QStringLiteral("--platform"), QStringLiteral("offscreen")});
    // "Fusion" and "offscreen" are the values of the options before them, while -reverse takes
    // none, so the path after it and the option with "=" is the one folder argument.
    QCOMPARE(QString::fromUtf8(programDirectory().text()), game.path() + QDir::separator());
    EditorSession editor;
    QVERIFY(editor.start());
}

void TestStartup::commandLineOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("lumEditor " LUM_VERSION);
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("game-folder");
    // At most one folder is accepted. Two of them end the program with status 1 and the usage
    // text.
    QTest::newRow("two folders") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 1
                                 << QStringLiteral("Usage:");
    // Here each value is an argument of its own after its option. If one were taken for a folder,
    // --version would fail and the two-folder row would count too many.
    const QStringList qtOptions{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                                QStringLiteral("Fusion"), QStringLiteral("-reverse"),
                                QStringLiteral("-qwindowgeometry"), QStringLiteral("640x480+0+0")};
    QTest::newRow("Qt's options and --version") << qtOptions + QStringList{QStringLiteral("--version")} << 0
                                                << QStringLiteral("lumEditor 1.0");
    QTest::newRow("Qt's options and two folders") << qtOptions + QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                                  << 1 << QStringLiteral("Usage:");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << 1
                                    << QStringLiteral("frobnicate");
}

void TestStartup::commandLineOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QProcess process;
    // The built program is run as a process of its own, because the exit status and the printed
    // text are what is tested.
    process.start(QString::fromUtf8(LUMEDITOR_PATH), arguments);
    // This is false if the program does not start, and also if it is still running after 20
    // seconds, for example because it opened its window instead of ending.
    QVERIFY(process.waitForFinished(20000));
    // Checked before the exit code, which has no meaning after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    // Both streams are joined, so the rows need not say whether a text goes to standard output or
    // to standard error.
    const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    QVERIFY2(printed.contains(output), qPrintable(printed));
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
