#include "samplegame.h"

#include "recordfactory.h"
#include "weaponrecord.h"

#include "vfilestrm.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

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

class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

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
        if (below(4) != 0)
            format(record.text2, "%s, %s", descriptions[below(std::size(descriptions))],
                   descriptions[below(std::size(descriptions))]);
        if (below(2) == 0)
            format(record.text3, "model%u.dat", below(500));
        if (below(8) == 0)
            record.text4 = "sound\\fire.wav";
        for (int32_t p = 0; p < record.parameterCount(); ++p)
            record.setParameter(p, value());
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
};

// The kind of the record at index when the records are grouped: about a quarter each.
RecordKind groupedKind(uint32_t index, uint32_t total)
{
    static const RecordKind order[] = {RecordKind::Ammo, RecordKind::Weapon, RecordKind::Unit,
                                       RecordKind::Stuff};
    return order[uint64_t(index) * 4 / total];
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

bool fail(vString& error, const std::filesystem::path& path, const char* what)
{
    format(error, "%s: %s", path.string().c_str(), what);
    return false;
}

} // namespace

bool writeSampleData(vStream& stream, const SampleOptions& options)
{
    Generator generator(options.seed);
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
    const fs::path root = fs::absolute(folder);
    const fs::path dataFolder = root / "data" / "GameData";
    std::error_code code;
    fs::create_directories(dataFolder, code);
    if (code)
        return fail(error, dataFolder, code.message().c_str());

    const fs::path dataFile = dataFolder / "Data.set";
    vFileStream stream(-1, 0x10000);
    if (!stream.openWrite(dataFile.string().c_str()))
        return fail(error, dataFile, "cannot be created");
    const bool written = writeSampleData(stream, options);
    if (!stream.close() || !written)
        return fail(error, dataFile, "cannot be written");

    const fs::path backup = dataFolder / "Data.set.bak";
    fs::copy_file(dataFile, backup, fs::copy_options::overwrite_existing, code);
    if (code)
        return fail(error, backup, code.message().c_str());

    for (const auto& file : settingsFiles) {
        const fs::path path = root / file[0];
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file[1];
        out.close();
        if (!out)
            return fail(error, path, "cannot be written");
    }
    return true;
}
