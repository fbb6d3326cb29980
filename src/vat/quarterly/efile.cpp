/*
 * Fills the state's VAT-15 workbook for one quarter from the return record, the voucher books and
 * the details typed in by the user, and saves it under the company's e-file folder.
 * efile_files_for settles the two paths, efile_input_for gathers the data, and write_efile loads
 * the template, has fill_efile write the sheets and saves the result as the copy. efile_check is a
 * separate step that none of these calls. While the detail sheets are written, their totals
 * collect in efile_sums; the later worksheets compare them with the record's figures, so the order
 * of the sections matters.
 */
#include "vat/quarterly/efile.h"

#include <fstream>
#include <map>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/account_legs.h"
#include "vat/quarterly/annexures.h"
#include "vat/returns/quarter.h"

namespace vemo::vat::quarterly {

namespace {

using base::alltrim;
using base::upper;

// A column the table does not have reads as empty text here, as zero in number_of and as an empty
// date in day_of. The column test must come before the read.
std::string text_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : a.text(col);
}
decimal number_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
date day_of(const table::area& a, const char* col) {
  return a.column(col) < 0 ? date() : a.day(col);
}

// Whole rupees. Sums built from single rounded lines can differ from the rounded sum: two lines of
// 10.40 give 20, while their sum 20.80 gives 21. The comparisons in worksheets 5 and 6 allow for
// this with a tolerance.
decimal rupees(const decimal& x) { return base::round(x, 0); }
// Keeps the digits and drops everything else, so separate groups run together: "GR/0045-A" gives
// "0045" and "12/2023" gives "122023". Text without digits gives an empty string, which callers
// test before writing a number.
std::string digits(std::string_view s) {
  std::string out;
  for (char c : alltrim(s))
    if (c >= '0' && c <= '9') out += c;
  return out;
}
// Digits written as a number: without leading zeros.
std::string as_number(const std::string& digits) {
  // "0045" becomes "45" and "000" becomes "0"; empty input stays empty, so "no number" is not
  // turned into a zero.
  const size_t b = digits.find_first_not_of('0');
  return b == std::string::npos ? std::string(digits.empty() ? "" : "0") : digits.substr(b);
}
std::string date_text(const date& d) { return d.empty() ? std::string() : d.dmy(); }
// A number rounded to rupees, right-aligned in n characters.
std::string text_of_n(const decimal& x, int n) { return base::padl(rupees(x).str(0), n); }
std::string cell(const char* col, int row) { return col + std::to_string(row); }

// substr stops at the end of a shorter text, so a text shorter than the prefix compares unequal
// instead of throwing.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// One sheet's writes, "Sheet!A1" made from a column and row.
struct sheet_writer {
  // A reference: the writer must not outlive the template. Several writers may work on one
  // template at a time, as the payment section does.
  platform::workbook_template& t;
  std::string sheet;
  std::string at(const char* col, int row) const { return sheet + "!" + cell(col, row); }
  void text(const char* col, int row, std::string_view v) { t.text(at(col, row), v); }
  void number(const char* col, int row, const decimal& v) { t.number(at(col, row), v); }
  // Takes the number as digits already in text form. Row counts, invoice numbers and challan
  // numbers go this way and do not pass through decimal.
  void number(const char* col, int row, std::string_view v) { t.number(at(col, row), v); }
  void formula(const char* col, int row, const std::string& f) { t.formula(at(col, row), f); }
  void box(const char* name, bool on) { t.check_box(sheet, name, on); }
};

// The rows of an annexure sheet made from its first detail row: the serials in
// column F (text of `serial_width`, 0: the number trimmed).
void make_rows(platform::workbook_template& t, const std::string& sheet, int first, int n,
               int serial_width) {
  // The sheet already has the first detail row, so n lines need n - 1 more. With first 27 and n 3,
  // two rows are inserted and the serials 1 to 3 go to F27 to F29. An empty list leaves the sheet
  // as it is.
  if (n < 1) return;
  t.insert_rows(sheet, first, n - 1);
  for (int i = 0; i < n; ++i) {
    const std::string sr = std::to_string(i + 1);
    t.text(sheet + "!" + cell("F", first + i),
           serial_width ? base::padl(sr, serial_width) : sr);
  }
}

// The GR columns: number (digits, when it has one) and its date, the invoice
// date when it has none; both only with a GR number.
void gr_columns(sheet_writer& w, int row, const state_line& l, const char* no_col,
                const char* dt_col) {
  // A GR number without any digit, such as "BY HAND", still gets its date, but the number column
  // is left alone.
  if (alltrim(l.grno).empty()) return;
  if (const std::string g = digits(l.grno); !g.empty()) w.number(no_col, row, as_number(g));
  w.text(dt_col, row, date_text(l.grdt.empty() ? l.doi : l.grdt));
}

// The columns that sit at the same letters in VAT-18 and in both lists of VAT-19. The goods value
// goes in without its sign; VAT-18 and the purchases of VAT-19 show a return by the text in column
// G instead.
void common_state_columns(sheet_writer& w, int row, const state_line& l) {
  w.text("I", row, alltrim(l.pname));
  if (const std::string inv = digits(l.invno); !inv.empty()) w.number("K", row, as_number(inv));
  w.text("L", row, date_text(l.doi));
  if (!alltrim(l.dgoods).empty()) w.text("M", row, alltrim(l.dgoods));
  if (!l.qty.is_zero()) w.number("N", row, l.qty);
  w.number("O", row, rupees(base::abs(l.vog)));
}

// A signed sum: returns count against the rest. A list whose lines cancel out totals zero and gets
// the same box ticked as an empty list, though its rows are still written.
decimal total_of(const std::vector<party_line>& v) {
  decimal s;
  for (const auto& l : v) s += l.taxable;
  return s;
}
decimal total_of(const std::vector<state_line>& v) {
  decimal s;
  for (const auto& l : v) s += l.vog;
  return s;
}

// The tax of a VAT-23 or VAT-24 row as the sheet computes it: the value
// written times the rate, rounded, a return's taken off.
decimal row_tax(const party_line& l) {
  // Rounds the value before applying the rate, because the sheet works from the rounded value in
  // its cell. The sign is put back last: -1000.40 at 5% is 1000 * 5 / 100 = 50, so -50.
  const decimal tax = (rupees(base::abs(l.taxable)) * l.taxrt).div(decimal(100), 0);
  return l.taxable.sign() < 0 ? -tax : tax;
}

const char* const quarter_texts[] = {"1st Qtr (Apr-Jun)", "2nd Qtr (Jul-Sep)",
                                     "3rd Qtr (Oct-Dec)", "4th Qtr (Jan-Mar)"};

// The CST-1 rate rows in the sheet's order.
const char* const cst_rates[] = {"1.00", "1.50", "2.75", "2.00",  "3.85",  "4.95", "5.50",
                                 "6.05", "6.88", "9.35", "13.75", "14.30", "15.95"};

}  // namespace

