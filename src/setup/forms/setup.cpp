/*
 * Edits three one-row parameter tables on a single screen. The constructor opens the tables, ties
 * each edit box to a column through one binder per table, fills the boxes and looks up the names
 * of the account codes. While the user moves about, valid() checks each field as it is left and
 * can hold the focus there. save() gathers all three rows from the boxes and passes them together
 * to save_parameters, which can still refuse. Because save is also the cancel button, Esc goes
 * through the same path.
 */
#include "setup/forms/setup.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "platform/forms/table_text.h"
#include "setup/forms/account_field.h"
#include "setup/parameters.h"
#include "ui_setup.h"

namespace vemo::setup {

using platform::field_kind;

namespace {

// Gives the table standing on its first record, opening it only when the session does not have it
// yet. Calling this again is how save() gets back to the same row.
table::area& first_row(table::session& s, const char* name) {
  table::area& a = s.find(name) ? *s.find(name) : s.use(name);
  a.go_top();
  return a;
}

}  // namespace

setup::setup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::setup>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Opened before the column check and the binders below, which work on these tables.
  for (const char* t : {"stamp", "setup2", "setup"})
    if (!s_.find(t)) s_.use(t);
  // False means the columns for the ca_ fields could not be provided; the end of the constructor
  // then locks those boxes.
  const bool ca = ensure_ca_columns(s_);
  // A column belongs to the binder of its own table, since fill and gather work on one row at a
  // time. Box and column names mostly agree, but stamp_prn edits the column `stamp` of `setup`,
  // which is not the table `stamp`.
  setup_fields_ = platform::binder({{u.sdate, "sdate", field_kind::date},
                                    {u.stop_yn, "stop_yn", field_kind::upper},
                                    {u.prnvn, "prnvn", field_kind::upper},
                                    {u.vno, "vno", field_kind::upper},
                                    {u.line_spc, "line_spc", field_kind::number},
                                    {u.bclose, "bclose", field_kind::upper},
                                    {u.vou_page, "vou_page", field_kind::upper},
                                    {u.vnochgyn, "vnochgyn", field_kind::upper},
                                    {u.incl_mul, "incl_mul", field_kind::upper},
                                    {u.addptynm, "addptynm", field_kind::upper},
                                    {u.btb, "btb", field_kind::upper},
                                    {u.b_pur, "b_pur", field_kind::upper},
                                    {u.goods1, "goods1", field_kind::upper},
                                    {u.vat_add, "vat_add", field_kind::upper},
                                    {u.vat_spc, "vat_spc", field_kind::upper},
                                    {u.vat_err, "vat_err", field_kind::upper},
                                    {u.vat_tin, "vat_tin", field_kind::upper},
                                    {u.vat_per, "vat_per", field_kind::upper},
                                    {u.stamp_prn, "stamp", field_kind::upper},
                                    {u.maintrad, "maintrad", field_kind::upper},
                                    {u.tds_ac, "tds_ac", field_kind::upper},
                                    {u.intt_ac, "intt_ac", field_kind::upper},
                                    {u.intt_dep, "intt_dep", field_kind::upper},
                                    {u.dep_ac, "dep_ac", field_kind::upper},
                                    {u.bc_pl, "bc_pl", field_kind::upper},
                                    {u.bc_td, "bc_td", field_kind::upper},
                                    {u.ent_tax, "ent_tax", field_kind::upper},
                                    {u.rev_tax, "rev_tax", field_kind::upper},
                                    {u.ca_name, "ca_name", field_kind::upper},
                                    {u.ca_add1, "ca_add1", field_kind::upper},
                                    {u.ca_add2, "ca_add2", field_kind::upper},
                                    {u.ca_add3, "ca_add3", field_kind::upper},
                                    {u.ca_no, "ca_no", field_kind::upper},
                                    {u.ca_comp, "ca_comp", field_kind::upper},
                                    {u.ca_frn, "ca_frn", field_kind::upper}});
  stamp_fields_ = platform::binder({{u.printer, "printer", field_kind::upper},
                                    {u.jvsave, "jvsave", field_kind::upper},
                                    {u.autoupdt, "autoupdt", field_kind::upper},
                                    {u.vatqtr, "vatqtr", field_kind::upper},
                                    {u.adj_sur1, "adj_sur1", field_kind::upper},
                                    {u.ac_name, "ac_name", field_kind::upper},
                                    {u.ac_phone, "ac_phone", field_kind::upper}});
  setup2_fields_ = platform::binder({{u.ro_ac, "ro_ac", field_kind::upper}});
  setup_fields_.fill(first_row(s_, "setup"));
  stamp_fields_.fill(first_row(s_, "stamp"));
  setup2_fields_.fill(first_row(s_, "setup2"));
  // Every bound box gets the same check. The box pointer is copied into the closure, because the
  // loop variable is gone by the time the user leaves the field.
  for (const platform::binder* b : {&setup_fields_, &stamp_fields_, &setup2_fields_})
    for (const platform::binding& f : b->fields()) {
      QLineEdit* e = f.edit;
      field(e, {[this, e](Qt::Key k) { return valid(e, k); }, {}, false});
    }
  // These fields hold a single character, so typing stops after one.
  for (QLineEdit* e : {u.stop_yn, u.prnvn,    u.vno,       u.printer,  u.line_spc, u.bclose,
                       u.jvsave,  u.autoupdt, u.vou_page,  u.vnochgyn, u.incl_mul, u.addptynm,
                       u.btb,     u.b_pur,    u.vat_add,   u.vat_spc,  u.vat_err,  u.vat_tin,
                       u.vat_per, u.vatqtr,   u.stamp_prn, u.adj_sur1})
    e->setMaxLength(1);
  // The accounts' names, when the chart holds the codes.
  table::area& act = s_.find("actmst") ? *s_.find("actmst") : s_.use("actmst");
  // The seek below searches by account code and needs this order set first.
  act.set_order("act_code");
  for (QLineEdit* e : {u.tds_ac, u.intt_ac, u.intt_dep, u.dep_ac, u.bc_pl, u.bc_td, u.ent_tax,
                       u.rev_tax, u.ro_ac}) {
    const std::string c = base::alltrim(e->text().toStdString());
    // The key is padded to the four characters that the code is searched by: "A1" is sought as
    // "A1" and two blanks. A code that is not in the chart leaves its name box blank and is not an
    // error here.
    if (!c.empty() && act.seek(table::value(base::padr(c, 4))))
      name_box(e)->setText(platform::shown(act.get("am_name").text(), act).trimmed());
  }
  // Without the columns there is nowhere to store these boxes, so they are locked, and save()
  // leaves them out by testing whether they are enabled.
  if (!ca) {
    for (QLineEdit* e : {u.ca_name, u.ca_add1, u.ca_add2, u.ca_add3, u.ca_no}) e->setEnabled(false);
    msg().alert(ca_columns_held, "");
  }
  on_click(u.save, [this] { save(); });
  // Makes Esc press the save button, so Esc keeps the changes.
  set_cancel(u.save);
  u.sdate->setFocus();
}

