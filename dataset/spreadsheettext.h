// The text of a kind's table as a spreadsheet opens it right: the export for spreadsheets.
#pragma once

#include "dataset/kindcolumns.h"
#include "dataset/recordlist.h"

#include <string>
#include <vector>

// The prefix of a hexadecimal cell's text outside the editor: a spreadsheet keeps "0x000003EB"
// as text, where it would read "000003EB" as the number 3EB drops or "103864E1" as 1.04E+06.
inline constexpr const char* hexPrefix = "0x";

// Writes list's records of kind to stream as tab-separated UTF-8: a byte-order mark, a header
// row of the captions ("Name", "ID" and the caption of each parameter in columns), then a line
// per record in list order, names in UTF-8 (quoted as spreadsheets quote, where a quote, tab or
// line break is in them), IDs in decimal and each parameter as shown: decimal, or hexadecimal
// with hexPrefix where its column is hex. Every parameter is written, shown or not. False when
// the stream failed.
bool writeSpreadsheetText(vStream& stream, RecordKind kind, RecordList& list, const std::vector<ParameterColumn>& columns);
