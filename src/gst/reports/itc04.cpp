/*
 * Fills the return's workbook from the challan tables and saves it under a folder built from
 * company, year and period. The period and org_fy first become a date span, whose text also names
 * the folder and fills a cell of "Home". Two passes over the challan heads follow, one for each
 * kind, and each head in the span pulls its stored lines through a tag, one sheet row per line.
 * Party, item and unit are looked up along the way. The workbook is saved only after both passes,
 * so a failure earlier writes no output file.
 */
#include "gst/reports/itc04.h"

#include <map>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/print_data.h"
#include "gst/reports/rows.h"
#include "ledger/rows.h"
#include "platform/workbook_fill.h"

namespace vemo::gst {

namespace fs = std::filesystem;
using base::decimal;
using table::area;
using table::value;

namespace {

// An empty date gives empty text, so its cell holds no stray separators.
std::string dashed(const base::date& d) {
  if (d.empty()) return {};
  std::string s = d.dmy();
  for (char& c : s)
    if (c == '/') c = '-';
  return s;
}

// Turns a host path into the form used in messages: the drive root is cut off, slashes become
// backslashes, and one leading backslash is ensured whether or not the root ended in a separator.
std::string shown(const fs::path& p) {
  std::string s = p.string();
  const std::string root = base::drive_root().string();
  if (s.starts_with(root)) s = s.substr(root.size());
  for (char& c : s)
    if (c == '/') c = '\\';
  return s.starts_with("\\") ? s : "\\" + s;
}

}  // namespace

itc04_span itc04_dates(itc04_period p, std::string_view org_fy) {
  const int y1 = std::stoi(std::string(org_fy.substr(0, 4)));
  // The second year is read only when the text is long enough to hold it, as in "2024-2025"; a
  // short "2024" gives 2025 by adding one. Text that does not start with digits makes std::stoi
  // throw.
  const int y2 = org_fy.size() >= 9 ? std::stoi(std::string(org_fy.substr(5, 4))) : y1 + 1;
  switch (p) {
    case itc04_period::qtr1:
      return {"Apr-Jun", {y1, 4, 1}, {y1, 6, 30}};
    case itc04_period::qtr2:
      return {"Jul-Sep", {y1, 7, 1}, {y1, 9, 30}};
    case itc04_period::qtr3:
      return {"Oct-Dec", {y1, 10, 1}, {y1, 12, 31}};
    case itc04_period::qtr4:
      return {"Jan-Mar", {y2, 1, 1}, {y2, 3, 31}};
    case itc04_period::half1:
      return {"Apr-Sep", {y1, 4, 1}, {y1, 9, 30}};
    case itc04_period::half2:
      // This half crosses the year end: "2024-2025" gives 1 October 2024 to 31 March 2025.
      return {"Oct-Mar", {y1, 10, 1}, {y2, 3, 31}};
    case itc04_period::yearly:
      break;
  }
  return {"Apr-Mar", {y1, 4, 1}, {y2, 3, 31}};
}

std::string itc04_unit(std::string_view code) {
  // Built on the first call and shared by later ones. Spellings with a dot have their own entries
  // because the lookup trims blanks but keeps punctuation: " pcs. " becomes "PCS.", which gives
  // PIECES.
  static const std::map<std::string, std::string, std::less<>> names = [] {
    const std::pair<const char*, const char*> rows[] = {
        {"BAG", "BAG"},           {"BAGS", "BAG"},
        {"BALE", "BALE"},         {"BNDL", "BUNDLES"},
        {"BND", "BUNDLES"},       {"BOX", "BOX"},
        {"BOXS", "BOX"},          {"BOT", "BOTTLES"},
        {"BOTL", "BOTTLES"},      {"CM", "CENTIMETER"},
        {"DOZ", "DOZEN"},         {"DZN", "DOZEN"},
        {"CART", "CARTONS"},      {"CRT", "CARTONS"},
        {"GMS", "GRAMS"},         {"GRAM", "GRAMS"},
        {"KG", "KILOGRAMS"},      {"KGS", "KILOGRAMS"},
        {"KGM", "KILOGRAMS"},     {"LTR", "LITRES"},
        {"LTR.", "LITRES"},       {"KM", "KILOMETRE"},
        {"KMS", "KILOMETRE"},     {"MM", "MILLITRE"},
        {"ML", "MILLITRE"},       {"MTR", "METERS"},
        {"MTRS", "METERS"},       {"NOS", "NUMBERS"},
        {"NO", "NUMBERS"},        {"PACK", "PACKS"},
        {"PK", "PACKS"},          {"PC", "PIECES"},
        {"PCS", "PIECES"},        {"PCS.", "PIECES"},
        {"PAIR", "PAIRS"},        {"PRS", "PAIRS"},
        {"QTL", "QUINTAL"},       {"QNTL", "QUINTAL"},
        {"QTL.", "QUINTAL"},      {"ROLL", "ROLLS"},
        {"ROLS", "ROLLS"},        {"SET", "SETS"},
        {"SETS", "SETS"},         {"SQFT", "SQUARE FEET"},
        {"SFT", "SQUARE FEET"},   {"SQMT", "SQUARE METERS"},
        {"SQM", "SQUARE METERS"}, {"TON", "TONNES"},
        {"TONS", "TONNES"},       {"UNIT", "UNITS"},
        {"UNT", "UNITS"},         {"OTH", "OTHERS"},
        {"OTHR", "OTHERS"}};
    std::map<std::string, std::string, std::less<>> m;
    for (const auto& [code, name] : rows) m.emplace(code, name);
    return m;
  }();
  const std::string c = base::upper(base::alltrim(code));
  auto it = names.find(c);
  return it == names.end() ? c : it->second;
}

std::string efile_folder_name(std::string_view name) {
  std::string n = base::alltrim(name);
  for (char& c : n)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      c = '_';
  while (!n.empty() && (n.back() == '.' || n.back() == ' ')) n.pop_back();
  if (n.empty() || n == "." || n == ".." || base::reserved_device_name(n))
    throw base::failure("\"" + base::alltrim(name) + "\" cannot name a folder of the return");
  return n;
}

// Each part is cleaned separately, so a slash inside a company name cannot add a folder level.
fs::path efile_folder(const runtime::context& ctx, std::string_view period) {
  return base::to_host("\\GST-EFILE\\") / efile_folder_name(ctx.company.org_name) /
         efile_folder_name(ctx.year.org_fy) / efile_folder_name(period);
}

fs::path make_itc04(table::session& s, const runtime::context& ctx, itc04_period p) {
  const itc04_span span = itc04_dates(p, ctx.year.org_fy);
  const auto tpl = base::find_file(base::program_folder(), "ITC04.xlsm");
  // Checked before any folder is made, so a missing template leaves nothing behind on the disk.
  if (!tpl || !fs::is_regular_file(*tpl)) throw base::failure(itc04_missing);
  const fs::path dir = efile_folder(ctx, span.text);
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The error code is not consulted; what counts is whether the folder exists afterwards, so one
  // left by an earlier run is accepted.
  if (!fs::is_directory(dir)) throw base::failure("The folder " + shown(dir) + " cannot be made");
  const fs::path out = dir / "ITC04.xlsm";

  area& heads = data::open(s, "chlmst");
  area& lines = data::open(s, "chldata");
  area& acts = data::open(s, "actmst");
  area& items = data::open(s, "items");
  // The lookups by party and item code below seek in these orders.
  data::set_order(acts, "act_code");
  data::set_order(items, "item_code");

  platform::workbook_template t(tpl->string());
  const std::string fy = base::alltrim(ctx.year.org_fy);
  const std::string gstin = base::alltrim(ctx.company.org_gstin);
  t.text("Home!B5", gstin);
  // "2024-2025" gives "FY2024_25": the first four characters, then the last two of the second
  // year.
  t.text("Home!F5", "FY" + fy.substr(0, 4) + "_" + (fy.size() >= 9 ? fy.substr(7, 2) : ""));
  t.text("Home!H5", span.text);

  // Spans starting on or after 1 April 2019 write challan numbers with kind and year, so number 12
  // becomes "J12/2024-2025"; earlier spans write the bare 12.
  const bool new_numbers = !(span.from < base::date(2019, 4, 1));
  // Exact matching is asked for so that a key does not settle on a longer code that merely begins
  // with it.
  auto seek = [&](area& a, const std::string& key) {
    table::exact_scope exact(s, true);
    return a.seek(value(key));
  };
  auto item_name = [&](const std::string& code) {
    return seek(items, code) ? base::padr(items.text("item_desc"), 50) : std::string();
  };
  // The readers below address these columns by position, 0 for id_vr up to 8 for job_dt, so a
  // change to this list must be carried into every cl call.
  const raw_columns cl(lines, {"id_vr", "id_num", "id_icode", "id_qty", "id_unit", "id_amt",
                               "id_tax", "job_no", "job_dt"});
  const char* note = heads.column("im_note") >= 0 ? "im_note" : "im_not";
  data::set_order(heads, "imvrnum");

  for (const char* kind : {"J", "R"}) {
    const bool sent = kind[0] == 'J';
    const std::string sheet = sent ? "'Table 4'!" : "'Table 5A'!";
    // Each sheet starts again at row 7, as the two kinds fill separate tables.
    int row = 7;
    heads.scan([&](area& h) {
      // Kept untrimmed because it forms the start of the tag key below; only the comparison with
      // the kind trims it.
      const std::string vr = h.text("im_vr", table::trimmed::none);
      if (base::alltrim(vr) != kind) return;
      const base::date d = h.day("im_date");
      // Both end dates belong to the period.
      if (d < span.from || span.to < d) return;
      const std::string party = seek(acts, h.text("im_ccode", table::trimmed::none))
                                    ? acts.text("am_gstin")
                                    : std::string();
      const std::string pos = h.text("im_pos");
      const decimal num = h.number("im_num");
      const std::string number = num.str(0);
      // The first two characters of im_pos and of the company's GSTIN are the state codes; a blank
      // im_pos counts as another state.
      const bool same_state = !pos.empty() && pos.substr(0, 2) == gstin.substr(0, 2);
      ledger::for_each_with_prefix(
          lines, "idvrnum", vr + base::padl(number, 5), [&](uint32_t, const std::string& rec) {
            // The prefix only narrows the walk, so voucher and number are compared again on the
            // record itself.
            if (cl.text(rec, 0) != vr || cl.number(rec, 1) != num) return;
            auto at = [&](char c) { return sheet + c + std::to_string(row); };
            const std::string name = item_name(cl.text(rec, 2));
            const std::string unit = itc04_unit(cl.text(rec, 4));
            const std::string qty = str(cl.number(rec, 3), 10, 2);
            t.text(at('B'), party);
            t.text(at('C'), pos);
            if (sent) {
              const decimal rate = cl.number(rec, 6);
              t.text(at('D'), "Non SEZ");
              t.text(at('E'), new_numbers ? std::string(kind) + number + "/" + fy : number);
              t.text(at('F'), dashed(d));
              t.text(at('G'), h.text("im_tog"));
              t.text(at('H'), name);
              t.text(at('I'), unit);
              t.text(at('J'), qty);
              t.text(at('K'), str(cl.number(rec, 5), 12, 2));
              // Within the state the rate is split evenly: 18 puts 9 in M and 9 in N and leaves L
              // alone. Otherwise the whole 18 goes to L.
              if (same_state) {
                t.text(at('M'), str(rate.div(2, 4), 6, 3));
                t.text(at('N'), str(rate.div(2, 4), 6, 3));
              } else {
                t.text(at('L'), str(rate, 6, 3));
              }
              t.text(at('P'), "ADD");
            } else {
              // A received line quotes the number and date of the job challan it answers, taken
              // from the line and not from its own head.
              const std::string job = cl.number(rec, 7).str(0);
              t.text(at('D'), new_numbers ? "J" + job + "/" + fy : job);
              t.text(at('E'), dashed(cl.day(rec, 8)));
              t.text(at('F'), h.text("im_pbno"));
              t.text(at('G'), dashed(h.day("im_pbdt")));
              t.text(at('H'), h.text(note));
              t.text(at('I'), name);
              t.text(at('J'), unit);
              t.text(at('K'), qty);
              t.text(at('N'), "ADD");
            }
            // Advanced only after a line is written, so skipped lines leave no gaps in the sheet.
            ++row;
          });
    });
  }
  t.save_as(out.string());
  heads.go_top();
  return out;
}

}  // namespace vemo::gst
