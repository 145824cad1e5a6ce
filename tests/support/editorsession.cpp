/*
 * Runs the whole editor inside a test process, on a sample game in a temporary folder, and works
 * it as a user would. A GameFolder comes first, since it points the program directory and the
 * settings at that folder; an EditorSession then starts the application and drives it through
 * menus, keys and clicks, and reads back what the grids show. The answerers deal with modal
 * dialogs from a timer, because the call that opens such a dialog does not return until it closes.
 * EditorTest ties folder and session together for each test and takes them down in reverse order.
 */
#include "tests/support/editorsession.h"

#include "framework/cdocument.h"
#include "framework/cframewnd.h"
#include "app/dvklumapp.h"
#include "app/dvklumdoc.h"
#include "views/changepreviewdialog.h"
#include "views/dvklumview.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reporteditnote.h"

#include "dataset/dataset.h"
#include "tools/samplegame.h"
#include "vLib/vprogdir.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#ifdef _WIN32
#include <qt_windows.h>

namespace {
// Windows keeps native settings in the registry, which every test shares: while a game folder
// lives, a key of its own stands for HKEY_CURRENT_USER in the process.
QString userSettingsKey(const QTemporaryDir& dir)
{
    // The temporary folder's name is unique, so each game folder gets its own key, and the
    // destructor can work out the same key again.
    return QStringLiteral("Software\\lumEditor tests\\") + QFileInfo(dir.path()).fileName();
}

void redirectUserSettings(const QString& key)
{
    HKEY stand = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.utf16()), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &stand, nullptr) != ERROR_SUCCESS)
        qFatal("the registry key for the test's settings was not made");
    const bool redirected = RegOverridePredefKey(HKEY_CURRENT_USER, stand) == ERROR_SUCCESS;
    // The system holds its own reference to the key once it is redirected, so this handle is no
    // longer needed.
    RegCloseKey(stand);
    if (!redirected)
        qFatal("the test's settings were not redirected");
}

void restoreUserSettings(const QString& key)
{
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.utf16()));
}
}
#endif

// The game lies in the temporary folder itself, or in the subfolder named by below. The program
// directory, the settings path and the current directory belong to the whole process, so only one
// GameFolder should live at a time.
GameFolder::GameFolder(uint32_t records, const QString& below)
    : game_(below.isEmpty() ? dir_.path() : dir_.filePath(below)), savedDirectory_(QDir::currentPath())
{
    SampleOptions options;
    options.records = records;
    vString error;
    if (!makeSampleGame(game_.toUtf8().constData(), options, error))
        qFatal("the sample game was not made: %s", error.text());
    setProgramDirectory(path().toUtf8().constData());
    // The editor's own settings are kept inside as well, so that no test sees another's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
#ifdef _WIN32
    // QSettings::setPath does not affect the native format on Windows, hence the separate step for
    // the registry.
    redirectUserSettings(userSettingsKey(dir_));
#endif
}

