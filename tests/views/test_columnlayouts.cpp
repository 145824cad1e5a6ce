// Tests of the column layouts kept by game folder: each folder's own, the folders kept last,
// another path to a kept folder, and the layout kept for every folder before.
#include "views/columnlayouts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestColumnLayouts : public QObject {
    Q_OBJECT
private slots:
    void init();

    void eachFolderKeepsItsOwn();
    void theFoldersKeptLastStay();
    void anotherPathFindsTheSameFolder();
    void theFormerLayoutGoesToTheFirstFolderKept();

private:
    // A folder of its own, made when missing.
    QString folder(int number) const;
    QString kept(const QString& folder, RecordKind kind = RecordKind::Weapon)
    {
        return keptColumnLayout(*settings_, folder, kind);
    }
    void keep(const QString& folder, const QString& layout, RecordKind kind = RecordKind::Weapon)
    {
        keepColumnLayout(*settings_, folder, kind, layout);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QSettings> settings_;
};

void TestColumnLayouts::init()
{
    settings_.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    settings_ = std::make_unique<QSettings>(dir_->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
}

QString TestColumnLayouts::folder(int number) const
{
    const QString path = dir_->filePath(QStringLiteral("game%1").arg(number));
    QDir().mkpath(path);
    return path;
}

void TestColumnLayouts::eachFolderKeepsItsOwn()
{
    keep(folder(1), QStringLiteral("widths=2:123"));
    keep(folder(2), QStringLiteral("widths=2:50"));
    keep(folder(1), QStringLiteral("order=1,0"), RecordKind::Ammo);
    // Read again from the file, as at the next start.
    settings_ = std::make_unique<QSettings>(settings_->fileName(), QSettings::IniFormat);
    QCOMPARE(kept(folder(1)), QStringLiteral("widths=2:123"));
    QCOMPARE(kept(folder(2)), QStringLiteral("widths=2:50"));
    QCOMPARE(kept(folder(1), RecordKind::Ammo), QStringLiteral("order=1,0"));
    QCOMPARE(kept(folder(2), RecordKind::Ammo), QString());
    QCOMPARE(kept(folder(3)), QString());
    // An unchanged layout keeps nothing; the folder's other kinds stay.
    keep(folder(1), QString());
    QCOMPARE(kept(folder(1)), QString());
    QCOMPARE(kept(folder(1), RecordKind::Ammo), QStringLiteral("order=1,0"));
    keep(folder(1), QString(), RecordKind::Ammo);
    keep(folder(2), QString());
    QCOMPARE(settings_->value(QStringLiteral("ColumnLayouts/size")).toInt(), 0);
}

// The folder kept first goes when one more than keptGameFolders is kept; keeping a folder
// again makes it the one kept last.
void TestColumnLayouts::theFoldersKeptLastStay()
{
    for (int n = 0; n < keptGameFolders; ++n)
        keep(folder(n), QStringLiteral("widths=2:%1").arg(n));
    keep(folder(0), QStringLiteral("widths=2:0"), RecordKind::Stuff);
    keep(folder(keptGameFolders), QStringLiteral("widths=2:%1").arg(keptGameFolders));
    QCOMPARE(kept(folder(1)), QString());
    QCOMPARE(kept(folder(0)), QStringLiteral("widths=2:0"));
    for (int n = 2; n <= keptGameFolders; ++n)
        QCOMPARE(kept(folder(n)), QStringLiteral("widths=2:%1").arg(n));
    QCOMPARE(settings_->value(QStringLiteral("ColumnLayouts/size")).toInt(), keptGameFolders);
}

void TestColumnLayouts::anotherPathFindsTheSameFolder()
{
    const QString game = folder(1);
    QDir().mkpath(game + QStringLiteral("/data"));
    keep(game + QStringLiteral("/data/../"), QStringLiteral("widths=2:123"));
    QCOMPARE(kept(game), QStringLiteral("widths=2:123"));
    QCOMPARE(kept(QDir::toNativeSeparators(game) + QDir::separator()), QStringLiteral("widths=2:123"));
    QCOMPARE(kept(game + QStringLiteral("/data")), QString());
#ifdef _WIN32
    QCOMPARE(kept(game.toUpper()), QStringLiteral("widths=2:123"));
#else
    const QString link = dir_->filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(game, link));
    QCOMPARE(kept(link), QStringLiteral("widths=2:123"));
    keep(link, QStringLiteral("widths=2:7"));
    QCOMPARE(kept(game), QStringLiteral("widths=2:7"));
    QCOMPARE(settings_->value(QStringLiteral("ColumnLayouts/size")).toInt(), 1);
#endif
}

// Before each folder kept its own, one layout per kind was kept for all: a folder without
// layouts of its own takes it until a folder keeps its own.
void TestColumnLayouts::theFormerLayoutGoesToTheFirstFolderKept()
{
    settings_->setValue(QStringLiteral("Columns/weapon"), QStringLiteral("widths=2:99"));
    settings_->setValue(QStringLiteral("Columns/ammo"), QStringLiteral("widths=3:99"));
    QCOMPARE(kept(folder(1)), QStringLiteral("widths=2:99"));
    QCOMPARE(kept(folder(2)), QStringLiteral("widths=2:99"));
    keep(folder(1), QStringLiteral("widths=2:99;defined=2:100:1:10"));
    QCOMPARE(kept(folder(2)), QString());
    QVERIFY(!settings_->contains(QStringLiteral("Columns/weapon")));
    QCOMPARE(kept(folder(1)), QStringLiteral("widths=2:99;defined=2:100:1:10"));
    keep(folder(1), QString(), RecordKind::Ammo);
    QVERIFY(!settings_->contains(QStringLiteral("Columns/ammo")));
}

QTEST_MAIN(TestColumnLayouts)
#include "test_columnlayouts.moc"
