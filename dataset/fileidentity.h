// FileIdentity: what a file held when it was read or written (the file, its size, its time and
// a hash of its bytes), to tell later whether another program has changed it since.
#pragma once

#include "vLib/vplatform.h"

class vContentHash;

class FileIdentity {
public:
    // Takes the identity of the open file: its stamp and a hash of all its bytes, read from the
    // start through descriptor (whose position is left anywhere). False, and nothing known, when
    // the file cannot be read.
    bool take(int descriptor);
    // Takes the identity of the open file whose first bytes, from its start to the descriptor's
    // position, went into content as they were read or written: the rest, if any, is read from
    // there and added, in place of reading the file again. Without content, or with the
    // descriptor elsewhere, as take.
    bool takeHashed(int descriptor, const vContentHash* content);
    // Takes the identity of the file at path (links followed); false when it cannot be read.
    bool takeOf(const char* path);
    // The file this identity was taken of now has path (a rename gives it a new time of change):
    // its stamp is taken again, when path is still that file.
    void movedTo(const char* path);
    void forget() { known_ = false; }
    bool isKnown() const { return known_; }

    // True when the file at path is no longer what this identity knows: another file, other
    // bytes, or gone (or appeared, when nothing is known). A file whose stamp changed while its
    // bytes did not (a touch, a copy of the same content) is unchanged, and its new stamp is
    // remembered so that the next check needs no reading.
    bool changedOnDisk(const char* path);

private:
    // Adds the bytes from the descriptor's position to the end to content and takes the stamp;
    // true when content then holds the whole file.
    bool takeFrom(int descriptor, vContentHash content);

    vPlatform::FileStamp stamp_;
    uint64_t hash_ = 0;
    bool known_ = false;
};
