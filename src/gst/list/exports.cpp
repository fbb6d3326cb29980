/*
 * Reads the bills held in the cursor `salelst` and turns them into PDF files or filled workbooks.
 * The PDF run collects the wanted bill numbers first, then seeks them one at a time in the stored
 * bills and hands each print to the caller's writer. The workbook exports walk the cursor twice or
 * go through a second cursor: amounts are gathered first, cells written after. They share the
 * session's open tables, so the filter, order and row of `salelst` decide what is written and in
 * what order. Both workbooks number their rows while walking, so the order must be set before that
 * walk.
 */
#include "gst/list/exports.h"

#include <filesystem>
#include <set>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/list/sales_list.h"
#include "gst/print/layouts.h"
#include "gst/print/print_data.h"
#include "gst/sales/bill_changes.h"
#include "gst/sales/bills.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// Rounding comes before the text conversion, so 41.9 gives 42 and not 41. A value beyond the range
// of long makes std::stol throw.
long whole(const decimal& d) { return std::stol(base::round(d, 0).str(0)); }

// The listed bill rows that are not cancelled, in the list's current order.
template <class F>
void each_bill(area& list, F body) {
  // The early return skips only the current row; the scan goes on with the next one. `body` gets
  // the area itself and may write to the row, as export_epr() does with `qty`.
  list.scan([&](area& a) {
    if (!bill_row(a) || a.text("can_inv") == "Y") return;
    body(a);
  });
}

// Kind "G", series "A" and number 12 give "GA12", the number unpadded. With a one-letter kind and
// series, five digits just fill the seven characters of `invno` in `qmcreb`.
std::string bill_number(const area& a) {
  return a.text("rv") + a.text("sr") + std::to_string(whole(a.get("num").number()));
}

// Takes one letter, so only columns A to Z can be addressed: cell('B', 3) is "B3".
std::string cell(char col, int row) { return std::string(1, col) + std::to_string(row); }

}  // namespace

// The number is not padded and a blank series leaves no gap: kind "G", series " " and number 7
// give INV-G7.PDF. The same bill gets the same path on a later run.
std::string bulk_pdf_file(std::string_view kind, std::string_view series, long num) {
  return base::to_host("\\xlsfile\\INVOICE\\INV-" + base::alltrim(kind) + base::alltrim(series) +
                       std::to_string(num) + ".PDF")
      .string();
}

int each_listed_bill(table::session& s, runtime::messages& msg, std::string_view kind,
                     std::string_view series, long from, long to,
                     const std::function<void(long)>& each,
                     const std::function<std::string(long)>& not_found) {
  area& list = s.select("salelst");
  // The row values below are compared with their blanks, so both keys are brought to one
  // character: an empty series becomes " " and matches bills without a series.
  const std::string k = base::padr(kind, 1), sr = base::padr(series, 1);
  // The numbers the list shows as bills of the kind and series (filter included).
  std::set<long> listed;
  // Collecting before the first seek lets `each` move any table without disturbing this scan. The
  // set also puts the numbers in ascending order whatever the list's order, and holds a repeated
  // number once. There is no test of `can_inv` here, so cancelled bills are taken too.
  list.scan([&](area& a) {
    if (bill_row(a) && a.get("rv").text() == k && a.get("sr").text() == sr)
      listed.insert(whole(a.get("num").number()));
  });
  list.go_top();
  int taken = 0;
  // With 3, 5 and 9 listed, a range of 4 to 8 starts at 5 and ends before 9. Numbers absent from
  // the list are passed over without a message, and a `from` above `to` takes nothing.
  for (auto it = listed.lower_bound(from); it != listed.end() && *it <= to; ++it) {
    const long n = *it;
    // A bill that was listed but is not found is told and skipped, and does not count in the
    // result.
    if (!go_bill(s, kind, series, n)) {
      msg.box(not_found ? not_found(n) : std::string(invoice_not_found), "", runtime::buttons::ok);
      continue;
    }
    each(n);
    ++taken;
  }
  return taken;
}

