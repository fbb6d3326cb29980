/*
 * Edits one sale type at a time through a binder that ties each edit box to a column of
 * `invsetup`. The base class drives the browsing and calls back into show_row(), proposal(),
 * apply_switches() and first_field(). Each bound box is checked by valid() when it is left, which
 * refuses bad text, clears what a zero rate makes pointless and looks up account codes. name_of()
 * and rate_of_code() hold the links from an account code to its name box and its rate box. The
 * `printset` table decides which groups of boxes are visible.
 */
#include "setup/forms/invsetup.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/decimal.h"
#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "setup/forms/account_field.h"
#include "setup/sale_type.h"
#include "ui_invsetup.h"

namespace vemo::setup {

using platform::field_kind;
namespace {

bool zero(const QLineEdit* e) { return base::decimal::val(e->text().toStdString()).is_zero(); }

}  // namespace

invsetup::invsetup(platform::program& prog, table::session& s, QWidget* parent)
    : type_form(prog, s, parent, "V", " "), ui_(std::make_unique<Ui::invsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  // apply_switches() reads printset and valid() reads actmst, so both must be open before the
  // first row is shown. Areas already open are reused, and invsetup is selected again afterwards.
  if (!s_.find("printset")) s_.use("printset");
  if (!s_.find("actmst")) s_.use("actmst");
  s_.select("invsetup");
  auto& u = *ui_;
  // The boxes bound with `none` are account names that valid() fills from the lookup. ex_nm,
  // cs_nm, sh_nm and tcs_nm are filled the same way but are bound without it.
  constexpr unsigned none = platform::viewing;
  const auto up = field_kind::upper;
  const auto num = field_kind::number;
  fields_ = platform::binder({
      {u.inv_vr, "inv_vr", up},       {u.sl_code, "sl_code", up},
      {u.sl_name, "sl_name", up},     {u.sale_ac, "sale_ac", up},
      {u.sale_nm, "sale_nm", up, none}, {u.tax_rt, "tax_rt", num},
      {u.tax_code, "tax_code", up},   {u.tax_nm, "tax_nm", up, none},
      {u.prn_tax, "prn_tax", up},     {u.sur_per, "sur_per", num},
      {u.sur_ac, "sur_ac", up},       {u.sur_nm, "sur_nm", up, none},
      {u.sur_prn, "sur_prn", up},     {u.r_code, "r_code", up},
      {u.ro_nm, "ro_nm", up, none},   {u.ro_prn, "ro_prn", up},
      {u.d_code, "d_code", up},       {u.fr_nm, "fr_nm", up, none},
      {u.foc_prn, "foc_prn", up},     {u.packing, "packing", up},
      {u.pk_nm, "pk_nm", up, none},   {u.pck_prn, "pck_prn", up},
      {u.postage, "postage", up},     {u.po_nm, "po_nm", up, none},
      {u.post_prn, "post_prn", up},   {u.round_inv, "round_inv", up},
      {u.round_tax, "round_tax", up}, {u.pack_tax, "pack_tax", up},
      {u.b_copies, "b_copies", num},  {u.sl_form, "sl_form", up},
      {u.incl_tax, "incl_tax", up},   {u.ot_info, "ot_info", up},
      {u.pack_list, "pack_list", up}, {u.inv_rem, "inv_rem", up},
      {u.ex_rt, "ex_rt", num},        {u.ex_code, "ex_code", up},
      {u.ex_nm, "ex_nm", up},         {u.inclexcise, "inclexcise", up},
      {u.cs_rt, "cs_rt", num},        {u.cs_code, "cs_code", up},
      {u.cs_nm, "cs_nm", up},         {u.sh_rt, "sh_rt", num},
      {u.sh_code, "sh_code", up},     {u.sh_nm, "sh_nm", up},
      {u.sb_rt, "sb_rt", num},        {u.sb_ac, "sb_ac", up},
      {u.sb_acnm, "sb_acnm", up, none}, {u.kr_cess, "kr_cess", num},
      {u.kr_code, "kr_code", up},     {u.kr_name, "kr_name", up, none},
      {u.st_abate, "st_abate", num},  {u.tcs_per, "tcs_per", num},
      {u.tcs_code, "tcs_code", up},   {u.tcs_nm, "tcs_nm", up},
      {u.reb_ac, "reb_ac", up},       {u.reb_nm, "reb_nm", up, none},
      {u.claim_ac, "claim_ac", up},   {u.claim_nm, "claim_nm", up, none},
  });
  for (QLineEdit* e : {u.inv_vr, u.round_inv, u.round_tax, u.pack_tax, u.sl_form, u.incl_tax,
                       u.ot_info, u.pack_list, u.inclexcise, u.b_copies})
    e->setMaxLength(1);
  u.sl_code->setMaxLength(3);
  for (const platform::binding& b : fields_.fields()) {
    // The pointer is copied to a local so that the lambda keeps the box itself and not a reference
    // to the loop variable.
    QLineEdit* e = b.edit;
    field(e, {[this, e](Qt::Key k) { return valid(e, k); }, {}, true});
  }
  on_click(u.add, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.remove, [this] { remove(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.exit, [this] { leave(); });
  header_ = masters::record_header({u.add, u.modify, u.remove, u.next, u.prior}, u.exit, u.save,
                                   u.cancel);

  inv_.set_order("");
  open();
  // Must come last: it fills the boxes through fields_ and reads the switches. Called from this
  // constructor, the virtual functions it uses resolve to this class's own versions.
  show_row();
}

invsetup::~invsetup() = default;

table::row invsetup::proposal() const { return new_vat_sale_type(); }

QLineEdit* invsetup::first_field() const { return ui_->sl_code; }

// Runs again for each row shown, so a switch changed in printset takes effect at the next
// show_row(). It only hides boxes and changes one caption; the values in hidden boxes stay as they
// are.
void invsetup::apply_switches() {
  auto set = [this](const char* col) { return data::setting(s_, "printset", col); };
  auto& u = *ui_;
  // These switches count as on only when they hold exactly "Y"; a blank is off.
  const bool claim = set("dis_clm") == "Y", excise = set("excise") == "Y",
             sertax = set("sertax") == "Y", addl = set("addl_tax") == "Y";
  for (QWidget* w : std::initializer_list<QWidget*>{u.reb_ac, u.l_reb_ac, u.reb_nm, u.claim_ac,
                                                    u.l_claim_ac, u.claim_nm})
    w->setVisible(claim);
  // The first switch that is on wins, in the order addl_tax, sertax, excise. With both sertax and
  // excise at "Y" the caption is "Service Tax".
  u.l_ex_rt->setText(addl ? "Addl. Chg" : sertax ? "Service Tax" : excise ? "Excise Duty"
                                                                          : "Ex/Ser.Tax");
  // Both switches must hold "N" to hide the duty boxes. With excise "N" and sertax blank they stay
  // visible.
  const bool duty_hidden = set("excise") == "N" && set("sertax") == "N";
  for (QWidget* w : std::initializer_list<QWidget*>{
           u.l_inclexcise, u.inclexcise, u.l_cs_rt, u.cs_rt, u.l_cs_code, u.cs_code, u.cs_nm,
           u.l_sh_rt, u.sh_rt, u.l_sh_code, u.sh_code, u.sh_nm, u.l_sb_rt, u.sb_rt, u.l_sb_ac,
           u.sb_ac, u.sb_acnm, u.l_kr_cess, u.kr_cess, u.l_kr_code, u.kr_code, u.kr_name,
           u.l_st_abate, u.st_abate})
    w->setVisible(!duty_hidden);
  // These boxes also serve the additional charge, so addl_tax at "Y" keeps them visible when the
  // other duty boxes are hidden.
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.l_ex_rt, u.ex_rt, u.l_ex_code, u.ex_code, u.ex_nm})
    w->setVisible(!duty_hidden || addl);
  // Here a blank counts as on, unlike the "Y" switches above.
  const bool tcs = set("tcs") != "N";
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.l_tcs_per, u.tcs_per, u.l_tcs_code, u.tcs_code, u.tcs_nm})
    w->setVisible(tcs);
}

