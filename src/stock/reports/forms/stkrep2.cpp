/*
 * Runs the stock ledger for a period and sends it to the viewer, a preview or a raw printer.
 * `run_ledger` puts dates, choices and the output letter into the context, and `show_ledger`
 * builds its options from that context alone, so whoever calls it must fill the context first. The
 * picked group travels in `ctx().report`, the picked item only as the current row of items.
 * `ledger_cb` serves the two routes that need a table; the raw route needs just the file.
 */
#include "stock/reports/forms/stkrep2.h"

#include <chrono>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_cursor.h"
#include "output/forms/report_dates.h"
#include "output/names.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "platform/print_raw.h"
#include "platform/report_text.h"
#include "runtime/wait.h"
#include "stock/reports/forms/grid_part.h"
#include "stock/reports/forms/stkrep.h"
#include "stock/reports/stkrep2.h"
#include "ui_stkrep2.h"

namespace vemo::stock::reports {

table::area& ledger_cb(table::session& s, const ledger_options& o,
                       const std::function<void(std::string_view)>& progress) {
  // The loader and the cursor are made from this one structure, so the records built while the
  // text is written fit `cb`.
  table::structure l;
  l.add("narr", 'C', 106);
  l.add("vno", 'N', 6);
  l.add("vdt", 'D', 8);
  l.add("vtyp", 'C', 2);
  l.add("bal", 'N', 11, 3);
  // The report outlives the loader, which reads its pieces until it ends.
  platform::text_report r;
  output::report_loader load(l);
  r.hand_pieces([&load](std::string_view piece) { load.feed(piece); });
  write_stock_ledger(s, o, r, progress);
  // The last piece of text has to reach the loader before `load.into` empties it, or the end of
  // the ledger would be missing from `cb`.
  r.hand_rest();
  r.save(ledger_file());
  table::area& cb = s.create_cursor("cb", l);
  load.into(cb);
  return cb;
}

void show_ledger(platform::program& prog, table::session& s, const output::report_outputs& out,
                 QWidget* caller) {
  runtime::context& ctx = prog.ctx();
  const ledger_options o = ledger_options_of(ctx);
  std::filesystem::path file;
  table::area* cb = nullptr;
  {
    // The inner block ends the wait message before a viewer or preview opens.
    runtime::wait_scope wait(prog.msg(), "Please Wait ........");
    // The item's name as the progress, redrawn at most ten times a second.
    auto shown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const auto progress = [&prog, &shown](std::string_view name) {
      const auto now = std::chrono::steady_clock::now();
      // `shown` starts a second in the past, so the first name passes at once. With names at 0, 40
      // and 130 ms the first and third are drawn: 40 is under the limit, 130 is over it.
      if (now - shown < std::chrono::milliseconds(100)) return;
      shown = now;
      prog.msg().wait(name);
    };
    if (o.screen || o.windows_printer)
      cb = &ledger_cb(s, o, progress);
    else
      file = stkrep2(s, o, progress);
  }
  if (o.screen) {
    if (prog.forms().has(output::names::showdet))
      prog.forms().open(output::names::showdet, caller, 11);
  } else if (o.windows_printer) {
    // `cb` is set here, since the same option chose `ledger_cb` above; `file` is filled only on
    // the raw route below.
    const platform::report_document doc = stock_report("srep1", *cb, ctx);
    if (out.preview) out.preview(doc, "Stock Ledger");
  } else {
    platform::print_raw(file.string(), platform::raw_command_from_setting(ctx.output.raw_print));
  }
}

stkrep2_form::stkrep2_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stkrep2>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_tdt);
  u.grp1->setChecked(true);
  u.item1->setChecked(true);
  // The report fields are shared with the other option forms, so a group picked in one of them is
  // dropped here; 1 stands for all groups and all items.
  runtime::report_vars& o = ctx().report;
  o.grpcd.clear();
  o.grpnm.clear();
  o.choice1 = o.choice2 = 1;
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { selective_group(); });
  on_click(u.item2, [this] { selective_item(); });
  on_click(u.screen, [this] { run_ledger(false); });
  on_click(u.print, [this] { run_ledger(true); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
  u.from->setFocus();
}

stkrep2_form::~stkrep2_form() = default;

bool stkrep2_form::from_left() {
  // The helper gives the text of the refusal, or null when the date is accepted.
  const char* refusal = output::from_refusal(ui_->from);
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

bool stkrep2_form::to_left() {
  const char* refusal = output::to_refusal(ui_->from, ui_->to, "Invalid Date");
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void stkrep2_form::selective_group() {
  pick_group(*this, s_);
  ui_->grpname->setText(QString::fromStdString(ctx().report.grpnm));
}

void stkrep2_form::selective_item() {
  table::area& items = data::open(s_, "items");
  // A filter left on items would hide rows from the pick list, so it goes first.
  items.clear_filter();
  data::set_order(items, "item_desc");
  items.go_top();
  if (prog().forms().has(common::names::itemlst))
    prog().forms().open(common::names::itemlst, this, std::string());
  // On an empty table there is no row to read, and the name box is blanked.
  const bool at = !items.eof() && !items.bof();
  ui_->itemname->setText(
      at ? platform::shown(base::alltrim(items.text("item_desc")), items.codepage()) : QString());
}

void stkrep2_form::run_ledger(bool printer) {
  // Esc leaves a box untested, so both tests run again; the dereferences below count on dates that
  // have passed.
  if (!from_left() || !to_left()) return;
  auto& u = *ui_;
  runtime::context& c = ctx();
  c.doc.fdt = *output::typed_date(u.from);
  c.doc.tdt = *output::typed_date(u.to);
  c.report.choice1 = u.grp2->isChecked() ? 2 : 1;
  c.report.choice2 = u.item2->isChecked() ? 2 : 1;
  c.output.psf = printer ? "P" : "S";
  show_ledger(prog(), s_, out_, this);
}

}  // namespace vemo::stock::reports
