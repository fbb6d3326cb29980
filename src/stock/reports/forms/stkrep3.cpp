/*
 * Runs the party-wise sale and purchase report to a preview, a PDF or a workbook. The pickers keep
 * the chosen codes in `party_` and `item_`, so a run does not depend on where actmst and items
 * stand by then. `run_report` copies dates and choices into the context and into `party_options`,
 * then calls `stkrep3`, which writes a text file. The workbook is made from the cursor `cb1`
 * handed to that call, while preview and PDF load the text file into `cb` and lay it out.
 */
#include "stock/reports/forms/stkrep3.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_cursor.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "platform/report_xlsx.h"
#include "runtime/wait.h"
#include "stock/reports/forms/grid_part.h"
#include "stock/reports/stkrep3.h"
#include "ui_stkrep3.h"

namespace vemo::stock::reports {

using base::alltrim;

stkrep3_form::stkrep3_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stkrep3>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_tdt);
  u.party1->setChecked(true);
  u.item1->setChecked(true);
  u.type1->setChecked(true);
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.party2, [this] { selective_party(); });
  on_click(u.item2, [this] { selective_item(); });
  on_click(u.screen, [this] { run_report(1); });
  on_click(u.pdf, [this] { run_report(2); });
  on_click(u.excel, [this] { run_report(3); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
  u.from->setFocus();
}

stkrep3_form::~stkrep3_form() = default;

bool stkrep3_form::from_left() {
  // A null result means the date is accepted; otherwise it is the message to show.
  const char* refusal = output::from_refusal(ui_->from);
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

bool stkrep3_form::to_left() {
  const char* refusal = output::to_refusal(ui_->from, ui_->to, "Invalid Date");
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void stkrep3_form::selective_party() {
  table::area& act = data::open(s_, "actmst");
  // The filter is cleared and the name order set before the list opens; the row it leaves current
  // is then taken as the choice. Without a registered list that is the first party by name.
  act.clear_filter();
  data::set_order(act, "act_name");
  act.go_top();
  if (prog().forms().has(common::names::actlst))
    prog().forms().open(common::names::actlst, this, std::string());
  const bool at = !act.eof() && !act.bof();
  party_ = at ? alltrim(act.text("am_code")) : std::string();
  // The party is also put in grpcd and grpnm, the fields in which the stock forms otherwise carry
  // a picked group.
  ctx().report.grpcd = party_;
  ctx().report.grpnm = at ? alltrim(act.text("am_name")) : std::string();
  ui_->partyname->setText(at ? platform::shown(alltrim(act.text("am_name")), act.codepage())
                             : QString());
}

void stkrep3_form::selective_item() {
  table::area& items = data::open(s_, "items");
  items.clear_filter();
  data::set_order(items, "item_desc");
  items.go_top();
  if (prog().forms().has(common::names::itemlst))
    prog().forms().open(common::names::itemlst, this, std::string());
  const bool at = !items.eof() && !items.bof();
  // Kept as a code, since the table may have moved by the time the report runs; blank when items
  // has no current row.
  item_ = at ? alltrim(items.text("item_code")) : std::string();
  ui_->itemname->setText(at ? platform::shown(alltrim(items.text("item_desc")), items.codepage())
                            : QString());
}

void stkrep3_form::run_report(int psf) {
  // Both boxes are tested again because Esc skips the test on leaving them, and the dates are
  // dereferenced just below.
  if (!from_left() || !to_left()) return;
  auto& u = *ui_;
  runtime::context& c = ctx();
  c.doc.fdt = *output::typed_date(u.from);
  c.doc.tdt = *output::typed_date(u.to);
  c.report.choice1 = u.party2->isChecked() ? 2 : 1;
  c.report.choice2 = u.item2->isChecked() ? 2 : 1;
  // Type 1 is also the answer when neither of the other two buttons is checked.
  c.report.choice3 = u.type2->isChecked() ? 2 : u.type3->isChecked() ? 3 : 1;
  party_options o;
  o.from = c.doc.fdt;
  o.to = c.doc.tdt;
  o.one_party = c.report.choice1 == 2;
  o.one_item = c.report.choice2 == 2;
  // `party_` and `item_` keep the last pick even after a return to all parties or all items, so
  // the codes count only together with `one_party` and `one_item`.
  o.party = party_;
  o.item = item_;
  o.type = c.report.choice3;
  o.org_name = c.company.org_name;
  // Stays null for preview and PDF, and goes to `stkrep3` as null.
  table::area* cb1 = nullptr;
  if (psf == 3) {
    table::structure l;
    l.add("pcode", 'C', 4);
    l.add("a1", 'C', 1);
    l.add("a2", 'N', 6);
    l.add("a3", 'C', 16);
    l.add("a4", 'C', 38);
    l.add("a5", 'C', 1);
    l.add("a6", 'N', 11, 3);
    l.add("a7", 'C', 1);
    l.add("a8", 'N', 13, 2);
    l.add("a9", 'C', 1);
    l.add("a10", 'N', 11, 3);
    l.add("a11", 'C', 1);
    l.add("a12", 'N', 13, 2);
    l.add("a13", 'C', 1);
    l.add("vno", 'N', 6);
    l.add("vdt", 'D', 8);
    l.add("vtyp", 'C', 2);
    l.add("bal", 'N', 11, 3);
    l.add("a14", 'N', 12, 3);
    // The cursor has to exist before `stkrep3` runs, which gets it by pointer.
    cb1 = &s_.create_cursor("cb1", l);
  }
  std::filesystem::path file;
  {
    runtime::wait_scope wait(msg(), "Please Wait .....");
    file = stkrep3(s_, o, cb1);
  }
  if (psf == 3) {
    const std::string out = xls_file("salerep.xlsx");
    // Filling the cursor can leave it on another row, so it is set to the first one before the
    // export.
    cb1->go_top();
    platform::write_cursor_xlsx(*cb1, out);
    if (out_.show) out_.show(out);
    // The workbook route ends here: the text file is not loaded and `cb` is left as it was.
    return;
  }
  table::structure l;
  // The text column is 126 wide, against 106 in the stock ledger; the four key columns after it
  // are the same.
  l.add("narr", 'C', 126);
  l.add("vno", 'N', 6);
  l.add("vdt", 'D', 8);
  l.add("vtyp", 'C', 2);
  l.add("bal", 'N', 11, 3);
  table::area& cb = s_.create_cursor("cb", l);
  output::append_report(cb, file.string());
  const platform::report_document doc = stock_report("srep1", cb, c);
  if (psf == 2) {
    const std::string pdf = xls_file("salerep.pdf");
    if (out_.pdf) out_.pdf(doc, pdf);
    // Comes after the PDF call, because it opens the file written there.
    if (out_.show) out_.show(pdf);
  } else if (out_.preview) {
    out_.preview(doc, "Party Wise Sale/Purchase");
  }
}

}  // namespace vemo::stock::reports
