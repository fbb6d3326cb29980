/*
 * Edits the invoice print settings, held in the first row of `printset` plus one column, rev_tax,
 * in `setup`. The constructor opens the tables, fills the boxes through two binders, one per
 * table, and looks up the account names to show. After that valid() checks each box as it is left,
 * and pick_style() can fill a style box from a chooser form. Nothing is written until save()
 * gathers both binders and passes the values on together.
 */
#include "setup/forms/printset.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "platform/forms/table_text.h"
#include "setup/forms/account_field.h"
#include "setup/names.h"
#include "setup/printset.h"
#include "setup/styles.h"
#include "ui_printset.h"

namespace vemo::setup {

using platform::field_kind;

namespace {

// Reuses an area that is already open, so calling it again for the same table, as the constructor
// and save() do, gives the same area.
table::area& opened(table::session& s, const char* name) {
  return s.find(name) ? *s.find(name) : s.use(name);
}

}  // namespace

printset::printset(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::printset>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  const auto up = field_kind::upper;
  const auto tx = field_kind::text;
  // Column names must match the table, and valid() passes them on to pick the rule for a box. The
  // box for the column `export` is called export_inv because export is a C++ keyword and cannot
  // name a member.
  fields_ = platform::binder({{u.gst_prn, "gst_prn", up},
                              {u.prnstyle, "prnstyle", up},
                              {u.top_header, "top_header", tx},
                              {u.inv_head1, "inv_head1", tx},
                              {u.inv_head2, "inv_head2", tx},
                              {u.footer1, "footer1", tx},
                              {u.footer2, "footer2", tx},
                              {u.footer3, "footer3", tx},
                              {u.footer4, "footer4", tx},
                              {u.footer5, "footer5", tx},
                              {u.fst_copy, "fst_copy", tx},
                              {u.snd_copy, "snd_copy", tx},
                              {u.trd_copy, "trd_copy", tx},
                              {u.frt_copy, "frt_copy", tx},
                              {u.fst_discnm, "fst_discnm", tx},
                              {u.snd_discnm, "snd_discnm", tx},
                              {u.trd_discnm, "trd_discnm", tx},
                              {u.fth_discnm, "fth_discnm", tx},
                              {u.bank_ac, "bank_ac", tx},
                              {u.oth_head, "oth_head", tx},
                              {u.iec_no, "iec_no", tx},
                              {u.prn_pan, "prn_pan", up},
                              {u.prn_tan, "prn_tan", up},
                              {u.prn_email, "prn_email", up},
                              {u.prn_dec, "prn_dec", field_kind::number},
                              {u.mul_tax, "mul_tax", up},
                              {u.bags, "bags", up},
                              {u.add_narr, "add_narr", up},
                              {u.itemshow, "itemshow", up},
                              {u.chl_pick, "chl_pick", up},
                              {u.short_srch, "short_srch", up},
                              {u.export_inv, "export", up},
                              {u.service, "service", up},
                              {u.showtax, "showtax", up},
                              {u.roamt, "roamt", up},
                              {u.allow_ret, "allow_ret", up},
                              {u.inv_ser, "inv_ser", up},
                              {u.excise, "excise", up},
                              {u.tcs, "tcs", up},
                              {u.sertax, "sertax", up},
                              {u.lgrbal, "lgrbal", up},
                              {u.lastrate, "lastrate", up},
                              {u.hundi, "hundi", up},
                              {u.def_list, "def_list", field_kind::number},
                              {u.stk_neg, "stk_neg", up},
                              {u.addl_tax, "addl_tax", up},
                              {u.ctr_sale, "ctr_sale", up},
                              {u.club_qty, "club_qty", up},
                              {u.tax_abat, "tax_abat", up},
                              {u.old_sltype, "old_sltype", up},
                              {u.pick_lrate, "pick_lrate", up},
                              {u.purrtinv, "purrtinv", up},
                              {u.stop_gu, "stop_gu", up},
                              {u.margintax, "margintax", up},
                              {u.inv_pfix, "inv_pfix", up},
                              {u.igst_ref, "igst_ref", up},
                              {u.job_ac, "job_ac", up},
                              {u.dutyac, "dutyac", up},
                              {u.dutyacnm, "dutyacnm", tx},
                              {u.dutyrccd, "dutyrccd", up},
                              {u.dutyrcnm, "dutyrcnm", tx}});
  // rev_tax has its own binder because it belongs to another table; in `fields_` it would be read
  // from printset.
  setup_fields_ = platform::binder({{u.rev_tax, "rev_tax", up}});

  table::area& st = opened(s_, "setup");
  // fill() reads the row the table stands on, so both tables are moved to their first row before
  // the binders are filled.
  st.go_top();
  opened(s_, "actmst");
  table::area& ps = opened(s_, "printset");
  ps.go_top();
  setup_fields_.fill(st);
  fields_.fill(ps);

  for (const print_switch& w : print_switches()) {
    // Switches are matched to boxes by column name. A switch with no bound box is passed over.
    for (const platform::binding& b : fields_.fields())
      if (w.column == b.column) {
        b.edit->setMaxLength(1);
        b.edit->setStatusTip(switch_hint);
        b.edit->setToolTip(switch_hint);
      }
  }
  u.gst_prn->setMaxLength(2);
  u.prnstyle->setMaxLength(2);
  // Account codes are 4 characters long, the same width the seek below pads to.
  for (QLineEdit* e : {u.rev_tax, u.igst_ref, u.job_ac, u.dutyac, u.dutyrccd}) e->setMaxLength(4);

  // The names of the accounts the chart holds; the duty accounts carry theirs.
  table::area& act = opened(s_, "actmst");
  // The seek needs the order by account code, so this must come before the loop.
  act.set_order("act_code");
  for (QLineEdit* e : {u.rev_tax, u.igst_ref, u.job_ac}) {
    const std::string c = base::alltrim(e->text().toStdString());
    // The key is padded to the full width: "A1" is sought as "A1" and two spaces. An empty code is
    // not sought, and a code that is not found leaves its name box as it was.
    if (!c.empty() && act.seek(table::value(base::padr(c, 4))))
      name_box(e)->setText(platform::shown(act.get("am_name").text(), act).trimmed());
  }

  for (const platform::binder* b : {&setup_fields_, &fields_})
    for (const platform::binding& f : b->fields()) {
      QLineEdit* e = f.edit;
      // Read-only boxes get no check, since the user cannot change their text.
      if (e->isReadOnly()) continue;
      field(e, {[this, e](Qt::Key k) { return valid(e, k); }, {}, false});
    }
  on_click(u.gst_list, [this] { pick_style(true); });
  on_click(u.vat_list, [this] { pick_style(false); });
  // The style buttons work only if the program has a form registered under names::prnstyle, as
  // pick_style() opens it by that name.
  u.gst_list->setEnabled(prog.forms().has(names::prnstyle));
  u.vat_list->setEnabled(prog.forms().has(names::prnstyle));
  on_click(u.save, [this] { save(); });
  // Save is also handed over as the cancel button, and this form wires up no button that closes it
  // without saving.
  set_cancel(u.save);
  u.gst_prn->setFocus();
}

printset::~printset() = default;

// Searches both binders, so valid() need not know which table a box belongs to. The pointer refers
// to an entry inside a binder, so it must not be kept once setup_fields_ or fields_ is assigned
// again. Null means the box is not bound.
const platform::binding* printset::binding_of(QLineEdit* e) const {
  for (const platform::binder* b : {&setup_fields_, &fields_})
    for (const platform::binding& f : b->fields())
      if (f.edit == e) return &f;
  return nullptr;
}

// Lists the account code boxes, the same five that the constructor limits to 4 characters. Null
// tells valid() that the box holds no account and needs no lookup.
QLineEdit* printset::name_box(QLineEdit* code) const {
  auto& u = *ui_;
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {{u.rev_tax, u.rev_tax_nm},
                                                     {u.igst_ref, u.igst_ref_nm},
                                                     {u.job_ac, u.job_ac_nm},
                                                     {u.dutyac, u.dutyacnm},
                                                     {u.dutyrccd, u.dutyrcnm}};
  for (const auto& [c, n] : pairs)
    if (c == code) return n;
  return nullptr;
}

// Runs the switch rule first and the account lookup second, so a refused text never opens the
// lookup. Returning false refuses the text.
bool printset::valid(QLineEdit* e, Qt::Key left_by) {
  const platform::binding* b = binding_of(e);
  if (!b) return true;
  const std::string text = e->text().toStdString();
  // Escape is passed to the rule, which decides what it means for the column; it does not skip the
  // account lookup below.
  if (auto why = switch_refusal(b->column, text, left_by == Qt::Key_Escape)) {
    msg().box(*why, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  if (QLineEdit* name = name_box(e)) {
    if (base::alltrim(text).empty()) {
      // A blank code is allowed and means no account, so the old name must go with it.
      name->clear();
    } else if (auto acc = look_up_account(prog(), s_, this, text)) {
      // The code from the chosen account replaces the typed text, so code and name come from the
      // same account.
      e->setText(QString::fromStdString(acc->first));
      name->setText(platform::shown(acc->second, *s_.find("actmst")).trimmed());
    } else {
      return false;  // no account taken: the field keeps the focus
    }
  }
  return true;
}

void printset::pick_style(bool gst) {
  // The list of styles is built before the chooser opens, and `gst` selects both the list offered
  // here and the box filled below.
  make_bstyle(s_, gst ? gst_styles() : vat_styles());
  const std::string stl = prog().forms().open(names::prnstyle, this);
  // An empty result means no style was chosen, and the present one is kept.
  if (!stl.empty()) (gst ? ui_->gst_prn : ui_->prnstyle)->setText(QString::fromStdString(stl));
}

// The values are written before accept() closes the form.
void printset::save() {
  table::area& ps = opened(s_, "printset");
  table::row row, setup_row;
  // Each binder is gathered with the code page of its own table, as the two tables may differ in
  // it.
  fields_.gather(row, platform::codepage_of(ps));
  setup_fields_.gather(setup_row, platform::codepage_of(opened(s_, "setup")));
  auto rev = setup_row.find("REV_TAX");
  // If the gathered row has no REV_TAX entry, an empty string is passed in its place.
  save_print_setup(s_, row, rev == setup_row.end() ? std::string() : rev->second.text());
  accept();
}

}  // namespace vemo::setup
