/*
 * Fills and recomputes one invinfo_record for the single-tax calculation of a VAT sale bill.
 * open_invinfo reads the settings first, then totals the lines of tmpbill, merges stored or
 * default values, and runs the discount cascade and recalculate before the credit limit looks at
 * the net. Afterwards field_left reworks one amount in the same record and ends in the same
 * recalculate, unless a rate of 0 makes it stop early. The tables belong to the session and other
 * code stands on their rows, so the lookups that move one hold a place_kept meanwhile. Of the
 * functions here only add_transport posts a row; the bill itself is not stored.
 */
#include "vat/bills/invinfo.h"

#include <algorithm>
#include <tuple>

#include "base/text.h"
#include "data/settings.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/totals_calc.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/bills/bill.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::decimal;
using gst::post::day;
using gst::post::number;
using gst::post::text;
using table::area;

// Multiplies before dividing and rounds once at the end, so no precision is lost on the way:
// 333.33 at 12.5 with 2 decimals is 41.67.
decimal pct(const decimal& x, const decimal& rate, int dec) {
  return base::round((x * rate).div(100, 12), dec);
}

// `which` counts from 1 to 4 and is not checked; any other value reads past the array. The pointer
// leads into `r`, so writing through it changes the record.
decimal* discount(invinfo_record& r, int which) {
  decimal* amounts[] = {&r.disc1amt, &r.disc2amt, &r.disc3amt, &r.disc4amt};
  return amounts[which - 1];
}
// Takes the same 1 to 4 as discount(), so a rate and its amount share one number.
const decimal& rate_of(const invinfo_record& r, int which) {
  const decimal* rates[] = {&r.disc1, &r.disc2, &r.disc3, &r.disc4};
  return *rates[which - 1];
}

// The row of `a` that `code` names by `tag`, scattered; empty when none.
table::row row_by_code(area* a, const char* tag, const std::string& code) {
  // A blank code is answered before the search, so a line without an item or a bill without a
  // party gives an empty row.
  if (!a || alltrim(code).empty()) return {};
  table::place_kept here(*a);
  const uint32_t r = ledger::row_of_code(*a, tag, alltrim(code));
  // Record number 0 means the code was not found.
  if (!r) return {};
  a->go(r);
  return a->scatter();
}

// The party's bill first in descending order of kind letter and number, by tag
// imccode, matching `keep`; empty when none.
template <class Keep>
table::row latest_bill(area& bm, const std::string& party, Keep keep) {
  // The guard puts billmst back on its row on return; open_invinfo relies on that row being the
  // bill under change.
  table::place_kept here(bm);
  table::row best;
  std::tuple<std::string, decimal> top;
  // The code is padded to 4 characters so that a short code does not also match longer ones
  // beginning with it: "12" searches for "12" and two blanks, which "123" does not match.
  for (uint32_t r : ledger::rows_with_prefix(bm, "imccode", base::padr(alltrim(party), 4))) {
    bm.go(r);
    const table::row b = bm.scatter();
    if (!keep(b)) continue;
    // The kind letter is compared before the number, so an S bill numbered 5 beats a C bill
    // numbered 900. The order is not by date.
    std::tuple<std::string, decimal> k{text(b, "IM_VR"), number(b, "IM_NUM")};
    if (best.empty() || k > top) best = b, top = k;
  }
  return best;
}

}  // namespace