setup::~setup() = default;

// Finds which table and column a box edits by searching the three binders. `table` is set only
// when a binding is found; otherwise the result is null and the caller's value stays. The pointer
// leads into the binder's own list, so it must not be kept after a binder is replaced.
const platform::binding* setup::binding_of(QLineEdit* e, const char** table) const {
  const std::pair<const platform::binder*, const char*> all[] = {
      {&setup_fields_, "setup"}, {&stamp_fields_, "stamp"}, {&setup2_fields_, "setup2"}};
  for (const auto& [b, t] : all)
    for (const platform::binding& f : b->fields())
      if (f.edit == e) {
        *table = t;
        return &f;
      }
  return nullptr;
}

// Gives the box that shows the account name beside a code box, or null for a field that is not an
// account. valid() uses the null to skip the account lookup, so a new account field needs a pair
// here as well as a binding.
QLineEdit* setup::name_box(QLineEdit* code) const {
  auto& u = *ui_;
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
      {u.tds_ac, u.tds_ac_nm},   {u.intt_ac, u.intt_ac_nm}, {u.intt_dep, u.intt_dep_nm},
      {u.dep_ac, u.dep_ac_nm},   {u.bc_pl, u.bc_pl_nm},     {u.bc_td, u.bc_td_nm},
      {u.ent_tax, u.ent_tax_nm}, {u.rev_tax, u.rev_tax_nm}, {u.ro_ac, u.ro_ac_nm}};
  for (const auto& [c, n] : pairs)
    if (c == code) return n;
  return nullptr;
}

// Runs the checks in order: the parameter rule, then the start date, then the account lookup. The
// first refusal ends it with false, which keeps the user in the field.
bool setup::valid(QLineEdit* e, Qt::Key left_by) {
  const char* table = "";
  const platform::binding* b = binding_of(e, &table);
  // A box without a column has no rule to break.
  if (!b) return true;
  const std::string text = e->text().toStdString();
  // The rule is looked up by table and column joined with a dot, such as "setup.sdate". Whether
  // Esc was pressed goes along, so a rule can treat leaving by Esc differently.
  if (auto why = parameter_refusal(std::string(table) + "." + b->column, text,
                                   left_by == Qt::Key_Escape)) {
    msg().box(*why, "", runtime::buttons::ok);
    return false;
  }
  // Leaving by Esc skips the date check here. For other keys the text is turned into a date the
  // way the binder reads it, then tested against the running context.
  if (e == ui_->sdate && left_by != Qt::Key_Escape) {
    const table::value d = platform::binder::read(*b, e->text(), base::codepage::cp1252);
    if (!start_date_ok(d.day(), ctx())) {
      msg().box(date_out_of_year, "", runtime::buttons::ok);
      return false;
    }
  }
  if (QLineEdit* name = name_box(e)) {
    // An empty code is allowed; the old name is cleared so that it does not stand beside a blank
    // code.
    if (base::alltrim(text).empty()) {
      name->clear();
    } else if (auto acc = look_up_account(prog(), s_, this, text)) {
      e->setText(QString::fromStdString(acc->first));
      name->setText(platform::shown(acc->second, *s_.find("actmst")).trimmed());
    } else {
      return false;  // no account taken: the field keeps the focus
    }
  }
  return true;
}

// All three rows are collected before anything is written. Each one is encoded in the code page of
// its own table, since the tables need not share one.
bool setup::save() {
  parameter_rows rows;
  setup_fields_.gather(rows.setup, platform::codepage_of(first_row(s_, "setup")));
  stamp_fields_.gather(rows.stamp, platform::codepage_of(first_row(s_, "stamp")));
  setup2_fields_.gather(rows.setup2, platform::codepage_of(first_row(s_, "setup2")));
  // A locked box has no column behind it, so its value is taken out of the row. This works by
  // name: the row's keys are upper case and the box is named after its column, so the box ca_name
  // removes the key CA_NAME.
  for (QLineEdit* e : {ui_->ca_name, ui_->ca_add1, ui_->ca_add2, ui_->ca_add3, ui_->ca_no})
    if (!e->isEnabled()) rows.setup.erase(base::upper(e->objectName().toStdString()));
  // A refusal arrives as an exception. Its text is shown and the form stays open with everything
  // typed still in the boxes.
  try {
    save_parameters(s_, ctx(), rows);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  // Reached only after a successful write; it closes the form.
  accept();
  return true;
}

}  // namespace vemo::setup
