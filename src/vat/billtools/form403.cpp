/*
 * Prepares the Form 403 workbook of a bill in separate steps that the caller joins. form403_cells
 * turns the saved bill values, the company and the quantity from total_quantity into a list of
 * addressed texts. form403_template finds the blank workbook, form403_copy names the output and
 * makes its folder, and fill_form403 writes the list into the copy. The fixed lists and list_match
 * serve the choice of check post and district.
 */
#include "vat/billtools/form403.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "gst/print/print_data.h"
#include "platform/workbook_fill.h"

namespace vemo::vat::billtools {

using base::decimal;
using table::value;

const std::vector<std::string>& check_posts() {
  static const std::vector<std::string> list{
      "ALANG PORT",     "AMBAJI",       "AMIRGADH",       "BEDI PORT",  "BHAVNAGAR PORT",
      "BHILAD",         "BY AIR",       "BY PIPELINE",    "BY RAIL",    "BY SEA",
      "CHALA",          "CHANOD",       "DAHEJ PORT",     "DAHOD",      "GUNDARI",
      "ICD ANKLESHWAR", "ICD DASHRATH", "ICD KHODIYAR",   "ICD SACHIN", "ICD SANAND",
      "ICD VALSAD",     "JAKHAU PORT",  "KANDLA PORT",    "KAPARADA",   "MAGDALLA PORT",
      "MUNDRA PORT",    "PIPAVAV PORT", "PORBANDAR PORT", "SAGBARA",    "SAMAKHYALI",
      "SEZ GUJARAT",    "SHAMLAJI",     "SIKKA PORT",     "SONGADH",    "SURAT HAJIRA PORT",
      "THARAD",         "THAVAR",       "VERAVAL PORT",   "ZALOD"};
  return list;
}

// The sequence matters beyond display: list_match returns an index into this list and takes the
// first entry that fits, so moving an entry can change what a typed beginning selects.
const std::vector<std::string>& districts() {
  static const std::vector<std::string> list{
      "AHMEDABAD",        "AMRELI",      "ANAND",       "ARAVALLI",       "BANASKANTHA",
      "BHARUCH",          "BHAVNAGAR",   "BOTAD",       "CHHOTA UDAIPUR", "DAHOD",
      "DEVBHOOMI DWARKA", "GANDHINAGAR", "GIR SOMNATH", "JAMNAGAR",       "JUNAGADH",
      "KACHCHH",          "KHEDA",       "MAHESANA",    "MAHISAGAR",      "NARMADA",
      "NAVSARI",          "PANCHMAHALS", "PATAN",       "PANCHMAHAL",     "PORBANDAR",
      "RAJKOT",           "SABARKANTHA", "SURAT",       "SURENDRANAGAR",  "TAPI",
      "THE DANGS",        "VADODARA",    "VALSAD"};
  return list;
}

// Matches by beginning and with case kept: "ICD S" in the check posts gives index 18, "ICD
// SACHIN", ahead of "ICD SANAND". A text longer than an entry never matches it.
std::optional<size_t> list_match(const std::vector<std::string>& list, std::string_view typed) {
  const std::string t = base::alltrim(typed);
  if (t.empty()) return std::nullopt;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].compare(0, t.size(), t) == 0) return i;
  return std::nullopt;
}

namespace {

// Dropped characters leave no blank behind, while a slash becomes one if asked: "12/3, G.I.D.C."
// gives "12 3 GIDC" with the flag set and "12/3 GIDC" without it.
std::string cleaned(std::string_view s, bool slash_to_blank) {
  std::string out;
  for (char c : s) {
    if (c == '=' || c == '-' || c == ',' || c == '(' || c == ')' || c == '.') continue;
    out += c == '/' && slash_to_blank ? ' ' : c;
  }
  return out;
}

// A name that is missing or holds another type gives an empty text instead of an error; number_of
// and date_of likewise fall back to 0 and an empty date. The cells of such values are still
// written.
std::string text_of(const gst::side::layout_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : std::string();
}
decimal number_of(const gst::side::layout_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}
base::date date_of(const gst::side::layout_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::date ? it->second.day() : base::date();
}
std::string day_text(const base::date& d) { return d.empty() ? std::string() : d.dmy(); }

}  // namespace

std::string rule_a(std::string_view s) { return cleaned(s, true); }
std::string rule_b(std::string_view s) { return cleaned(s, false); }

