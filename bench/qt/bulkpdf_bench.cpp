// Bulk invoice PDFs of the VAT sale list: 200 bills of kind V (three lines each)
// exported one PDF per bill through the single-tax exporter and the report
// painter, as the sale list's "All Invoice PDF" does. It should take under 20 s.
//
// Built only with the Qt layers (the painter needs a GUI application; the
// offscreen platform is used). The year is the installation's template with a
// party, an item, a sale type and the bills, written once to
// $TMPDIR/vemo_bulkpdf_bench.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/paths.h"
#include "data/open.h"
#include "data/schema/installation.h"
#include "gst/list/sales_list.h"
#include "gst/menu/cursors.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "table/session.h"
#include "vat/billtools/bulkinv.h"
#include "vat/bills/forms/print1.h"

namespace fs = std::filesystem;
namespace vt = vemo::table;
using vt::value;
using vemo::base::date;
using vemo::base::decimal;

namespace {

// Times bulkinv, which prints a generated year of bills to PDF files. ensure_year installs a
// template, spreads it over a program folder and a year folder, and adds the settings, one party,
// one item and the bills. The benchmark points the program's global paths at that folder, opens
// the tables and lists the bills in a cursor. bulkinv gets its range from the request, its answers
// from a scripted message object and its output through a callback. main has to create the Qt
// application before the benchmarks run.
constexpr int bills = 200;

fs::path program() { return fs::temp_directory_path() / "vemo_bulkpdf_bench"; }

// Parsing from text keeps amounts such as 100.00 exact, with no step through a binary fraction.
decimal dec(const char* s) { return decimal::parse(s); }

void ensure_year() {
  const fs::path p = program();
  if (fs::exists(p / "done")) return;
  fs::remove_all(p);
  const fs::path tpl = p / "template";
  fs::create_directories(tpl);
  vemo::data::install(tpl, "$stored$", vemo::data::template_level::top);
  const fs::path year = p / "ABC" / "2024";
  fs::create_directories(year);
  // The template's data files become the year, and the plain files beside them go to the program
  // folder. copy_file fails when the target exists, which the removal at the start rules out.
  for (const auto& e : fs::directory_iterator(tpl / "data"))
    fs::copy_file(e.path(), year / e.path().filename());
  for (const auto& e : fs::directory_iterator(tpl))
    if (e.is_regular_file()) fs::copy_file(e.path(), p / e.path().filename());
  fs::remove_all(tpl);

  vt::session s(p.string());
  s.set_path("ABC\\2024\\");
  vemo::data::open_all(s, {"billmst", "billdata", "actmst", "items", "grp_mst", "vou_trn",
                           "printset", "invsetup"});
  auto& ps = s.select("printset");
  // The table may come from the template without a row. replace needs a current record, so a blank
  // one is added when the table is at its end straight after go_top.
  ps.go_top();
  if (ps.eof()) ps.append_blank();
  ps.replace({{"prnstyle", value("1")},
              {"mul_tax", value("N")},
              {"lgrbal", value("Y")},
              {"fst_copy", value("ORIGINAL")},
              {"snd_copy", value("DUPLICATE")}});
  // The code "VT" is the sale type of each bill below, and the rate 5 is the one in the bills and
  // their lines, so these have to stay equal.
  s.select("invsetup").append({{"sl_code", value("VT")},
                               {"sl_name", value("SALE VT")},
                               {"b_copies", value(1)},
                               {"tax_rt", value(dec("5"))},
                               {"prn_tax", value("VAT")}});
  s.select("actmst").append({{"am_code", value("P001")},
                             {"am_name", value("RAM TRADERS")},
                             {"am_add1", value("MAIN ROAD")},
                             {"am_town", value("JAIPUR")},
                             {"am_obal", value(dec("100.00"))}});
  s.select("items").append({{"item_code", value("I001")},
                            {"item_desc", value("WHEAT")},
                            {"item_unit", value("KG")},
                            {"item_grpcd", value("G001")}});
  s.select("grp_mst").append({{"group_code", value("G001")}, {"group_name", value("GRAINS")}});
  for (int n = 1; n <= bills; ++n) {
    // Days run from 1 to 28 and so stay within April: n = 1 gives 2 April, n = 27 gives 28 April
    // and n = 28 goes back to 1 April.
    const date day(2024, 4, 1 + n % 28);
    // The figures of a bill agree with its lines and its voucher leg: 4 at 250 is 1000 a line,
    // three lines make 3000, 5 percent of that is 150, and the net 3150 is what the party is
    // debited.
    s.select("billmst").append({{"im_vr", value("V")},          {"im_num", value(n)},
                                {"im_date", value(day)},         {"im_ccode", value("P001")},
                                {"im_pty", value("RAM TRADERS")}, {"im_sltype", value("VT")},
                                {"im_bc", value("B")},           {"im_grs_amt", value(dec("3000.00"))},
                                {"im_txb_amt", value(dec("3000.00"))},
                                {"im_taxamt", value(dec("150.00"))}, {"im_tax", value(dec("5"))},
                                {"im_net_amt", value(dec("3150.00"))}});
    for (int l = 0; l < 3; ++l)
      s.select("billdata").append({{"id_vr", value("V")},        {"id_num", value(n)},
                                   {"id_date", value(day)},       {"id_icode", value("I001")},
                                   {"id_qty", value(dec("4"))},   {"id_rate", value(dec("250"))},
                                   {"id_tax", value(dec("5"))},   {"id_amt", value(dec("1000.00"))}});
    s.select("vou_trn").append({{"vou_acode", value("P001")},
                                {"vou_date", value(day)},
                                {"vou_type", value("SL")},
                                {"vou_no", value(n)},
                                {"vou_dc", value("D")},
                                {"vou_amt", value(dec("3150.00"))}});
  }
  // The tables are closed before the marker is written, so the marker stands only for a finished
  // year.
  s.close_all();
  std::ofstream(p / "done") << "1";
}

void BM_bulk_invoice_pdfs(benchmark::State& state) {
  ensure_year();
  vemo::base::set_program_folder(program());
  vemo::base::set_drive_root(program());
  // The layouts are read from the source tree, whose path is built in as a macro, and not from the
  // generated folder.
  vemo::platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  vt::session s(program().string());
  s.set_path("ABC\\2024\\");
  vemo::data::open_all(s, {"billmst", "billdata", "actmst", "items", "grp_mst", "vou_trn",
                           "printset", "invsetup"});
  vemo::runtime::context ctx;
  ctx.company.org_code = "ABC";
  ctx.company.org_cc = "0001";
  ctx.company.org_name = "SHREE STORES";
  ctx.year.org_fy = "2024-2025";
  // The kind "V" and the series of one space are the same as in the rows of the sale list below.
  ctx.doc.vr = "V";
  ctx.doc.invsr = " ";
  vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::bill);
  // Painting happens inside this callback, so writing the PDF files is part of the measured time.
  const vemo::gst::pdf_writer pdf = [](const vemo::platform::report_document& d,
                                       const std::string& f) {
    vemo::platform::write_report_pdf(d, f);
  };
  vemo::vat::billtools::bulk_request r;
  r.from = 1;
  r.to = bills;
  r.copy = 1;
  size_t files = 0;
  for (auto _ : state) {
    vt::area& l = vemo::gst::create_salelst(s);
    // The list runs from bill 200 down to bill 1, and go_top then puts the cursor on bill 200.
    for (int n = bills; n >= 1; --n)
      l.append({{"rowkind", value("B")}, {"num", value(n)}, {"rv", value("V")}, {"sr", value(" ")}});
    l.go_top();
    vemo::runtime::scripted_messages msg;
    // Messages are answered from a queue, as nobody is there to press a key. 202 answers are laid
    // in, two more than there are bills, and the object is new in each iteration, so leftover
    // answers do not pile up.
    for (int i = 0; i < bills + 2; ++i) msg.answer(vemo::runtime::choice::ok);
    files = vemo::vat::billtools::bulkinv(s, ctx, msg, r, vemo::vat::vat_print_rules(), pdf).size();
    benchmark::DoNotOptimize(files);
  }
  // The count of the last iteration. With one PDF per bill it should read 200; a lower figure
  // means the time covers fewer bills.
  state.counters["files"] = static_cast<double>(files);
}
// One iteration exports the whole range, so the reported time is for 200 bills and not for one.
BENCHMARK(BM_bulk_invoice_pdfs)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is constructed, so the variable has to be
  // set before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Must stay alive until the benchmarks are done, because the painter works under it. Qt takes
  // its own options out of argv first, and the benchmark library then reads the rest.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
