/*
 * Builds a workbook in memory through libxlsxwriter and writes it out when it is closed. Sheets
 * are addressed by the index add_sheet returned, and each cell call goes through the checked
 * lookup in impl. Formats belong to the workbook and are shared between cells. The library's
 * workbook pointer doubles as the open flag: close() clears it, and the destructor treats a
 * pointer still set as abandoned output.
 */
#include "platform/workbook.h"

#include <xlsxwriter.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace vemo::platform {

std::string xlsx_name(std::string_view path) {
  std::string s(path);
  if (s.size() >= 4) {
    std::string tail = s.substr(s.size() - 4);
    for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The added letter follows the case of the last one: "A.XLS" becomes "A.XLSX", "a.xls" becomes
    // "a.xlsx". A name already ending in ".xlsx" has the tail "xlsx" and stays.
    if (tail == ".xls") s += s.back() == 'S' ? "X" : "x";
  }
  return s;
}

struct workbook_writer::impl {
  // Null once closed. Cell calls need it set, because workbook_close frees the sheets and formats
  // below with it.
  lxw_workbook* wb = nullptr;
  std::vector<lxw_worksheet*> sheets;
  std::map<int, lxw_format*> numbers;  // by decimals
  lxw_format* bold = nullptr;
  lxw_format* date = nullptr;

  lxw_worksheet* sheet(int s) const {
    if (s < 0 || static_cast<size_t>(s) >= sheets.size()) throw std::out_of_range("no such sheet");
    return sheets[static_cast<size_t>(s)];
  }
  lxw_format* number_format(int dec) {
    // A new key starts as null, so each number of decimals gets one format, made at first use.
    // With dec 2 the text starts as "0000" and its second character becomes the point: "0.00".
    auto& f = numbers[dec];
    if (!f) {
      // "0", "0.00": made in place (concatenation trips a false -Wrestrict of GCC 12).
      std::string fmt(dec > 0 ? static_cast<size_t>(dec) + 2 : 1, '0');
      if (dec > 0) fmt[1] = '.';
      f = workbook_add_format(wb);
      format_set_num_format(f, fmt.c_str());
    }
    return f;
  }
};

workbook_writer::workbook_writer(const std::string& path)
    : p_(std::make_unique<impl>()), path_(path) {
  lxw_workbook_options opt{};
  opt.constant_memory = LXW_FALSE;
  opt.tmpdir = nullptr;
  p_->wb = workbook_new_opt(path.c_str(), &opt);
  if (!p_->wb) throw std::runtime_error("Cannot create workbook " + path);
  p_->bold = workbook_add_format(p_->wb);
  format_set_bold(p_->bold);
  p_->date = workbook_add_format(p_->wb);
  format_set_num_format(p_->date, "dd/mm/yyyy");
}

workbook_writer::~workbook_writer() {
  if (p_ && p_->wb) {
    // Not closed: drop the output instead of writing a half-filled file.
    const std::string path = path_;
    // workbook_close both writes the file and frees the workbook, so the removal has to come after
    // it.
    workbook_close(p_->wb);
    std::remove(path.c_str());
  }
}

int workbook_writer::add_sheet(std::string_view name) {
  std::string n(name.substr(0, 31));
  // With a null name the library picks its own default sheet name.
  lxw_worksheet* ws = workbook_add_worksheet(p_->wb, n.empty() ? nullptr : n.c_str());
  if (!ws) throw std::runtime_error("Cannot add sheet " + n + " to " + path_);
  p_->sheets.push_back(ws);
  return static_cast<int>(p_->sheets.size()) - 1;
}

void workbook_writer::text(int sheet, int row, int col, std::string_view utf8, bool bold) {
  std::string s(utf8);
  worksheet_write_string(p_->sheet(sheet), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                         s.c_str(), bold ? p_->bold : nullptr);
}

void workbook_writer::number(int sheet, int row, int col, std::string_view number, int dec) {
  const std::string s(number);
  worksheet_write_number(p_->sheet(sheet), static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                         std::strtod(s.c_str(), nullptr), p_->number_format(dec));
}

void workbook_writer::day(int sheet, int row, int col, int year, int month, int day) {
  lxw_datetime dt{};
  dt.year = year;
  dt.month = month;
  dt.day = day;
  worksheet_write_datetime(p_->sheet(sheet), static_cast<lxw_row_t>(row),
                           static_cast<lxw_col_t>(col), &dt, p_->date);
}

void workbook_writer::column_width(int sheet, int col, double width) {
  worksheet_set_column(p_->sheet(sheet), static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                       width, nullptr);
}

void workbook_writer::close() {
  if (!p_->wb) return;
  if (p_->sheets.empty()) add_sheet("Sheet1");
  lxw_error err = workbook_close(p_->wb);
  // Cleared before the result is looked at: workbook_close frees the workbook on failure too, so
  // the destructor must not close it again after the throw.
  p_->wb = nullptr;
  if (err != LXW_NO_ERROR)
    throw std::runtime_error("Cannot write workbook " + path_ + ": " + lxw_strerror(err));
}

}  // namespace vemo::platform
