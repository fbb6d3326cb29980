/*
 * Builds a small year folder on disk in which expense bills can be posted, and reads the results
 * back as plain text. Constructing expense_books creates the tables, adds the round-off column,
 * and then fills accounts, GST setup and round-off account in that order. It keeps no session
 * open: a test asks for its own, and several sessions can work on the same folder. A bill starts
 * from a123, is changed or extended by set_line, and after posting live shows what the tables
 * hold.
 */
#pragma once
// A year folder ABC/2024 for inward expense bills: vou_trn and vou_mst with the
// GST marks, the account master (a supplier 0123 and 0124 in Uttar Pradesh, a
// supplier without GSTIN, expense, tax, cess and round-off accounts, a debtor,
// a purchase account), a GST setup with purchase rows GTR and GTC at 5, 18 and
// 0.25 % and a cess row, setup2 with the round-off account, and a bill builder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "gst/expenses/exppost.h"
#include "setup/parameters.h"
#include "runtime/scripted_messages.h"
#include "support/book.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using base::decimal;
using table::changes;
using table::value;

inline decimal xd(const char* s) { return decimal::parse(s); }

// The year path is built from the program path, so program must stay declared before year: members
// are initialised in the order of declaration.
struct expense_books {
  fsys::path program;
  fsys::path year;
  runtime::context ctx;

  // Pass false for with_gstexp to leave the expense table out, for tests in which the code has to
  // create it.
  explicit expense_books(const std::string& prefix, bool with_gstexp = true)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    fsys::create_directories(year);
    auto& fs = table::disk();
    // The template's tables, with the tags the postings use.
    make_book_table(year, {"vou_trn", {}, {"vtdtypno", "acdtn"}}, fs);
    make_book_table(year, {"vou_mst", {}, {"vmdtypno"}}, fs);
    make_book_table(year, {"actmst", {}, {"act_code", "act_name"}}, fs);
    make_book_table(year, {"vatsetup"}, fs);
    if (with_gstexp) make_book_table(year, {"gstexp"}, fs);
    book_settings(year, "setup", {}, fs);
    book_settings(year, "setup2", {}, fs);
    ctx.company.org_cc = "0001";
    ctx.company.org_stk = "Y";
    ctx.company.org_gstin = "09AAACA1234A1Z5";
    ctx.user.user_name = "TESTER";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    // The layout of the setup tables is completed first and everything is closed, so the fills
    // below open the tables with their new columns.
    auto s = session();
    // The round-off account as the parameter setup makes room for it.
    setup::ensure_ca_columns(*s);
    s->close_all();
    // The GSTIN is empty unless given, which is how a supplier without one is made.
    auto acc = [](const char* code, const char* name, const char* type, const char* gstin = "") {
      return changes{{"am_code", value(code)},
                     {"am_name", value(name)},
                     {"am_type", value(type)},
                     {"am_gstin", value(gstin)}};
    };
    // The first two digits of the GSTINs matter: 09 is the company's own state, 07 another one,
    // and 38 a code that the list of places of supply does not hold.
    rows(*s, "actmst",
         {acc("0001", "CASH IN HAND", "1002"),
          acc("0123", "SUPPLIER ONE", "0602", "09ABCDE1234F1Z5"),
          acc("0124", "SUPPLIER TWO", "0602", "09ABCDE9999F1Z5"),
          acc("0125", "NO GSTIN CO", "0602"),
          acc("0126", "FAR AWAY CO", "0602", "38ABCDE1234F1Z5"),
          acc("0127", "DELHI CO", "0602", "07ABCDE1234F1Z5"),
          acc("0200", "RENT", "1301"),
          acc("0201", "REPAIRS", "1302"),
          acc("0202", "TRAVEL", "1302"),
          acc("0203", "POSTAGE", "1302"),
          acc("0300", "PURCHASE 18", "1500"),
          acc("0301", "SGST IN 9", "1301"),
          acc("0302", "CGST IN 9", "1301"),
          acc("0303", "IGST IN 18", "1301"),
          acc("0304", "SALES", "1600"),
          acc("0305", "SGST IN 2.5", "1301"),
          acc("0306", "CGST IN 2.5", "1301"),
          acc("0307", "SGST IN .125", "1301"),
          acc("0308", "CGST IN .125", "1301"),
          acc("0309", "CESS IN", "1301"),
          acc("0310", "DEBTOR", "1004"),
          acc("0400", "ROUND OFF", "1302"),
          acc("0311", "IGST IN 5", "1301")});
    // One rate, sg, serves both SGST and CGST, so a row with 9 stands for 18 % within the state.
    // Rows for other states give zero here and the full rate in ig.
    auto row = [](const char* group, const char* sg, const char* ig, const char* ac,
                  const char* sgcd, const char* cgcd, const char* igcd, const char* cess = "") {
      return changes{
          {"type", value("Purc")},     {"vatgst1", value("G")},     {"group_code", value(group)},
          {"v_sgstrt", value(xd(sg))}, {"v_cgstrt", value(xd(sg))}, {"v_igstrt", value(xd(ig))},
          {"ac_code", value(ac)},      {"v_sgstcd", value(sgcd)},   {"v_cgstcd", value(cgcd)},
          {"v_igstcd", value(igcd)},   {"v_agstcd", value(cess)}};
    };
    // The row with all rates zero carries only the cess account 0309. The Sale row names account
    // 0203, which makes an account that looks like an ordinary expense one that the setup uses.
    rows(*s, "vatsetup",
         {row("GTR", "9", "0", "0300", "0301", "0302", ""),
          row("GTC", "0", "18", "0300", "", "", "0303"),
          row("GTR", "2.5", "0", "0300", "0305", "0306", ""),
          row("GTC", "0", "5", "0300", "", "", "0311"),
          row("GTR", "0.125", "0", "0300", "0307", "0308", ""),
          row("GTR", "0", "0", "0300", "", "", "", "0309"),
          {{"type", value("Sale")}, {"group_code", value("GTR")}, {"ac_code", value("0203")}}});
    // The round-off account is written into the first row of setup2. The code 0400 must match the
    // ROUND OFF account added above.
    auto& st = s->use("setup2", "fill_s2");
    st.go_top();
    st.replace({{"ro_ac", value("0400")}});
    s->close("fill_s2");
  }

  // Each call gives a new session on the same folder, so two of them act as two users. A test can
  // pass its own file system to watch or disturb the writes.
  std::unique_ptr<table::session> session(table::filesystem& fs = table::disk()) const {
    return session_on(program, fs);
  }
  // Being static, it can open a copy of the books in another folder without a second
  // expense_books.
  static std::unique_ptr<table::session> session_on(const fsys::path& folder,
                                                    table::filesystem& fs) {
    // The opener keeps a reference to fs, so the file system must live at least as long as the
    // session returned.
    auto s = std::make_unique<table::session>(
        folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC/2024");
    s->set_retry({400, std::chrono::milliseconds(5)});
    return s;
  }
  // The table is opened under an alias of its own and closed after the appends, so a table the
  // caller has open under its usual name keeps its position.
  void rows(table::session& s, const std::string& name, const std::vector<changes>& rs) const {
    auto& a = s.use(name, "fill_" + name);
    for (const auto& r : rs) a.append(r);
    s.close("fill_" + name);
  }
};

