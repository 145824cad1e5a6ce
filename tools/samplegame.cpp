#include "tools/samplegame.h"

#include "dataset/recordfactory.h"
#include "dataset/weaponrecord.h"

#include "dataset/safesave.h"
#include "dataset/writerlock.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Record names: Latin ones and Cyrillic ones in code page 1251 bytes.
const char* const baseNames[] = {
    "Rifle", "Pistol", "Grenade", "Cartridge", "Tank", "Soldier", "Medkit", "Crate", "Armour",
    "Sniper",
    "\xC2\xE8\xED\xF2\xEE\xE2\xEA\xE0",     // Vintovka
    "\xCF\xE8\xF1\xF2\xEE\xEB\xE5\xF2",     // Pistolet
    "\xC3\xF0\xE0\xED\xE0\xF2\xE0",         // Granata
    "\xCF\xE0\xF2\xF0\xEE\xED",             // Patron
    "\xD2\xE0\xED\xEA",                     // Tank
    "\xD1\xEE\xEB\xE4\xE0\xF2",             // Soldat
};
const char* const descriptions[] = {
    "standard issue", "field model", "prototype", "captured", "heavy", "light", "veteran",
    "\xF1\xF2\xE0\xED\xE4\xE0\xF0\xF2", // standart
};

// Names that the export writes as they are and a reader of the export can mistake.
const std::string_view hardNames[] = {
    "\"Big\"", "A\"\"B", "\"", "\"Tab\t\"", "Tank\tT", "\t", "a\t\tb", "A\nB", "\n", "X\r\n", "\r", "Y\r",
    "\"Line\nbreak\"", " spaced ", "\xD0\x81", "\xD0\xB8\xD0\xB9", "\xCD\xEE\xE6\t\"\xD1\"\n",
};

class Generator {
public:
    explicit Generator(uint32_t seed, bool hard) : random_(seed), hard_(hard) {}

    uint32_t below(uint32_t n) { return uint32_t(random_() % n); }
    // Mostly small game values, now and then a large or extreme one.
    uint32_t value()
    {
        switch (below(8)) {
        case 0:
            return uint32_t(random_());
        case 1:
            return below(65536);
        default:
            return below(1000);
        }
    }

    void fill(GameRecord& record, uint32_t serial)
    {
        record.id = below(50) == 0 ? 4294967295u - serial : 1000 + serial;
        format(record.name, "%s %u", baseNames[below(std::size(baseNames))], serial);
        if (below(4) != 0) {
            // The second description is drawn first, as the games made so far have it.
            const std::string second = descriptions[below(std::size(descriptions))];
            std::string text = descriptions[below(std::size(descriptions))];
            record.furtherTexts.assign(2, text.append(", ").append(second));
        }
        if (below(2) == 0)
            record.furtherTexts.assign(3, std::string("model").append(std::to_string(below(500))).append(".dat"));
        if (below(8) == 0)
            record.furtherTexts.assign(4, "sound\\fire.wav");
        for (int32_t p = 0; p < record.parameterCount(); ++p)
            record.setParameter(p, value());
        if (hard_ && below(3) == 0)
            makeHard(record, serial);
    }

    void makeHard(GameRecord& record, uint32_t serial)
    {
        std::string name;
        switch (below(5)) {
        case 0:
            name = hardNames[below(std::size(hardNames))];
            break;
        case 1:
            // Every byte but zero, 255 at a time, from a place of the serial's.
            for (uint32_t i = 0; i < 255; ++i)
                name += char(1 + (serial + i) % 255);
            break;
        case 2:
            // Filled through resize: GCC 12 at -O3 warns falsely of assign(count, char) here.
            name.resize(255, char(0xC0 + below(64)));
            break;
        case 3:
            name = std::string("ab\0", 3) + std::string(hardNames[below(std::size(hardNames))]);
            break;
        default:
            name = std::string(hardNames[below(std::size(hardNames))]) + " " + std::to_string(serial);
            break;
        }
        record.name.load(reinterpret_cast<const unsigned char*>(name.data()), uint32_t(name.size()), nullptr);
        if (record.kind == RecordKind::Weapon && below(2) == 0)
            record.restoreParameter(2, record.heldParameter(2) | 0x80000000u);
    }

    // A new record of kind with random content; null when memory runs out.
    GameRecord* make(RecordKind kind, uint32_t serial)
    {
        GameRecord* record = createRecord(kind);
        if (!record)
            return nullptr;
        if (kind == RecordKind::Weapon) {
            auto* weapon = static_cast<WeaponRecord*>(record);
            const uint32_t n = below(4) == 0 ? below(26) : below(4);
            for (uint32_t i = 0; i < n; ++i)
                weapon->valueList.add(value());
        }
        fill(*record, serial);
        return record;
    }

private:
    std::mt19937 random_;
    bool hard_;
};

// The kind of the record at index when the records are grouped: about a quarter each.
RecordKind groupedKind(uint32_t index, uint32_t total)
{
    return kindInFileOrder(uint32_t(uint64_t(index) * kindCount / total));
}

