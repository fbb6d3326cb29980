/*
 * Gathers what a layout prints for one document: named values, blocks of ready text lines and the
 * layout names. go_bill puts the header table on a document; print_data then reads that row, its
 * party, sale type and lines, and refills the work tables tmpbill and billsum, so each call
 * replaces the tables of the one before. The steps share the vars map and the positions of the
 * open tables, which makes their order matter. The flags of print_rules and print_options switch
 * the steps that differ between documents.
 */
#include "gst/print/print_data.h"

#include <cctype>

#include "base/paths.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "gst/lines.h"
#include "gst/sales/bills.h"
#include "platform/report_layout.h"
#include "setup/prefix.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// Only the column's value is raised to capitals, so `what` must be given in capitals.
bool is(const area& a, std::string_view col, std::string_view what) {
  return base::upper(a.text(col)) == what;
}
// A column that the table lacks is passed over and the value dropped.
void set_if(area& a, std::string_view col, const value& v) {
  if (a.column(col) >= 0) a.replace(col, v);
}

// The values of a row by upper-case name; blanks of every column at eof.
void copy_row(const area& a, std::map<std::string, value>& vars) {
  // A name already in vars is overwritten, so the order in which rows are copied decides whose
  // column a layout sees.
  for (auto& [k, v] : a.scatter(true)) vars[k] = v;
}
// A missing name or a value of another type gives an empty string, as var_num gives zero.
std::string var_text(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  return it != vars.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                    : std::string();
}
decimal var_num(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  return it != vars.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                      : decimal();
}

std::string padr(std::string_view s, int w) { return base::padr(s, w); }
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Ship-to values from the party's columns, in pairs.
constexpr std::pair<const char*, const char*> ship_to[] = {
    {"AM_SUBS", "AM_SUB"},       {"AM_NAMES", "AM_NAME"},   {"AM_ADD1S", "AM_ADD1"},
    {"AM_ADD2S", "AM_ADD2"},     {"AM_ADD3S", "AM_ADD3"},   {"AM_TOWNS", "AM_TOWN"},
    {"AM_STATES", "AM_STATE"},   {"AM_DISTS", "AM_DIST"},   {"AM_PH_NOS", "AM_PH_NO"},
    {"AM_MOBILES", "AM_MOBILE"}, {"AM_GSTINS", "AM_GSTIN"}, {"AM_PINS", "AM_PIN"},
    {"COUNTRY1", "COUNTRY"}};

// The bill's place of supply (im_pos, "29-KARNATAKA") when it lies outside the
// supplier's state, empty otherwise. States compare by the code of the company's
// GSTIN, or by name when either has no code.
std::string place_printed(const area& bill, const runtime::context& ctx) {
  if (bill.column("im_pos") < 0) return {};
  const std::string pos = base::alltrim(bill.text("im_pos"));
  if (pos.empty()) return {};
  // Only two leading digits make a code: "29-KARNATAKA" gives "29", a plain "KARNATAKA" gives
  // none.
  auto code = [](const std::string& t) {
    return t.size() >= 2 && std::isdigit(static_cast<unsigned char>(t[0])) &&
                   std::isdigit(static_cast<unsigned char>(t[1]))
               ? t.substr(0, 2)
               : std::string();
  };
  const std::string own = code(base::alltrim(ctx.company.org_gstin)), at = code(pos);
  // With "29-KARNATAKA", a company GSTIN that begins with 27 prints the place and one that begins
  // with 29 prints nothing.
  if (!own.empty() && !at.empty()) return own == at ? std::string() : pos;
  std::string name = pos;
  if (const size_t dash = pos.find('-'); !at.empty() && dash != std::string::npos)
    name = base::alltrim(pos.substr(dash + 1));
  return base::upper(name) == base::upper(base::alltrim(ctx.company.org_state)) ? std::string()
                                                                                  : pos;
}

// One row of the HSN summary.
struct hsn_row {
  std::string hsn;
  // print_data fills these by position in braces, so a change of their order must be made there
  // too.
  decimal qty, amt, sgrt, sgamt, cgrt, cgamt, igrt, igamt, agrt, agamt;
};

table::structure billsum_layout() {
  table::structure l;
  l.add("it_hsn", 'C', 15);
  l.add("qty", 'N', 12, 3);
  l.add("amt", 'N', 12, 2);
  // Three decimals, because a rate such as 0.125 must be stored whole; the IGST rate has two.
  l.add("sgrt", 'N', 6, 3);
  l.add("sgamt", 'N', 12, 2);
  l.add("cgrt", 'N', 6, 3);
  l.add("cgamt", 'N', 12, 2);
  l.add("igrt", 'N', 5, 2);
  l.add("igamt", 'N', 12, 2);
  l.add("agrt", 'N', 5, 2);
  l.add("agamt", 'N', 12, 2);
  return l;
}

// A summary row of the bulk PDFs' HSN summary.
std::string bulk_hsn_row(const hsn_row& r, bool inter) {
  std::string l = padr(r.hsn, 10);
  if (inter)
    return l + blanks(3) + str(r.amt, 12, 2) + blanks(5) + str(r.igrt, 5, 2) + blanks(3) +
           str(r.igamt, 12, 2);
  // A zero rate leaves its part blank instead of printing 0.00% and an amount.
  auto part = [](const decimal& rt, const decimal& amt) {
    return rt.is_zero() ? blanks(15) : str(rt, 5, 2) + "% " + str(amt, 10, 2);
  };
  return l + " " + str(r.amt, 12, 2) + blanks(6) + part(r.sgrt, r.sgamt) + blanks(6) +
         part(r.cgrt, r.cgamt);
}

