// Copy and Paste through a real X clipboard, with another program on the same display at the
// other end. Runs under Xvfb on the xcb platform.
#include "tests/support/editorsession.h"
#include "tests/support/knownweapons.h"

#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "app/dvklumdoc.h"
#include "reportctrl/reportctrl.h"

#include "dataset/dataset.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

namespace {
constexpr Tab tab = Weapon; // no settings file: Name, ID, Parameter1 ...
}

class TestX11Clipboard : public EditorTest {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void copyIsReadByAnotherProgram();
    void pasteOfAnotherProgramsText();

private:
};

void TestX11Clipboard::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X display (the test runs under Xvfb)");
    EditorTest::initTestCase();
}

// Weapons 1 "abc" and 2 "Бета"; parameter p of weapon n is n * 100 + p.
void TestX11Clipboard::init()
{
    game_ = std::make_unique<GameFolder>();
    DataSet set;
    addKnownWeapons(set, {{1, "abc"}, {2, "\xc1\xe5\xf2\xe0"}});
    game_->writeDataSet(set);
    game_->remove(QStringLiteral("weapon.ini"));
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
}

void TestX11Clipboard::copyIsReadByAnotherProgram()
{
    CReportCtrl* ctrl = editor_->ctrl(tab);
    ctrl->selectCells({0, 1}, {0, 1, 2});
    QVERIFY(editor_->frame()->executeCommand(ID_EDIT_COPY));
    QProcess peer;
    peer.start(QStringLiteral(CLIPBOARD_PEER), {QStringLiteral("get")});
    QVERIFY(peer.waitForStarted());
    // The editor owns the selection and answers the peer from its event loop.
    QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QProcess::NotRunning, 20000);
    QCOMPARE(QString::fromUtf8(peer.readAllStandardOutput()), QStringLiteral(u"abc\t1\t100\nБета\t2\t200\n"));
}

void TestX11Clipboard::pasteOfAnotherProgramsText()
{
    QProcess peer;
    peer.start(QStringLiteral(CLIPBOARD_PEER), {QStringLiteral("put"), QStringLiteral(u"Гамма\t1\t77\r\nx\t2\t88\r\n")});
    QVERIFY(peer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(peer.canReadLine(), 20000);
    QCOMPARE(peer.readLine(), QByteArray("ready\n"));
    editor_->click(tab, 0, nameColumn);
    PreviewAnswerer preview(true);
    QVERIFY(editor_->frame()->executeCommand(ID_EDIT_PASTE));
    QCOMPARE(preview.summaries.size(), 1);
    GameRecord* first = theDataSet->weapons.item(0);
    QCOMPARE(QByteArray(first->name.text()), QByteArray("\xc3\xe0\xec\xec\xe0"));
    QCOMPARE(first->id, 1u);
    QCOMPARE(first->getParameter(0), 77u);
    QCOMPARE(theDataSet->weapons.item(1)->getParameter(0), 88u);
    QCOMPARE(editor_->document()->undoStack().undoText(), QStringLiteral("Paste 4 Cells"));
    peer.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QProcess::NotRunning, 20000);
}

QTEST_MAIN(TestX11Clipboard)
#include "test_x11clipboard.moc"
