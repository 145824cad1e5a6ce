#include "dataset/dataset.h"

#include "dataset/failurereason.h"
#include "dataset/messagetext.h"
#include "dataset/recordbytes.h"
#include "dataset/recordfactory.h"
#include "dataset/safesave.h"

#include "vLib/vfilestrm.h"

#include <initializer_list>

DataSet* theDataSet = nullptr;

namespace {
constexpr uint32_t formatVersion = 7;
constexpr uint32_t readAhead = 0x10000;
// The least a record takes: a Stuff record with empty texts (tag, id, four length bytes and
// two values).
constexpr uint64_t leastRecordSize = 20;

// Records what went wrong on object as its error, with the text as its reason.
bool fail(vObject& object, uint32_t code, int32_t value, const vString& reason)
{
    object.setError(code, reason.text(), value);
    return false;
}

// The reason for a stream that failed while reading the part named where.
bool failStream(vObject& object, const vStream& stream, int64_t position, int32_t value,
                const char* where)
{
    vString reason;
    const long long at = position;
    if (stream.isEndOfFile()) {
        format(reason, "the file ends inside %s, at byte %lld", where, at);
        return fail(object, erEndOfFile, value, reason);
    }
    format(reason, "cannot be read in %s, at byte %lld", where, at);
    return fail(object, erRead, value, reason);
}

// The reason for a stream that failed in record number of total. The reasons are made
// only on failure: a text per record would cost an allocation each.
bool failRecord(vObject& object, const vStream& stream, const FieldReader& fields,
                uint32_t number, uint32_t total)
{
    vString where;
    format(where, "record %u of %u", number, total);
    return failStream(object, stream, fields.position(), int32_t(number), where.text());
}

// The reason for a count in record number of total that the bytes left cannot hold.
bool failRefused(vObject& object, const FieldReader::Refusal& refusal, uint32_t number, uint32_t total)
{
    vString reason;
    format(reason, "record %u of %u: %s %llu does not fit in the %llu bytes left", number, total, refusal.what,
           static_cast<unsigned long long>(refusal.count), static_cast<unsigned long long>(refusal.left));
    return fail(object, erRead, int32_t(number), reason);
}

bool failMemory(vObject& object, uint32_t number, uint32_t total)
{
    vString reason;
    format(reason, "out of memory at record %u of %u", number, total);
    return fail(object, erInsufMemory, int32_t(number), reason);
}
}

DataSet::~DataSet()
{
    stuff.clear();
    units.clear();
    ammo.clear();
    weapons.clear();
}

uint32_t DataSet::recordCount() const
{
    return weapons.count() + ammo.count() + units.count() + stuff.count();
}

// The one place that maps a kind to its list; the kinds' other facts are in recordKinds.
RecordList& DataSet::list(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Stuff:
        return stuff;
    case RecordKind::Ammo:
        return ammo;
    case RecordKind::Weapon:
        return weapons;
    case RecordKind::Unit:
        break;
    }
    return units;
}