// Works in two halves: the switches of printset, then the row of the sale type. If invsetup cannot
// be opened, the result carries the printset half alone and `found` stays false.
invinfo_settings invinfo_settings_of(table::session& s, const std::string& sltype) {
  invinfo_settings set;
  auto ps = [&](const char* c) { return data::setting(s, "printset", c); };
  set.calc.excise = ps("excise") == "Y";
  set.calc.sertax = ps("sertax") == "Y";
  set.calc.tcs = ps("tcs") == "Y";
  set.addl_tax = ps("addl_tax") == "Y";
  set.tax_abat = ps("tax_abat") == "Y";
  set.kostel = ps("kostel") == "Y";
  set.tamvel = ps("tamvel") == "Y";
  set.hundi = ps("hundi") == "Y";
  set.footwear = ps("footwear") == "Y";
  set.es_style = ps("prnstyle") == "ES";
  const char* names[] = {"fst_discnm", "snd_discnm", "trd_discnm", "fth_discnm"};
  for (int i = 0; i < 4; ++i) set.discnm[i] = ps(names[i]);

  table::area* inv = data::open_if_exists(s, "invsetup");
  if (!inv) return set;
  table::place_kept here(*inv);
  // A filter left on invsetup could hide the bill's sale type, so it is cleared before the search.
  inv->clear_filter();
  table::row st;
  // Goes by record number, so deleted rows must be passed over by hand. Where two rows carry the
  // same code, the one with the lower record number wins.
  for (uint32_t r = 1; r <= inv->reccount(); ++r) {
    inv->go(r);
    if (!inv->deleted() && alltrim(inv->text("sl_code")) == alltrim(sltype)) {
      st = inv->scatter();
      set.found = true;
      break;
    }
  }
  // With no row found `st` is still empty, so these switches come out false and the rates below 0.
  auto y = [&](const char* c) { return text(st, c) == "Y"; };
  set.calc.pack_tax = y("PACK_TAX");
  set.calc.round_tax = y("ROUND_TAX");
  set.calc.round_inv = y("ROUND_INV");
  set.incl_tax = y("INCL_TAX");
  set.inclexcise = y("INCLEXCISE");
  set.tax_rt = number(st, "TAX_RT");
  set.sur_per = number(st, "SUR_PER");
  set.ex_rt = number(st, "EX_RT");
  set.cs_rt = number(st, "CS_RT");
  set.sh_rt = number(st, "SH_RT");
  set.sb_rt = number(st, "SB_RT");
  set.kr_cess = number(st, "KR_CESS");
  set.st_abate = number(st, "ST_ABATE");
  set.tcs_per = number(st, "TCS_PER");
  set.sl_code = text(st, "SL_CODE");
  set.sl_form = text(st, "SL_FORM");
  set.pck_prn = alltrim(text(st, "PCK_PRN"));
  set.post_prn = alltrim(text(st, "POST_PRN"));
  set.foc_prn = alltrim(text(st, "FOC_PRN"));
  return set;
}

// Each discount is taken on what the earlier ones left. With ttamt 1000, nondisc 200 and rates 10
// and 5, the first is 80 (10% of 800) and the second 36 (5% of 720). The earlier amounts must
// therefore be final before a later one is worked out; changing the first does not by itself
// rework the others.
void discount_from_rate(invinfo_record& r, int which) {
  const decimal& rate = rate_of(r, which);
  if (rate <= decimal()) return;
  decimal base = r.ttamt - r.nondisc;
  for (int i = 1; i < which; ++i) base -= *discount(r, i);
  *discount(r, which) = pct(base, rate, 0);
}

// Sets `dcm` anew on each call, before invcalc runs on the record: 0 decimals when the sale type
// rounds its tax, otherwise 2.
void recalculate(const invinfo_settings& set, invinfo_record& r) {
  r.dcm = set.calc.round_tax ? 0 : 2;
  gst::invcalc(set.calc, r);
}

// The cases differ in what they rework before the common recalculation. A rate left at 0 mostly
// returns at once, so amounts typed by hand and the totals stay as they are.
void field_left(const invinfo_settings& set, calc_field f, invinfo_record& r) {
  switch (f) {
    case calc_field::disc1:
    case calc_field::disc2:
    case calc_field::disc3:
    case calc_field::disc4: {
      // Relies on disc1 to disc4 standing next to each other in calc_field: disc3 gives 3. Keep
      // them together and in order when adding a field.
      const int which = static_cast<int>(f) - static_cast<int>(calc_field::disc1) + 1;
      if (rate_of(r, which).is_zero()) return;
      discount_from_rate(r, which);
      break;
    }
    // The typed amount is already in the record, so only the totals need to follow.
    case calc_field::amount: break;
    case calc_field::exrt:
      if (r.exrt.is_zero()) return;
      // With the additional charge switched on, this rate yields an amount here: ttamt 1000 less
      // discounts of 100 at 2% gives 18. Without the switch only the recalculation follows.
      if (set.addl_tax)
        r.examt = pct(r.ttamt - (r.disc1amt + r.disc2amt + r.disc3amt + r.disc4amt), r.exrt,
                      set.calc.round_tax ? 0 : 2);
      break;
    case calc_field::edurt:
      if (r.edurt.is_zero()) return;
      break;
    case calc_field::shrt:
      if (r.shrt.is_zero()) return;
      break;
    case calc_field::krcess:
      if (r.krcess.is_zero()) return;
      break;
    case calc_field::sbper:
    case calc_field::abate:
      // The abatement and the cess belong to the excise rate; while that is 0 leaving them changes
      // nothing.
      if (r.exrt.is_zero()) return;
      break;
  }
  recalculate(set, r);
}

