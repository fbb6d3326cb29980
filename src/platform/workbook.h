#pragma once
// New spreadsheet workbooks (.xlsx), written with libxlsxwriter.
//
//   workbook_writer wb("\\xlsfile\\items.xlsx");     // nothing on disk until close()
//   int s = wb.add_sheet("Items");
//   wb.text(s, 0, 0, "Code");  wb.number(s, 1, 1, "1234.50", 2);
//   wb.close();                                   // throws when it cannot be written
//
// Texts are UTF-8. Numbers are given as exact decimal text and stored with
// the decimals they are shown with; dates as day numbers become date cells.
// A ".xls" name is written as ".xlsx" (xlsx_name).
#include <memory>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::platform {

// "a\\b.xls" -> "a\\b.xlsx"; other names unchanged.
std::string xlsx_name(std::string_view path);

class workbook_writer {
 public:
  explicit workbook_writer(const std::string& path);
  ~workbook_writer();
  workbook_writer(const workbook_writer&) = delete;
  workbook_writer& operator=(const workbook_writer&) = delete;

  const std::string& path() const { return path_; }
  // Sheet names are cut to 31 characters; returns the sheet's index.
  int add_sheet(std::string_view name);
  void text(int sheet, int row, int col, std::string_view utf8, bool bold = false);
  // `number` is decimal text ("-1234.50") shown with `dec` decimals.
  void number(int sheet, int row, int col, std::string_view number, int dec);
  void number(int sheet, int row, int col, const base::decimal& d, int dec) {
    number(sheet, row, col, d.str(), dec);
  }
  // The empty date leaves the cell empty.
  void day(int sheet, int row, int col, const base::date& d) {
    if (!d.empty()) day(sheet, row, col, d.year(), d.month(), d.day());
  }
  void day(int sheet, int row, int col, int year, int month, int day);
  void column_width(int sheet, int col, double width);
  // Writes the file. Throws std::runtime_error naming the file on failure.
  void close();

 private:
  struct impl;
  std::unique_ptr<impl> p_;
  std::string path_;
};

}  // namespace vemo::platform
