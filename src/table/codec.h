#pragma once
// Column bytes <-> values, for every column type but memos (see store::memo_get).
#include <cstdint>
#include <string>
#include <string_view>

#include "table/field.h"
#include "table/value.h"

namespace vemo::table {

// Thrown by decode for bytes no value can be read from; what() names the column.
struct damaged_column : table_error {
  damaged_column(const std::string& column, const std::string& shown);
  std::string column;
  std::string shown;  // the bytes, printable ones as they are, others as \xNN
  // The same failure placed in a table's row:
  // "Column AMT of row 1,204 of VOU_TRN holds damaged data "1x.00"".
  table_error at(std::string_view table, uint32_t recno) const;
};

// Reads column f of record rec. Blank numbers read as 0, blank dates as the empty
// date, blank logicals as false. Nullable VFP columns whose null flag is set read as null.
// Throws table_error naming the column when the bytes are damaged.
value decode(const field& f, const std::string& rec, const structure& layout);
// Writes v into column f: numbers rounded to f.dec half away from zero (overflow of
// the width is a table_error), text cut or padded with blanks, dates as yyyymmdd.
// Converts where xBase does (a number into a C column is refused).
void encode(const field& f, std::string& rec, const value& v, const structure& layout);
// A blank record: deletion flag ' ', every column blank (VFP binary types zeroed).
std::string blank_record(const structure& layout);
// True when rec is a row as a writer leaves it whole: a deletion flag of ' ' or
// '*', and in every text, number, date and logical column no NUL byte nor a byte
// its type cannot hold. A record a stop or a power cut tore (zeros where its bytes
// never reached the disk) is not.
bool whole_row(const structure& layout, std::string_view rec);

}  // namespace vemo::table
