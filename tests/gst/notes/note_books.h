/*
 * Supplies a ready set of books and the steps to post a note into them. The constructor fills the
 * accounts, items, sale types and rate rows; make then builds the header and puts the lines in
 * tmpbill, and post works the totals from that cursor and hands both to crpost2. Since tmpbill is
 * shared and filled afresh by make and fill, a note has to be posted before the next one is made,
 * or it would be posted with the other note's lines.
 */
#pragma once
// The books of the note postings: a year of the template with accounts, items,
// a sale type with a sale account (NTX), per-rate types within the state (NTR) and
// between states (NTC), an exempted one (NTE), the GST sale rows, and a helper that
// builds a note's lines in tmpbill, works its totals as the totals form does and
// posts it.
#include <functional>
#include <string>
#include <vector>

#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/notes/crpost2.h"
#include "gst/notes/invcrtot.h"
#include "gst/notes/note_year.h"
#include "gst/post_books.h"

namespace vemo::gst::testing {

// Figures are kept as text and parsed in fill, so a test can write exact decimals. The struct only
// points at the text, which must outlive it; string literals do.
struct note_line {
  const char* icode;
  const char* qty;
  const char* amt;
  const char* tax;     // id_tax
  const char* taxamt;  // id_taxamt
  const char* cess = "0";
};

struct note_books : note_year {
  explicit note_books(const std::string& prefix) : note_year(prefix) {
    ctx.company.org_stk = "Y";
    ctx.user.user_name = "TESTER";
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"0001", "CASH"},         {"0100", "ABC TRADERS"}, {"0200", "SALES"},
             {"0201", "SGST OUT"},     {"0202", "CGST OUT"},    {"0203", "IGST OUT"},
             {"0204", "CESS OUT"},     {"0205", "FREIGHT"},     {"0206", "ROUND OFF"},
             {"0207", "POSTAGE"},      {"0208", "TCS"},         {"0209", "PACKING"},
             {"0300", "SALE 5"},       {"0301", "SGST 2.5"},    {"0302", "CGST 2.5"},
             {"0310", "SALE 18"},      {"0311", "SGST 9"},      {"0312", "CGST 9"},
             {"0320", "IGST SALE 18"}, {"0321", "IGST 18"},     {"0330", "CESS ON RATE"}})
      account(code, name);
    // SERVICE is the one item with showstk N and no opening quantity, as a contrast to the two
    // stocked ones.
    auto item = [&](const char* code, const char* name, const char* oqty, const char* showstk) {
      area("items").append({{"item_code", code},
                            {"item_desc", name},
                            {"item_oqty", decimal::parse(oqty)},
                            {"showstk", showstk}});
    };
    item("0010", "RICE", "100", "Y");
    item("0011", "OIL", "50", "Y");
    item("0012", "SERVICE", "0", "N");
    // Accounts for round off, freight, postage, TCS and packing, shared by the sale types except
    // NTB, which gets none.
    const changes charges = {{"r_code", "0206"},   {"d_code", "0205"},  {"postage", "0207"},
                             {"tcs_code", "0208"}, {"packing", "0209"}, {"gs", "G"}};
    // Adds one sale account and one account for each tax, whatever the rate. Only the types built
    // on this list, NTX and NTE, have round_inv set; the others keep the paise.
    changes ntx = charges;
    ntx.insert(ntx.end(), {{"sale_ac", "0200"},
                           {"g_sgstcd", "0201"},
                           {"g_cgstcd", "0202"},
                           {"g_igstcd", "0203"},
                           {"g_agstcd", "0204"},
                           {"round_inv", "Y"}});
    sale_type("NTX", "G", "S", ntx);
    // NTR and NTC name no sale or tax accounts of their own. The accounts by rate stand in the
    // vatsetup rows added below.
    sale_type("NTR", "G", "S", charges);
    sale_type("NTC", "G", "C", charges);
    changes nte = ntx;
    nte.push_back({"igst_yn", "E"});
    sale_type("NTE", "G", "S", nte);
    changes nti = charges;
    nti.push_back({"incl_tax", "Y"});
    sale_type("NTI", "G", "S", nti);
    sale_type("NTB", "G", "S");  // no charge accounts
    // `sg` fills both the state and the central rate, so 2.5 stands for 2.5 + 2.5 = 5, the same
    // total as `ig`. An empty account code means that the row has no account for that tax: GTR
    // rows have none for IGST, and only the 18 % one has a cess account.
    auto rate = [&](const char* cat, const char* sg, const char* ig, const char* ac,
                    const char* sgc, const char* cgc, const char* igc, const char* cess) {
      area("vatsetup")
          .append({{"vatgst1", "G"},
                   {"type", "Sale"},
                   {"group_code", cat},
                   {"v_sgstrt", decimal::parse(sg)},
                   {"v_cgstrt", decimal::parse(sg)},
                   {"v_igstrt", decimal::parse(ig)},
                   {"ac_code", ac},
                   {"v_sgstcd", sgc},
                   {"v_cgstcd", cgc},
                   {"v_igstcd", igc},
                   {"v_agstcd", cess}});
    };
    rate("GTR", "2.5", "5", "0300", "0301", "0302", "", "");
    rate("GTR", "9", "18", "0310", "0311", "0312", "", "0330");
    rate("GTC", "9", "18", "0320", "", "", "0321", "");
  }

  // The sale type's row, by upper-case column.
  table::row sale_type_row(const std::string& code) {
    table::area& inv = area("invsetup");
    for (uint32_t r = 1; r <= inv.reccount(); ++r) {
      inv.go(r);
      if (base::alltrim(inv.text("sl_code")) == code) return inv.scatter();
    }
    return {};
  }

  // A note of `kind` numbered `num` for party 0100 on `day`, its lines in tmpbill and
  // its totals worked as the totals form does.
  notes::sale_note make(const std::string& kind, long long num, const std::string& sltype,
                        const std::vector<note_line>& lines,
                        base::date day = base::date(2024, 6, 10), const char* bc = "B") {
    notes::sale_note n;
    n.kind = kind;
    n.addmod = 1;
    n.header = {
        {"IM_VR", value(kind)},
        {"IM_NUM", value(num)},
        {"IM_DATE", value(day)},
        {"IM_CCODE", value("0100")},
        {"IM_PTY", value("ABC TRADERS")},
        {"IM_SLTYPE", value(sltype)},
        {"IM_BC", value(bc)},
        {"IM_INCL", value(notes::totals_rules::of(sale_type_row(sltype)).incl ? "Y" : "N")}};
    fill(lines);
    return n;
  }
  // id_rate is 10 on each line whatever the amount, so quantity times rate need not equal id_amt;
  // a test sets the amount itself.
  void fill(const std::vector<note_line>& lines) {
    table::area& c = gst::create_tmpbill(*s, gst::sale_layout::note, 2);
    for (const note_line& l : lines)
      c.append({{"id_icode", l.icode},
                {"id_qty", decimal::parse(l.qty)},
                {"id_rate", decimal::parse("10")},
                {"id_amt", decimal::parse(l.amt)},
                {"id_tax", decimal::parse(l.tax)},
                {"id_taxamt", decimal::parse(l.taxamt)},
                {"id_schgper", decimal::parse(l.cess)}});
  }
  // The totals form's opening, the boxes changed by `typed` (then invcrtot), and the
  // posting.
  void post(notes::sale_note& n, const std::function<void(notes::note_totals&)>& typed = {},
            const table::row* stored = nullptr) {
    const notes::totals_rules r =
        notes::totals_rules::of(sale_type_row(base::alltrim(n.header["IM_SLTYPE"].text())));
    notes::open_totals(*s, s->select("tmpbill"), r, n, stored);
    if (typed) {
      typed(n.totals);
      notes::invcrtot(r, n.totals);
    }
    notes::crpost2(*s, ctx, n, &s->select("tmpbill"));
  }
  std::vector<std::string> rows(const std::string& t, const std::vector<std::string>& cols) {
    return vemo::testing::rows_of(*s, t, cols);
  }
  // Reads the voucher rows of the whole year, so after two postings the legs of both notes come
  // back together.
  std::vector<std::string> legs() {
    return rows("vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc", "vou_tct"});
  }
};

}  // namespace vemo::gst::testing