int bulk_invoice_pdfs(table::session& s, runtime::context& ctx, runtime::messages& msg,
                      std::string_view kind, std::string_view series, long from, long to, int copy,
                      const pdf_writer& pdf, const std::string& layout_folder) {
  const std::string style = base::alltrim(data::setting(s, "printset", "gst_prn"));
  const char* captions[] = {"fst_copy", "snd_copy", "trd_copy", "frt_copy"};
  // Copies 1 to 4 pick captions[0] to captions[3]; any other copy prints with an empty caption
  // instead of reading outside the array.
  const std::string caption = copy >= 1 && copy <= 4
                                  ? base::alltrim(data::setting(s, "printset", captions[copy - 1]))
                                  : std::string();
  const std::string folder = layout_folder.empty() ? platform::layout_folder() : layout_folder;
  // Style, caption and layout are the same for the whole run, so they are read once, before the
  // walk.
  const platform::report_layout layout = invoice_layout(folder, "gstprn" + style);
  print_options opt;
  opt.action = print_action::screen;
  opt.bulk = true;
  opt.layout_folder = folder;
  const int written = each_listed_bill(s, msg, kind, series, from, to, [&](long n) {
    const invoice_print p = print_data(s, ctx, kind, series, opt);
    platform::report_input in;
    // Looked up again for each bill, after print_data() has run, and put on its first row for the
    // report.
    area& tmp = s.select("tmpbill");
    tmp.go_top();
    in.cursor = &tmp;
    in.variables = p.vars;
    // Set after the bill's own variables are copied in, so these values replace any of the same
    // name.
    in.variables["PRNCOPY"] = value(caption);
    in.variables["PERFORMA"] = value(std::string("N"));
    in.picture_folder = base::program_folder().string();
    const std::string file = bulk_pdf_file(kind, series, n);
    // Must come before `pdf` opens the file; it does nothing when the folder is already there.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    pdf(platform::run_report(layout, in), file);
  });
  ctx.output.prefixinv.clear();
  msg.notice("Completed ......");
  return written;
}

std::string workbook_template_file(const std::string& name, const std::string& folder) {
  const std::filesystem::path dir = folder.empty() ? platform::layout_folder() : folder;
  std::error_code ec;
  // The error code keeps a folder that cannot be opened from throwing here: the loop then has no
  // entries and the failure below names the file. The path returned has the spelling found on
  // disk.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (base::upper(e.path().filename().string()) == base::upper(name)) return e.path().string();
  throw base::failure("File " + (dir / name).string() + " does not exist !");
}

