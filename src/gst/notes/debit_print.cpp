/*
 * Gathers what a printed purchase-side note needs: named values for the layout, two blocks of
 * fixed-width text lines and the party's e-mail address. `prmst` must already stand on the note
 * and `purtmp` must hold its lines. Header, company and account values go into one map, where a
 * later value replaces an earlier one of the same name. Tax sums and the HSN summary are worked
 * from the lines, the other totals are read from the header. The work cursors are filled on the
 * way, and at the end `prmst` is back on the note.
 */
#include "gst/notes/debit_print.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/notes/print.h"
#include "gst/print/print_data.h"
#include "gst/purchase/entry_tools.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

namespace {

// Empty at end of file, for a missing column and for a column that is not text; the number reader
// below gives zero in the same cases. Callers can so read on after a failed lookup.
std::string text_of(const area& a, std::string_view col) {
  if (a.eof() || a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal num_of(const area& a, std::string_view col) {
  if (a.eof() || a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A totals line: the caption left in 21, the amount right in 11.
std::string line_of(std::string_view caption, const decimal& amt) {
  // The separator is built to the same 21 + 11 characters, which puts its rule right under the
  // amounts; change both together.
  return base::padr(caption, 21) + str(amt, 11, 2);
}
std::string separator() { return blanks(21) + std::string(11, '='); }

// Every column of the current row of `a` by upper-case name; blanks at eof.
void take_row(area& a, std::map<std::string, value>& vars) {
  for (auto& [k, v] : a.scatter(true)) vars[k] = v;
}

// The ship-to block of the account on which `act` stands.
void ship_to(const area& act, std::map<std::string, value>& vars) {
  auto t = [&](const char* c) { return text_of(act, c); };
  vars["SNAME"] = value(t("am_sub") + " " + t("am_name"));
  vars["SADD1"] = value(t("am_add1"));
  vars["SADD2"] = value(t("am_add2") + " " + t("am_add3"));
  vars["STOWN"] = value(t("am_town") + " Distt. " + t("am_dist"));
  vars["SSTATE"] = value("State: " + t("am_state"));
  vars["SGSTIN"] = value("GSTIN: " + t("am_gstin"));
  // Without a pin code the whole text is empty, so the label does not print alone; the phone below
  // does the same when both numbers are missing.
  vars["SPINCODE"] = value(t("am_pin").empty() ? std::string() : "Pin: " + t("am_pin"));
  vars["SPHONE"] = value(t("am_ph_no").empty() && t("am_mobile").empty()
                             ? std::string()
                             : "Ph: " + t("am_ph_no") + " " + t("am_mobile"));
}

// One summary text line of a billsum row, and the total line.
std::string hsn_text(const area& r, bool inter) {
  const std::string hsn = base::padr(text_of(r, "it_hsn"), 10);
  if (inter)
    return hsn + blanks(3) + str(num_of(r, "amt"), 12, 2) + blanks(5) +
           str(num_of(r, "igrt"), 5, 2) + blanks(3) + str(num_of(r, "igamt"), 12, 2);
  // A rate of zero prints as blanks together with its amount, not as 0.00%.
  auto part = [&](const char* rate, const char* amt) {
    const decimal x = num_of(r, rate);
    return x.is_zero() ? blanks(15) : str(x, 5, 2) + "% " + str(num_of(r, amt), 10, 2);
  };
  return hsn + " " + str(num_of(r, "amt"), 12, 2) + blanks(6) + part("sgrt", "sgamt") + blanks(6) +
         part("cgrt", "cgamt");
}

}  // namespace

std::string debit_layout(const std::string& folder) {
  // `debprn1` is the fallback and is not looked for here, so its absence shows only when the
  // layout is used.
  return platform::find_layout(folder, "debprn2") ? "debprn2" : "debprn1";
}

std::string debit_pdf_name(std::string_view kind, long number) {
  // Kind "D" and number 12 give "PDN NO D-12.pdf"; a credit note differs only by its letter.
  return "PDN NO " + base::alltrim(kind) + "-" + std::to_string(number) + ".pdf";
}

std::string debit_mail_subject(std::string_view kind, long number, const base::date& day) {
  return "DN NO " + base::alltrim(kind) + "-" + std::to_string(number) + " Dated " +
         (day.empty() ? std::string() : day.dmy());
}

debit_print debit_print_data(table::session& s, const runtime::context& ctx) {
  debit_print out;
  area& note = data::open(s, "prmst");
  // Without a current note the result comes back with `found` unset, before any cursor is made.
  if (note.eof() || note.bof()) return out;
  const uint32_t at = note.recno();
  out.found = true;
  auto& vars = out.vars;
  take_row(note, vars);
  company_values(ctx, vars);

  // Ship-to account, then the party.
  area& acts = data::open(s, "actmst");
  // The names are set to empty first, so the layout finds them even when the note has no ship-to
  // account or its code is unknown.
  for (const char* v :
       {"SNAME", "SADD1", "SADD2", "STOWN", "SSTATE", "SGSTIN", "SPINCODE", "SPHONE"})
    vars[v] = value(std::string());
  const std::string supcd = text_of(note, "im_supcd");
  if (!supcd.empty())
    if (const uint32_t r = ledger::row_of_code(acts, "act_code", supcd)) {
      acts.go(r);
      ship_to(acts, vars);
    }
  const std::string party = text_of(note, "im_ccode");
  const uint32_t pr = party.empty() ? 0 : ledger::row_of_code(acts, "act_code", party);
  if (pr) {
    acts.go(pr);
  } else {
    // Moves past the last row on purpose. `actmst` may still stand on the ship-to account, and at
    // end of file the party's values and e-mail come out blank instead of being taken from that
    // row.
    acts.go_bottom();
    if (!acts.eof()) acts.skip();
  }
  take_row(acts, vars);
  out.email = text_of(acts, "am_email");

  // Tax by rate over the lines as the form holds them.
  area& lines = s.select("purtmp");
  std::vector<uint32_t> rows;
  std::set<decimal> rates;
  decimal sgst, cgst, igst, agst;
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    rows.push_back(lines.recno());
    // Only lines with a quantity bring a rate into the table, while the four tax sums take every
    // line. The set keeps each rate once, in ascending order.
    if (!num_of(lines, "id_qty").is_zero()) rates.insert(num_of(lines, "id_ptax"));
    sgst += num_of(lines, "id_psgamt");
    cgst += num_of(lines, "id_pcgamt");
    igst += num_of(lines, "id_pigamt");
    agst += num_of(lines, "id_pagamt");
  }
  area& tmptax = s.create_cursor("tmptax", data::layout({{"id_ptax", 'N', 5, 2}}));
  for (const decimal& r : rates) tmptax.append({{"id_ptax", value(r)}});
  area* taxcalc = s.find("taxcalc");
  if (!taxcalc)
    taxcalc = &s.create_cursor(
        "taxcalc",
        data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  // The cursor may be left from earlier work, so it is emptied; otherwise the rates would be added
  // to the old rows.
  taxcalc->zap();
  const decimal disc1 = num_of(note, "im_disc1");
  for (const decimal& rate : rates) {
    decimal sale;
    for (uint32_t r : rows) {
      lines.go(r);
      // Adds all lines of the rate, also those of quantity 0 that did not bring the rate in
      // themselves.
      if (num_of(lines, "id_ptax") == rate) sale += num_of(lines, "id_amt");
    }
    if (sale.is_zero()) continue;
    // The header discount is rounded to a whole number before it is taken off: 1005 at 2.5% is
    // 25.125, so 25, leaving 980. At 18% the tax is then 176.40.
    if (!disc1.is_zero()) sale -= round((sale * disc1).div(100, 10), 0);
    taxcalc->append({{"sale", value(sale)},
                     {"tax", value(rate)},
                     {"taxamt", value(round((sale * rate).div(100, 10), 2))}});
  }
  taxcalc->go_top();
  vars["SGST"] = value(sgst);
  vars["CGST"] = value(cgst);
  vars["IGST"] = value(igst);
  vars["AGST"] = value(agst);

  // HSN summary of the lines.
  const bool inter = !igst.is_zero();
  area& sum = purchase::purchase_billsum(s);
  purchase::add_hsn_lines(sum, lines, rows, data::open_if_exists(s, "items"));
  // A hundred blank lines are laid down first, so AD2_1 to AD2_100 always exist for the layout,
  // however few are filled.
  out.ad2.assign(100, blanks(100));
  out.ad2[0] = inter ? "HSN             TAXABLE     IGST %     IGST AMOUNT  "
                     : "HSN             TAXABLE     SGST%      AMOUNT       CGST%       AMOUNT ";
  decimal t_amt, t_sg, t_cg, t_ig;
  size_t used = 1;
  for (sum.go_top(); !sum.eof(); sum.skip()) {
    t_amt += num_of(sum, "amt"), t_sg += num_of(sum, "sgamt"), t_cg += num_of(sum, "cgamt");
    t_ig += num_of(sum, "igamt");
    // At most 19 groups are printed, but the sums above have already taken the row: with 25 groups
    // the total line covers all 25. The rule and the total then land at the latest in AD2_21 and
    // AD2_22.
    if (used < 20) out.ad2[used++] = hsn_text(sum, inter);
  }
  sum.go_top();
  out.ad2[used++] = std::string(71, '=');
  const std::string total = base::padr("TOTAL--->", 10);
  if (inter) {
    out.ad2[used] = total + blanks(3) + str(t_amt, 12, 2) + blanks(13) + str(t_ig, 12, 2);
  } else {
    auto part = [](const decimal& x) {
      return x.is_zero() ? blanks(15) : blanks(7) + str(x, 10, 2);
    };
    out.ad2[used] =
        total + " " + str(t_amt, 12, 2) + blanks(6) + part(t_sg) + blanks(6) + part(t_cg);
  }
  vars["TTXB1"] = value(t_amt);
  vars["TSGAMT1"] = value(t_sg);
  vars["TCGAMT1"] = value(t_cg);
  vars["TIGAMT1"] = value(t_ig);

  // Totals lines.
  std::vector<std::string>& ad = out.ad;
  // Prints a header amount only when it is not zero; the total and the net amount are pushed
  // directly and so appear at zero too.
  auto put = [&](const std::string& caption, const char* col) {
    if (!num_of(note, col).is_zero()) ad.push_back(line_of(caption, num_of(note, col)));
  };
  ad.push_back(line_of("TOTAL    ", num_of(note, "im_grs_amt")));
  put("LESS DISC " + str(disc1, 5, 2) + "%", "im_dis1amt");
  for (const auto& [caption, amt] :
       {std::pair{"SGST AMOUNT ", sgst}, std::pair{"CGST AMOUNT ", cgst},
        std::pair{"IGST AMOUNT ", igst}, std::pair{"ADL.CESS AMOUNT ", agst}})
    if (!amt.is_zero()) ad.push_back(line_of(caption, amt));
  put("EXTRA CESS ", "im_extcess");
  put("TCS AMT ", "im_tcsamt");
  put("POSTAGE", "im_postage");
  put("LESS DISCOUNT", "im_dis2amt");
  put("FREIGHT", "im_frtamt");
  // The rate is part of the caption, for example "GST@ 18.00". The line needs both a freight and a
  // tax on it.
  if (!num_of(note, "im_frtamt").is_zero())
    put((inter ? "iGST@ " : "GST@ ") + base::alltrim(str(num_of(note, "im_gstrt"), 10, 2)),
        "im_gstamt");
  put("R/OFF", "im_ro");
  ad.push_back(separator());
  ad.push_back(line_of("NET AMOUNT ", num_of(note, "im_net_amt")));
  ad.push_back(separator());
  // Sixteen is also the most the steps above can push, with every amount present. A further
  // caption would give AD_17, which a short note would not have.
  if (ad.size() < 16) ad.resize(16, blanks(35));

  // The lines' own cursor of the layout, the amount in words.
  s.create_cursor("tmpbill", data::layout({{"abc", 'C', 1}}));
  vars["AGFORM"] = value(std::string());
  vars["RUPEES"] = value(common::conv(num_of(note, "im_net_amt")));
  // Leaves out blank lines and trailing blanks, so the joined text holds just the filled lines,
  // with no line break at its end.
  auto joined = [](const std::vector<std::string>& ls) {
    std::string all;
    for (const auto& l : ls)
      if (!base::alltrim(l).empty()) all += (all.empty() ? "" : "\n") + base::rtrim(l);
    return all;
  };
  // The names count from 1, so the first element becomes AD_1.
  for (size_t i = 0; i < ad.size(); ++i) vars["AD_" + std::to_string(i + 1)] = value(ad[i]);
  for (size_t i = 0; i < out.ad2.size(); ++i)
    vars["AD2_" + std::to_string(i + 1)] = value(out.ad2[i]);
  vars["ADTEXT"] = value(joined(ad));
  vars["AD2TEXT"] = value(joined(out.ad2));

  // Leaves the caller with `prmst` on the printed note and `purtmp` selected on its first row.
  // `actmst` is not put back and stays on the party.
  note.go(at);
  lines.go_top();
  s.select("purtmp");
  return out;
}

}  // namespace vemo::gst::notes