// Walks the rows of one document (kind `vr`, `number`) in `a`'s order `tag`,
// from the seek key: kind, the series when the tag's key holds it (as a series
// kept per company makes it), and the number in five places. Rows of another
// series are skipped when `by_series`.
void doc_rows(table::session& s, area& a, std::string_view tag, std::string_view prefix,
              std::string_view vr, std::string_view invsr, bool by_series, long number,
              const std::function<bool(area&)>& body) {
  data::set_order(a, tag);
  const std::string sr_col = std::string(prefix) + "_sr";
  // The tag's key expression is searched for the series column's name. Kind G, series A and number
  // 12 give "GA   12" when it is there and "G   12" when it is not.
  const bool keyed = base::contains(base::upper(sr_col), base::upper(a.current_order()->def().key));
  const std::string key = std::string(vr) + (keyed ? std::string(invsr) : std::string()) +
                          str(decimal(static_cast<long long>(number)), 5, 0);
  // Stays in force while `body` runs, so a body that needs exact seeks must set its own scope.
  table::exact_scope exact(s, false);
  if (!a.seek(value(key))) return;
  const std::string kind = base::alltrim(vr), series = base::alltrim(invsr);
  const std::string vr_col = std::string(prefix) + "_vr", num_col = std::string(prefix) + "_num";
  // The walk ends at the first row of another kind or number, which relies on the tag keeping a
  // document's rows together.
  while (!a.eof() && a.text(vr_col) == kind &&
         a.number(num_col) == decimal(static_cast<long long>(number))) {
    // The body returns false to end the walk early. It must leave `a` on its row, since the skip
    // goes on from there.
    if ((!by_series || a.text(sr_col) == series) && !body(a)) return;
    a.skip();
  }
}

void bill_lines(table::session& s, area& billdata, std::string_view vr, std::string_view invsr,
                long number, const std::function<void(area&)>& body) {
  // The series is compared on each row, so bills that share kind and number in another series do
  // not mix in.
  doc_rows(s, billdata, "idvrnum", "id", vr, invsr, true, number, [&](area& a) {
    body(a);
    return true;
  });
}

// Two decimals cannot show 0.125, so such a rate takes six places with three decimals.
std::string rate_text(const decimal& rate, bool eighth) {
  return eighth ? str(rate, 6, 3) : str(rate, 5, 2);
}

}  // namespace

// Splits at CR, LF or the pair, then cuts longer lines into pieces of `width`: 300 characters at
// width 255 give pieces of 255 and 45, each trimmed. `width` must be above zero, as the inner loop
// steps by it.
std::vector<std::string> memo_lines(const std::string& text, size_t width) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // The test for i == 0 lets an empty line in once, so a blank line between two others keeps its
    // place in the result.
    for (size_t i = 0; i < line.size() || i == 0; i += width) {
      out.push_back(base::alltrim(line.substr(i, width)));
      if (line.empty()) break;
    }
    if (end >= text.size()) break;
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);  // a last line break ends the text
  }
  return out;
}

// Sets every one of these names even when the company's field is empty, and replaces a document
// column of the same name.
void company_values(const runtime::context& ctx, std::map<std::string, table::value>& vars) {
  const auto& co = ctx.company;
  for (const auto& [n, v] : {std::pair{"ORG_NAME", &co.org_name},
                             {"ORG_ADD1", &co.org_add1},
                             {"ORG_ADD2", &co.org_add2},
                             {"ORG_ADD3", &co.org_add3},
                             {"ORG_STATE", &co.org_state},
                             {"ORG_PIN", &co.org_pin},
                             {"ORG_PH1", &co.org_ph1},
                             {"ORG_PH2", &co.org_ph2},
                             {"ORG_PH3", &co.org_ph3},
                             {"ORG_GSTIN", &co.org_gstin},
                             {"ORG_PAN", &co.org_pan},
                             {"ORG_PLACE", &co.org_place}})
    vars[n] = value(*v);
}

// Rounds, then pads on the left: 12.5 at width 5 with 2 decimals gives "12.50". A number too long
// for the width gives asterisks instead of cut digits: 1234.5 gives "*****".
std::string str(const decimal& x, int width, int dec) {
  std::string s = round(x, dec).str(dec);
  if (static_cast<int>(s.size()) > width) return std::string(static_cast<size_t>(width), '*');
  return base::padl(s, width);
}

// The time is a number with hours before the point and minutes as hundredths: 14.30 is 14 hours
// and 30 minutes. Both parts go through the amount-in-words routine, and its money words are then
// cut off.
std::string time_words(const decimal& hm) {
  const decimal whole = decimal(round(hm, 2).to_ll());
  const decimal minutes = round(hm, 2) - whole;
  std::string hours = common::conv(whole);
  if (hours.size() >= 4 && hours.compare(hours.size() - 4, 4, "ONLY") == 0)
    hours.erase(hours.size() - 4);
  std::string mins;
  if (!minutes.is_zero()) {
    const std::string w = common::conv(minutes);
    // The minutes are worded as paise, and only the text after that word is kept. The offset 7
    // leaves the blank that follows it; with no minutes, mins stays empty.
    const size_t at = w.find("& PAISE ");
    if (at != std::string::npos) mins = w.substr(at + 7);
    if (mins.size() >= 5 && mins.compare(mins.size() - 5, 5, "ONLY ") == 0)
      mins.erase(mins.size() - 5);
  }
  return hours + " Hours " + " " + mins + " Minutes ";
}

