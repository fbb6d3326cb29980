/*
 * Edits the last VAT challan, splits its net amount into shares and sends it out in one of three
 * forms. `row_` holds the challan as last read from the table, and the boxes hold what the user
 * sees; storing writes the boxes and reads `row_` back. A form has to be chosen before Screen and
 * Print are enabled, and `run` then prints from `row_`. The text printer runs on each output, even
 * when its result only feeds a layout preview.
 */
#include "vat/challans/forms/vatchl.h"

#include <QLineEdit>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/leaser.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/field_entry.h"
#include "ui_vatchl.h"
#include "vat/registers/forms/report_show.h"

namespace vemo::vat::challans {

namespace {

using base::decimal;
using platform::field_entry;
using platform::field_kind;

// An empty or unreadable box gives a default decimal, so the net and its split can be worked out
// at any time.
decimal number_in(const QLineEdit* e) {
  return field_entry::number_of(e->text()).value_or(decimal());
}
void show_number(QLineEdit* e, const decimal& v) { e->setText(QString::fromStdString(v.str(2))); }
base::date date_in(const QLineEdit* e) { return output::typed_date(e).value_or(base::date()); }

}  // namespace

vatchl::vatchl(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::vatchl>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.fdt, u.tdt, u.dop})
    e->setValidator(new platform::field_entry(field_kind::date, e));
  for (QLineEdit* e : {u.distt, u.ward})
    e->setValidator(new platform::field_entry(field_kind::upper, e));
  for (QLineEdit* e : {u.taxamt, u.addamt, u.penalty, u.intt, u.other, u.netamt, u.vat90, u.mc10,
                       u.cst, u.cop, u.spc}) {
    // Copies and spaces take a single digit, so the gap between copies is at most 9. The CST box
    // is wider than the other amounts, 12 against 10, and all amounts take two decimals.
    auto* v = new platform::field_entry(field_kind::number, e);
    if (e == u.cop || e == u.spc)
      v->set_width(1, 0);
    else
      v->set_width(e == u.cst ? 12 : 10, 2);
    e->setValidator(v);
  }
  // Kept as a member because it carries values that have no box, such as the surcharge that
  // `net_left` needs.
  row_ = last_challan(s_);
  show(row_);
  output::show_date(u.dop, base::date::today());
  u.cop->setText("4");
  u.spc->setText("9");
  // The print date is left out, so it can be changed without unlocking the challan. Screen and
  // Print are locked too, but `choose` frees them, not `edit`.
  for (QWidget* w : std::initializer_list<QWidget*>{
           u.fdt, u.tdt, u.distt, u.ward, u.taxamt, u.addamt, u.penalty, u.intt, u.other, u.netamt,
           u.vat90, u.mc10, u.cst, u.cop, u.spc, u.screen, u.print})
    w->setEnabled(false);
  for (QLineEdit* e : {u.taxamt, u.addamt, u.penalty, u.intt, u.other})
    field(e, {.valid =
                  [this](Qt::Key) {
                    amounts_left();
                    return true;
                  },
              .skip_valid_on_escape = true});
  field(u.netamt, {.valid =
                       [this](Qt::Key) {
                         net_left();
                         return true;
                       },
                   .skip_valid_on_escape = true});
  // The printer treats any number but 4 as two copies a page, so other values are stopped here
  // while the box is being left.
  field(u.cop, {.valid =
                    [this](Qt::Key) {
                      const decimal c = number_in(ui_->cop);
                      if (c == decimal(2) || c == decimal(4)) return true;
                      msg().box("Copies/Page 2 or 4", {}, runtime::buttons::ok);
                      return false;
                    },
                .skip_valid_on_escape = true});
  on_click(u.edit, [this] { edit(); });
  on_click(u.b_mc, [this] { choose(1); });
  on_click(u.b_vat, [this] { choose(2); });
  on_click(u.b_cst, [this] { choose(3); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  // The print date is the one entry box still enabled at this point, so it takes the focus.
  u.dop->setFocus();
}

vatchl::~vatchl() = default;

void vatchl::show(const vat_challan& c) {
  auto& u = *ui_;
  output::show_date(u.fdt, c.frm_dt);
  output::show_date(u.tdt, c.to_dt);
  u.distt->setText(QString::fromStdString(c.district));
  u.ward->setText(QString::fromStdString(c.ward));
  show_number(u.taxamt, c.tax_amt);
  show_number(u.addamt, c.add_amt);
  show_number(u.penalty, c.penalty);
  show_number(u.intt, c.intt);
  show_number(u.other, c.other);
  show_number(u.netamt, c.net_amt);
  show_number(u.vat90, c.p90);
  show_number(u.mc10, c.p10);
  show_number(u.cst, c.cst);
}

// Starts from a copy of `row_` and overwrites only what has a box, so the remaining fields go back
// to the table unchanged.
vat_challan vatchl::shown() const {
  auto& u = *ui_;
  vat_challan c = row_;
  c.frm_dt = date_in(u.fdt);
  c.to_dt = date_in(u.tdt);
  c.district = base::upper(u.distt->text().toStdString());
  c.ward = base::upper(u.ward->text().toStdString());
  c.tax_amt = number_in(u.taxamt);
  c.add_amt = number_in(u.addamt);
  c.penalty = number_in(u.penalty);
  c.intt = number_in(u.intt);
  c.other = number_in(u.other);
  c.net_amt = number_in(u.netamt);
  c.p90 = number_in(u.vat90);
  c.p10 = number_in(u.mc10);
  c.cst = number_in(u.cst);
  return c;
}

// Unlocks the boxes only; nothing is stored, and Screen and Print stay as they are until a form is
// chosen.
void vatchl::edit() {
  auto& u = *ui_;
  for (QWidget* w : std::initializer_list<QWidget*>{u.fdt, u.tdt, u.distt, u.ward, u.taxamt,
                                                    u.addamt, u.penalty, u.intt, u.other, u.netamt,
                                                    u.vat90, u.mc10, u.cst, u.cop, u.spc})
    w->setEnabled(true);
  u.fdt->setFocus();
}

// Setting the text from code does not run the handler of the Net.Amt box, so the split is called
// for directly. The order matters: `net_left` reads the net just written.
void vatchl::amounts_left() {
  show_number(ui_->netamt, challan_net(shown()));
  net_left();
}

// Works from the net in the box, so an amount typed over the computed one is kept and only its two
// shares change. The split also depends on the From date and on the stored row's surcharge.
void vatchl::net_left() {
  const vat_challan c = shown();
  const challan_shares sh = split_net(c.net_amt, c.frm_dt, row_.surchg);
  show_number(ui_->vat90, sh.p90);
  show_number(ui_->mc10, sh.p10);
}

// Reading the row back makes `row_` match the table, so later printing and splitting use the
// stored values. The result is always true.
bool vatchl::store() {
  const vat_challan c = shown();
  store_challan(s_, c);
  row_ = last_challan(s_);
  return true;
}

// Storing comes first, so if it throws, the earlier choice and the state of the buttons stay
// unchanged.
void vatchl::choose(int choice) {
  store();
  choice_ = choice;
  ui_->screen->setEnabled(true);
  ui_->print->setEnabled(true);
  ui_->screen->setFocus();
}

// Stores again because boxes may have changed since the form was chosen. The printer gets the
// refreshed `row_`, not the boxes; spaces, copies and print date are not part of the challan and
// are read here.
chlprn_result vatchl::run(int psf) {
  auto& u = *ui_;
  store();
  chlprn_args a;
  a.psf = psf;
  a.choice = choice_;
  a.spc = int(number_in(u.spc).to_ll());
  a.cop = int(number_in(u.cop).to_ll());
  a.dop = date_in(u.dop);
  // The report file is written whatever the printer type. If that fails the exception leaves this
  // method and nothing is previewed or printed.
  const chlprn_result r = chlprn(row_, ctx(), a);
  // This test comes before `psf`, so with "L" both Screen and Print end in the same preview.
  if (base::alltrim(ctx().year.org_ptr) == "L")
    preview(r);
  else if (psf == 2)
    output::print_report_file(prog(), r.file, this);
  else
    registers::show_report(prog(), s_, r.file, 1, {280, false, 1}, this);
  return r;
}

void vatchl::preview(const chlprn_result& r) {
  static const char* const layouts[] = {"chlmc", "chlvat", "chlcst"};
  // Guards the array index below: choice 2 reads `layouts[1]`, "chlvat", while the initial 0 would
  // read before the array.
  if (choice_ < 1 || choice_ > 3) return;
  table::area& chl = data::open(s_, "challan");
  // `run` has just stored the challan, so the bottom record is taken as the one to show, in line
  // with the last row the screen works on.
  chl.go_bottom();
  if (s_.used("chltmp")) s_.close("chltmp");
  table::area& one = s_.create_cursor("chltmp", chl.layout());
  one.append_blank();
  // With an empty table the blank record stays as it is, and the layout still has its one row.
  if (!chl.eof()) one.gather(chl.scatter());
  const auto& co = ctx().company;
  using table::value;
  // The words, the print date and the CST total come from the printer's result, so the layout and
  // the text file agree. `AMT` is filled only for choice 3.
  const std::map<std::string, value> vars = {
      {"DATE", value(r.date)},          {"NETAMT", value(r.netamt)},
      {"NETAMT1", value(r.netamt1)},    {"AMT", value(r.amt)},
      {"ORG_ADD1", value(co.org_add1)}, {"ORG_ADD2", value(co.org_add2)},
      {"ORG_TIN", value(co.org_tin)},   {"ORG_STATUS", value(co.org_status)}};
  const platform::report_document doc =
      output::layout_report(layouts[choice_ - 1], one, ctx(), vars);
  if (out_.preview) out_.preview(doc, "Vat Challan");
}

}  // namespace vemo::vat::challans