// Every value is made a text here, numbers and dates included. The net amount, the bill number and
// the party's TIN each go to two cells, so they are worked out once and cannot differ between the
// sheets.
std::vector<workbook_cell> form403_cells(const gst::side::layout_values& v,
                                         const runtime::company_vars& co, int prn_dec,
                                         const decimal& qty) {
  const std::string basic = "Basic info", goods = "Commodity Details", tpt = "Transport Detail";
  const std::string net = gst::str(number_of(v, "IM_NET_AMT"), 12, 2);
  // The number is formatted to a width of 10, so its leading blanks are cut before the kind is put
  // in front: "V" and 125 give "V125".
  const std::string bill =
      text_of(v, "IM_VR") + base::ltrim(gst::str(number_of(v, "IM_NUM"), 10, 0));
  const base::date day = date_of(v, "IM_DATE");
  const base::date gr = date_of(v, "IM_GRDT");
  const std::string tin = text_of(v, "AM_TIN");
  // The parts are joined before rule A is applied, so punctuation is removed from the whole
  // address in one pass.
  const std::string address = base::alltrim(co.org_add1) + " " + base::alltrim(co.org_add2) + " " +
                              base::alltrim(co.org_add3);
  // The sheet names and cell addresses belong to the template's layout and must change together
  // with it.
  return {
      {basic, "B3", text_of(v, "FORM403NO")},
      {basic, "B4", text_of(v, "CHKPOST")},
      {basic, "B8", text_of(v, "DESPDIST")},
      {basic, "B13", base::alltrim(co.org_name)},
      {basic, "B10", tin},
      {basic, "C17", tin},
      {basic, "B14", rule_a(address)},
      {basic, "B15", base::alltrim(co.org_tin)},
      {basic, "B19", rule_a(base::alltrim(co.org_ph1))},
      {basic, "B21", net},
      {basic, "A23", bill},
      {basic, "B23", day_text(day)},
      {goods, "B2", gst::str(qty, 12, prn_dec)},
      {goods, "D2", gst::str(number_of(v, "IM_TAX"), 5, 2)},
      {goods, "E2", net},
      {goods, "F2", bill},
      {tpt, "B3", rule_b(text_of(v, "IM_TPT"))},
      {tpt, "B5", text_of(v, "TPT_ADD1")},
      {tpt, "B6", text_of(v, "TPT_ADD2")},
      {tpt, "B16", text_of(v, "IM_VEHICLE")},
      {tpt, "B18", text_of(v, "IM_GRNO")},
      {tpt, "B19", day_text(gr.empty() ? day : gr)},
      {tpt, "B21", text_of(v, "IM_DRIVER")},
      {tpt, "B23", text_of(v, "DRV_LICNO")},
  };
}

// Gives 0 for a null table or one without id_qty.
decimal total_quantity(table::area* lines) {
  decimal sum;
  if (!lines || lines->column("id_qty") < 0) return sum;
  // 0 marks a cursor that was already at its end; the loop leaves it there again, so no return is
  // needed.
  const uint32_t here = lines->eof() ? 0 : lines->recno();
  for (lines->go_top(); !lines->eof(); lines->skip()) sum = sum + lines->number("id_qty");
  if (here) lines->go(here);
  return sum;
}

std::string form403_template() {
  const std::filesystem::path dir = base::program_folder();
  // With the error code, a folder that cannot be opened gives an empty walk and ends in the
  // message below, not in a filesystem exception.
  std::error_code ec;
  // Names are compared in upper case because the host's file system may tell cases apart.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (base::upper(e.path().filename().string()) == "GIS_FORM_403.XLSX") return e.path().string();
  const std::string where = "gis_form_403.xlsx not found in the program folder (" + dir.string() + ")";
  // An .xls file is never returned as the template; finding one only makes the message more exact.
  if (auto xls = base::find_file(dir, "gis_form_403.xls"); xls && std::filesystem::is_regular_file(*xls))
    throw base::failure(where + ", which holds " + xls->filename().string() +
                        ": save that workbook as gis_form_403.xlsx in the same folder.");
  throw base::failure(where + ": put the department's Form 403 workbook there as gis_form_403.xlsx "
                              "(its gis_form_403.xls saved as an .xlsx workbook).");
}

// Returns a path and makes the folder, but writes no file. The name is the same for every bill, so
// each filled form replaces the one before.
std::string form403_copy() {
  const std::filesystem::path out = base::to_host("\\xlsfile\\Gis_Form_403.xlsx");
  std::filesystem::create_directories(out.parent_path());
  return out.string();
}

void fill_form403(const std::string& template_file, const std::string& out,
                  const std::vector<workbook_cell>& cells) {
  platform::workbook_template t(template_file);
  // Each address is built as sheet, "!" and cell, for example "Basic info!B3". The template file
  // itself stays unfilled, as the result is saved under `out`.
  for (const workbook_cell& c : cells) t.text(c.sheet + "!" + c.cell, c.value);
  t.save_as(out);
}

}  // namespace vemo::vat::billtools