bool DataSet::read(vStream& stream)
{
    ammo.clear();
    weapons.clear();
    units.clear();
    stuff.clear();
    clearError();
    ignoredBytes_ = 0;

    // The size is asked before anything is read: a stream that cannot seek answers without
    // losing what it would have read ahead.
    const int64_t size = stream.size();
    uint32_t version = 0;
    uint32_t total = 0;
    if (!stream.readInt32(version))
        return failStream(*this, stream, stream.tell(), 0, "the header");
    if (version != formatVersion) {
        vString reason;
        format(reason, "version %u where %u is expected", version, formatVersion);
        return fail(*this, erRead, int32_t(version), reason);
    }
    if (!stream.readInt32(total))
        return failStream(*this, stream, stream.tell(), 0, "the header");

    // A count that the rest of the file cannot hold is refused before any record is made;
    // records are created one at a time as they are read, nothing is reserved from the
    // count, so memory follows what the file holds (also where its size is not known).
    FieldReader fields(stream, readAhead, size);
    if (!fields.fits(total * leastRecordSize, "record count", total)) {
        vString reason;
        format(reason, "the header's record count %u does not fit in the %llu bytes left", total,
               static_cast<unsigned long long>(fields.refusal().left));
        return fail(*this, erRead, 0, reason);
    }
    for (uint32_t i = 0; i < total; ++i) {
        const uint32_t number = i + 1;
        if (!fields.fetch(4))
            return failRecord(*this, stream, fields, number, total);
        const uint32_t tag = fields.next32();
        RecordKind kind = RecordKind::Stuff;
        if (!kindOfTag(tag, kind)) {
            vString reason;
            format(reason, "unknown kind tag %u in record %u of %u, at byte %lld", tag, number,
                   total, static_cast<long long>(fields.position() - 4));
            return fail(*this, erRead, int32_t(number), reason);
        }
        RecordList& target = list(kind);
        GameRecord* record = createRecord(kind, &target.pool());
        if (!record)
            return failMemory(*this, number, total);
        if (!record->read(fields, target.pool())) {
            destroyRecord(record);
            if (fields.refusal().what)
                return failRefused(*this, fields.refusal(), number, total);
            if (!stream.hasError())
                return failMemory(*this, number, total);
            return failRecord(*this, stream, fields, number, total);
        }
        if (!target.add(record)) {
            destroyRecord(record);
            return failMemory(*this, number, total);
        }
    }
    // The lists grew by doubling: what they did not fill goes back.
    for (RecordList* loaded : {&ammo, &weapons, &units, &stuff})
        loaded->setCapacity(loaded->count());
    // The game reads only the counted records; what follows them is noted, as a save
    // drops it. A stream of unknown size (a pipe) has nothing to note.
    if (size > fields.position())
        ignoredBytes_ = uint64_t(size - fields.position());
    return true;
}

vString DataSet::ignoredDataWarning() const
{
    vString warning;
    if (ignoredBytes_ == 0)
        return warning;
    const uint32_t counted = recordCount();
    format(warning, "%s %s after the %s counted %s are not part of the data set and will not be saved",
           groupedNumber(ignoredBytes_).c_str(), ignoredBytes_ == 1 ? "byte" : "bytes",
           groupedNumber(counted).c_str(), counted == 1 ? "record" : "records");
    return warning;
}

bool DataSet::write(vStream& stream)
{
    if (!stream.writeInt32(formatVersion) || !stream.writeInt32(recordCount()))
        return false;
    for (uint32_t order = 0; order < kindCount; ++order)
        if (!list(kindInFileOrder(order)).write(stream))
            return false;
    return true;
}

bool DataSet::loadFile()
{
    const vString path = dataFilePath();
    removeStaleTemporaryFiles(path.text());
    // Without a buffer of its own: the records are read in large reads straight into the
    // reader's memory.
    vFileStream file(-1, 0);
    // What the lists hold after a failure no longer comes from the file as it is.
    identity_.forget();
    if (!file.openRead(path.text())) {
        const vString reason = failureReason(path.text(), "cannot be opened", file.systemError());
        return fail(*this, erOpen, file.systemError(), reason);
    }
    file.hashContent();
    const bool loaded = read(file);
    // The bytes just read, hashed as they were read, and the rest after them through the same
    // descriptor: a file put in its place meanwhile is not the one loaded.
    if (loaded)
        identity_.takeHashed(file.handle(), file.contentHash());
    if (!loaded) {
        // Only a device read failure has a system reason; bad content has none.
        const int system = errorCode() == erRead ? file.systemError() : 0;
        const vString reason = failureReason(path.text(), errorReason(), system);
        setError(errorCode(), reason.text(), errorValue());
    }
    file.close();
    return loaded;
}

bool DataSet::saveFile(bool onlyIfUnchanged)
{
    warning_.clear();
    SafeSave save(dataFilePath().text());
    save.identifyWritten();
    if (onlyIfUnchanged)
        save.expectUnchanged(identity_);
    if (save.begin()) {
        // A failed write leaves its error on the stream, which commit reports.
        write(save.stream());
        if (save.commit()) {
            clearError();
            warning_ = save.warning();
            identity_ = save.written();
            return true;
        }
    }
    setError(save.errorCode(), save.errorText(), save.errorValue());
    return false;
}