// Only builds the path and does not look whether the picture exists. Kind G, a blank series and
// number 12 give G12.png, in the folder of the company code and the first four characters of the
// financial year.
std::filesystem::path qr_picture(const runtime::context& ctx, std::string_view kind,
                                 std::string_view series, std::string_view number) {
  return base::to_host("tools\\QRCODE\\" + base::alltrim(ctx.company.org_code) + "\\" +
                       ctx.year.org_fy.substr(0, 4) + "\\") /
         (base::alltrim(kind) + base::alltrim(series) + base::alltrim(number) + ".png");
}

// Moves the header table itself, so print_data can follow on the same row when this returns true.
bool go_bill(table::session& s, std::string_view vr, std::string_view invsr, long number,
             const doc_tables& t) {
  area& bills = data::open(s, t.header);
  if (const uint32_t at = find_bill(s, vr, invsr, number, t)) {
    bills.go(at);
    return true;
  }
  // With no such document the table is left past its last row, so the one printed before is not
  // taken for it. On an empty table go_bottom is at the end already and the skip is not made.
  bills.go_bottom();
  if (!bills.eof()) bills.skip();
  return false;
}

print_rules pro_rules() {
  print_rules r;
  r.docs = pro_docs;
  r.club_qty_amt = r.note_lines = r.own_prefix = r.credit_b = r.pro_words = r.pro_hsn_text =
      r.ship_to_party = true;
  // Turns off the sale bills' own steps, among them the renaming of the stored buyer, the tax_wise
  // and qmc summaries, the charge rows, the clearing for reverse charge, and the cess and NCCD
  // lines.
  r.bill_switches = false;
  return r;
}

