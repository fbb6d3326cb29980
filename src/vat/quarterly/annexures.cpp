/*
 * Turns the raw lines of the VAT annexures into settled ones and filters them for display. Each
 * settle function first zeroes its sums, so a repeated run does not double them, then walks its
 * list once for the overall totals and again to name each line's category, add to the category
 * sums and tidy TIN and state. The category tests run in sequence and a later match overwrites an
 * earlier name, so their order is part of the result. Filters are kept in the record as a field
 * and a key, and are compared with the lines' current values each time a line is tested.
 */
#include "vat/quarterly/annexures.h"

#include <algorithm>

#include "base/text.h"

namespace vemo::vat::quarterly {

namespace {

using base::alltrim;
using base::upper;

// Indexed by TIN code less 1, so the order must not change. Codes 28 and 37 both give Andhra
// Pradesh.
const char* const states[] = {"Jammu and Kashmir",
                              "Himachal Pradesh",
                              "Punjab",
                              "Chandigarh",
                              "Uttarakhand",
                              "Haryana",
                              "Delhi",
                              "Rajasthan",
                              "Uttar Pradesh",
                              "Bihar",
                              "Sikkim",
                              "Arunachal Pradesh",
                              "Nagaland",
                              "Manipur",
                              "Mizoram",
                              "Tripura",
                              "Meghalaya",
                              "Assam",
                              "West Bengal",
                              "Jharkhand",
                              "Orissa",
                              "Chhattisgarh",
                              "Madhya Pradesh",
                              "Gujarat",
                              "Daman and Diu",
                              "Dadra and Nagar Haveli",
                              "Maharashtra",
                              "Andhra Pradesh",
                              "Karnataka",
                              "Goa",
                              "Lakshadweep",
                              "Kerala",
                              "Tamil Nadu",
                              "Pondicherry",
                              "Andaman and Nicobar Islands",
                              "Telangana",
                              "Andhra Pradesh"};

// Only the field is put in upper case, so `text` must be passed in upper case already.
bool contains_upper(std::string_view field, std::string_view text) {
  return upper(alltrim(field)).find(text) != std::string::npos;
}
// The field's trimmed value equals the text for the text's length.
bool begins(std::string_view field, std::string_view text) {
  // Case counts here, unlike in contains_upper. A field shorter than the text, or an empty one,
  // does not match.
  return alltrim(field).compare(0, text.size(), text) == 0;
}

decimal rupees(const decimal& x) { return base::round(x, 0); }

// The mark is set afresh on every line, so a line whose tax has come right loses it.
void check_taxes(std::vector<party_line>& lines) {
  for (party_line& l : lines) l.ertax = tax_off(l);
}

// The state and TIN rule of VAT-18 (`all` false) and VAT-19 and transit.
void state_and_tin(state_line& l, bool all, bool export_line) {
  const std::string tin = alltrim(l.vrn);
  const std::string code = tin.substr(0, std::min<size_t>(2, tin.size()));
  if (code == "03") {
    if (!all && l.grpcd == "SEE") {
      l.state = "Punjab";
    } else {
      l.vrn.clear();
      l.state.clear();
    }
  } else if (!export_line) {
    const std::string s = tin_state(tin, all);
    if (!s.empty()) l.state = s;
  }
  // Keeps at most 11 characters of the TIN: 27000000001V becomes 27000000001. The outer trim drops
  // a blank left at the cut.
  l.vrn = alltrim(alltrim(l.vrn).substr(0, std::min<size_t>(11, alltrim(l.vrn).size())));
}

// Shared by VAT-19 and goods in transit; the caller passes the sums to add to, and a null `trf`
// leaves transfers unsummed. A line whose code matches no test keeps the category it came with, as
// does a "POT" line with a form other than C, H or blank.
void purchase_categories(state_line& l, decimal* trf, decimal& imp, decimal& pct, decimal& tf,
                         decimal& c, decimal& hf, decimal& wc, decimal& ret) {
  const std::string& g = l.grpcd;
  const std::string f = alltrim(l.sform);
  if (g == "PCS") {
    l.catg = "Consignment Transfer";
    if (trf) *trf += l.vog;
  }
  if (g == "PIF" || g == "PIT") {
    l.catg = "Import from Outside India";
    imp += l.vog;
  }
  if (g == "PCC") {
    l.catg = "Interstate Branch Transfer";
    if (trf) *trf += l.vog;
  }
  if (g == "PCT") {
    l.catg = "Consignment Transfer";
    pct += l.vog;
  }
  if (g == "POF") {
    l.catg = "Tax Free Purchases from Outside States";
    tf += l.vog;
  }
  if (g == "POT" && f == "C") {
    l.catg = "Purchase against C form";
    c += l.vog;
  }
  if (g == "POT" && f == "H") {
    l.catg = "Purchase against H form";
    hf += l.vog;
  }
  if (g == "POT" && f.empty()) {
    l.catg = "Purchase without C form";
    wc += l.vog;
  }
  // A return counts twice on purpose of the two sums: -500 against C form lowers `c` by 500 and
  // raises `ret` by 500.
  if (l.vog < decimal()) ret += base::abs(l.vog);
  state_and_tin(l, true, false);
}

}  // namespace

std::string tin_state(std::string_view tin, bool all) {
  const std::string t = alltrim(tin);
  // Both characters must be digits before they are turned into a number; a shorter or non-numeric
  // TIN names no state.
  if (t.size() < 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9') return {};
  const int code = (t[0] - '0') * 10 + (t[1] - '0');
  // Keeps the index inside the table: "27" reads states[26], Maharashtra, while "00" gives nothing
  // and "36" gives Telangana only with `all`.
  if (code < 1 || code > (all ? 37 : 35)) return {};
  return states[code - 1];
}

const std::vector<std::string>& state_names() {
  static const std::vector<std::string> n = [] {
    // The last entry is left out because Andhra Pradesh is already in the list at code 28. That
    // leaves 36 states, and "Outside India" makes 37.
    std::vector<std::string> v(std::begin(states), std::end(states) - 1);
    v.push_back("Outside India");
    return v;
  }();
  return n;
}

const std::vector<std::string>& district_names() {
  static const std::vector<std::string> d = {
      "AMRITSAR",  "BARNALA",  "BATHINDA", "FARIDKOT",   "FATEHGARH SAHIB", "FAZILKA",
      "FEROZEPUR", "GURDASPUR", "HOSHIARPUR", "JALANDHAR", "KAPURTHALA",     "LUDHIANA",
      "MANSA",     "MOGA",     "MOHALI",   "MUKTSAR",    "NAWANSHAHR",      "PATHANKOT",
      "PATIALA",   "ROPAR",    "SANGRUR",  "TARN TARAN"};
  return d;
}

decimal required_tax(const party_line& l) {
  // The tax is rounded before the surcharge is taken from it: 1010 at 12.5 % is 126.25, so 126; 10
  // % of that is 12.6, so 13, and 139 is expected in all.
  decimal expected = rupees(l.taxable * l.taxrt * decimal::parse("0.01"));
  if (!l.sch_amt.is_zero()) expected += rupees(expected * decimal::parse("0.1"));
  return expected;
}

bool tax_off(const party_line& l) {
  // The difference counts in both directions and exactly 5 still passes: against a required 139, a
  // tax of 144 is accepted and 145 is not.
  return base::abs(l.vatamt + l.sch_amt - required_tax(l)) > decimal(5);
}

void settle_vat23(return_record& r, std::string_view distt, std::string_view retailcomm) {
  run_totals& t = r.run;
  t.sale23 = t.sret23 = t.txbsale23 = t.hform23 = t.free23 = t.exempt23 = decimal();
  r.fig.vat23hss = decimal();
  const bool blank_names = alltrim(retailcomm) == "N";
  for (party_line& l : r.vat23) {
    // The sale total is net of returns: lines of 1000 and -200 give 800 in `sale23` and 200 in
    // `sret23`.
    t.sale23 += l.taxable;
    if (l.taxable < decimal()) t.sret23 += base::abs(l.taxable);
    if (!l.vatamt.is_zero()) t.txbsale23 += l.taxable;
  }
  // Retail lines lose their TIN, and the company's district stands in for a town only where none
  // was entered.
  auto retail = [&](party_line& l) {
    l.vrn.clear();
    if (alltrim(l.ptown).empty()) l.ptown = std::string(distt);
    if (blank_names) l.trd_name.clear(), l.com_name.clear();
  };
  // The tests are not exclusive, so one line may add to several sums while its category is the
  // last one that matched. An "EXEMPTED" line that carries VAT is added to `exempt23` and then
  // named "Sale to Taxable Person".
  for (party_line& l : r.vat23) {
    if (begins(l.hform, "EXEMPTED")) {
      l.catg = "Exempted Sale";
      t.exempt23 += l.taxable;
    }
    // An H anywhere in the field counts, in either case; settle_vat24 looks for the letter in
    // quotes.
    if (contains_upper(l.hform, "H")) {
      l.catg = "Sale Against H Form Within State";
      t.hform23 += l.taxable;
    }
    // A "FREE" line skips the retail handling below, so it keeps its TIN and names even when the
    // party is a retail one.
    if (contains_upper(l.hform, "FREE")) {
      l.catg = "Tax Free Sale";
      t.free23 += l.taxable;
    } else {
      const bool retail_party = contains_upper(l.pname, "RETAIL S");
      if (!l.vatamt.is_zero()) {
        l.catg = "Sale to Taxable Person";
        if (retail_party) {
          l.catg = "Retail Sale";
          retail(l);
        }
      } else if (retail_party) {
        l.catg = "Tax Free Sale";
        retail(l);
        t.free23 += l.taxable;
      }
    }
    if (begins(l.vrn, "03111111111")) {
      l.vrn.clear();
      if (alltrim(l.ptown).empty()) l.ptown = std::string(distt);
    }
    // Comes last so that job work overrides whatever category was set above; the sums already made
    // stay as they are.
    if (begins(l.hform, "JOB WORK")) l.catg = "Repair/Job Work";
  }
  check_taxes(r.vat23);
}

void settle_vat24(return_record& r, std::string_view distt) {
  run_totals& t = r.run;
  t.pur24 = t.pret24 = t.hform24 = t.free24 = t.exempt24 = t.retail24 = t.sec19_24 = t.noitc24 =
      t.txbpur24 = t.input24 = t.rettax24 = decimal();
  figures& f = r.fig;
  f.lubval = f.lubrev = f.out19 = decimal();
  for (party_line& l : r.vat24) {
    t.pur24 += l.taxable;
    if (l.taxable < decimal()) t.pret24 += base::abs(l.taxable);
  }
  // As in settle_vat23 the last match names the line: VAT on a line overrides the earlier
  // categories, and "PNI" overrides that in turn.
  for (party_line& l : r.vat24) {
    if (contains_upper(l.hform, "FREE")) {
      l.catg = "Tax Free Purchase";
      t.free24 += l.taxable;
    }
    if (begins(l.com_name, "LUBRICATING OIL")) f.lubval += l.taxable;
    if (contains_upper(l.pname, "RETAIL P")) {
      l.catg = !l.taxrt.is_zero() ? "Retail Purchase(Including purchase from Registered Person)"
                                  : "Tax Free Purchase";
      // The TIN is dropped only together with a missing town; a retail purchase with a town keeps
      // its TIN.
      if (alltrim(l.ptown).empty()) {
        l.ptown = std::string(distt);
        l.vrn.clear();
      }
      t.retail24 += l.taxable;
    }
    if (begins(l.hform, "EXEMPTED")) {
      l.catg = "Exempted Purchase";
      t.exempt24 += l.taxable;
    }
    if (contains_upper(l.hform, "'H'")) {
      l.catg = "Purchase Against H Form";
      t.hform24 += l.taxable;
    }
    if (l.grp_code == "P19") {
      l.catg = "Purchases liable to Purchase Tax u/s 19(1)";
      t.sec19_24 += l.taxable;
      f.out19 += l.vatamt + l.sch_amt;
    }
    if (!l.vatamt.is_zero()) {
      l.catg = "Purchase from Taxable Person";
      t.txbpur24 += l.taxable;
      // Only positive VAT is added to the input tax. The tax of returns is gathered in `rettax24`
      // as a positive figure and is not taken off here.
      if (l.vatamt > decimal()) t.input24 += l.vatamt + l.sch_amt;
    }
    if (l.grp_code == "PNI") {
      l.catg = "Purchases not eligible for ITC u/s 13(5)";
      t.noitc24 += l.taxable;
    }
    if (begins(l.vrn, "03111111111")) l.vrn.clear();
    if (l.taxable < decimal()) t.rettax24 += base::abs(l.vatamt + l.sch_amt);
  }
  check_taxes(r.vat24);
}

void settle_vat18(return_record& r) {
  figures& f = r.fig;
  f.vat18c = f.vat18wc = f.vat18hf = f.vat18tf = f.vat18imp = f.vat18ret = f.e1sale =
      f.vat18btf = decimal();
  f.btcomdity.clear();
  r.run.sale18 = r.run.sret18 = decimal();
  for (const state_line& l : r.vat18) {
    r.run.sale18 += l.vog;
    if (l.vog < decimal()) r.run.sret18 += base::abs(l.vog);
  }
  for (state_line& l : r.vat18) {
    const std::string& g = l.grpcd;
    const std::string form = alltrim(l.sform);
    if (g == "SCC" || g == "SCS") {
      l.catg = g == "SCC" ? "Consignment Transfer" : "Branch Transfer";
      f.vat18btf += l.vog;
      // One commodity is kept for all transfers, that of the last such line in the list.
      f.btcomdity = l.dgoods;
    }
    const bool export_line = g == "SET" || g == "SEF";
    if (export_line) {
      l.catg = "Direct Export out of India";
      l.state = "Outside India";
      f.vat18imp += l.vog;
    }
    // Runs after the export test, so an export line with form H is renamed but adds to both
    // `vat18imp` and `vat18hf`.
    if (form == "H" || g == "SHO") {
      l.catg = "Export against H form";
      f.vat18hf += l.vog;
    }
    if (g == "STF") {
      l.catg = "Tax Free Interstate Sale";
      f.vat18tf += l.vog;
    }
    if (g == "SIS" && form == "C") {
      l.catg = "Sale against C form";
      f.vat18c += l.vog;
    }
    if (form == "I") l.catg = "Sale against I form";
    if (g == "SIS" && form.empty()) {
      l.catg = "Sale without C form";
      f.vat18wc += l.vog;
    }
    if (g == "SEE") {
      l.catg = "Sale in Transit(E-I)";
      f.e1sale += l.vog;
    }
    if (l.vog < decimal()) f.vat18ret += base::abs(l.vog);
    // Must follow the export test, which sets both the flag and the state this step respects.
    state_and_tin(l, false, export_line);
  }
  // The order is fixed and a zero amount leaves an empty string in its place, so each title keeps
  // its position.
  r.sum18 = {summary_line("Sale Agt. C-Form    ", f.vat18c),
             summary_line("Sale Without Form   ", f.vat18wc),
             summary_line("Sale Export         ", f.vat18imp),
             summary_line("Sale Tax Free       ", f.vat18tf),
             summary_line("Sale Agt. H-Form    ", f.vat18hf),
             summary_line("Sale Return         ", f.vat18ret)};
}

void settle_vat19(return_record& r) {
  figures& f = r.fig;
  f.vat19c = f.vat19wc = f.vat19hf = f.vat19tf = f.vat19imp = f.vat19ret = f.vat19pct = decimal();
  r.run.pur19 = r.run.pret19 = r.run.trf19 = decimal();
  for (const state_line& l : r.vat19) {
    r.run.pur19 += l.vog;
    if (l.vog < decimal()) r.run.pret19 += base::abs(l.vog);
  }
  // The transfer sum is kept with the run totals, the other sums with the figures.
  for (state_line& l : r.vat19)
    purchase_categories(l, &r.run.trf19, f.vat19imp, f.vat19pct, f.vat19tf, f.vat19c, f.vat19hf,
                        f.vat19wc, f.vat19ret);
  r.sum19 = {summary_line("Purc. Agt. C-Form   ", f.vat19c),
             summary_line("Purc. Without Form  ", f.vat19wc),
             summary_line("Purc. Import        ", f.vat19imp),
             summary_line("Purc. Tax Free      ", f.vat19tf),
             summary_line("Purc. Agt. H-Form   ", f.vat19hf),
             summary_line("Purc. Return        ", f.vat19ret)};
}

void settle_transit(return_record& r) {
  figures& f = r.fig;
  f.vat19ct = f.vat19wct = f.vat19hft = f.vat19tft = f.vat19impt = f.vat19tret = f.vat19ctt =
      decimal();
  int sr = 0;
  for (state_line& l : r.vat19gds) {
    // Goods in transit have no transfer sum, hence the null pointer. Their lines are categorised
    // by the same rules as VAT-19.
    purchase_categories(l, nullptr, f.vat19impt, f.vat19ctt, f.vat19tft, f.vat19ct, f.vat19hft,
                        f.vat19wct, f.vat19tret);
    l.sr = ++sr;
  }
}

std::string summary_line(std::string_view title, const decimal& amount) {
  if (amount.is_zero()) return {};
  // A non-zero line is 33 characters for a title of up to 20: 1234.5 is written as 1234.50 with
  // six blanks before it.
  return base::padr(title, 20) + base::padl(amount.str(2), 13);
}

// A `to` on the last day of a month gives the whole next month; a `to` on the 15th gives the 16th
// to the end of the same month. Going to the first of the following month and back one day copes
// with months of any length.
month_span transit_month(date to) {
  const date first = to + 1;
  const date next = date(first.year(), first.month(), 1).add_months(1);
  return {first, next - 1};
}

namespace {

// An unknown list counts as empty, so loops over it do nothing.
size_t list_size(const return_record& r, int list) {
  switch (list) {
    case 0: return r.vat23.size();
    case 1: return r.vat24.size();
    case 2: return r.vat18.size();
    case 3: return r.vat19.size();
    default: return 0;
  }
}

// The shown value and the matched key of a line's field.
filter_value value_of(const return_record& r, int list, size_t i, filter_field f) {
  auto trimmed = [](const std::string& t) { return alltrim(t); };
  if (list <= 1) {
    const party_line& l = (list == 0 ? r.vat23 : r.vat24)[i];
    switch (f) {
      case filter_field::party: return {trimmed(l.pname), trimmed(l.pcode)};
      case filter_field::category: return {trimmed(l.catg), trimmed(l.catg)};
      case filter_field::trade: return {trimmed(l.trd_name), trimmed(l.trd_name)};
      case filter_field::commodity: return {trimmed(l.com_name), trimmed(l.com_name)};
      default: return {};
    }
  }
  const state_line& l = (list == 2 ? r.vat18 : r.vat19)[i];
  switch (f) {
    case filter_field::party: return {trimmed(l.pname), trimmed(l.pname)};
    case filter_field::category: return {trimmed(l.catg), trimmed(l.catg)};
    default: return {};
  }
}

bool offered(int list, filter_field f) {
  return list >= 0 && list <= 3 && f != filter_field::none &&
         (list <= 1 || f == filter_field::party || f == filter_field::category);
}

}  // namespace

int filter_list(std::string_view code) {
  if (code == "S23") return 0;
  if (code == "S24") return 1;
  if (code == "S18") return 2;
  if (code == "S19") return 3;
  return -1;
}

std::vector<filter_value> filter_values(const return_record& r, int list, filter_field f) {
  std::vector<filter_value> out;
  if (!offered(list, f)) return out;
  for (size_t i = 0; i < list_size(r, list); ++i) {
    // Values are compared after trimming, so names that differ only in outer blanks are offered
    // once if their keys agree too.
    filter_value v = value_of(r, list, i, f);
    if (std::none_of(out.begin(), out.end(), [&](const filter_value& o) {
          return o.shown == v.shown && o.key == v.key;
        }))
      out.push_back(std::move(v));
  }
  // Sorting by key after the shown text puts parties that share a name in a steady order.
  std::stable_sort(out.begin(), out.end(), [](const filter_value& a, const filter_value& b) {
    return a.shown != b.shown ? a.shown < b.shown : a.key < b.key;
  });
  return out;
}

void set_filter(return_record& r, int list, filter_field f, const std::string& key) {
  if (!offered(list, f)) return;
  // Stored before the loop because passes reads it from the record. The key is trimmed as value_of
  // trims its keys, otherwise equal values would not match. An empty key is still a filter and
  // lets through the lines whose field is blank.
  r.filters[size_t(list)] = {f, alltrim(key)};
  int sr = 0;
  for (size_t i = 0; i < list_size(r, list); ++i) {
    if (!passes(r, list, i)) continue;
    ++sr;
    if (list <= 1) (list == 0 ? r.vat23 : r.vat24)[i].sr = sr;
    else (list == 2 ? r.vat18 : r.vat19)[i].sr = sr;
  }
}

void clear_filter(return_record& r, int list) {
  // The numbers that set_filter gave the lines stay as they are.
  if (list >= 0 && list <= 3) r.filters[size_t(list)] = {};
}

bool passes(const return_record& r, int list, size_t line) {
  // An unknown list or one without a filter lets its lines through; the line index itself is not
  // checked.
  if (list < 0 || list > 3) return true;
  const list_filter& f = r.filters[size_t(list)];
  if (f.field == filter_field::none) return true;
  return value_of(r, list, line, f.field).key == f.key;
}

std::vector<size_t> shown_lines(const return_record& r, int list) {
  std::vector<size_t> out;
  for (size_t i = 0; i < list_size(r, list); ++i)
    if (passes(r, list, i)) out.push_back(i);
  return out;
}

}  // namespace vemo::vat::quarterly
