// The system's reasons when a folder is taken for a file and a file for a folder.
#pragma once

#ifdef _WIN32
constexpr const char* folderAsFileReason = "Permission denied";
constexpr const char* fileAsFolderReason = "No such file or directory";
#else
constexpr const char* folderAsFileReason = "Is a directory";
constexpr const char* fileAsFolderReason = "Not a directory";
#endif
