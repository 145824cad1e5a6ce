// Feeds arbitrary bytes to DataSet::read. Whatever loads must save, load again and save
// the same bytes a second time.
#include "fuzz/memorystream.h"

#include "dataset/dataset.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataSet set;
    MemoryStream input(data, size);
    if (!set.read(input))
        return 0;

    MemoryStream first;
    if (!set.write(first) || !first.flush(-1))
        std::abort();
    DataSet again;
    MemoryStream reread(first.written().data(), first.written().size());
    if (!again.read(reread) || again.recordCount() != set.recordCount())
        std::abort();
    MemoryStream second;
    if (!again.write(second) || !second.flush(-1) || second.written() != first.written())
        std::abort();
    return 0;
}