std::optional<std::string> credit_limit_message(const decimal& limit, const decimal& balance,
                                                const decimal& net) {
  // A total equal to the limit still passes. With limit 50000, balance 48000 and net 2500 the sum
  // is 50500, and the message names both 50000.00 and 50500.00.
  if (limit.is_zero() || balance + net <= limit) return std::nullopt;
  return "Credit Limit Over of Rs. " + limit.str(2) + "  As Current Lgr.Bal " +
         (balance + net).str(2) + " Including This Bill";
}

// False means only that the answer was neither "Y" nor "N"; in that case the record is untouched.
bool hundi_left(table::session& s, const std::string& party, invinfo_record& r) {
  const std::string yn = alltrim(r.hndyn);
  if (yn != "Y" && yn != "N") return false;
  if (yn == "N") {
    r.hndnum = decimal();
    r.bank1.clear(), r.bank2.clear(), r.bank3.clear();
    return true;
  }
  // A number already in the record is kept together with its banks, so leaving the field again
  // does not draw a new one.
  if (!r.hndnum.is_zero()) return true;
  area* bm = data::open_if_exists(s, "billmst");
  if (!bm) return true;
  decimal highest;
  {
    table::place_kept here(*bm);
    // billmst may lack the im_hundi column, and then the highest stays 0. The first number given
    // out is then 1, as it is when no bill carries one.
    if (bm->column("im_hundi") >= 0)
      bm->scan([&](area& a) { highest = std::max(highest, a.number("im_hundi")); });
  }
  // The number runs on over the bills of all parties, while the banks below come from this party's
  // bills alone. If the party has none with a hundi number, the banks stay as they were.
  r.hndnum = highest + 1;
  const table::row b =
      latest_bill(*bm, party, [](const table::row& x) { return number(x, "IM_HUNDI") > decimal(); });
  if (!b.empty()) {
    r.bank1 = text(b, "IM_BANK1");
    r.bank2 = text(b, "IM_BANK2");
    r.bank3 = text(b, "IM_BANK3");
  }
  return true;
}

table::row party_latest_bill(table::session& s, const std::string& party) {
  area* bm = data::open_if_exists(s, "billmst");
  if (!bm) return {};
  return latest_bill(*bm, party, [](const table::row&) { return true; });
}

bool hundi_taken(table::session& s, const decimal& n) {
  area* bm = data::open_if_exists(s, "billmst");
  // Numbers of 0 or less stand for no hundi and are never reported as taken.
  if (!bm || n <= decimal() || bm->column("im_hundi") < 0) return false;
  table::place_kept here(*bm);
  bool used = false;
  bm->scan([&](area& a) { used = used || a.number("im_hundi") == n; });
  return used;
}

// Equal names in the table appear as often as they are stored; nothing removes duplicates.
std::vector<std::string> transport_names(table::session& s) {
  std::vector<std::string> names;
  area* tm = data::open_if_exists(s, "tpt_mast");
  if (!tm) return names;
  table::place_kept here(*tm);
  tm->scan([&](area& a) {
    std::string n = alltrim(a.text("tpt_name"));
    if (!n.empty()) names.push_back(std::move(n));
  });
  std::sort(names.begin(), names.end());
  return names;
}

