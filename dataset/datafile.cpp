/*
 * Builds the data file's path with the path's own separator and derives the backup's from it.
 */
#include "dataset/dataset.h"

#include "vLib/vprogdir.h"

vString dataFilePath()
{
    vString path = programDirectory();
    const char separator = path.separator();
    path.append("data").append(separator).append("GameData").append(separator).append("Data.set");
    return path;
}

vString backupFilePath()
{
    return dataFilePath() + ".bak";
}
