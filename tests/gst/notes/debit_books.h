/*
 * Sets up a complete set of purchase books in the constructor, then takes a note from typed lines
 * to a posted voucher. Calling make() builds the header and has fill() create purtmp and work each
 * line; post() opens the totals from that same purtmp and hands everything to debpost2. The cursor
 * is shared through the session and created again by each make(), so a note should be posted
 * before the next one is made. The remaining helpers read the result back as text for comparison.
 */
#pragma once
// The books of the purchase-side notes: a year of the template (2025-26, a company
// of Delhi) with suppliers of Delhi and Maharashtra, items with current and
// previous rates, the GST purchase rows of the setup, the purchase setup's
// accounts and the reverse-charge account, and helpers that put a note's lines
// into purtmp (worked by the line rules), open its totals as the totals form does
// and post it.
#include <functional>
#include <string>
#include <vector>

#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/notes/debit_lines.h"
#include "gst/notes/debit_totals.h"
#include "gst/notes/debpost2.h"
#include "gst/notes/note_year.h"
#include "gst/post_books.h"
#include "ledger/rows.h"

namespace vemo::gst::testing {

// A line: item, quantity, basic rate.
struct debit_line {
  // Numbers are given as text and parsed to exact decimals. The head must point to a string, if
  // only an empty one, because make() reads its first character.
  const char* icode;
  const char* qty;
  const char* basic;
  const char* head = "";  // id_pcolcd in posting-head mode
};

// The base note_year supplies the session, the context and the area and account helpers, so the
// constructor only adds what purchase notes need. Tests may still change the rows afterwards.
struct debit_books : note_year {
  explicit debit_books(const std::string& prefix) : note_year(prefix) {
    ctx.company.org_stk = "Y";
    ctx.company.org_pvt = "Y";
    ctx.user.user_name = "TESTER";
    ctx.year.org_fdt = base::date(2025, 4, 1);
    // The year runs from 1 April 2025 to 31 March 2026; dates outside it are for tests of the
    // refusal.
    ctx.year.org_tdt = ctx.year.org_end = base::date(2026, 3, 31);
    ctx.year.org_fy = "2025-2026";
    // A purchase account is mostly followed by its tax accounts, as 0310 by 0311 and 0312. The
    // rate rows further down refer to these codes, so a code changed here must be changed there
    // too.
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"0001", "CASH"},         {"0300", "PURCHASE 5"},  {"0301", "SGST IN 2.5"},
             {"0302", "CGST IN 2.5"},  {"0310", "PURCHASE 12"}, {"0311", "SGST IN 6"},
             {"0312", "CGST IN 6"},    {"0320", "PURCHASE 18"}, {"0321", "SGST IN 9"},
             {"0322", "CGST IN 9"},    {"0330", "CESS IN"},     {"0340", "IGST PURCHASE"},
             {"0341", "IGST IN 18"},   {"0342", "IGST IN 5"},   {"0350", "CAPITAL GOODS"},
             {"0351", "SGST CAP"},     {"0352", "CGST CAP"},    {"0360", "EXTRA CESS"},
             {"0370", "PURCHASE 28"},  {"0371", "SGST 14"},     {"0372", "CGST 14"},
             {"0380", "UNREGD PURCH"}, {"0381", "RCM SGST"},    {"0382", "RCM CGST"},
             {"0390", "EXEMPT PURCH"}, {"0400", "ROUND OFF"},   {"0401", "DISCOUNT"},
             {"0402", "POSTAGE"},      {"0403", "PACKING"},     {"0404", "TCS"},
             {"0405", "FREIGHT"},      {"0406", "REVERSE TAX"}, {"0500", "FIXED ASSET A"},
             {"0501", "EXPENSE B"}})
      account(code, name);
    // The first two digits of a GSTIN are the state code: 07 is Delhi, the company's own state,
    // and 27 is Maharashtra. One supplier therefore leads to SGST and CGST, the other to IGST.
    account("0100", "DELHI SUPPLIER", {{"am_gstin", "07AAACD1234E1Z5"}, {"am_state", "Delhi"}});
    account("0101", "MUMBAI SUPPLIER",
            {{"am_gstin", "27AAACM1111A1Z1"}, {"am_state", "Maharashtra"}});
    // Takes the full GST rate now and before the change, and stores half of each as SGST and CGST:
    // 5 becomes 2.5 and 2.5 with IGST 5. Each item opens with 100 in stock and a purchase rate of
    // 100.
    auto item = [&](const char* code, const char* name, const char* showstk, const char* now,
                    const char* before) {
      const decimal n = decimal::parse(now), b = decimal::parse(before);
      area("items").append({{"item_code", code},
                            {"item_desc", name},
                            {"item_oqty", decimal(100)},
                            {"showstk", showstk},
                            {"item_unit", "KGS"},
                            {"hsn", "1006"},
                            {"item_rate4", decimal(100)},
                            {"sgst", n.div(2, 3)},
                            {"cgst", n.div(2, 3)},
                            {"igst", n},
                            {"osgst", b.div(2, 3)},
                            {"ocgst", b.div(2, 3)},
                            {"oigst", b}});
    };
    item("0010", "RICE", "Y", "5", "12");
    item("0011", "OIL", "Y", "12", "18");
    // The only item kept out of stock. Like the tiles it has the same rate before and after, so
    // the date of a note makes no difference to it.
    item("0012", "SERVICE", "N", "18", "18");
    item("0013", "TILES", "Y", "28", "28");
    // Adds one purchase row of the setup. The argument sg is half the rate and fills both SGST and
    // CGST; ig is the full rate between states. Extra columns, such as a cess account, come
    // through more.
    auto rate = [&](const char* group, const char* sg, const char* ig, const char* ac,
                    const char* sgc, const char* cgc, const char* igc, const changes& more = {}) {
      changes c = {{"vatgst1", "G"},
                   {"type", "Purc"},
                   {"group_code", group},
                   {"v_sgstrt", decimal::parse(sg)},
                   {"v_cgstrt", decimal::parse(sg)},
                   {"v_igstrt", decimal::parse(ig)},
                   {"ac_code", ac},
                   {"v_sgstcd", sgc},
                   {"v_cgstcd", cgc},
                   {"v_igstcd", igc}};
      c.insert(c.end(), more.begin(), more.end());
      area("vatsetup").append(c);
    };
    rate("GTR", "2.5", "0", "0300", "0301", "0302", "");
    rate("GTR", "6", "0", "0310", "0311", "0312", "");
    // Only this 18 % row has a cess account, and only the 28 % row below has one in ext_cescd, so
    // a test of either must use a line at that rate.
    rate("GTR", "9", "0", "0320", "0321", "0322", "", {{"v_agstcd", "0330"}});
    rate("GTR", "14", "0", "0370", "0371", "0372", "", {{"ext_cescd", "0360"}});
    rate("GFR", "0", "0", "0390", "", "", "");
    // Both rows share the purchase account 0340 but have their own tax accounts. There is no GTC
    // row for 12 or 28 %, so notes at those rates find no account.
    rate("GTC", "0", "18", "0340", "", "", "0341");
    rate("GTC", "0", "5", "0340", "", "", "0342");
    rate("PCC", "0", "18", "0350", "", "", "0341");
    rate("PCS", "9", "0", "0350", "0351", "0352", "");
    rate("GTU", "9", "0", "0380", "0381", "0382", "");
    rate("GFU", "0", "0", "0380", "", "", "");
    table::area& ps = area("pursetup");
    // The values go into the first record, so one is added when the template has none. An existing
    // record keeps its other columns.
    if (ps.reccount() == 0) ps.append_blank();
    ps.go_top();
    ps.replace({{"roac", "0400"},
                {"rebac", "0401"},
                {"postac", "0402"},
                {"pckac", "0403"},
                {"tcs_ac", "0404"},
                {"focac", "0405"}});
    table::area& st = area("setup");
    if (st.reccount() == 0) st.append_blank();
    st.go_top();
    st.replace({{"rev_tax", "0406"}});
  }

  // The line rules' view of a header.
  static notes::debit_terms terms(const std::string& type, bool reverse = false,
                                  base::date d = base::date(2025, 10, 10)) {
    // The empty last date means there is no bill date, so the note's own date decides between
    // current and previous rates.
    return {type, reverse, d, {}};
  }

  // Note `num` of `kind` for `party` of `type` on `day`, its lines in purtmp worked
  // by the line rules from the item's rates.
  notes::purchase_note make(const std::string& kind, long long num, const std::string& type,
                            const std::vector<debit_line>& lines,
                            base::date day = base::date(2025, 10, 10), const char* party = "0100",
                            bool reverse = false) {
    notes::purchase_note n;
    n.kind = kind;
    n.addmod = 1;
    // A party other than 0100 gets the name of the Mumbai supplier, whatever its code. OTH_COL
    // starts as N and turns to Y below as soon as one line has a posting head.
    n.header = {
        {"IM_VR", value(kind)},
        {"IM_NUM", value(num)},
        {"IM_DATE", value(day)},
        {"IM_CCODE", value(party)},
        {"IM_PTY", value(std::string(party) == "0100" ? "DELHI SUPPLIER" : "MUMBAI SUPPLIER")},
        {"IM_SLTYPE", value(type)},
        {"IM_BC", value("B")},
        {"IM_REVERS", value(reverse ? "Y" : "N")},
        {"OTH_COL", value("N")}};
    fill(lines, terms(type, reverse, day));
    for (const debit_line& l : lines)
      if (*l.head) n.header["OTH_COL"] = value("Y");
    return n;
  }
  void fill(const std::vector<debit_line>& lines, const notes::debit_terms& t) {
    table::area& c = gst::create_purtmp(*s, gst::purchase_layout::debit_note);
    table::area& items = area("items");
    for (const debit_line& l : lines) {
      c.append_blank();
      // The quantity goes in first because taking an item keeps the quantity already on the line.
      c.replace({{"id_qty", decimal::parse(l.qty)}, {"id_pcolcd", l.head}});
      // Record numbers start at 1, so 0 means that the code is not in the items. Such a line gets
      // its code and basic rate directly, and no GST rates.
      if (const uint32_t r = ledger::row_of_code(items, "item_code", l.icode)) {
        items.go(r);
        notes::take_debit_item(c, items, t);
      } else {
        c.replace({{"id_icode", l.icode}, {"id_basic", decimal::parse(l.basic)}});
      }
      purchase::line x = notes::line_of(c);
      // Taking the item has put its own purchase rate of 100 on the line. The rate asked for
      // replaces it, and the line is worked again so that amount and tax agree with it.
      x.basic = decimal::parse(l.basic);
      notes::debit_calc(x, t);
      notes::store_line(c, x);
    }
  }
  // The totals form's opening, the boxes changed by `typed` (then the net), and the
  // posting.
  bool post(notes::purchase_note& n, const std::function<void(notes::debit_totals&)>& typed = {},
            const table::row* stored = nullptr, table::filesystem& fs = table::disk()) {
    // The opening needs somewhere to put this amount; the helper does not use it further.
    base::decimal roamt;
    notes::open_debit_totals(*s, s->select("purtmp"), n, stored, roamt);
    if (typed) {
      typed(n.totals);
      // Changed boxes leave the net as it was opened, so it is worked again before posting;
      // reverse charge is read from the header.
      notes::debit_recalc(n.totals, base::alltrim(n.header["IM_REVERS"].text()) == "Y");
    }
    return notes::debpost2(*s, ctx, n, &s->select("purtmp"), fs);
  }
  std::vector<std::string> rows(const std::string& t, const std::vector<std::string>& cols) {
    return vemo::testing::rows_of(*s, t, cols);
  }
  // The codes of a work list (tmpac, tmpqac).
  std::vector<std::string> listed(const char* cursor) {
    std::vector<std::string> out;
    s->select(cursor).scan([&](table::area& a) { out.push_back(base::alltrim(a.text("acode"))); });
    return out;
  }
  // The stock items' totals: code|item_sale|item_add|item_cls.
  std::vector<std::string> stock() {
    std::vector<std::string> out;
    for (const std::string& r : rows("items", {"item_code", "item_sale", "item_add", "item_cls"}))
      if (r.rfind("001", 0) == 0) out.push_back(r);
    return out;
  }
  std::vector<std::string> legs() {
    return rows("vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc"});
  }
};

}  // namespace vemo::gst::testing