// Credit bill A-123 of 05/06/2024 entered on 07/06/2024 from supplier 0123, POS
// 09, line 1 RENT 1000.00 at 18 % (GST 180.00), typed total 1180.00.
inline table::row a123() {
  // The parts agree with each other: 18 % of 1000 is 180, and 1000 + 180 is the typed total of
  // 1180. A test that changes one of them has to change the total too, unless the mismatch is what
  // it wants.
  table::row b = gst::expenses::new_bill(1, base::date(2024, 6, 7));
  b["GX_INV"] = value("A-123");
  b["GX_INVDT"] = value(base::date(2024, 6, 5));
  b["GX_PCODE"] = value("0123");
  b["GX_PNAME"] = value("SUPPLIER ONE");
  b["GX_GSTIN"] = value("09ABCDE1234F1Z5");
  b["GX_POS"] = value("09-Uttar Pradesh");
  b["GX_NETAMT"] = value(xd("1180"));
  b["GX_EXPAC"] = value("0200");
  b["GX_EXPNM"] = value("RENT");
  b["GX_HSN"] = value("997212");
  b["GX_GSTRT"] = value(xd("18"));
  b["GX_TXBAMT"] = value(xd("1000"));
  b["GST_AMT"] = value(xd("180"));
  return b;
}

// Line k of a bill: account, HSN, rate, taxable value and GST.
inline void set_line(table::row& b, int k, const char* ac, const char* hsn, const char* rate,
                     const char* taxable, const char* gst) {
  using gst::expenses::line_col;
  // Quantity 1 and unit UNT are filled in for every line. The bill's typed total is not touched,
  // so a bill that is to be saved needs GX_NETAMT raised by the line's taxable value and GST.
  b[line_col("gx_expac", k)] = value(ac);
  b[line_col("gx_hsn", k)] = value(hsn);
  b[line_col("gx_qty", k)] = value(decimal(1));
  b[line_col("gx_unit", k)] = value("UNT");
  b[line_col("gx_gstrt", k)] = value(xd(rate));
  b[line_col("gx_txbamt", k)] = value(xd(taxable));
  b[line_col("gst_amt", k)] = value(xd(gst));
}

// The rows of a table not marked deleted, each as column -> text (numbers as
// str(2), dates dd/mm/yyyy), by upper-case column.
inline std::vector<std::map<std::string, std::string>> live(table::session& s,
                                                            const std::string& name) {
  // The texts are copies, so the result stays valid after the table is closed.
  std::vector<std::map<std::string, std::string>> out;
  table::area& a = s.use(name, "read_" + name);
  // Record numbers start at 1, and deleted rows still count in reccount, so the loop visits them
  // and skips them.
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    std::map<std::string, std::string> row;
    for (const auto& [k, v] : a.scatter(true)) {
      // A value that is neither text, number nor date stays an empty string, as does an empty
      // date. Trailing blanks of text are cut, so expected values need no padding.
      std::string t;
      if (v.type() == value::kind::text)
        t = base::rtrim(v.text());
      else if (v.type() == value::kind::number)
        t = v.number().str(2);
      else if (v.type() == value::kind::date)
        t = v.day().empty() ? "" : v.day().dmy();
      row[k] = t;
    }
    out.push_back(row);
  }
  s.close("read_" + name);
  return out;
}

}  // namespace vemo::testing
