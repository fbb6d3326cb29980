#pragma once
// Filling a copy of a template workbook (.xlsx) without a spreadsheet program.
//
//   workbook_template t("template\\vat15.xlsx");   // reads the package
//   t.text("GSTIN", "07AAACB1234C1Z5");             // a defined name,
//   t.number("Sheet1!C7", "1234.50");                // a sheet and cell,
//   t.number("B2", "10");                            // or a cell of the first sheet
//   t.save_as("\\xlsfile\\vat15.xlsx");
//
// Only the package entries that change are rewritten (the sheets written, a
// drawing or control whose rows move or whose box is ticked), and the workbook
// entry is set to recalculate on load; every other entry of the package is
// copied unchanged, byte for byte. A cell keeps its style; a formula in it is replaced by the
// value. Texts are written inline, so the shared strings stay as they are. A
// name that resolves to no cell throws std::runtime_error.
//
// The package is written directly, so a protected sheet is written as it is:
// its protection, password hash included, stays as the template has it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/decimal.h"

namespace vemo::platform {

class workbook_template {
 public:
  // Throws std::runtime_error naming the file when it is missing or no workbook.
  explicit workbook_template(std::string path);
  ~workbook_template();
  workbook_template(const workbook_template&) = delete;
  workbook_template& operator=(const workbook_template&) = delete;

  void text(std::string_view cell, std::string_view utf8);
  // Decimal text ("-12.50").
  void number(std::string_view cell, std::string_view number);
  void number(std::string_view cell, const base::decimal& d) { number(cell, d.str()); }

  // A formula ("=SUM(A1:A3)"; the "=" may be left out); the workbook computes it
  // when it opens.
  void formula(std::string_view cell, std::string_view f);

  // Copies row `row` of `sheet` and inserts the copy below itself `count` times,
  // as a spreadsheet program does: the copies keep the row's cells, styles,
  // formulas (relative rows following the copy), merged cells, validations and
  // conditional formats; the rows below move down with their cells, merged
  // cells, validations, drawings and controls, and every reference to a moved
  // cell (formulas of any sheet, defined names) follows it.
  void insert_rows(std::string_view sheet, int row, int count);

  // Ticks or clears the form control check box `name` ("Check Box 841") of
  // `sheet`; throws std::runtime_error when the sheet has none of that name.
  void check_box(std::string_view sheet, std::string_view name, bool on);
  bool checked(std::string_view sheet, std::string_view name) const;

  // Makes `sheet` visible and the workbook's active sheet.
  void activate(std::string_view sheet);

  // Gives `cell` the style of the cell `like` (a defined name or a sheet's cell,
  // typically a styled cell the template keeps for the purpose); the value stays.
  void style_like(std::string_view cell, std::string_view like);
  // The style index of a cell ("" for the default style).
  std::string style(std::string_view cell) const;

  // The formula of a cell without "=" ("" when none).
  std::string formula(std::string_view cell) const;

  // The shown value of a cell as text (a shared, inline or plain value; the
  // empty text for an empty cell), as set here or as the template holds it.
  std::string value(std::string_view cell) const;

  // Writes the filled copy. Throws std::runtime_error naming the file.
  void save_as(const std::string& path) const;

  struct impl;

 private:
  std::unique_ptr<impl> p_;
};

}  // namespace vemo::platform