// The header table must stand on the document, and `vr` and `invsr` must be its kind and series:
// the number comes from the row, but the lines are sought by all three. Besides the returned
// values, the call leaves tmpbill and billsum filled, tmpbill selected at its first row, and
// actmst sought for the party.
invoice_print print_data(table::session& s, const runtime::context& ctx, std::string_view vr,
                         std::string_view invsr, const print_options& opt) {
  invoice_print out;
  auto& vars = out.vars;
  const print_rules& rules = opt.rules;
  area& bill = s.select(rules.docs.header);
  area& set = data::open(s, "printset");
  set.go_top();
  const long number = static_cast<long>(bill.number("im_num").to_ll());

  // The bill's columns and the company's globals.
  copy_row(bill, vars);
  // After the header's row on purpose: where names meet, the company's value wins. The party's
  // row, copied later, wins over both.
  company_values(ctx, vars);
  vars["QRFILE"] = value(std::string());

  // The QR picture of the IRN.
  if (!rules.own_prefix && !bill.text("im_irn").empty()) {
    vars["IRN"] = value(bill.text("im_irn"));
    vars["ACK"] = value(bill.text("im_irnack"));
    // The callback runs before the path is formed, and the path is set whether or not a picture
    // was written.
    if (opt.qr) opt.qr(bill);
    out.qr = qr_picture(ctx, bill.text("im_vr"), bill.text("im_sr"), bill.number("im_num").str(0));
    vars["QRFILE"] = value(out.qr.string());
  }
  for (const char* d : {"DIS1", "DIS2", "DIS3"}) vars[d] = value(decimal());
  // Blank from the start, so a ship-to code that is not in actmst prints as blanks.
  for (const auto& [to, from] : ship_to) vars[to] = value(std::string());

  // Printed prefix.
  std::string prefix;
  if (rules.own_prefix) {
    prefix = base::alltrim(vr) + base::alltrim(bill.text("im_sr")) + std::to_string(number);
    // Earlier documents keep the bare kind, series and number, such as "PA12"; from this day on a
    // slash and the financial year follow.
    if (!(bill.get("im_date").day() < base::date(2019, 4, 1)))
      prefix += "/" + base::alltrim(ctx.year.org_fy);
  } else if (const std::string f = set.text("in_prefix"); !f.empty())
    prefix = setup::prefix_formula::compile(f, bill, ctx.year.org_fy, "printset").eval(bill);
  vars["PREFIXINV"] = value(prefix);
  // The number as printed: the proformas' prefix is the whole number, a bill's
  // prefix goes before its kind, series and number.
  vars["INVNO"] = value(rules.own_prefix
                            ? prefix
                            : base::alltrim(prefix) + base::padr(bill.text("im_vr"), 1) +
                                  base::alltrim(bill.text("im_sr")) + "-" + std::to_string(number));

  // Sale type.
  area& types = data::open(s, "invsetup");
  const std::string sltype = bill.text("im_sltype");
  // This row stays current to the end: the tax rate, the words, the summary, the charge labels and
  // the layouts all read it, so no later step may move invsetup.
  types.locate([&](const area& a) { return a.text("sl_code") == sltype; });
  const std::string sc = base::upper(types.text("sc"));
  out.export_bill = sc == "O";

  // Party, with the cash sale's own name and address.
  area& acts = data::open(s, "actmst");
  data::set_order(acts, "act_code");
  // Kept with its padding because it serves as a seek key and is compared with vou_acode, which is
  // read untrimmed as well; other comparisons trim both sides.
  const std::string party = bill.text("im_ccode", trimmed::none);
  const bool cash = base::alltrim(party) == base::alltrim(ctx.company.org_cc);
  bool party_found = false;
  {
    table::exact_scope exact(s, true);
    party_found = acts.seek(value(party));
  }
  copy_row(acts, vars);  // blanks at eof when the party is missing
  if (cash) {
    const std::string pty = bill.text("im_pty");
    // Replaces the name just copied from the cash account's row, so this must come after copy_row.
    // An empty im_pty prints as CASH SALE.
    vars["AM_NAME"] =
        value(pty.empty() ? std::string("CASH SALE") : bill.text("im_pty", trimmed::none));
    vars["AM_ADD1"] = value(bill.text("im_ptyad1", trimmed::none));
    vars["AM_ADD2"] = value(bill.text("im_ptyad2", trimmed::none));
    vars["AM_TOWN"] = value(bill.text("im_ptytown", trimmed::none));
    vars["AM_GSTIN"] = value(bill.text("im_ptytin", trimmed::none));
    if (rules.vat) vars["AM_TIN"] = vars["AM_GSTIN"];
    if (base::upper(base::alltrim(var_text(vars, "AM_NAME"))) == "CASH IN HAND")
      vars["AM_NAME"] = value(std::string("CASH SALE"));
  }
  // The stored buyer name.
  if (!opt.bulk && rules.bill_switches && is(bill, "c_name", "CASH IN HAND")) {
    // This writes to the stored document, not only to the printed values. vars was filled before
    // the change, so C_NAME is read again.
    bill.replace("c_name", value(std::string("CASH SALE")));
    vars["C_NAME"] = bill.get("c_name");
  }

  // Ship-to.
  const std::string supcd = bill.text("im_supcd", trimmed::none);
  // Three cases: a blank code repeats the party, another code brings that account's address, and
  // the party's own code repeats the party only under ship_to_party and otherwise leaves the
  // ship-to values blank.
  if (base::alltrim(supcd).empty() ||
      (rules.ship_to_party && base::alltrim(supcd) == base::alltrim(party))) {
    // Copied from vars and not from actmst, so a cash customer's name and address typed on the
    // bill are carried over too.
    for (const auto& [to, from] : ship_to)
      if (vars.count(from)) vars[to] = vars[from];
  } else if (base::alltrim(supcd) != base::alltrim(party)) {
    table::exact_scope exact(s, true);
    if (acts.seek(value(supcd)))
      for (const auto& [to, from] : ship_to)
        if (acts.column(from) >= 0) vars[to] = acts.get(from);
  }
  {
    // The ship-to seek may have moved actmst, and the mail address below must be the party's.
    table::exact_scope exact(s, true);
    acts.seek(value(party));
  }
  // am_email2 is preferred; am_email serves when it is empty.
  out.recipient = acts.text("am_email2");
  if (out.recipient.empty()) out.recipient = acts.text("am_email");

  // Ledger balance up to the bill date (of every date for proformas, multi-tax bills
  // and credit notes).
  decimal lgrbal;
  const std::string bc = base::upper(bill.text("im_bc"));
  // Multi-tax bills and credit notes always pass. VAT prints, the screen and credit_b ask for
  // im_bc "B"; the other outputs only exclude "C", so there a blank im_bc counts as credit.
  const bool credit = rules.line_rates || rules.note_rules ||
                      (rules.vat || opt.action == print_action::screen || rules.credit_b ? bc == "B"
                                                                                         : bc != "C");
  if (credit && is(set, "lgrbal", "Y") && !cash && party_found) {
    // Starts from the opening balance, adds debits and subtracts credits: 1000 with a debit of 500
    // and a credit of 200 gives 1300. Cash bills and unknown parties keep zero.
    lgrbal = acts.number("am_obal");
    area& vou = data::open(s, "vou_trn");
    data::set_order(vou, "acdtn");
    const base::date upto = bill.get("im_date").day();
    table::exact_scope exact(s, false);
    if (vou.seek(value(party))) {
      table::read_hold hold(vou);
      // Ends at the first voucher of another account, so the tag must keep an account's vouchers
      // together.
      while (!vou.eof() && vou.text("vou_acode", trimmed::none) == party) {
        if (opt.proforma || rules.line_rates || rules.note_rules ||
            !(upto < vou.get("vou_date").day())) {
          const std::string dc = base::upper(vou.text("vou_dc"));
          if (dc == "D")
            lgrbal += vou.number("vou_amt");
          else if (dc == "C")
            lgrbal -= vou.number("vou_amt");
        }
        vou.skip();
      }
    }
  }
  vars["LGRBAL"] = value(lgrbal);
  s.select(rules.docs.header);

  // Lines into tmpbill.
  area& tmp = s.select("tmpbill");
  // The rows of the document printed before must go first, since clubbing below searches this
  // table.
  tmp.zap();
  area& lines = data::open(s, rules.docs.lines);
  area& items = data::open(s, "items");
  data::set_order(items, "item_code");
  area& groups = data::open(s, "grp_mst");
  data::set_order(groups, "group_code");
  const bool club = opt.proforma || rules.club_always || is(set, "club_qty", "Y");
  const decimal tax_rt = types.number("tax_rt"), sur_per = types.number("sur_per");
  decimal gross, ttqty;
  bill_lines(s, lines, vr, invsr, number, [&](area& line) {
    // Summed from the source lines before any clubbing, so the totals do not depend on how rows
    // are merged.
    gross += line.number("id_amt");
    ttqty += line.number("id_qty");
    bool clubbed = false;
    if (club) {
      // Lines merge when item, rate and description agree, and so do the notes except under
      // note_rules. Discounts must agree too, unless the output is bulk, a sheet or a proforma, or
      // club_qty_amt is set. Two such lines of 5 and 3 pieces print as one of 8. The row found
      // becomes the current one, which the replace below relies on.
      const bool same = tmp.locate([&](const area& r) {
        return r.text("id_icode", trimmed::right) == line.text("id_icode", trimmed::right) &&
               r.number("id_rate") == line.number("id_rate") &&
               r.text("id_idesc", trimmed::right) == line.text("id_idesc", trimmed::right) &&
               (rules.note_rules || r.text("id_notpad") == line.text("id_notpad")) &&
               ((opt.bulk || opt.export_sheet || opt.proforma || rules.club_qty_amt) ||
                (r.number("id_netdisc") == line.number("id_netdisc") &&
                 r.number("id_disc") == line.number("id_disc")));
      });
      if (same) {
        table::changes sums;
        // Quantity and amount first: the proformas add only these.
        static constexpr const char* added[] = {"id_qty",     "id_amt",     "id_taxable",
                                                "id_sgstamt", "id_cgstamt", "id_igstamt",
                                                "id_agstamt", "id_extcess"};
        for (size_t i = 0; i < (rules.club_qty_amt || opt.proforma ? 2 : std::size(added)); ++i)
          if (const char* c = added[i]; tmp.column(c) >= 0)
            sums.emplace_back(c, value(tmp.number(c) + line.number(c)));
        // Notes are not compared under note_rules, so a merged row takes the note of the last
        // line.
        if (rules.note_rules && tmp.column("id_notpad") >= 0 && line.column("id_notpad") >= 0)
          sums.emplace_back("id_notpad", line.get("id_notpad"));
        tmp.replace(sums);
        clubbed = true;
      }
    }
    if (!clubbed) {
      append_row(line, tmp);
    }
    if (!opt.proforma && !rules.line_rates) {
      // Worked out from the row's amount, which already includes merged lines, so it is set anew
      // and not added up. With amount 1000, tax_rt 12.5 and sur_per 10 the tax is 125 and the
      // surcharge 12.50, together 137.50.
      const decimal tax = round(tmp.number("id_amt") * tax_rt.div(100, 10), 2);
      set_if(tmp, "id_taxamt", value(tax + round(tax * sur_per.div(100, 10), 2)));
      set_if(tmp, "id_tax", value(tax_rt));
    }
    if (!opt.bulk && rules.bill_switches)
      set_if(tmp, "id_taxable", value(tmp.number("id_taxable") - tmp.number("id_nccd")));
    // Item values.
    table::exact_scope exact(s, true);
    // The walk over the lines runs with exact off, hence the scope of its own above. When the item
    // is missing, the line keeps its own name, unit and weight.
    if (items.seek(value(line.text("id_icode", trimmed::none)))) {
      // An item described only by a dot leaves the name from the line. The unit and the weight
      // below are likewise filled in only when the line has none.
      if (items.text("item_desc") != ".") set_if(tmp, "id_iname", items.get("item_desc"));
      if (tmp.text("id_unit").empty()) set_if(tmp, "id_unit", items.get("item_unit"));
      for (auto [to, from] : {std::pair{"mrp", "item_mrp"}, std::pair{"id_short", "item_short"},
                              std::pair{"id_author", "item_auth"}})
        if (items.column(from) >= 0 &&
            !((opt.bulk || opt.export_sheet) && std::string_view(to) == "id_author"))
          set_if(tmp, to, items.get(from));
      // Proformas take neither the item's weight nor its group name.
      if (opt.proforma) return;
      if (!rules.line_rates && tmp.number("id_wgt").is_zero() && items.column("item_wgt") >= 0)
        set_if(tmp, "id_wgt", items.get("item_wgt"));
      if (groups.seek(value(items.text("item_grpcd", trimmed::none))))
        set_if(tmp, "id_grpnm", groups.get("group_name"));
    }
  });
  // Must come before the cascade discounts, which read the gross amount back from vars.
  if (rules.bill_switches && is(bill, "im_incl", "Y")) vars["IM_GRS_AMT"] = value(gross);
  vars["TTQTY"] = value(ttqty);
  vars["TTAMT"] = value(gross);

  // Agent.
  area& agents = data::open(s, "agtmst");
  data::set_order(agents, "agt_code");
  {
    table::exact_scope exact(s, true);
    const std::string ag = bill.text("im_agcode", trimmed::none);
    // A blank agent code is not sought at all; it and an unknown code both give an empty name.
    vars["AGTNM"] = value(!base::alltrim(ag).empty() && agents.seek(value(ag))
                              ? agents.text("agt_name", trimmed::none)
                              : std::string());
  }

  out.cad1.assign(10, blanks(50));
  out.ad.assign(24, blanks(40));
  vars["NOTEPAD"] = value(std::string());
  if ((opt.bulk || rules.note_lines) && bill.column("im_notpad") >= 0) {
    const std::string notes = bill.get("im_notpad").text();
    size_t n = 0;
    // Ten lines fit in cad1 and further ones are left out there, while NOTEPAD keeps the whole
    // text.
    for (const std::string& l : memo_lines(notes, 255)) {
      if (n >= out.cad1.size()) break;
      out.cad1[n++] = l;
    }
    vars["NOTEPAD"] = value(notes);
  }
  vars["FLAG"] = value(std::string());
  vars["PERFORMA"] = value(std::string("N"));

  // Times in words.
  if (opt.action == print_action::print || is(set, "excise", "Y")) {
    vars["TIMER"] = value(time_words(bill.number("rtime")));
    vars["TIMEP"] = value(time_words(bill.number("ptime")));
  } else {
    vars["TIMER"] = value(std::string());
    vars["TIMEP"] = value(std::string());
  }

  // Amounts in words.
  const decimal net_exp = bill.number("im_net_exp");
  // Chooses between the two wording routines for im_net_exp; a bulk print leaves RUPEES3 empty.
  const bool cents = rules.pro_words || (is(types, "inv_vr", "O") && opt.export_inr);
  vars["RUPEES3"] = value(opt.bulk ? std::string()
                          : cents  ? common::conv1(net_exp)
                                   : common::conv(net_exp));
  // The bill's whole GST: the lines', and that on packing and freight.
  decimal gst = bill.number("im_sgstamt") + bill.number("im_cgstamt") + bill.number("im_igstamt");
  for (const char* c : {"pk_gsttax", "frt_gsttax"})
    if (bill.column(c) >= 0) gst += bill.number(c);
  vars["RUPEES1"] = value(common::conv(gst));
  // An export bill's words leave out the tax: a net amount of 1180 with im_igstamt 180 is worded
  // as 1000.
  vars["RUPEES"] = value(common::conv(
      out.export_bill
          ? bill.number("im_net_amt") - bill.number(rules.pro_words ? "im_sgstamt" : "im_igstamt")
          : bill.number("im_net_amt")));
  const std::string form = bill.text("im_form", trimmed::none);
  vars["AGFORM"] =
      value(base::alltrim(form).empty() ? std::string() : "Sale Against Form-\"" + form + "\"");

  // HSN summary.
  const bool inter = sc == "O" || sc == "C";
  // The line columns show IGST on a bill that is charged it (before the reverse
  // charge below clears the header's taxes).
  vars["INTER"] = value(inter || !bill.number("im_igstamt").is_zero());
  vars["PLACE_SUP"] = value(place_printed(bill, ctx));
  // Entry 0 is the heading, the rows start at 1, and the ruler and the total follow the last row.
  out.ad2.assign(100, blanks(100));
  out.ad2[0] = opt.bulk ? (inter ? "HSN             TAXABLE     IGST %     IGST AMOUNT  "
                                 : "HSN             TAXABLE     SGST%      AMOUNT       CGST%  "
                                   "     AMOUNT ")
               : rules.pro_hsn_text
                   ? (inter ? "HSN           TAXABLE     IGST %     IGST AMOUNT  "
                            : "HSN           TAXABLE   SGST%      AMOUNT    CGST%     AMOUNT ")
               : inter ? "HSN             TAXABLE    IGST %    IGST AMOUNT  "
                       : "HSN            TAXABLE   SGST%     AMOUNT     CGST%     AMOUNT ";
  std::vector<hsn_row> rows;
  const bool tax_wise = !opt.bulk && rules.bill_switches && is(set, "tax_wise", "Y");
  const bool qmc = !opt.bulk && rules.bill_switches && is(set, "qmc", "Y");
  const bool add_igst = !is(types, "igst_yn", "N") && (!opt.bulk || sc == "O");
  bill_lines(s, lines, vr, invsr, number, [&](area& line) {
    // A VAT print gathers no rows, so billsum stays empty and the totals are zero.
    if (rules.vat) return;
    std::string hsn = line.text("id_hsn");
    if (hsn.empty()) {
      table::exact_scope exact(s, true);
      if (items.seek(value(line.text("id_icode", trimmed::none)))) hsn = items.text("hsn");
    }
    // With the code blank, lines of different HSN merge whenever their rates agree, which gives
    // one row for each set of rates.
    if (tax_wise) hsn.clear();
    decimal sgrt = line.number("id_sgstrt"), cgrt = line.number("id_cgstrt");
    const decimal igrt = line.number("id_igstrt");
    // Three decimals are kept because 0.25 halves to 0.125.
    if (qmc) sgrt = sgrt.div(2, 3), cgrt = cgrt.div(2, 3);
    hsn_row* r = nullptr;
    for (auto& x : rows)
      if (x.hsn == hsn && x.sgrt == sgrt && x.cgrt == cgrt && x.igrt == igrt) r = &x;
    if (!r) {
      rows.push_back({hsn, {}, {}, sgrt, {}, cgrt, {}, igrt, {}, line.number("id_agstrt"), {}});
      // Taken again after push_back, which may move the elements. The pointer is used for this
      // line only.
      r = &rows.back();
    }
    r->qty += line.number("id_qty");
    // On a sale bill outside bulk, a margin replaces the taxable value: a line of 5000 with margin
    // 800 adds 800.
    const decimal margin = line.number("id_margin");
    r->amt +=
        margin.is_zero() || opt.bulk || !rules.bill_switches ? line.number("id_taxable") : margin;
    r->sgamt += line.number("id_sgstamt");
    r->cgamt += line.number("id_cgstamt");
    r->igamt += line.number("id_igstamt");
    r->agamt += line.number("id_agstamt");
    // Works out a tax that the line does not carry. For sale type "O", IGST is rounded to whole
    // units: 1005 at 18 percent adds 181. Otherwise the SGST rate gives both halves to two
    // decimals: 1000 at 9 percent adds 90 to SGST and 90 to CGST.
    if (add_igst) {
      if (sc == "O") {
        if (line.number("id_igstamt").is_zero())
          r->igamt += round(line.number("id_taxable") * line.number("id_igstrt").div(100, 10), 0);
      } else if (line.number("id_sgstamt").is_zero()) {
        const decimal t = round(line.number("id_taxable") * r->sgrt.div(100, 10), 2);
        r->sgamt += t;
        r->cgamt += t;
      }
    }
  });
  // A sale bill's GST on freight and on packing, each a row of its own, so that
  // the summary adds up to the bill's tax: halves to SGST and CGST, or all to
  // IGST, as the lines are taxed.
  if (rules.bill_switches && !rules.vat) {
    decimal line_sg, line_ig;
    // Summed before the charge rows are added, so only the lines decide how the charges are taxed.
    for (const auto& r : rows) line_sg += r.sgamt, line_ig += r.igamt;
    const struct {
      const char *hsn, *rate, *tax, *amount;
    } charges[] = {{"996791", "frt_gstrt", "frt_gsttax", "im_frtamt"},
                   {"481910", "pk_gstrt", "pk_gsttax", "im_packing"}};
    for (const auto& c : charges) {
      if (bill.column(c.rate) < 0 || bill.number(c.rate).is_zero()) continue;
      const decimal rate = bill.number(c.rate), tax = bill.number(c.tax);
      hsn_row r{c.hsn, decimal(1), bill.number(c.amount)};
      // Freight of 500 at 18 percent with tax 90 becomes 9 percent and 45 on each side.
      if (!line_sg.is_zero()) r.sgrt = r.cgrt = rate.div(2, 3), r.sgamt = r.cgamt = tax.div(2, 2);
      if (!line_ig.is_zero()) r.igrt = rate, r.igamt = tax;
      rows.push_back(r);
    }
  }
  area& sum = s.create_cursor("billsum", billsum_layout());
  decimal t_amt, t_sg, t_cg, t_ig;
  size_t used = 1;
  for (const auto& r : rows) {
    sum.append({{"it_hsn", value(r.hsn)},
                {"qty", value(r.qty)},
                {"amt", value(r.amt)},
                {"sgrt", value(r.sgrt)},
                {"sgamt", value(r.sgamt)},
                {"cgrt", value(r.cgrt)},
                {"cgamt", value(r.cgamt)},
                {"igrt", value(r.igrt)},
                {"igamt", value(r.igamt)},
                {"agrt", value(r.agrt)},
                {"agamt", value(r.agamt)}});
    t_amt += r.amt, t_sg += r.sgamt, t_cg += r.cgamt, t_ig += r.igamt;
    // Text rows fill entries 1 to 89, so the ruler and the total land at 90 and 91 at the latest,
    // inside the 100 entries. Further rows still reach billsum and the totals, which are added
    // above.
    if (used >= 90) continue;
    if (opt.bulk) {
      out.ad2[used++] = bulk_hsn_row(r, inter);
      continue;
    }
    std::string l = padr(r.hsn, 10) + " " + str(r.amt, 12, 2);
    if (inter) {
      l += blanks(5) + str(r.igrt, 5, 2) + blanks(3) + str(r.igamt, 12, 2);
    } else {
      const bool eighth = !rules.pro_hsn_text && r.sgrt == decimal::parse("0.125");
      l +=
          " " +
          (r.sgrt.is_zero() ? blanks(12) : rate_text(r.sgrt, eighth) + "% " + str(r.sgamt, 10, 2)) +
          blanks(4) +
          (r.cgrt.is_zero() ? blanks(15) : rate_text(r.cgrt, eighth) + "% " + str(r.cgamt, 10, 2));
    }
    out.ad2[used++] = l;
  }
  out.ad2[used++] = std::string(opt.bulk ? 71 : 62, '=');
  std::string total = padr("TOTAL--->", 10) + " " + str(t_amt, 12, 2);
  if (opt.bulk) {
    total = padr("TOTAL--->", 10);
    if (inter)
      total += blanks(3) + str(t_amt, 12, 2) + blanks(13) + str(t_ig, 12, 2);
    else
      total += " " + str(t_amt, 12, 2) + blanks(6) +
               (t_sg.is_zero() ? blanks(15) : blanks(7) + str(t_sg, 10, 2)) + blanks(6) +
               (t_cg.is_zero() ? blanks(15) : blanks(7) + str(t_cg, 10, 2));
  } else if (inter) {
    // The 13 blanks stand for a row's 5 blanks, 5-place rate and 3 blanks, so the total falls
    // under the IGST amounts.
    total += blanks(13) + str(t_ig, 12, 2);
  } else if (rules.pro_hsn_text) {
    total += blanks(3) + (t_sg.is_zero() ? blanks(15) : blanks(7) + str(t_sg, 10, 2)) + blanks(2) +
             (t_cg.is_zero() ? blanks(15) : blanks(7) + str(t_cg, 10, 2));
  } else {
    // These blanks follow the row format above, so the two must be changed together. A zero total
    // is left blank.
    total += blanks(3) + (t_sg.is_zero() ? blanks(15) : blanks(5) + str(t_sg, 10, 2)) + blanks(2) +
             (t_cg.is_zero() ? blanks(15) : blanks(9) + str(t_cg, 10, 2));
  }
  out.ad2[used++] = total;
  sum.go_top();

  // Cascade discounts over the gross amount.
  const decimal grs = var_num(vars, "IM_GRS_AMT");
  // Each discount works on what the earlier ones left, rounded at every step: 1000 with 10, 5 and
  // 2 percent gives 100, then 45 on 900, then 17.10 on 855.
  const decimal dis1 = round(grs * bill.number("im_disc1").div(100, 10), 2);
  const decimal dis2 = round((grs - dis1) * bill.number("im_disc2").div(100, 10), 2);
  const decimal dis3 = round((grs - dis1 - dis2) * bill.number("im_disc3").div(100, 10), 2);
  vars["DIS1"] = value(dis1), vars["DIS2"] = value(dis2), vars["DIS3"] = value(dis3);

  // Reverse charge: no header taxes (the words above keep them).
  if (!opt.bulk && rules.bill_switches && is(types, "rev_chg", "Y"))
    for (const char* c : {"IM_IGSTAMT", "IM_CGSTAMT", "IM_SGSTAMT"}) vars[c] = value(decimal());

  // Totals lines.
  decimal td, cd, discrs, taxable, ig, sg, cg, ag;
  tmp.scan([&](area& r) {
    td += r.number("id_td"), cd += r.number("id_cd"), discrs += r.number("id_discrs");
    taxable += r.number("id_taxable"), ig += r.number("id_igstamt"), sg += r.number("id_sgstamt");
    cg += r.number("id_cgstamt"), ag += r.number("id_agstamt");
  });
  out.ad3.assign(20, blanks(40));
  size_t n3 = 0;
  // Zero amounts take no line, so the printed lines close up. Past 20 lines the rest is dropped.
  auto put = [&](const std::string& label, const decimal& v, bool when = true) {
    if (!when || v.is_zero() || n3 >= out.ad3.size()) return;
    out.ad3[n3++] = padr(label, 18) + " " + str(v, 12, 2);
  };
  put("T.D.Amt. ", td);
  put("C.D.Amt. ", cd);
  put("Disc.Rs. ", discrs);
  // The taxable amount is shown only when a discount makes it worth telling apart from the gross.
  put("Taxable Amt. ", taxable, !(td + cd + discrs).is_zero());
  put("IGST ", ig);
  put("SGST ", sg);
  put("CGST ", cg);
  put("ADDL CESS ", ag);
  put("EXTRA CESS ", bill.number("ext_cess"), rules.bill_switches);
  put("NCCD " + str(bill.number("im_nccdrt"), 5, 2) + "%", bill.number("im_nccd"),
      rules.bill_switches);
  const decimal packing = bill.number("im_packing"), freight = bill.number("im_frtamt");
  // Packing's and freight's tax is named as the lines' is: IGST on a bill taxed by IGST.
  const std::string charge_tax = !ig.is_zero() && sg.is_zero() ? "IGST @ " : "GST @ ";
  put(types.text("pck_prn"), packing);
  // Printed only with the charge itself and a tax that is not zero, for instance "GST @ 18.00%".
  put(charge_tax + base::alltrim(str(bill.number("pk_gstrt"), 5, 2)) + "%",
      bill.number("pk_gsttax"), !packing.is_zero());
  put(types.text("foc_prn"), freight);
  put(charge_tax + base::alltrim(str(bill.number("frt_gstrt"), 5, 2)) + "%",
      bill.number("frt_gsttax"), !freight.is_zero());
  put(types.text("post_prn"), bill.number("im_postage"));
  put(types.text("ro_prn"), bill.number("im_ro"));

  // The names count from 1, so the heading at index 0 is AD2_1.
  for (size_t i = 0; i < out.ad2.size(); ++i)
    vars["AD2_" + std::to_string(i + 1)] = value(out.ad2[i]);
  for (size_t i = 0; i < out.ad3.size(); ++i)
    vars["AD3_" + std::to_string(i + 1)] = value(out.ad3[i]);

  // Layouts.
  const std::string folder =
      opt.layout_folder.empty() ? platform::layout_folder() : opt.layout_folder;
  // The variant is taken only when its file exists. The base name is added unchecked; a missing
  // one shows when the layout is loaded.
  auto choose = [&](const std::string& base_name, const std::string& variant) {
    out.layouts.push_back(platform::find_layout(folder, variant) ? variant : base_name);
  };
  if (rules.vat) {
    // The VAT print chooses by its own style.
  } else if (!out.export_bill) {
    // The style number is joined to the name, so gst_prn 3 asks for "gstprn3".
    out.layouts.push_back("gstprn" + set.text("gst_prn"));
  } else if (is(types, "inv_vr", "O")) {
    // Both options together add two layouts for the same bill; with neither, the general export
    // layout is used.
    if (opt.export_inr) choose("gstcomm", "gstcomm1");
    if (opt.export_customs) choose("gstcomm2", "gstcomm3");
    if (!opt.export_inr && !opt.export_customs) choose("gstexp", "gstexp1");
  } else {
    choose("gexport", "gexport1");
  }

  // The scan for the totals ran through tmpbill, so it is put back on its first line.
  tmp.go_top();
  {
    table::exact_scope exact(s, true);
    acts.seek(value(party));
  }
  s.select("tmpbill");
  return out;
}

}  // namespace vemo::gst