void add_transport(table::session& s, const std::string& name) {
  ledger::posting p(s);
  ledger::document d;
  // A new transporter touches neither accounts nor goods, so the document is posted as a single
  // table row with the balance, stock and account steps switched off.
  d.balances = d.stock = d.check_accounts = false;
  d.tables.push_back({"tpt_mast", {}, {}, {{{"tpt_name", table::value(name)}}}});
  p.post(d);
}

// The numbered steps depend on each other: the gross must be settled before the discounts, these
// before the additional charge and the totals, and the totals before the credit limit, which needs
// the net amount.
invinfo_opening open_invinfo(table::session& s, const vat_bill& bill, table::area& tmpbill,
                             const decimal& now) {
  invinfo_opening out;
  invinfo_record& r = out.record;
  invinfo_shape& sh = out.shape;
  const table::row& h = bill.sale.header;
  const bool adding = bill.sale.addmod == 1;
  area* bm = data::open_if_exists(s, "billmst");
  table::row stored;
  // For a changed bill the caller must have left billmst on its row. For a new bill `stored` stays
  // empty, so the sn and stx reads below give 0 and blank, and the later steps fill in defaults.
  if (!adding && bm && !bm->eof()) stored = bm->scatter();
  auto sn = [&](const char* c) { return number(stored, c); };
  auto stx = [&](const char* c) { return text(stored, c); };

  // 1 and 2
  r.farm1 = stx("IM_FARM1"), r.farm2 = stx("IM_FARM2"), r.farm3 = stx("IM_FARM3");
  // `set` refers to the copy inside `out`, so the form gets the very settings this opening used.
  invinfo_settings& set = out.settings = invinfo_settings_of(s, text(h, "IM_SLTYPE"));
  sh.kostel = set.kostel;

  // 3: the lines
  gst::drop_empty_lines(tmpbill);
  area* items = data::open_if_exists(s, "items");
  decimal gross;
  {
    table::place_kept here(tmpbill);
    tmpbill.scan([&](area& l) {
      const decimal amt = l.number("id_amt");
      gross += amt;
      out.ttqty += l.number("id_qty");
      // Only an explicit "N" on the item keeps the line out of the bill discount. A line whose
      // item is not found counts as discountable.
      if (text(row_by_code(items, "item_code", l.text("id_icode")), "ITEM_DISYN") == "N")
        r.nondisc += amt;
    });
  }

  // 4 and 5
  sh.pack_tax = set.calc.pack_tax;
  (set.calc.pack_tax ? r.packtax : r.packamt) = sn("IM_PACKING");
  r.note = stx("IM_NOTE");
  r.disc1 = sn("IM_DISC1"), r.disc2 = sn("IM_DISC2"), r.disc3 = sn("IM_DISC3"),
  r.disc4 = sn("IM_DISC4");
  r.ctrn = sn("IM_CTRN");
  r.disc1amt = sn("IM_DIS1AMT"), r.disc2amt = sn("IM_DIS2AMT"), r.disc3amt = sn("IM_DIS3AMT"),
  r.disc4amt = sn("IM_DIS4AMT");
  r.dis1nm = stx("IM_DIS1NM"), r.dis2nm = stx("IM_DIS2NM"), r.dis3nm = stx("IM_DIS3NM"),
  r.dis4nm = stx("IM_DIS4NM");
  r.agtadj = sn("IM_AGTADJ");
  r.vaton = sn("VAT_ON");
  sh.tax_on = set.tax_abat;

  // 6: the party
  const table::row party = row_by_code(data::open_if_exists(s, "actmst"), "act_code", text(h, "IM_CCODE"));
  // Replaces the blank stored rate on a new bill; it must come before the discount loop, which
  // turns it into an amount.
  if (adding && !party.empty()) r.disc1 = number(party, "AM_DISC2");

  // 7
  std::string* names[] = {&r.dis1nm, &r.dis2nm, &r.dis3nm, &r.dis4nm};
  // The name stored with the bill wins over the one in printset. Whether the name can be typed
  // depends on printset alone: a name set there closes the field even if the bill carries another.
  for (int i = 0; i < 4; ++i) {
    if (alltrim(*names[i]).empty()) *names[i] = set.discnm[i];
    sh.name_open[i] = set.discnm[i].empty();
  }

  // 8
  sh.order_caption = set.es_style ? "Our Bill" : set.footwear ? "FORM No." : "Order No.";
  r.loose = sn("IM_LOOSE");
  r.pkgs = stx("IM_PKGS");
  r.tax = sn("IM_TAX");
  r.schg = sn("SCHG_PER");
  r.sform = set.sl_form;
  sh.weights = set.tamvel;
  if (set.tamvel)
    r.caswgt = sn("IM_CASWGT"), r.bagwgt = sn("IM_BAGWGT"), r.ctnwgt = sn("IM_CTNWGT"),
    r.loswgt = sn("IM_LOSWGT");

  // 9: the excise block, then the additional charge
  sh.excise_block = set.excise_block();
  sh.excise_times = set.calc.excise;
  if (set.excise_block()) {
    r.exrt = set.ex_rt, r.edurt = set.cs_rt, r.shrt = set.sh_rt;
    r.sbper = set.sb_rt, r.krcess = set.kr_cess, r.abate = set.st_abate;
    r.sbamt = sn("SB_AMT"), r.kramt = sn("IM_KRAMT");
    sh.ex_caption = set.calc.excise ? "Excise%" : "Sr.Tax%";
    sh.ex_shown = true;
  }
  // Comes after the excise block on purpose of its result: when both are on, the caption shown is
  // "Addl.Chg".
  if (set.addl_tax) {
    r.exrt = set.ex_rt;
    sh.ex_caption = "Addl.Chg";
    sh.ex_shown = true;
  }

  // 10
  sh.tcs = set.calc.tcs;
  if (set.calc.tcs) r.tcsrt = set.tcs_per, r.tcsamt = sn("IM_TCSAMT");

  // 11: the back-calculations, on the sale type's rates
  if (set.incl_tax) {
    // The lines hold prices with tax, so the tax is taken out of the gross. At tax 12.5 and
    // surcharge 10 the divisor is 100 + 12.5 + 1.25 = 113.75, and 1137.50 becomes 1000.00.
    const decimal t = set.tax_rt;
    const decimal div = set.sur_per.is_zero()
                            ? decimal(100) + t
                            : decimal(100) + t + (t * set.sur_per).div(100, 12);
    gross = base::round((gross * decimal(100)).div(div, 12), 2);
  }
  // Works on the gross already freed of sales tax, so the order of the two blocks matters. With
  // excise 10, cesses 2 and 1 and sb_rt 0 the rate is 10.20 + 0.10 = 10.30, and 1103 becomes
  // 1000.00.
  if (set.inclexcise) {
    const decimal e = set.ex_rt;
    const decimal rate = base::round(e + (e * set.cs_rt).div(100, 12), 2) +
                         base::round((e * set.sh_rt).div(100, 12), 2) + set.sb_rt;
    gross = base::round((gross * decimal(100)).div(decimal(100) + rate, 12), 2);
  }
  r.grsamt = r.ttamt = gross;

  // 12: the rate defaults
  if (alltrim(bill.oldsltype) != alltrim(set.sl_code) && r.tax.is_zero())
    r.tax = base::round(set.tax_rt, 2), r.schg = base::round(set.sur_per, 2);
  // A changed bill that keeps its sale type also keeps a stored tax of 0; a new bill takes the
  // type's rate.
  if (adding && r.tax.is_zero()) r.tax = base::round(set.tax_rt, 2);
  // The surcharge makes no such difference: 0 takes the sale type's rate on new and changed bills
  // alike.
  if (r.schg.is_zero()) r.schg = base::round(set.sur_per, 2);

  // 13 to 15
  r.advrecd = sn("ADVANCE");
  r.postamt = sn("IM_POSTAGE");
  r.focamt = sn("IM_FRTAMT");
  // Must run upwards from 1, since each step subtracts the amounts before it. A discount with a
  // rate is reworked here and replaces the stored amount; one without a rate keeps it.
  for (int i = 1; i <= 4; ++i) discount_from_rate(r, i);
  r.dcm = set.calc.round_tax ? 0 : 2;

  // 16: the excise times
  if (set.calc.excise) {
    r.chapter = stx("EX_CHAPTER");
    r.preptime = stx("PREP_TIME"), r.remtime = stx("REM_TIME"), r.pgent = stx("PAGEENTRY");
    r.ptime = sn("PTIME"), r.rtime = sn("RTIME");
    // A time of 0 counts as not entered, so the current time is proposed even on a changed bill.
    if (r.ptime.is_zero()) r.ptime = now;
    if (r.rtime.is_zero()) r.rtime = now;
    const std::string dt = base::padr(day(h, "IM_DATE").dmy(), 15);
    if (alltrim(r.preptime).empty()) r.preptime = dt;
    if (alltrim(r.remtime).empty()) r.remtime = dt;
  }

  // 17: the totals; the additional charge is worked out at opening only
  if (set.addl_tax) {
    const decimal d = r.disc1amt + r.disc2amt + r.disc3amt + r.disc4amt;
    // The abatement is a share of the gross after discounts. With gross 1000, discounts 100,
    // abatement 10 and rate 2, it is 90 and the charge is 2% of 810, that is 16.20.
    const decimal a = r.abate.is_zero() ? decimal() : pct(r.grsamt - d, r.abate, r.dcm);
    r.examt = pct(r.grsamt - d - a, r.exrt, r.dcm);
  }
  recalculate(set, r);

  // 18 to 20: despatch
  r.tpt = stx("IM_TPT"), r.grno = stx("IM_GRNO"), r.grdt = day(stored, "IM_GRDT");
  r.ordno = stx("IM_ORDER"), r.orddt = day(stored, "IM_ORDDT");
  r.wgt = sn("IM_WGT"), r.grswgt = sn("IM_GRSWGT"), r.cases = sn("IM_NO_CASE"),
  r.bag = sn("IM_NO_BAGS");
  r.veh = stx("IM_VEHICLE"), r.driver = stx("IM_DRIVER"), r.bookto = stx("IM_DSPATCH");
  r.frt = sn("IM_FRTPAY"), r.pmark = stx("IM_PMARK"), r.narr = stx("IM_NARR");
  sh.pck_prn = set.pck_prn, sh.post_prn = set.post_prn, sh.foc_prn = set.foc_prn;
  if (adding) {
    // The carried-over values come first. If they name no transporter, the party's own is tried,
    // and then the one on the party's latest bill, which also brings its dispatch-to.
    r.tpt = bill.oldtpt, r.veh = bill.oldveh, r.driver = bill.olddrv, r.note = bill.oldrem;
    if (alltrim(r.tpt).empty() && !party.empty()) {
      r.tpt = text(party, "AM_TRAN");
      if (alltrim(r.tpt).empty() && bm) {
        const table::row b = latest_bill(*bm, text(h, "IM_CCODE"), [](const table::row&) {
          return true;
        });
        r.tpt = text(b, "IM_TPT");
        r.bookto = text(b, "IM_DSPATCH");
      }
    }
  }
  // Applies to changed bills too; without a party row it stays blank.
  if (alltrim(r.bookto).empty()) r.bookto = alltrim(text(party, "AM_TOWN"));

  // 21 and 22
  sh.es_style = set.es_style;
  sh.hundi = set.hundi;
  if (set.hundi) {
    r.hndyn = alltrim(stx("IM_HNDYN")).empty() ? "N" : stx("IM_HNDYN");
    r.hndnum = sn("IM_HUNDI");
    r.bank1 = stx("IM_BANK1"), r.bank2 = stx("IM_BANK2"), r.bank3 = stx("IM_BANK3");
  } else {
    // The record starts with "N", which must not remain when hundis are switched off.
    r.hndyn.clear();
  }

  // 23: the credit limit of a new bill
  if (adding && !party.empty())
    sh.credit_message = credit_limit_message(number(party, "AM_CRLIMIT"),
                                             number(party, "AM_CLBAL"), r.netamt);
  return out;
}

}  // namespace vemo::vat