// Quarters count from 1, the array from 0; a number outside 1 to 4 gives empty text.
std::string quarter_text(int q) { return q >= 1 && q <= 4 ? quarter_texts[q - 1] : std::string(); }

// Stops at the first detail that fails and returns its message with the name of that detail;
// nullopt means all passed. The address refusal names no detail, and one filled line out of the
// three is enough for it. The email test asks only for an "@".
std::optional<efile_refusal> efile_check(const efile_details& d) {
  if (alltrim(d.mobile).empty()) return efile_refusal{"Enter Contact No.", "mobile"};
  if (alltrim(d.email).empty()) return efile_refusal{"Enter Email id ", "email"};
  if (d.email.find('@') == std::string::npos) return efile_refusal{"Enter valid Email Id", "email"};
  if (alltrim(d.pin).empty()) return efile_refusal{"Enter City Pin Code", "pin"};
  if (alltrim(d.pan).empty()) return efile_refusal{"Enter PAN No.", "pan"};
  if (alltrim(d.add1).empty() && alltrim(d.add2).empty() && alltrim(d.add3).empty())
    return efile_refusal{"Without Company Address (E-file Will not Progress)", ""};
  return std::nullopt;
}

// Without the table or a row for the quarter the result keeps its default values. The reads after
// find_quarter take the row it has found, so nothing may move the area in between.
efile_quarter read_efile_quarter(table::session& s, int q) {
  efile_quarter out;
  table::area* v = data::open_if_exists(s, "vat15");
  if (!v || !find_quarter(*v, q)) return out;
  out.job_amt = number_of(*v, "job_amt");
  out.job_itc = number_of(*v, "job_itc");
  out.job_rev = number_of(*v, "job_rev");
  out.job_amt1 = number_of(*v, "job_amt1");
  out.job_rev1 = number_of(*v, "job_rev1");
  out.pnotvat = number_of(*v, "pnotvat");
  out.pr_itc = number_of(*v, "pr_itc");
  out.itc_bf = number_of(*v, "itc_bf");
  out.otx_bf = number_of(*v, "otx_bf");
  // Columns amount1 to amount9 land at index 0 to 8. Month m (0 to 2) owns the indexes 2m, 2m + 1
  // and 6 + m, so the second month is amount3, amount4 and amount8. fill_efile relies on this
  // layout.
  for (int i = 0; i < 9; ++i)
    out.amount[size_t(i)] = number_of(*v, ("amount" + std::to_string(i + 1)).c_str());
  for (int m = 0; m < 3; ++m) {
    // The challan columns have odd numbers: months 0, 1 and 2 read chall_no1, chall_no3 and
    // chall_no5, and likewise for bank, branch and date.
    const std::string k = std::to_string(2 * m + 1);
    out.chall_no[size_t(m)] = alltrim(text_of(*v, ("chall_no" + k).c_str()));
    out.bank[size_t(m)] = alltrim(text_of(*v, ("bank" + k).c_str()));
    out.br_code[size_t(m)] = alltrim(text_of(*v, ("br_code" + k).c_str()));
    out.paid_on[size_t(m)] = day_of(*v, ("date" + k).c_str());
  }
  out.chqbnk = {alltrim(text_of(*v, "chqbnk")), alltrim(text_of(*v, "chqbnk1")),
                alltrim(text_of(*v, "chqbnk2"))};
  return out;
}

