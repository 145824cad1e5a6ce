/*
 * Keeps column layouts in the settings as an array of game folders, the latest first, each entry
 * with a layout text per kind. Every call reads the whole array afresh into KeptFolder entries,
 * and keeping a layout writes the whole array back, so nothing is cached between calls. Folders
 * are stored by canonical path and compared with QDir; the former key, one layout for all folders,
 * is read only when a folder has no entry.
 */
#include "views/columnlayouts.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

#include <algorithm>
#include <vector>

namespace {
// The folders, the one kept last first, each with its views' layouts by kind name.
const QString foldersKey = QStringLiteral("ColumnLayouts");
const QString folderKey = QStringLiteral("Folder");

struct KeptFolder {
    QString folder;
    QMap<QString, QString> layouts;
};

QString kindKey(RecordKind kind)
{
    return QString::fromLatin1(kindFacts(kind).name);
}

// Where the layout of kind's view was kept for every folder alike, before folders had their own.
QString formerKey(RecordKind kind)
{
    return QStringLiteral("Columns/") + kindKey(kind);
}

// QDir compares canonical paths as the file system does: without case on Windows.
bool sameFolder(const QString& first, const QString& second)
{
    return QDir(first) == QDir(second);
}

// canonicalFilePath is empty for a folder that does not exist, hence the cleaned absolute path in
// its place.
QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

std::vector<KeptFolder> readKept(QSettings& settings)
{
    std::vector<KeptFolder> kept;
    const int count = settings.beginReadArray(foldersKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        KeptFolder entry{settings.value(folderKey).toString(), {}};
        for (const RecordKindFacts& facts : recordKinds)
            if (const QString layout = settings.value(kindKey(facts.kind)).toString(); !layout.isEmpty())
                entry.layouts.insert(kindKey(facts.kind), layout);
        if (!entry.folder.isEmpty())
            kept.push_back(std::move(entry));
    }
    settings.endArray();
    return kept;
}

void writeKept(QSettings& settings, const std::vector<KeptFolder>& kept)
{
    // The old array goes first: a shorter one written over it would leave the keys of entries and
    // layouts that are gone.
    settings.remove(foldersKey);
    settings.beginWriteArray(foldersKey, int(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        settings.setArrayIndex(int(i));
        settings.setValue(folderKey, kept[i].folder);
        for (auto layout = kept[i].layouts.cbegin(); layout != kept[i].layouts.cend(); ++layout)
            settings.setValue(layout.key(), layout.value());
    }
    settings.endArray();
}
}

QString keptColumnLayout(QSettings& settings, const QString& folder, RecordKind kind)
{
    // A folder that has an entry answers for itself: a kind missing from it gives an empty text,
    // not the former layout.
    for (const KeptFolder& entry : readKept(settings))
        if (sameFolder(entry.folder, folder))
            return entry.layouts.value(kindKey(kind));
    return settings.value(formerKey(kind)).toString();
}

void keepColumnLayout(QSettings& settings, const QString& folder, RecordKind kind, const QString& layout)
{
    std::vector<KeptFolder> kept = readKept(settings);
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&folder](const KeptFolder& entry) { return sameFolder(entry.folder, folder); });
    // The entry is built anew under the canonical path and takes over the old layouts, so keeping
    // one kind does not lose the others.
    KeptFolder entry{canonicalFolder(folder), {}};
    if (found != kept.end()) {
        entry.layouts = std::move(found->layouts);
        kept.erase(found);
    }
    if (layout.isEmpty())
        entry.layouts.remove(kindKey(kind));
    else
        entry.layouts.insert(kindKey(kind), layout);
    // An entry left without layouts is not put back, so its folder counts as not kept.
    if (!entry.layouts.isEmpty())
        kept.insert(kept.begin(), std::move(entry));
    // The front holds the latest, so cutting the end drops the oldest: a 21st folder pushes out
    // the last one.
    if (kept.size() > std::size_t(keptGameFolders))
        kept.resize(std::size_t(keptGameFolders));
    writeKept(settings, kept);
    // The layout kept for every folder has gone to the first folder that kept its own.
    settings.remove(formerKey(kind));
}