const char* const settingsFiles[][2] = {
    {"weapon.ini",
     "; Column settings of the Weapon tab\r\n"
     "[Parameter1]\r\nName=Damage\r\nWidth=100\r\n"
     "[Parameter2]\r\nName=Range\r\nWidth=100\r\n"
     "[Parameter3]\r\nName=Rate of fire\r\nWidth=120\r\n"
     "[Parameter4]\r\nName=Flags\r\nHex=Yes\r\nWidth=90\r\n"
     "[Parameter5]\r\nName=Reserved\r\nShow=No\r\n"
     "[Parameter6]\r\nName=\xD2\xEE\xF7\xED\xEE\xF1\xF2\xFC\r\n"},
    {"ammo.ini",
     "[Parameter1]\r\nName=Calibre\r\nWidth=60\r\n"
     "[Parameter2]\r\nName=Weight\r\nWidth=90\r\n"
     "[Parameter3]\r\nName=Mask\r\nHex=True\r\nWidth=90\r\n"
     "[Parameter16]\r\nShow=0\r\n"},
    {"unit.ini",
     "[Parameter1]\r\nName=Health\r\nWidth=80\r\n"
     "[Parameter2]\r\nName=Speed\r\nWidth=90\r\n"
     "[Parameter12]\r\nName=Rank (16 bits)\r\nWidth=100\r\n"
     "[Parameter25]\r\nName=Side\r\nHex=Yes\r\nWidth=90\r\n"
     "[Parameter20]\r\nShow=No\r\n"},
    {"stuff.ini",
     "[Parameter1]\r\nName=Price\r\nWidth=80\r\n"
     "[Parameter2]\r\nName=Kind\r\nHex=Yes\r\nWidth=90\r\n"},
};

// Paths of the library (UTF-8 on Windows) as those of the file system library, and back.
std::filesystem::path pathOf(const char* text)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text)));
}

std::string textOf(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool fail(vString& error, const std::filesystem::path& path, const char* what)
{
    format(error, "%s: %s", textOf(path).c_str(), what);
    return false;
}

// The files and folders one run made where nothing was before; unless the run succeeded,
// they go again, newest first (a folder only when it is empty).
class CreatedPaths {
public:
    CreatedPaths() = default;
    CreatedPaths(const CreatedPaths&) = delete;
    CreatedPaths& operator=(const CreatedPaths&) = delete;
    ~CreatedPaths()
    {
        std::error_code ignored;
        if (!kept_)
            for (auto path = made_.rbegin(); path != made_.rend(); ++path)
                std::filesystem::remove(*path, ignored);
    }

    // Notes path when nothing is there yet, before it is made.
    void note(const std::filesystem::path& path)
    {
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
            made_.push_back(path);
    }
    void keep() { kept_ = true; }

private:
    std::vector<std::filesystem::path> made_;
    bool kept_ = false;
};

// Writes path's new content whole into save's temporary file beside it and syncs it; save
// then replaces path by its rename. On failure path is as it was, and error holds the file,
// what failed and the system's reason.
template <typename Content>
bool prepareWhole(SafeSave& save, const std::filesystem::path& path, Content content, CreatedPaths& made,
                  vString& error)
{
    made.note(path);
    if (!save.begin()) {
        error = save.errorText();
        return false;
    }
    if (!content(save.stream()) && !save.stream().hasError()) {
        save.abandon();
        return fail(error, path, "out of memory");
    }
    if (!save.prepare()) {
        error = save.errorText();
        return false;
    }
    return true;
}

bool replaceWhole(SafeSave& save, vString& error)
{
    if (save.replace())
        return true;
    error = save.errorText();
    return false;
}

// Writes path whole through a temporary file beside it that replaces it only when all of it
// is on the disk.
template <typename Content>
bool writeWhole(const std::filesystem::path& path, Content content, CreatedPaths& made, vString& error)
{
    SafeSave save(textOf(path).c_str());
    return prepareWhole(save, path, content, made, error) && replaceWhole(save, error);
}

} // namespace

bool writeSampleData(vStream& stream, const SampleOptions& options)
{
    Generator generator(options.seed, options.hardCases);
    stream.writeInt32(7u);
    stream.writeInt32(options.records);
    for (uint32_t i = 0; i < options.records && !stream.hasError(); ++i) {
        const RecordKind kind = options.interleaved ? RecordKind(generator.below(4))
                                                    : groupedKind(i, options.records);
        GameRecord* record = generator.make(kind, i + 1);
        if (!record)
            return false;
        record->write(stream);
        delete record;
    }
    return !stream.hasError();
}

bool makeSampleGame(const char* folder, const SampleOptions& options, vString& error)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::absolute(pathOf(folder));
    const fs::path dataFolder = root / "data" / "GameData";
    CreatedPaths made;
    for (const fs::path& level : {root, root / "data", dataFolder})
        made.note(level);
    std::error_code code;
    fs::create_directories(dataFolder, code);
    if (code)
        return fail(error, dataFolder, code.message().c_str());

    const fs::path dataFile = dataFolder / "Data.set";
    const fs::path backupFile = dataFolder / "Data.set.bak";
    WriterLock lock;
    if (!lock.acquire(textOf(dataFile).c_str())) {
        error = lock.reason();
        return false;
    }
    // The backup is the same content made again: the same options give the same bytes. Both
    // are on the disk before either replaces an old file.
    const auto sampleData = [&options](vStream& stream) { return writeSampleData(stream, options); };
    SafeSave data(textOf(dataFile).c_str());
    SafeSave backup(textOf(backupFile).c_str());
    if (!prepareWhole(data, dataFile, sampleData, made, error) ||
        !prepareWhole(backup, backupFile, sampleData, made, error) || !replaceWhole(data, error) ||
        !replaceWhole(backup, error))
        return false;
    lock.release();
    for (const auto& file : settingsFiles) {
        const auto settings = [&file](vStream& stream) {
            return stream.writeBytes(file[1], uint32_t(std::strlen(file[1])));
        };
        if (!writeWhole(root / file[0], settings, made, error))
            return false;
    }
    made.keep();
    return true;
}