// Works in three steps: the accounts vatsetup marks CTD, the names and tax numbers of all parties,
// then each leg of those accounts in the period. Without such an account it returns early and
// vou_trn is not opened.
std::vector<tds_line> contractee_tds_lines(table::session& s, date from, date to) {
  std::vector<tds_line> out;
  std::vector<std::string> accounts;
  if (table::area* vs = data::open_if_exists(s, "vatsetup"))
    vs->scan([&](table::area& a) {
      // The code is kept four characters wide, trailing blanks included ("C1" is stored as "C1
      // "), and is passed to each_leg_in in that form.
      if (upper(alltrim(text_of(a, "group_code"))) == "CTD" && !alltrim(a.text("ac_code")).empty())
        accounts.push_back(base::padr(base::rtrim(a.text("ac_code")), 4));
    });
  if (accounts.empty()) return out;
  struct party {
    std::string name, pan, tin;
  };
  std::map<std::string, party> who;
  if (table::area* am = data::open_if_exists(s, "actmst"))
    am->scan([&](table::area& a) {
      // emplace keeps the first row when a trimmed code occurs twice. The lookup below trims its
      // key too, so both sides match whatever the column widths.
      who.emplace(alltrim(a.text("am_code")),
                  party{alltrim(a.text("am_name")), alltrim(text_of(a, "am_pan")),
                        alltrim(text_of(a, "am_tin"))});
    });
  table::area& vou = data::open(s, "vou_trn");
  for (const std::string& code : accounts)
    ledger::books::each_leg_in(vou, code, from, to, [&](const ledger::books::account_leg& g) {
      // The leg supplies the amount; the deduction columns come from the voucher row itself, so
      // the area has to stand on that record before they are read.
      vou.go(g.recno);
      tds_line l;
      // A voucher whose party is not found still gives a line, with name, PAN and TIN empty, so
      // its amount stays in the total.
      if (auto it = who.find(alltrim(text_of(vou, "tdsdedpty"))); it != who.end())
        l.name = it->second.name, l.pan = it->second.pan, l.tin = it->second.tin;
      l.tdson = number_of(vou, "vou_tdson");
      l.amt = g.amt;
      l.deposited = day_of(vou, "vou_tdsdt");
      l.bkc = alltrim(text_of(vou, "vou_tdsbkc"));
      l.bk = alltrim(text_of(vou, "vou_tdsbk"));
      out.push_back(std::move(l));
    });
  return out;
}

// Returns the macro-enabled template or throws. A lone VAT-15.xls is not accepted in its place; it
// only changes the message, which then tells the user how to convert it.
std::filesystem::path efile_template() {
  if (auto f = base::find_file(base::program_folder(), "evatform\\VAT-15.xlsm"))
    if (std::filesystem::is_regular_file(*f)) return *f;
  // Takes the folder's real spelling from the disk, whatever its case, so that the message shows
  // the path the user will see. The error code keeps an unreadable program folder from throwing
  // here and hiding the message below.
  std::filesystem::path dir = base::program_folder() / "evatform";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(base::program_folder(), ec))
    if (e.is_directory(ec) && base::upper(e.path().filename().string()) == "EVATFORM") dir = e.path();
  const std::string where = "VAT-15.xlsm not found in evatform (" + dir.string() + ")";
  if (auto xls = base::find_file(dir, "VAT-15.xls"); xls && std::filesystem::is_regular_file(*xls))
    throw base::failure(where + ", which holds " + xls->filename().string() +
                        ": save that workbook as a macro-enabled workbook VAT-15.xlsm in the same "
                        "folder.");
  throw base::failure(where + ": put the state's VAT-15 workbook there as VAT-15.xlsm (the "
                              "department's VAT-15.xls saved as a macro-enabled workbook).");
}

namespace {
// Turns a company name or year into a single folder name: "A/B Traders." becomes "A_B Traders".
// Trailing dots and blanks go because Windows does not keep them, and a device name such as "CON"
// gets a leading underscore. A name with nothing left becomes "_".
std::string folder_name(std::string_view s) {
  std::string out = alltrim(s);
  for (char& c : out)
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
        static_cast<unsigned char>(c) < 32)
      c = '_';
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  if (out.empty() || out == "." || out == ".." || base::reserved_device_name(out)) out = "_" + out;
  return out;
}
}  // namespace

// For "A/B Traders", "2023-2024" and quarter 2 the path ends in A_B Traders/2023-2024/Q2. Nothing
// is created here.
std::filesystem::path efile_folder(std::string_view org_name, std::string_view org_fy, int quarter) {
  return base::to_host("\\E-FILE\\") / folder_name(org_name) / folder_name(org_fy) /
         ("Q" + std::to_string(quarter));
}

bool make_efile_root() {
  std::error_code ec;
  const auto root = base::to_host("\\E-FILE\\");
  std::filesystem::create_directories(root, ec);
  // Asks whether the directory is there rather than using the result of create_directories, which
  // is false when the directory already exists.
  return std::filesystem::is_directory(root, ec);
}

// Copies nothing, whatever its name says: it makes the folder, throws if the folder cannot be had
// or an earlier workbook is in use, and returns the path that write_efile later saves to.
std::filesystem::path prepare_efile_copy(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    throw base::failure("Cannot make the folder " + folder.string());
  const auto copy = folder / "VAT-15.xlsm";
  // A spreadsheet program holding the copy leaves its owner file beside it.
  for (const char* owner : {"~$VAT-15.xlsm", ".~lock.VAT-15.xlsm#"})
    if (std::filesystem::exists(folder / owner, ec))
      throw base::failure("VAT-15.xlsm is open in another program; close it first");
  // The probe opens for appending, which tests write access without truncating the earlier
  // workbook. It runs only when the file exists, since opening would otherwise create an empty
  // one.
  if (std::filesystem::exists(copy, ec)) {
    std::ofstream probe(copy, std::ios::binary | std::ios::app);
    if (!probe) throw base::failure("VAT-15.xlsm is open in another program; close it first");
  }
  return copy;
}

efile_files efile_files_for(std::string_view org_name, std::string_view org_fy, int quarter) {
  efile_files f;
  // The template is looked for first, so when it is absent the call throws before any folder has
  // been made.
  f.tpl = efile_template();
  f.copy = prepare_efile_copy(efile_folder(org_name, org_fy, quarter));
  return f;
}