void export_epr(table::session& s, const runtime::context& ctx, const std::string& template_file,
                const std::string& out) {
  area& list = s.select("salelst");
  area& lines = data::open(s, "billdata");
  // The tag `idvrnum` may or may not have the series in its key. The prefix sought below must
  // follow the key, or no line would match.
  const bool line_sr =
      base::upper(ledger::tag_of(lines, "idvrnum").def().key).find("ID_SR") != std::string::npos;
  const table::structure& l = lines.layout();
  // Column positions are found once for all bills. A line table without `id_sr` gives a negative
  // `sc`, and the series test is then skipped.
  const int vr = lines.column("id_vr"), nm = lines.column("id_num"), sc = lines.column("id_sr"),
            qc = lines.column("id_qty");
  // First pass: only the quantities are written, into the list cursor, for the second pass to
  // read.
  each_bill(list, [&](area& a) {
    const std::string k = a.get("rv").text(), sr = a.get("sr").text();
    const long num = whole(a.get("num").number());
    const decimal n(static_cast<long long>(num));
    decimal qty;
    // Kind "G", series "A" and number 42 seek "GA   42", or "G   42" when the key has no series.
    // In the second case lines of other series with the same number come up too, so kind, number
    // and series are checked again on the record. A bill without lines gets 0.
    ledger::for_each_with_prefix(
        lines, "idvrnum", k + (line_sr ? sr : "") + base::padl(std::to_string(num), 5),
        [&](uint32_t, const std::string& rec) {
          if (table::column_value(l[size_t(vr)], rec, l).text() != k) return;
          if (table::column_value(l[size_t(nm)], rec, l).number() != n) return;
          if (sc >= 0 && table::column_value(l[size_t(sc)], rec, l).text() != sr) return;
          qty = qty + table::column_value(l[size_t(qc)], rec, l).number();
        });
    a.replace("qty", value(qty));
  });
  // Set between the passes, because the serial numbers and sheet rows follow the walk below.
  list.set_order("imnum");

  platform::workbook_template t(template_file);
  // The quotes belong to the reference: a sheet name with a space needs them.
  const std::string sheet = "'Purchase Entry'!";
  t.text(sheet + "B1", base::alltrim(ctx.year.org_fy));
  // `row` and `sn` advance together, so the first bill is number 1 in row 3.
  int row = 3, sn = 0;
  each_bill(list, [&](area& a) {
    auto at = [&](char c) { return sheet + cell(c, row); };
    t.number(at('A'), decimal(++sn));
    t.text(at('B'), "Brand Owner");
    t.text(at('C'), a.text("party"));
    t.text(at('D'), base::alltrim(a.text("padd1") + " " + a.text("town")));
    t.text(at('E'), base::rtrim(a.get("pos").text()));
    t.text(at('F'), a.text("phone"));
    t.text(at('I'), "Flexible Plastic");
    t.text(at('J'), a.get("date").day().dmy());
    t.number(at('K'), base::round(a.get("qty").number(), 0));
    t.text(at('M'), a.text("pgstin"));
    // The four taxes are added first and the sum rounded once, so rounding differences of the
    // parts do not add up.
    t.number(at('N'), base::round(a.get("sgst").number() + a.get("cgst").number() +
                                      a.get("igst").number() + a.get("agst").number(),
                                  2));
    t.number(at('O'), base::round(a.get("netamt").number(), 2));
    t.text(at('P'), bill_number(a));
    ++row;
  });
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  t.save_as(out);
  list.go_top();
}

