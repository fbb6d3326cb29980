#pragma once
// The fuzz input for the expression language, shared by the fuzz target, its seed
// generator and the test that replays the seeds: the input is expression text (as
// tag keys, FOR conditions and layouts bring it from files), compiled against a row
// of typed columns, null ones among them, and evaluated.
#include <string>
#include <string_view>
#include <vector>

#include "table/expr.h"

namespace vemo::fuzz {

// A row of columns: a text, numbers, dates and a logical, each also as a null.
class expr_row final : public table::expr_env {
 public:
  int bind(std::string_view alias, std::string_view name, table::expr_type* type) const override {
    if (!alias.empty() && alias != "T") return -1;
    for (size_t i = 0; i < cols().size(); ++i)
      if (name == cols()[i].name) {
        *type = cols()[i].type;
        return static_cast<int>(i);
      }
    return -1;
  }
  table::value get(int handle) const override { return cols()[static_cast<size_t>(handle)].v; }
  long recno(std::string_view) const override { return 3; }
  bool deleted(std::string_view) const override { return false; }

 private:
  struct col {
    const char* name;
    table::expr_type type;
    table::value v;
  };
  static const std::vector<col>& cols() {
    using table::value;
    using k = value::kind;
    static const std::vector<col> c{
        {"CODE", {k::text, 4, 0}, value("A001")},
        {"NAME", {k::text, 20, 0}, value("Ramesh Kumar        ")},
        {"VOU_AMT", {k::number, 12, 2}, value(table::decimal::parse("1234.50"))},
        {"VOU_DATE", {k::date, 8, 0}, value(table::date(2024, 4, 5))},
        {"POSTED", {k::logical, 1, 0}, value(true)},
        {"NOTE", {k::text, 10, 0}, value()},
        {"AMT", {k::number, 10, 2}, value()},
        {"DAY", {k::date, 8, 0}, value()},
        {"OK", {k::logical, 1, 0}, value()},
    };
    return c;
  }
};

// Compiles and evaluates one expression; returns normally when it was evaluated or
// refused with a table_error. Anything else, or a crash, is a fault of the engine.
inline void run_expr(std::string_view text) {
  expr_row row;
  try {
    table::expr e = table::expr::compile(text, row);
    table::value v = e.eval(row);
    (void)v;
  } catch (const table::table_error&) {
  }
}

// Seeds: every kind of value, operators and functions, NULL columns inside them.
inline const std::vector<std::string>& seed_expressions() {
  static const std::vector<std::string> s{
      "CODE+NAME",
      "UPPER(CODE)+DTOS(VOU_DATE)+STR(VOU_AMT,12,2)",
      "IIF(POSTED, VOU_AMT, -VOU_AMT) > 0 .AND. !EMPTY(CODE)",
      "VOU_DATE + 30 - DAY(VOU_DATE)",
      "LEFT(NAME, 6) $ 'Ramesh' .OR. SUBSTR(CODE, 2, 3) = '001'",
      "TRANSFORM(VOU_AMT, '99,999.99') + PADL(ALLTRIM(CODE), 8, '0')",
      "NVL(NOTE, 'none') + CODE",
      "NVL(AMT,1)>0",
      "STR(NVL(AMT,0),10,2)",
      "NVL(DAY,DAY)+1",
      "NVL(DAY,VOU_DATE) - NVL(VOU_DATE,DAY)",
      "NVL(OK,.T.) .AND. NVL(POSTED,.F.)",
      "DTOS(NVL(DAY,VOU_DATE)) + STR(NVL(AMT,VOU_AMT),8,1)",
      "MAX(NVL(AMT,0), VOU_AMT) * ROUND(NVL(AMT,2.5), 0)",
      "IIF(ISNULL(AMT), NVL(AMT,-1), AMT) + LEN(NVL(NOTE,''))",
      "BETWEEN(NVL(DAY,VOU_DATE), {01/04/2024}, {31/03/2025})",
  };
  return s;
}

}  // namespace vemo::fuzz
