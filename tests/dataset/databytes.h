// DataBytes: builds Data.set content field by field for the tests.
#pragma once

#include <cstdint>
#include <string>

class DataBytes {
public:
    DataBytes& u8(uint8_t v)
    {
        bytes_ += char(v);
        return *this;
    }
    DataBytes& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    DataBytes& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    DataBytes& u32s(uint32_t n, uint32_t first)
    {
        for (uint32_t i = 0; i < n; ++i)
            u32(first + i);
        return *this;
    }
    // A length byte and the bytes.
    DataBytes& text(const std::string& t)
    {
        u8(uint8_t(t.size()));
        bytes_ += t;
        return *this;
    }
    DataBytes& header(uint32_t count, uint32_t version = 7) { return u32(version).u32(count); }
    // The common part of a record: tag, id and the four texts.
    DataBytes& common(uint32_t tag, uint32_t id, const std::string& name = "",
                      const std::string& text2 = "", const std::string& text3 = "",
                      const std::string& text4 = "")
    {
        return u32(tag).u32(id).text(name).text(text2).text(text3).text(text4);
    }
    DataBytes& stuff(uint32_t id, const std::string& name, uint32_t p0, uint32_t p1)
    {
        return common(0, id, name).u32(p0).u32(p1);
    }
    // Parameters first, first + 1, ...
    DataBytes& ammo(uint32_t id, const std::string& name, uint32_t first)
    {
        return common(1, id, name).u32s(16, first);
    }
    // Parameters 0 to 16 from first (2 as stored), N values from 900, then 17 and 18.
    DataBytes& weapon(uint32_t id, const std::string& name, uint32_t first, uint32_t n = 0)
    {
        return common(2, id, name).u32s(17, first).u32(n).u32s(n, 900).u32(first + 17).u32(first + 18);
    }
    // Parameters 0 to 10 from first, the 16-bit parameter 11, then 12 to 24.
    DataBytes& unit(uint32_t id, const std::string& name, uint32_t first, uint16_t p11)
    {
        return common(3, id, name).u32s(11, first).u16(p11).u32s(13, first + 12);
    }
    DataBytes& raw(const std::string& b)
    {
        bytes_ += b;
        return *this;
    }

    const std::string& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};