GameFolder::~GameFolder()
{
#ifdef _WIN32
    restoreUserSettings(userSettingsKey(dir_));
#endif
    setProgramDirectory("");
    // This body runs before the temporary folder's own destructor deletes it, and Windows does not
    // delete a folder that is the current directory of a process.
    QDir::setCurrent(savedDirectory_);
    // Whatever a test made read-only must go as well.
    QFile::setPermissions(path(QStringLiteral("data/GameData")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString GameFolder::path(const QString& relative) const
{
    return QDir::toNativeSeparators(relative.isEmpty() ? game_ : QDir(game_).filePath(relative));
}

// A file that cannot be opened reads as empty, so the result does not tell a missing file from an
// empty one.
QByteArray GameFolder::read(const QString& relative) const
{
    QFile file(path(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Parent folders are not made: a path into a folder that does not exist ends the test program, as
// a short write does.
void GameFolder::write(const QString& relative, const QByteArray& bytes) const
{
    QFile file(path(relative));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(relative));
}

void GameFolder::remove(const QString& relative) const
{
    QFile::remove(path(relative));
}

void GameFolder::writeDataSet(DataSet& set) const
{
    if (!set.saveFile())
        qFatal("cannot write the data set: %s", set.errorReason());
}

// The timer also fires in the event loop that a modal box runs, so the answerer must exist before
// the step that opens the box.
MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer)
{
    connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
    timer_.start(5);
}

void MessageBoxAnswerer::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Each box adds one entry to each list, so the same index in all three speaks of the same box.
    texts.append(box->text());
    titles.append(box->windowTitle());
    defaults.append(box->standardButton(box->defaultButton()));
    QAbstractButton* button = box->button(answer_);
    // A box without the wanted button still has to close, or the test would hang: asked for Yes, a
    // box with only OK gets OK.
    if (!button)
        button = box->buttons().front();
    button->click();
}

PreviewAnswerer::PreviewAnswerer(bool accept) : accept_(accept)
{
    connect(&timer_, &QTimer::timeout, this, &PreviewAnswerer::poll);
    timer_.start(5);
}

void PreviewAnswerer::poll()
{
    // The cast gives null for a dialog of another kind, which is left open for another answerer.
    auto* preview = qobject_cast<CChangePreviewDialog*>(QApplication::activeModalWidget());
    if (!preview || !preview->isVisible())
        return;
    warnings.append(preview->warning());
    summaries.append(preview->summary());
    previews.append(preview->preview());
    cancelDefaults.append(preview->cancelIsDefault());
    // The buttons as the user clicks them.
    QPushButton* button = accept_ ? preview->findChild<QPushButton*>(QStringLiteral("accept"))
                                  : preview->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    button->click();
}

FolderChooserAnswerer::FolderChooserAnswerer(QStringList folders) : folders_(std::move(folders))
{
    connect(&timer_, &QTimer::timeout, this, &FolderChooserAnswerer::poll);
    timer_.start(5);
}

// Each chooser uses up one folder, and once none is left it is cancelled. With two folders given,
// a third chooser is rejected, yet startedAt still gets its entry.
void FolderChooserAnswerer::poll()
{
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser || !chooser->isVisible())
        return;
    startedAt.append(QDir::toNativeSeparators(chooser->directory().absolutePath()));
    if (folders_.isEmpty()) {
        chooser->reject();
        return;
    }
    chooser->setDirectory(folders_.takeFirst());
    // accept() is the dialog's own: it takes the folder as the chooser's OK button does.
    QMetaObject::invokeMethod(chooser, "accept");
}

EditorSession::EditorSession()
{
    // As the program's main does before it makes the application.
    QCoreApplication::setApplicationName(QStringLiteral("lumEditor"));
    app_ = std::make_unique<CDvklumApp>();
}

EditorSession::~EditorSession()
{
    // Edits that a test left unsaved are dropped here, so that ExitInstance meets a document not
    // marked as changed.
    if (CDocument* doc = app_->document())
        doc->SetModifiedFlag(false);
    app_->ExitInstance();
    app_.reset();
}

bool EditorSession::start()
{
    if (!app_->InitInstance())
        return false;
    QApplication::setActiveWindow(frame());
    return QTest::qWaitForWindowExposed(frame());
}

CFrameWnd* EditorSession::frame() const
{
    return app_->mainWindow();
}

CDvklumDoc* EditorSession::document() const
{
    return static_cast<CDvklumDoc*>(app_->document());
}

QTabWidget* EditorSession::tabs() const
{
    return frame() ? frame()->findChild<QTabWidget*>() : nullptr;
}

// Needs a started session and the index of a tab that holds such a view; ctrl() and the helpers
// built on it use the result unchecked.
CDvklumView* EditorSession::view(int tab) const
{
    return qobject_cast<CDvklumView*>(tabs()->widget(tab));
}

CReportCtrl* EditorSession::ctrl(int tab) const
{
    return view(tab)->GetReportCtrl();
}

// The menu's title must match in full, but the item only by its beginning, so a trailing shortcut
// or dots may be left out. The first match wins, so a short beginning can hit an earlier item.
QAction* EditorSession::menuAction(const QString& menuTitle, const QString& item)
{
    for (QAction* top : frame()->menuBar()->actions()) {
        if (top->text() != menuTitle || !top->menu())
            continue;
        QMenu* menu = top->menu();
        // Opening the menu brings its items' states up to date.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->text().startsWith(item))
                return action;
    }
    return nullptr;
}

// True means that the item was triggered, not that its work succeeded. If it opens a modal dialog,
// this call returns only after the dialog closes, so an answerer must already be waiting.
bool EditorSession::choose(const QString& menuTitle, const QString& item)
{
    QAction* action = menuAction(menuTitle, item);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void EditorSession::press(QKeyCombination keys)
{
    // The offscreen platform leaves no window active after a dialog closed; a desktop gives
    // the activation back to the main window.
    if (!QApplication::activeModalWidget() && !QApplication::activeWindow())
        QApplication::setActiveWindow(frame());
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = frame();
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

void EditorSession::click(int tab, int row, int column)
{
    // A click into the window activates it again after a message box.
    QApplication::setActiveWindow(frame());
    tabs()->setCurrentIndex(tab);
    CReportCtrl* c = ctrl(tab);
    const QModelIndex index = c->model()->index(row, column);
    // visualRect() depends on the scroll position, so the cell must be in view before its centre
    // is taken as the point to click.
    c->scrollTo(index);
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, c->visualRect(index).center());
}

// The first click puts the cursor on the cell and the second is there to open the editor. The
// parent is checked so that a focused line edit elsewhere is not taken for the cell's.
QLineEdit* EditorSession::openEditor(int tab, int row, int column)
{
    click(tab, row, column);
    click(tab, row, column);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && editor->parentWidget() == ctrl(tab)->viewport() ? editor : nullptr;
}

// The given key ends the edit. True says only that an editor opened and got the keys; whether the
// text was taken has to be read from the cell.
bool EditorSession::editCell(int tab, int row, int column, const QString& text, Qt::Key key)
{
    QLineEdit* editor = openEditor(tab, row, column);
    if (!editor)
        return false;
    // The editor opens with its text selected: typing replaces it.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        typeText(editor, text);
    QTest::keyClick(editor, key);
    return true;
}

QByteArray EditorSession::cell(int tab, int row, int column) const
{
    char text[256];
    const int length = ctrl(tab)->GetCellText(row, column, text, sizeof text);
    // A negative length gives a null array, which isNull() tells from the empty text of a blank
    // cell.
    return length < 0 ? QByteArray() : QByteArray(text, length);
}

QLineEdit* EditorSession::cellEditor(int tab) const
{
    // An editor that closed is hidden until it goes.
    for (QLineEdit* editor : ctrl(tab)->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (!editor->isHidden())
            return editor;
    return nullptr;
}

QString EditorSession::editNote(int tab) const
{
    const auto* note = ctrl(tab)->viewport()->findChild<CReportEditNote*>();
    return note && !note->isHidden() ? note->text() : QString();
}

// Rows are matched by the address of their record, so a test can follow a record after sorting has
// moved it.
int EditorSession::rowOf(int tab, const void* record) const
{
    CReportCtrl* c = ctrl(tab);
    for (int row = 0; row < c->model()->rowCount(); ++row)
        if (c->GetRowData(row) == record)
            return row;
    return -1;
}

QStringList EditorSession::displayedCaptions(int tab) const
{
    CReportCtrl* c = ctrl(tab);
    QHeaderView* header = c->horizontalHeader();
    QStringList captions;
    for (int position = 0; position < header->count(); ++position) {
        // Positions run in the order shown, which may differ from the column numbers: with C moved
        // before A and B hidden, the result is C, A.
        const int column = header->logicalIndex(position);
        if (!header->isSectionHidden(column))
            captions.append(c->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    return captions;
}

void EditorTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void EditorTest::init()
{
    game_ = std::make_unique<GameFolder>();
    editor_ = std::make_unique<EditorSession>();
    QVERIFY(editor_->start());
}

void EditorTest::cleanup()
{
    // The editor must shut down while the folder and its redirected settings still exist.
    editor_.reset();
    game_.reset();
}
