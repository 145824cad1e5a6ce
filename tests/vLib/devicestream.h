// A stream over bytes in memory that counts its device operations and can fail its writes.
#pragma once

#include "vLib/vstream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Backs the vStream buffer with a string, so tests can inspect the stored bytes and the size of
// each flush. Reads and writes share devicePos, which fill and flush advance by the bytes moved
// and rawSeek sets.
class DeviceStream : public vStream {
public:
    explicit DeviceStream(std::string content = {}, uint32_t bufferSize = 16)
        : vStream(bufferSize), data(std::move(content))
    {
    }

    int64_t rawSeek(int64_t offset, int origin) override
    {
        ++seeks;
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(devicePos) : int64_t(data.size());
        const int64_t target = base + offset;
        // A negative target leaves devicePos where it was, though the attempt is already counted.
        if (!check(target >= 0, erSeek, nullptr, int32_t(offset)))
            return -1;
        devicePos = size_t(target);
        return target;
    }

    bool fill() override
    {
        ++fills;
        // A seek may go past the end; n is then 0 rather than a wrapped unsigned difference.
        const size_t n = devicePos < data.size() ? std::min<size_t>(bufferSize_, data.size() - devicePos) : 0;
        std::memcpy(buffer_, data.data() + devicePos, n);
        devicePos += n;
        bufferFill_ = int32_t(n);
        bufferPos_ = 0;
        check(n != 0, erEndOfFile, "device", 0);
        return !hasError();
    }

    bool flush(int32_t needed) override
    {
        vStream::flush(needed);
        const size_t n = size_t(bufferPos_);
        // Recorded before the failure test, so a refused write is listed too.
        writes.push_back(n);
        if (check(!failWrites, erWrite, "device", 0)) {
            // Growing first keeps replace in range; a gap left by a seek past the end fills with
            // zero bytes.
            if (data.size() < devicePos + n)
                data.resize(devicePos + n);
            data.replace(devicePos, n, buffer_, n);
            devicePos += n;
        }
        emptyBuffer();
        return !hasError();
    }

    std::string data;
    size_t devicePos = 0;
    int fills = 0;
    int seeks = 0;
    std::vector<size_t> writes;
    bool failWrites = false;
};