// A shown_ of 0 means there is no row to show, so the boxes are emptied and the table is not
// moved. The form ends in viewing mode, where valid() lets every box go unchecked.
void invsetup::show_row() {
  if (shown_ != 0) {
    inv_.go(shown_);
    fields_.fill(inv_);
  } else {
    fields_.clear();
  }
  apply_switches();
  set_mode(platform::viewing);
}

// Returns null for a box that is not an account code; valid() uses that to tell code boxes from
// the rest. Every code listed in rate_of_code() must be listed here too, because valid() uses the
// name box of such a code without a null test.
QLineEdit* invsetup::name_of(QLineEdit* code) const {
  auto& u = *ui_;
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
      {u.sale_ac, u.sale_nm}, {u.tax_code, u.tax_nm}, {u.sur_ac, u.sur_nm},
      {u.r_code, u.ro_nm},    {u.d_code, u.fr_nm},    {u.packing, u.pk_nm},
      {u.postage, u.po_nm},   {u.ex_code, u.ex_nm},   {u.cs_code, u.cs_nm},
      {u.sh_code, u.sh_nm},   {u.sb_ac, u.sb_acnm},   {u.kr_code, u.kr_name},
      {u.tcs_code, u.tcs_nm}, {u.reb_ac, u.reb_nm},   {u.claim_ac, u.claim_nm}};
  for (const auto& [c, n] : pairs)
    if (c == code) return n;
  return nullptr;
}

