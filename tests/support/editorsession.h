// The app tests' fixtures: a temporary game folder made by the sample generator, the editor
// started on it as the program starts, helpers that use it as a user does (menus, keys, clicks,
// answering message boxes and folder choosers), and a base class for the tests built on them.
#pragma once

#include "tests/support/typetext.h"

#include "views/recordcells.h"

#include "dataset/recordkind.h"

#include <QDir>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <memory>

// The editor's tabs, in the record kinds' order.
enum Tab { Weapon = 0, Ammo = 1, Unit = 2, Stuff = 3 };
static_assert(recordKinds[Weapon].kind == RecordKind::Weapon && recordKinds[Ammo].kind == RecordKind::Ammo &&
              recordKinds[Unit].kind == RecordKind::Unit && recordKinds[Stuff].kind == RecordKind::Stuff);

// A record view's grid columns.
constexpr int nameColumn = columnOfCell(RecordCell::name());
constexpr int idColumn = columnOfCell(RecordCell::id());
constexpr int parameterColumn(int32_t p)
{
    return columnOfCell(RecordCell::parameter(p));
}

class CDvklumApp;
class CDvklumDoc;
class CDvklumView;
class CFrameWnd;
class CReportCtrl;
class DataSet;
class QAction;
class QLineEdit;
class QTabWidget;

// A game folder in the temporary directory that stands for the program's folder until the
// object goes; the current directory is restored then as well. The application's settings
// are kept in a folder inside it.
class GameFolder {
public:
    // The sample game of records records (seed 1): Data.set, Data.set.bak and the four .ini files,
    // in the folder below (a relative path) of the temporary one when one is given.
    explicit GameFolder(uint32_t records = 40, const QString& below = QString());
    ~GameFolder();

    // In the platform's style, as the editor shows its paths.
    QString path(const QString& relative = QString()) const;
    QString dataFile() const { return path(QStringLiteral("data/GameData/Data.set")); }
    QString backupFile() const { return dataFile() + QStringLiteral(".bak"); }
    QByteArray read(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    void remove(const QString& relative) const;
    // Replaces Data.set with what set holds.
    void writeDataSet(DataSet& set) const;

private:
    QTemporaryDir dir_;
    QString game_; // the game's folder
    QString savedDirectory_;
};

// Answers every message box that comes up while it lives with answer, keeping their texts.
class MessageBoxAnswerer : public QObject {
    Q_OBJECT
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer);

    QStringList texts;
    QStringList titles;
    // The button Enter would have chosen in each (NoButton when none is the default).
    QList<QMessageBox::StandardButton> defaults;

private:
    void poll();

    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

// Answers the preview of an import or a paste each time it comes up while it lives, with its
// action (accept) or Cancel, keeping what each one said.
class PreviewAnswerer : public QObject {
    Q_OBJECT
public:
    explicit PreviewAnswerer(bool accept);

    QStringList warnings; // empty strings where there was none
    QStringList summaries;
    QStringList previews;
    // Whether Enter would have cancelled, for each.
    QList<bool> cancelDefaults;

private:
    void poll();

    bool accept_;
    QTimer timer_;
};

// Answers the folder chooser each time it comes up while it lives: with the folders given, in
// turn, then by cancelling; keeps the folder each one started at.
class FolderChooserAnswerer : public QObject {
    Q_OBJECT
public:
    explicit FolderChooserAnswerer(QStringList folders = {});

    // The folders the chooser started at, in the platform's style.
    QStringList startedAt;

private:
    void poll();

    QStringList folders_;
    QTimer timer_;
};

// The editor, started as the program starts it on the program's folder.
class EditorSession {
public:
    EditorSession();
    // Discards edits and closes the editor.
    ~EditorSession();

    // InitInstance's result; the window is shown and active when it is true.
    bool start();

    CDvklumApp& app() { return *app_; }
    CFrameWnd* frame() const;
    CDvklumDoc* document() const;
    QTabWidget* tabs() const;
    // The view of tab index (0 Weapon .. 3 Stuff) and its control.
    CDvklumView* view(int tab) const;
    CReportCtrl* ctrl(int tab) const;

    // Opens the menu titled menuTitle as a click does and chooses the item whose text starts
    // with item; false when the item is missing or disabled.
    bool choose(const QString& menuTitle, const QString& item);
    QAction* menuAction(const QString& menuTitle, const QString& item);
    // Presses keys in the main window.
    void press(QKeyCombination keys);
    // Clicks on a cell.
    void click(int tab, int row, int column);
    // Clicks a cell twice (focus, then edit); the cell's editor, or null when none opened.
    QLineEdit* openEditor(int tab, int row, int column);
    // Opens the cell's editor, replaces its text with text and ends with key; false when no
    // editor opened.
    [[nodiscard]] bool editCell(int tab, int row, int column, const QString& text, Qt::Key key = Qt::Key_Return);
    QByteArray cell(int tab, int row, int column) const;
    // The cell editor open on the tab's grid, or null.
    QLineEdit* cellEditor(int tab) const;
    // The note beneath that editor that says why its text was refused; empty while none shows.
    QString editNote(int tab) const;
    // The row showing record (by its row data), or -1.
    int rowOf(int tab, const void* record) const;
    // The captions of the displayed columns in display order.
    QStringList displayedCaptions(int tab) const;

private:
    std::unique_ptr<CDvklumApp> app_;
};

// The base of the Qt tests that drive the editor: the application's settings in their test
// location; before each test the sample game folder and the editor started on it (a test class
// with a game of its own makes game_ and editor_ in an init() of its own); after each test the
// editor closed before its folder goes.
class EditorTest : public QObject {
    Q_OBJECT
protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<GameFolder> game_;
    std::unique_ptr<EditorSession> editor_;
};