void export_rebate(table::session& s, const runtime::context& ctx, base::date from, base::date to,
                   const std::string& template_file, const std::string& out) {
  area& list = s.select("salelst");
  area& reb = s.create_cursor("qmcreb", data::layout({{"sn", 'N', 6},
                                                      {"invno", 'C', 7},
                                                      {"invdt", 'D'},
                                                      {"breg", 'C', 11},
                                                      {"bname", 'C', 40},
                                                      {"borg", 'C', 35},
                                                      {"brank", 'C', 15},
                                                      {"qmcsr", 'C', 10},
                                                      {"invamt", 'N', 10, 2},
                                                      {"gstamt", 'N', 10, 2},
                                                      {"rebgst", 'N', 10, 2},
                                                      {"netamt", 'N', 10, 2}}));
  area& bm = data::open(s, "billmst");
  // Null when there is no agent table; the rebate rows are then written without the agent's
  // columns.
  area* agents = data::open_if_exists(s, "agtmst");
  list.set_order("imnum");
  int sn = 0;
  decimal tinv, tgst, treb, tnet;
  each_bill(list, [&](area& a) {
    const decimal sg = a.get("sgst").number(), cg = a.get("cgst").number(),
                  ag = a.get("agst").number(), net = a.get("netamt").number();
    // Used when the bill is not found in `billmst`: net 100 with 9 and 9 of tax gives 118. A
    // stored bill replaces it with its own `im_grs_amt`.
    decimal inv = net + sg + cg + ag;
    // A filter left on `billmst` could hide the bill from the lookup. find_bill() gives a record
    // number, with 0 for not found.
    bm.clear_filter();
    if (const uint32_t at =
            find_bill(s, a.text("rv"), a.get("sr").text(), whole(a.get("num").number()))) {
      bm.go(at);
      inv = bm.get("im_grs_amt").number();
    }
    // State tax 2.50 and central tax 2.50 give `gstamt` 10.00 and `rebgst` 5.00; `agst` is added
    // once and has no part in the rebate.
    table::changes r = {{"sn", value(decimal(++sn))},
                        {"invno", value(bill_number(a))},
                        {"invdt", value(a.get("date").day())},
                        {"invamt", value(inv)},
                        {"gstamt", value((sg + cg) * decimal(2) + ag)},
                        {"rebgst", value(sg + cg)},
                        {"netamt", value(net)}};
    const std::string code = a.text("agtcd");
    if (agents && !code.empty()) {
      agents->set_order("");
      if (agents->locate([&](const area& g) { return g.text("agt_code") == code; })) {
        const std::string reg = agents->text("qmc_regno");
        // The registration number is cut to the 11 characters of `breg`. A service code other than
        // "R", blank included, is written as "Service". Without a matching agent these five
        // columns are not set.
        r.insert(r.end(),
                 {{"breg", value(reg.substr(0, std::min<size_t>(11, reg.size())))},
                  {"bname", value(agents->text("agt_name", table::trimmed::none))},
                  {"borg", value(agents->text("qmc_org", table::trimmed::none))},
                  {"brank", value(agents->text("qmc_rank", table::trimmed::none))},
                  {"qmcsr", value(agents->text("qmc_sr") == "R" ? "Retired" : "Service")}});
      }
    }
    reb.append(r);
    tinv = tinv + inv;
    tgst = tgst + (sg + cg) * decimal(2) + ag;
    treb = treb + sg + cg;
    tnet = tnet + net;
  });

  platform::workbook_template t(template_file);
  const std::string sheet = "rebate!";
  t.text(sheet + "A1", base::alltrim(ctx.company.org_name) + "   GST REBATE REPORT " +
                           "FROM : " + from.dmy() + " TO " + to.dmy());
  int row = 3;
  auto money = [&](char c, int at, const decimal& v) {
    // A zero writes nothing, so the cell keeps what the template has there.
    if (!v.is_zero()) t.number(sheet + cell(c, at), base::round(v, 2));
  };
  reb.scan([&](area& r) {
    auto at = [&](char c) { return sheet + cell(c, row); };
    t.number(at('A'), r.get("sn").number());
    t.text(at('B'), r.text("breg"));
    t.text(at('C'), r.text("brank"));
    t.text(at('D'), r.text("bname"));
    t.text(at('E'), r.text("borg"));
    t.text(at('F'), r.text("qmcsr"));
    t.text(at('G'), r.text("invno"));
    t.text(at('H'), r.get("invdt").day().dmy());
    money('I', row, r.get("invamt").number());
    money('J', row, r.get("gstamt").number());
    money('K', row, r.get("rebgst").number());
    money('L', row, r.get("netamt").number());
    ++row;
  });
  // `row` is already one past the last bill: two bills fill rows 3 and 4, leave 5 empty and put
  // the total in 6.
  const int total = row + 1;
  for (char c = 'A'; c <= 'L'; ++c) t.style_like(sheet + cell(c, total), "total_fill");
  t.text(sheet + cell('G', total), "TOTAL: ");
  money('I', total, tinv);
  money('J', total, tgst);
  money('K', total, treb);
  money('L', total, tnet);
  // Applied after the fill, and only to the label and the four amounts.
  for (char c : {'G', 'I', 'J', 'K', 'L'}) t.style_like(sheet + cell(c, total), "total_bold");
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  t.save_as(out);
  list.set_order("");
  list.go_top();
}

}  // namespace vemo::gst
