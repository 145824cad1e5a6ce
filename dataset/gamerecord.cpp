#include "dataset/gamerecord.h"

#include "dataset/recordbytes.h"

#include <charconv>

bool GameRecord::read(vStream& stream)
{
    FieldReader fields(stream);
    return readFields(fields, nullptr);
}

bool GameRecord::read(FieldReader& fields, RecordPool& pool)
{
    return readFields(fields, &pool);
}

bool GameRecord::readFields(FieldReader& fields, RecordPool* pool)
{
    // Each fetch takes a text with the length byte of the next one, so a record needs five.
    if (!fields.fetch(4 + 1))
        return false;
    id = fields.next32();
    return fields.readText(name, fields.next8(), 1, pool) &&
           fields.readFurtherTexts(furtherTexts, fields.next8(), bodyStart(), pool) && readBody(fields, pool);
}

bool GameRecord::write(vStream& stream)
{
    FieldWriter fields(stream);
    fields.put32(uint32_t(kind));
    fields.put32(id);
    fields.putText(name);
    fields.putFurtherTexts(furtherTexts);
    writeBody(fields);
    return fields.finish();
}

bool GameRecord::exportText(vStream& stream)
{
    // The name may be longer than a line of numbers: it is written on its own.
    char line[1 + 11 * 26];
    char* end = line;
    *end++ = '\t';
    const auto append = [&end, &line](uint32_t value) {
        end = std::to_chars(end, line + sizeof line, value).ptr;
        *end++ = '\t';
    };
    append(id);
    uint32_t values[maxParameterCount];
    getParameters(values);
    for (int32_t p = 0; p < parameterCount(); ++p)
        append(values[p]);
    return stream.writeBytes(name.text(), name.length()) &&
           stream.writeBytes(line, uint32_t(end - line));
}