efile_input efile_input_for(table::session& s, const runtime::context& ctx, const return_record& r,
                            const efile_details& d) {
  efile_input in;
  // Only a pointer is kept: the record must live as long as the input is used.
  in.r = &r;
  in.q = read_efile_quarter(s, r.quarter);
  in.tds = contractee_tds_lines(s, r.from, r.to);
  in.d = d;
  const runtime::company_vars& co = ctx.company;
  in.org_tin = co.org_tin;
  in.org_name = co.org_name;
  in.org_fy = ctx.year.org_fy;
  in.org_add1 = co.org_add1;
  in.org_add2 = co.org_add2;
  in.org_add3 = co.org_add3;
  in.org_ph2 = co.org_ph2;
  in.org_distt = co.org_distt;
  if (table::area* su = data::open_if_exists(s, "setup")) {
    // Only the first row of setup counts. With an empty table the mobile number and both flags
    // keep their defaults; a flag is set by "Y" or "y".
    su->go_top();
    if (!su->eof()) {
      in.emobile = alltrim(text_of(*su, "emobile"));
      in.petropump = upper(alltrim(text_of(*su, "petropump"))) == "Y";
      in.lub_revse = upper(alltrim(text_of(*su, "lub_revse"))) == "Y";
    }
  }
  return in;
}

// Starts from the template each time, not from the earlier copy, so nothing of a previous export
// is carried over. The save comes last: if filling throws, the earlier copy has not been touched.
efile_sums write_efile(const efile_files& f, const efile_input& in, runtime::messages& msg) {
  platform::workbook_template t(f.tpl.string());
  const efile_sums sums = fill_efile(t, in, msg);
  t.save_as(f.copy.string());
  return sums;
}

