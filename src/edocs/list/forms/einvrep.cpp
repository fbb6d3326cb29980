/*
 * Collects the choices for the e-invoice list, has einvrep() fill the cursor tcsrep, and sends
 * that cursor to a workbook, a PDF or the preview. The constructor opens the tables it needs, sets
 * the default period and ties each output button to run() with its letter. run() repeats the date
 * checks of the two fields, builds the options from the buttons and the picked party, and only
 * then calls einvrep(). The picked party lives in selpty_ between pick_party() and run().
 */
#include "edocs/list/forms/einvrep.h"

#include <QLineEdit>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/registry.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_einvrep.h"

namespace vemo::edocs {

namespace {

using table::value;

// A table that is already open is taken as it stands, with its order and row, which is why
// pick_party puts both in order before it returns.
table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

}  // namespace

einvrep_form::einvrep_form(platform::program& prog, table::session& s, gst::print_outputs out,
                           QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::einvrep>()), s_(s), out_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The notes' table is opened by the run that lists them: a year without it
  // still lists its bills.
  for (const char* t : {"actmst", "printset"}) opened(s_, t);
  const auto& y = ctx().year;
  base::date today = base::date::today();
  u.from->setText(QString::fromStdString(y.org_fdt.dmy()));
  // The end defaults to today but no later than the year's last day: for a year ending 31 March,
  // opening the form on 10 June gives 31 March.
  u.to->setText(QString::fromStdString((today > y.org_end ? y.org_end : today).dmy()));
  for (QLineEdit* e : {u.from, u.to}) platform::make_date_box(e);
  field(u.from, {[this](Qt::Key k) { return from_left(k); }, {}, true});
  field(u.to, {[this](Qt::Key k) { return to_left(k); }, {}, true});
  on_click(u.all_party, [this] { selpty_.clear(); });
  on_click(u.selective, [this] { pick_party(); });
  on_click(u.preview, [this] { run('S'); });
  on_click(u.xls, [this] { run('X'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

einvrep_form::~einvrep_form() = default;

std::optional<base::date> einvrep_form::typed(const QLineEdit* e) const {
  return platform::typed_date(e);
}

bool einvrep_form::from_left(Qt::Key) {
  const auto d = typed(ui_->from);
  if (!d || d->empty() || *d < ctx().year.org_fdt || *d > ctx().year.org_end) {
    msg().box("Date is out of financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool einvrep_form::to_left(Qt::Key) {
  const auto d = typed(ui_->to);
  if (!d || d->empty() || *d < ctx().year.org_fdt || *d > ctx().year.org_end) {
    msg().box("Date is out of financial Year", "", runtime::buttons::ok);
    return false;
  }
  const auto f = typed(ui_->from);
  // The same day at both ends is a valid range. An unreadable or empty start is passed over here,
  // because from_left reports it.
  if (f && !f->empty() && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void einvrep_form::pick_party() {
  // The account list over actmst in name order; the party is the row it leaves.
  table::area& act = opened(s_, "actmst");
  const std::string before = act.current_order() ? act.current_order()->name() : std::string();
  if (act.find_order("act_name")) act.set_order("act_name");
  act.go_top();
  if (prog().forms().has(common::names::actlst))
    prog().forms().open(common::names::actlst, this, std::string());
  // An empty code means all parties to einvrep, so a list left past its last row selects everyone.
  selpty_ = act.eof() ? std::string() : base::alltrim(act.get("am_code").text());
  // The row number is noted before the former order comes back, so that actmst ends on the picked
  // account whatever the switch does to the position.
  const uint32_t here = act.eof() ? 0 : act.recno();
  act.set_order(before);
  if (here) act.go(here);
}

void einvrep_form::run(char output) {
  auto& u = *ui_;
  // The dates are checked again: a click on a button does not leave a field by a key.
  if (!from_left(no_key) || !to_left(no_key)) return;
  einvrep_options o;
  // Both checks have returned true, so each optional holds a date here.
  o.from = *typed(u.from);
  o.to = *typed(u.to);
  o.type = u.type_eway->isChecked() ? list_type::eway : list_type::einvoice;
  o.docs = u.notes->isChecked() ? list_docs::notes : list_docs::sale;
  // A party picked earlier counts only while the selective button is on.
  o.party = u.selective->isChecked() ? selpty_ : std::string();
  last_ = o;
  const std::string hdr1 = einvrep(s_, o);
  table::area& list = s_.select("tcsrep");
  // The workbook is written straight from the cursor and leaves before the layout is looked up, so
  // it needs no layout file.
  if (output == 'X') {
    const std::string file = base::to_host("\\xlsfile\\einvrep.xlsx").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    platform::write_cursor_xlsx(list, file);
    list.go_top();
    if (out_.show) out_.show(file);
    return;
  }
  const platform::report_layout layout = platform::report_layout::load(
      platform::find_layout(platform::layout_folder(), "einvrep").value_or("einvrep.json"));
  platform::report_input in;
  list.go_top();
  in.cursor = &list;
  in.variables = {{"HDR1", value(hdr1)},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc = platform::run_report(layout, in);
  list.go_top();
  if (output == 'D') {
    const std::string file = base::to_host("\\xlsfile\\einvrep.pdf").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (out_.pdf) out_.pdf(doc, file);
    return;
  }
  if (out_.preview) out_.preview(doc, "E-invoice List");
}

}  // namespace vemo::edocs