// Null means the account depends on no rate, as with sale_ac or r_code.
QLineEdit* invsetup::rate_of_code(QLineEdit* code) const {
  auto& u = *ui_;
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
      {u.tax_code, u.tax_rt}, {u.sur_ac, u.sur_per}, {u.ex_code, u.ex_rt},
      {u.cs_code, u.cs_rt},   {u.sh_code, u.sh_rt},  {u.sb_ac, u.sb_rt},
      {u.kr_code, u.kr_cess}, {u.tcs_code, u.tcs_per}};
  for (const auto& [c, r] : pairs)
    if (c == code) return r;
  return nullptr;
}

// Returning false refuses the text. The order matters: the refusal rules come first, then zero
// rates, and the account lookup last, so a zero rate never leads to a lookup.
bool invsetup::valid(QLineEdit* e, Qt::Key left_by) {
  if (mode_ == platform::viewing) return true;
  auto& u = *ui_;
  std::string column;
  for (const platform::binding& b : fields_.fields())
    if (b.edit == e) column = b.column;
  // Escape skips the checks for these four boxes only. Leaving any other box with Escape still
  // runs the rules below, including the account lookup.
  const bool checked = column == "inv_vr" || column == "sl_code" || column == "sl_name" ||
                       column == "inclexcise";
  if (left_by == Qt::Key_Escape && checked) return true;
  const std::string text = e->text().toStdString();
  if (auto why = vat_sale_type_field_refusal(column, text)) {
    msg().box(*why, "", runtime::buttons::ok);
    return false;
  }
  if (e == u.sl_code && code_taken(text)) {
    msg().box(sale_type_exists, "", runtime::buttons::ok);
    return false;
  }
  // A rate of 0 clears its account and name (and the caption of tax and surcharge).
  const std::pair<QLineEdit*, QLineEdit*> rate_code[] = {
      {u.tax_rt, u.tax_code}, {u.sur_per, u.sur_ac}, {u.ex_rt, u.ex_code},
      {u.cs_rt, u.cs_code},   {u.sh_rt, u.sh_code},  {u.sb_rt, u.sb_ac},
      {u.kr_cess, u.kr_code}, {u.tcs_per, u.tcs_code}};
  for (const auto& [rate, code] : rate_code)
    if (e == rate && zero(rate)) {
      // For example, a tax_rt of 0 empties tax_code, tax_nm and prn_tax, while a cs_rt of 0
      // empties just cs_code and cs_nm.
      code->clear();
      name_of(code)->clear();
      if (rate == u.tax_rt) u.prn_tax->clear();
      if (rate == u.sur_per) u.sur_prn->clear();
      return true;
    }
  QLineEdit* name = name_of(e);
  if (!name) return true;
  // An account whose rate is 0 is not looked up; the text is let through as typed.
  if (QLineEdit* rate = rate_of_code(e); rate && zero(rate)) return true;
  // For these codes a blank text still goes to the lookup, while for the others a blank is
  // accepted as no account.
  const bool always = e == u.r_code || e == u.d_code || e == u.packing || e == u.postage ||
                      e == u.reb_ac || e == u.claim_ac;
  if (base::alltrim(text).empty() && !always) {
    if (e == u.sale_ac) name->clear();
    return true;
  }
  auto acc = look_up_account(prog(), s_, this, text);
  // Done before the result is tested, so that invsetup is the selected area whether or not an
  // account was taken.
  s_.select("invsetup");
  // No account taken: the text stays for the user to mend, never stored as a code.
  if (!acc) return false;
  e->setText(QString::fromStdString(acc->first));
  name->setText(platform::shown(acc->second, *s_.find("actmst")).trimmed());
  const std::pair<QLineEdit*, std::pair<QLineEdit*, const char*>> captions[] = {
      {u.r_code, {u.ro_prn, "R/off"}},
      {u.d_code, {u.foc_prn, "Add Freight"}},
      {u.packing, {u.pck_prn, "Add Packing"}},
      {u.postage, {u.post_prn, "Add Postage"}}};
  // Only a blank caption is filled, so wording the user typed survives a change of account.
  // Choosing a d_code with foc_prn empty puts "Add Freight" there.
  for (const auto& [c, cap] : captions)
    if (c == e && cap.first->text().trimmed().isEmpty()) cap.first->setText(cap.second);
  return true;
}

}  // namespace vemo::setup