// CST-1, VAT-18, VAT-19, VAT-23 and VAT-24 have to come first, then worksheet 3, as they build the
// sums that worksheets 4, 5 and 6 read. An alert reports a difference but does not stop the
// filling, and the sums go back to the caller.
efile_sums fill_efile(platform::workbook_template& t, const efile_input& in, runtime::messages& msg) {
  const return_record& r = *in.r;
  const figures& fg = r.fig;
  const efile_quarter& q = in.q;
  efile_sums sum;
  msg.wait("Please Wait Exporting Data");
  msg.wait("Please Wait Exporting Company Information");

  // The dealer.
  {
    sheet_writer w{t, "INDEX SHEET"};
    w.text("H", 16, alltrim(in.org_tin));
    w.text("M", 16, quarter_text(r.quarter));
    const std::string fy = in.org_fy;
    // Shortens the year by position: "2023-2024" gives characters 0 to 3 and 7 to 8, so "2023-24".
    w.text("Q", 16, fy.substr(0, 4) + "-" + (fy.size() > 7 ? fy.substr(7, 2) : std::string()));
    w.text("H", 17, alltrim(in.org_name));
    w.text("H", 18,
           alltrim(alltrim(in.org_add1) + " " + alltrim(in.org_add2) + " " + alltrim(in.org_add3)));
    w.text("H", 19, alltrim(in.d.pin));
    w.text("O", 19, alltrim(in.d.email));
    // The mobile number of setup comes first; the company's phone is used only when that is blank.
    w.text("H", 20, alltrim(in.emobile).empty() ? alltrim(in.org_ph2) : alltrim(in.emobile));
    w.text("O", 20, alltrim(in.d.pan));
    w.box("Check Box 841", true);
  }

  // CST-1.
  {
    msg.wait("Please Wait Exporting Form-1 (CST)");
    sheet_writer w{t, "CST-1"};
    const cst_efile& c = r.cst;
    if (c.salegrs.is_zero()) w.box("Check Box 2746", true);
    w.number("M", 30, rupees(c.salegrs));
    w.number("M", 32, rupees(c.salecen));
    w.number("M", 37, rupees(c.salews));
    for (int row : {38, 41, 46}) w.number("M", row, rupees(c.salecen));
    // The turnover of each rate the sheet lists, in its order; a rate it does
    // not list follows at its own rate.
    std::vector<std::pair<decimal, decimal>> rows;
    // Marks the entries matched to a listed rate, so that the second loop adds only the rest and
    // no turnover is entered twice. Rates are compared as numbers, and several entries of one rate
    // are added together.
    std::vector<bool> used(c.by_rate.size());
    for (const char* rate : cst_rates) {
      decimal turnover;
      for (size_t i = 0; i < c.by_rate.size(); ++i)
        if (c.by_rate[i].first == decimal::parse(rate)) turnover += c.by_rate[i].second, used[i] = true;
      if (!turnover.is_zero()) rows.emplace_back(decimal::parse(rate), turnover);
    }
    for (size_t i = 0; i < c.by_rate.size(); ++i)
      if (!used[i] && !c.by_rate[i].second.is_zero()) rows.push_back(c.by_rate[i]);
    // Rates without turnover take no row, so the rows close up: with turnover at 2.00 and 5.50
    // only, these go to rows 92 and 93.
    int row = 92;
    for (const auto& [rate, turnover] : rows) {
      w.number("G", row, rate.str(2));
      w.text("H", row, text_of_n(turnover, 12));
      // Tax is worked out per rate from the unrounded turnover and rounded to the rupee: 1234.60
      // at 5.50% is 67.903, so 68. The turnover cell itself shows 1235.
      sum.syscst += (turnover * rate).div(decimal(100), 0);
      ++row;
    }
    row = 132;
    for (size_t i = 0; i < 3; ++i) {
      // A payment without an amount is passed over and the row does not move on, so the entries
      // stay together. The index i still pairs each one with its own bank.
      if (c.chqrs[i].is_zero()) continue;
      if (const std::string no = digits(c.chq[i]); !no.empty()) w.number("G", row, as_number(no));
      w.text("H", row, date_text(c.chqdt[i]));
      w.number("I", row, c.chqrs[i]);
      w.text("J", row, q.chqbnk[i]);
      ++row;
    }
    // Written only when the books hold more CST than the rates give: 1205.80 against 1200 puts 5
    // in the cell.
    if (fg.ttcst > sum.syscst) {
      // The fraction cut off.
      const std::string d = (fg.ttcst - sum.syscst).str(2);
      w.number("I", 105, d.substr(0, d.find('.')));
    }
  }

  // VAT-18.
  {
    msg.wait("Please Wait Exporting VAT-18(Interstate Sales)");
    const std::string sh = "VAT-18";
    sheet_writer w{t, sh};
    const int n = static_cast<int>(r.vat18.size());
    if (n == 0 || total_of(r.vat18).is_zero()) w.box("Check Box 3732", true);
    if (n >= 1) {
      make_rows(t, sh, 27, n, 0);
      w.number("A", 10, std::to_string(25 + n));
      w.number("A", 11, std::to_string(40 + n));
      w.number("A", 12, std::to_string(56 + n));
      // Set after the rows are inserted, as its place depends on n. With n = 3 the lines stand in
      // rows 27 to 29 and the formula goes to Z31 and takes in Z27 to Z30, one row past the last
      // line.
      w.formula("Z", 28 + n, "=SUM(Z13:Z24)+SUM(Z27:Z" + std::to_string(27 + n) + ")");
    }
    for (int i = 0; i < n; ++i) {
      const state_line& l = r.vat18[size_t(i)];
      msg.wait("VAT-18 Exporting Data " + std::to_string(i + 1) + "/" + std::to_string(n));
      const int row = 27 + i;
      const bool ret = l.vog.sign() < 0;
      const std::string catg = alltrim(l.catg);
      // A negative value is a return: G says so and the line's own category moves to T.
      w.text("G", row, ret ? "Sales Return" : catg);
      if (ret) w.text("T", row, catg);
      const std::string vrn = alltrim(l.vrn);
      // An 11-character number goes in as it stands, letters included; any other is cut down to
      // its digits.
      const std::string tin = vrn.size() == 11 ? vrn : digits(vrn);
      if (!tin.empty()) w.text("H", row, tin);
      // A number starting with 03 gives Punjab, whatever state the line itself names.
      w.text("J", row, starts_with(tin, "03") ? std::string("Punjab") : alltrim(l.state));
      common_state_columns(w, row, l);
      if (!l.frtamt.is_zero()) w.text("P", row, text_of_n(l.frtamt, 10));
      if (!alltrim(l.trans).empty()) w.text("Q", row, alltrim(l.trans));
      gr_columns(w, row, l, "R", "S");
      if (!alltrim(l.cntry).empty()) w.text("V", row, alltrim(l.cntry));
      if (!alltrim(l.lsc).empty()) w.text("W", row, alltrim(l.lsc));
      // Returns and transfers are left out because this sum is later compared with the books'
      // gross sale, which excludes goods returned. Each line is rounded first, as in its cell.
      if (l.vog.sign() > 0 && catg != "Consignment Transfer" && catg != "Branch Transfer")
        sum.syssale += rupees(l.vog);
    }
  }

  // VAT-19: goods in transit, then the purchases.
  {
    msg.wait("Please Wait Exporting VAT-19(Interstate Purchases)");
    const std::string sh = "VAT-19";
    sheet_writer w{t, sh};
    // Goods in transit are done before the purchases because they start at the fixed row 58. The
    // purchase rows inserted later at 27 lie above them and push them down; in the other order row
    // 58 would no longer be their first row.
    const int n = static_cast<int>(r.vat19gds.size());
    if (n == 0) w.box("Check Box 6415", true);
    if (n >= 1) {
      // A12 is read before it is overwritten below, since it sets how far the serials run. At 57
      // with three lines they cover rows 58 to 60, one for each line.
      const std::string held = alltrim(t.value(sh + "!A12"));
      const int a12 = held.empty() ? 57 : std::atoi(held.c_str());
      t.insert_rows(sh, 58, n - 1);
      for (int row = 58, sr = 1; row <= a12 + n; ++row, ++sr)
        w.text("F", row, base::padl(std::to_string(sr), 5));
      w.number("A", 12, std::to_string(56 + n));
    }
    for (int i = 0; i < n; ++i) {
      const state_line& l = r.vat19gds[size_t(i)];
      msg.wait("VAT-19 In Transit Exporting Data " + std::to_string(i + 1) + "/" + std::to_string(n));
      const int row = 58 + i;
      const std::string tin = digits(l.vrn);
      // A number starting with 03 leaves both H and J blank here, unlike VAT-18, where the state
      // is filled in.
      const bool punjab = starts_with(tin, "03");
      w.text("G", row, alltrim(l.catg));
      if (!tin.empty()) w.text("H", row, punjab ? std::string() : tin);
      w.text("J", row, punjab ? std::string() : alltrim(l.state));
      common_state_columns(w, row, l);
      if (!alltrim(l.trans).empty()) w.text("P", row, alltrim(l.trans));
      gr_columns(w, row, l, "Q", "R");
      if (!l.rec_date.empty()) w.text("S", row, date_text(l.rec_date));
    }

    const int m = static_cast<int>(r.vat19.size());
    if (m == 0 || total_of(r.vat19).is_zero()) w.box("Check Box 3899", true);
    if (m >= 1) {
      make_rows(t, sh, 27, m, 5);
      w.number("A", 10, std::to_string(25 + m));
      w.number("A", 11, std::to_string(40 + m));
      // A12 may already have been set by the goods in transit, so it is read back and moved on by
      // the rows added above. With two lines in transit and four purchases it goes from 58 to 61.
      const std::string held = alltrim(t.value(sh + "!A12"));
      w.number("A", 12, std::to_string(std::atoi(held.c_str()) + m - 1));
      w.formula("V", 28 + m, "=SUM(V13:V24)+SUM(V27:V" + std::to_string(27 + m) + ")");
      w.formula("Z", 28 + m, "=SUM(Z13:Z24)+SUM(Z27:Z" + std::to_string(27 + m) + ")");
    }
    for (int i = 0; i < m; ++i) {
      const state_line& l = r.vat19[size_t(i)];
      msg.wait("VAT-19 Exporting Data " + std::to_string(i + 1) + "/" + std::to_string(m));
      const int row = 27 + i;
      const bool ret = l.vog.sign() < 0;
      const std::string catg = alltrim(l.catg);
      w.text("G", row, ret ? "Purchase Return" : catg);
      if (ret) w.text("U", row, catg);
      if (const std::string tin = digits(l.vrn); !tin.empty()) w.text("H", row, tin);
      w.text("J", row, alltrim(l.state));
      common_state_columns(w, row, l);
      if (l.vog.sign() > 0) sum.syspur += rupees(l.vog);
      if (!l.frtamt.is_zero()) w.text("P", row, text_of_n(l.frtamt, 10));
      // The cell shows whole rupees, but the sum keeps the exact amount, because it is compared
      // with the books' entry tax without any tolerance.
      if (!l.enttax.is_zero()) {
        w.text("Q", row, text_of_n(l.enttax, 10));
        sum.sysent += l.enttax;
      }
      if (!alltrim(l.trans).empty()) w.text("R", row, alltrim(l.trans));
      gr_columns(w, row, l, "S", "T");
    }
  }

  // VAT-23 and VAT-24.
  auto district = [&](const std::string& town) -> std::string {
    for (const std::string& d : district_names())
      if (upper(alltrim(d)) == upper(alltrim(town))) return d;
    return {};
  };
  // Fills VAT-23 or VAT-24, which share their layout from row 42 down. Positive values go to the
  // gross sale or purchase sum, while the tax sum also takes in returns, as a deduction.
  auto party_sheet = [&](bool sales) {
    const std::vector<party_line>& lines = sales ? r.vat23 : r.vat24;
    const std::string sh = sales ? "VAT-23" : "VAT-24";
    msg.wait(sales ? "Please Wait Exporting VAT-23(Within State Sales)"
                   : "Please Wait Exporting VAT-24(Within State Purchases)");
    sheet_writer w{t, sh};
    const int n = static_cast<int>(lines.size());
    if (n == 0 || total_of(lines).is_zero()) w.box(sales ? "Check Box 4006" : "Check Box 2931", true);
    if (n >= 1) {
      make_rows(t, sh, 42, n, 4);
      w.number("A", 11, std::to_string(40 + n));
      if (!sales) w.number("A", 12, std::to_string(56 + n));
      w.formula("U", 43 + n, "=SUM(u38:u39)+SUM(u42:u" + std::to_string(42 + n) + ")");
    }
    decimal tax;
    for (int i = 0; i < n; ++i) {
      const party_line& l = lines[size_t(i)];
      msg.wait(std::string(sales ? "VAT-23" : "VAT-24") + " Exporting Data " +
               std::to_string(i + 1) + "/" + std::to_string(n));
      const int row = 42 + i;
      // The rules below overwrite one another, so the last one that applies decides the category
      // and their order must be kept. The name, number and town are worked on as copies; the
      // record is not changed.
      std::string catg = alltrim(l.catg), tin = alltrim(l.vrn), town = l.ptown;
      const std::string name = upper(l.pname);
      if (sales) {
        // Only a sale with VAT can become a retail sale, which then loses its number and takes the
        // company's district. Job work comes last and wins over both.
        if (!l.vatamt.is_zero()) {
          catg = "Sale to Taxable Person";
          if (name.find("RETAIL S") != std::string::npos)
            catg = "Retail Sale", tin.clear(), town = in.org_distt;
        }
        if (tin == "03111111111") tin.clear();
        if (upper(alltrim(l.hform)) == "JOB WORK") catg = "Repair/Job Work";
      } else {
        // From weakest to strongest: retail, exempted, VAT charged, PNI, P19. A retail purchase
        // with VAT therefore ends as "Purchase from Taxable Person", yet its number stays cleared
        // and its district stays the company's.
        if (name.find("RETAIL P") != std::string::npos) {
          catg = l.taxrt.is_zero() ? "Tax Free Purchase"
                                   : "Retail Purchase(Including purchase from Registered Person)";
          town = in.org_distt;
          tin.clear();
        }
        if (upper(alltrim(l.hform)) == "EXEMPTED") {
          catg = "Exempted Purchase";
          // Added even if a later rule changes the category, and with its sign, so an exempted
          // return lowers the amount that worksheet 4 shows.
          sum.sysexp += rupees(l.taxable);
        }
        if (!l.vatamt.is_zero()) catg = "Purchase from Taxable Person";
        if (upper(alltrim(l.grp_code)) == "PNI") catg = "Purchases not eligible for ITC u/s 13(5)";
        if (tin == "03111111111") tin.clear();
        if (upper(alltrim(l.grp_code)) == "P19") catg = "Purchases liable to Purchase Tax u/s 19(1)";
      }
      if (l.taxable.sign() < 0) {
        w.text("T", row, catg);
        catg = sales ? "Sale Return" : "Purchase Return";
      }
      // Comes after the return test and replaces its text: a negative sale with a note number
      // reads "Discount/Incentives" in G, while T keeps the category it had before.
      if (l.cdno > 0) catg = sales ? "Discount/Incentives" : "Discount/Incentive";
      w.text("G", row, catg);
      if (!tin.empty()) w.text("H", row, tin);
      w.text("I", row, alltrim(l.pname));
      if (const std::string d = district(town); !d.empty()) w.text("J", row, d);
      if (!alltrim(l.trd_name).empty()) w.text("K", row, alltrim(l.trd_name));
      if (!alltrim(l.com_name).empty()) w.text("L", row, alltrim(l.com_name));
      w.number("M", row, l.taxrt);
      w.number("N", row, rupees(base::abs(l.taxable)));
      // The conditional picks which of the two sums is added to. Returns stay out, as the books'
      // gross figures exclude them.
      if (l.taxable.sign() > 0) (sales ? sum.syssale : sum.syspur) += rupees(l.taxable);
      if (l.cdno > 0) {
        w.number("R", row, std::to_string(l.cdno));
        w.text("S", row, date_text(l.cddate));
      }
      tax += row_tax(l);
    }
    (sales ? sum.sysout : sum.sysin) = tax;
  };
  party_sheet(true);
  party_sheet(false);

  // Worksheet 1.
  {
    msg.wait("Please Wait Exporting Payment Information");
    sheet_writer w{t, "worksheet 1"};
    auto two = [](const decimal& x) { return base::round(x, 2); };
    // The reversal decides for the whole group: when it is zero, none of the job figures is
    // written, whatever the others hold.
    if (!q.job_rev.is_zero()) {
      w.number("H", 121, two(q.job_amt));
      w.number("I", 121, two(q.job_itc));
      w.number("H", 138, two(q.job_amt));
      w.number("I", 138, two(q.job_rev));
      w.number("L", 138, two(q.job_amt1));
      w.number("M", 138, two(q.job_rev1));
    }
    // Used by both cases below; does nothing when there is no branch transfer value.
    auto transfers = [&] {
      if (fg.vat18btf.is_zero()) return;
      w.number("J", 63, rupees(fg.vat18btf));
      w.text("G", 65, alltrim(fg.btcomdity));
      w.number("H", 65, rupees(fg.vat18btf));
      w.number("I", 65, "0");
    };
    // A manufacturing VAT figure selects the first case. Boxes 654 and 656 are set in both cases,
    // one on and one off, so the state they have in the template does not matter.
    if (!fg.mfg_vat.is_zero()) {
      w.box("Check Box 654", true);
      w.box("Check Box 656", false);
      w.number("J", 37, rupees(fg.mfg_vat));
      if (!fg.ent_tax.is_zero()) w.number("H", 23, "0");
      transfers();
    } else {
      w.box("Check Box 654", false);
      w.box("Check Box 656", true);
      if (!fg.ent_tax.is_zero()) w.number("H", 23, "0");
      // Needs both the flag from setup and a reversal amount; either one alone writes nothing.
      if (in.lub_revse && !fg.lubrev.is_zero()) {
        w.number("H", 100, rupees(fg.lubval));
        w.number("J", 100, "0");
        w.number("L", 100, rupees(fg.lubrev));
      }
      transfers();
      for (int row : {29, 30, 31, 33, 34}) w.number("J", row, "0");
      for (const char* col : {"F", "G", "H", "I"}) w.number(col, 52, "0");
    }
  }

  // Worksheet 3: job work and the contractees' TDS.
  {
    const std::string sh = "worksheet 3";
    sheet_writer w{t, sh};
    w.number("K", 25, "0");
    w.number("K", 26, rupees(fg.labour));
    w.number("K", 33, "0");
    if (!fg.salejob.is_zero()) {
      w.text("I", 33, "JOB WORK");
      w.number("K", 33, rupees(fg.salejob));
    }
    for (size_t i = 0; i < in.tds.size(); ++i) {
      const int row = 65 + static_cast<int>(i);
      // The first line uses the row already there. Each later one gets a row inserted and raises
      // A11 by one, so after three lines A11 is two higher than at the start.
      if (i > 0) {
        const std::string a11 = alltrim(t.value(sh + "!A11"));
        w.number("A", 11, std::to_string(std::atoi(a11.c_str()) + 1));
        t.insert_rows(sh, row - 1, 1);
        w.text("F", row, std::to_string(i + 1));
      }
      const tds_line& l = in.tds[i];
      w.text("G", row, l.name);
      w.text("H", row, l.pan);
      w.text("I", row, l.tin);
      w.number("J", row, rupees(l.tdson));
      w.number("K", row, rupees(l.amt));
      sum.tdsamt += l.amt;
      w.text("L", row, date_text(l.deposited));
      w.text("M", row, l.bkc);
      w.text("N", row, l.bk);
    }
  }

  // The checks against the books.
  {
    sheet_writer w6{t, "worksheet 6"};
    // The books' output tax less that of VAT-23 and less out19. With 10012 in the books, 10000 on
    // the sheet and no out19, O73 gets 12; beyond 50 either way the user is alerted as well. Equal
    // totals write nothing.
    if (fg.output != sum.sysout) {
      const decimal d = fg.output - sum.sysout - fg.out19;
      w6.number("O", 73, rupees(d));
      if (base::abs(d) > decimal(50))
        msg.alert("Please Check Worksheet at row no 73 their is some big R/off amount", "");
    }
    if (fg.inputvat != sum.sysin + sum.tdsamt + fg.ent_tax) {
      // The sign runs the other way from the output check: the sheets' figures less the books. If
      // VAT-24 gives 5000, the books 5004 and the other terms are zero, H136 gets -4.
      const decimal d = (sum.sysin + q.job_rev1 - q.job_rev) - fg.lubrev + sum.tdsamt + fg.ent_tax -
                        fg.inputvat;
      w6.number("H", 136, rupees(d));
      if (base::abs(d) > decimal(50))
        msg.alert("Please Check Worksheet at row no 136 their is some big R/off  amount", " ");
    }
    if (sum.sysent != fg.ent_tax)
      msg.alert("Entry Tax in Books " + text_of_n(fg.ent_tax, 12) + " In Dept. Form " +
                    text_of_n(sum.sysent, 12),
                " Please Check and Fill Entry Tax with Respective Voucher");
    // The amount left out of the O73 difference above is entered here by itself.
    if (!fg.out19.is_zero()) {
      sheet_writer w2{t, "worksheet 2"};
      w2.number("F", 22, "0");
      w2.number("I", 22, fg.out19);
    }
  }

  // Worksheet 4 and the payment section.
  {
    sheet_writer w{t, "worksheet 4"};
    // The rows above are set to zero, so that the exempted purchases appear in K37 alone.
    if (!sum.sysexp.is_zero()) {
      for (int row = 29; row <= 36; ++row) w.number("K", row, "0");
      w.number("K", 37, rupees(sum.sysexp));
    }
    w.number("K", 49, q.pnotvat);
    sheet_writer p{t, in.payment_sheet};
    const auto& a = q.amount;
    // These three are the amounts of the third month, in the layout read_efile_quarter gives.
    if (!(a[4] + a[5] + a[8]).is_zero()) p.number("I", 49, rupees(a[4] + a[5] + a[8]));
    const char* months[] = {"Payment made in 1st month", "Payment made in 2nd month",
                            "Payment made in 3rd month"};
    for (size_t m = 0; m < 3; ++m) {
      const decimal first = a[2 * m], second = a[2 * m + 1], third = a[6 + m];
      if ((first + second + third).is_zero()) continue;
      // The row belongs to the month, so a month without payment leaves a gap: a payment in the
      // second month only goes to row 64 and row 63 is not written.
      const int row = 63 + static_cast<int>(m);
      p.text("G", row, months[m]);
      const std::string no = digits(q.chall_no[m]);
      if (!no.empty()) p.number("I", row, as_number(no));
      // A challan number without any digit counts as none, and the payment is then entered as
      // cash.
      p.text("H", row, no.empty() ? "Cash" : "Cheque/DD");
      if (!q.paid_on[m].empty()) p.text("J", row, date_text(q.paid_on[m]));
      p.text("K", row, q.bank[m]);
      p.text("L", row, q.br_code[m]);
      p.number("M", row, first);
      p.number("N", row, second);
      p.number("O", row, third);
    }
  }

  // Worksheet 5.
  {
    sheet_writer w{t, "worksheet 5"};
    w.number("J", 26, rupees(q.pr_itc + q.itc_bf - q.otx_bf));
    // Rebuilds the gross sale from the positive lines of VAT-18 and VAT-23 and the record's sales
    // that are added to them, less e1sale. A gap of up to 2 rupees passes as rounding.
    const decimal s = rupees(sum.syssale + fg.saleexpr + fg.petsale + fg.labour + fg.salejob - fg.e1sale);
    if (base::abs(s - rupees(fg.grssale)) > decimal(2))
      msg.alert("Gross Sale in Books(Excluding Goods Return) " + text_of_n(fg.grssale, 12),
                "  In Dept. Form " + text_of_n(s, 12) + " Hence Change in Worksheet 5 Please Check");
    const decimal p = rupees(sum.syspur + fg.petpur + fg.purjob);
    if (base::abs(p - rupees(fg.purgrs)) > decimal(2))
      msg.alert("Gross Purchase in Books(Excluding Goods Return) " + text_of_n(fg.purgrs, 12),
                "In Dept. Form " + text_of_n(p, 12) + " Hence Change in Worksheet 5 Please Check");
    const auto& a = q.amount;
    // Even after an alert it is the rebuilt figures that are entered, not those of the books, so
    // the worksheet agrees with the detail sheets.
    w.number("K", 48, s);
    w.number("K", 49, p);
    w.number("K", 52, a[0] + a[1] + a[6]);
    w.number("K", 53, a[2] + a[3] + a[7]);
    w.number("K", 54, a[4] + a[5] + a[8]);
    w.number("K", 56, fg.vatrfund);
    w.number("K", 65, fg.saleexpr);
    if (!fg.vat23hss.is_zero()) {
      w.box("Check Box 1011", true);
      w.box("Check Box 1012", false);
      w.number("K", 64, rupees(fg.vat23hss));
    }
    if (!fg.purjob.is_zero()) {
      w.box("Check Box 975", true);
      w.box("Check Box 976", false);
      w.number("K", 51, rupees(fg.purjob));
    }
    // The flag from setup decides here, not the amounts: for a petrol pump both cells are written
    // even when they are zero.
    if (in.petropump) {
      w.box("Check Box 989", true);
      w.box("Check Box 990", false);
      w.number("K", 57, rupees(fg.petsale));
      w.number("K", 58, rupees(fg.petpur));
    }
    w.number("K", 68, sum.sysent);
    w.number("K", 69, "0");
    w.number("K", 70, "0");
  }

  msg.wait("Completed Please Validate Every Form Then Click VAT-15");
  // Done before write_efile saves, once all the sheets are filled.
  t.activate("INDEX SHEET");
  msg.wait_done();
  return sum;
}

}  // namespace vemo::vat::quarterly
