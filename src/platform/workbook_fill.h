#pragma once
// Filling a copy of a template workbook (.xlsx) without a spreadsheet program.
//
//   workbook_template t("template\\vat15.xlsx");   // reads the package
//   t.text("GSTIN", "07AAACB1234C1Z5");             // a defined name,
//   t.number("Sheet1!C7", "1234.50");                // a sheet and cell,
//   t.number("B2", "10");                            // or a cell of the first sheet
//   t.save_as("\\xlsfile\\vat15.xlsx");
//
// Only the sheets whose cells change are rewritten, and the workbook part is
// set to recalculate on load; every other part of the package is copied
// unchanged, byte for byte. A cell keeps its style; a formula in it is
// replaced by the value. Texts are written inline, so the shared strings stay
// as they are. A name that resolves to no cell throws std::runtime_error.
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

  // Gives `cell` the style of the cell `like` (a defined name or a sheet's cell,
  // typically a styled cell the template keeps for the purpose); the value stays.
  void style_like(std::string_view cell, std::string_view like);
  // The style index of a cell ("" for the default style).
  std::string style(std::string_view cell) const;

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
