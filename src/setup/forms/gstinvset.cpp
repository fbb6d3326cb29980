/*
 * Edits one sale type at a time: a binder ties the line edits to table columns, show_row fills
 * them from the row numbered shown_, and leaving a field runs valid, which may refuse the value or
 * adjust the fields that depend on it. The buttons call the browsing and saving steps of the base
 * form, which reaches this form's own rules through the overridden methods. An account code is
 * paired with its name field by name_of, and a rate with its account code by code_of_rate; valid
 * works through these two tables. Nothing is checked while mode_ is viewing, the mode show_row
 * ends in.
 */
#include "setup/forms/gstinvset.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/decimal.h"
#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "setup/forms/account_field.h"
#include "setup/sale_type.h"
#include "ui_gstinvset.h"

namespace vemo::setup {

using platform::field_kind;
using table::value;

namespace {

base::decimal rate_of(const QLineEdit* e) { return base::decimal::val(e->text().toStdString()); }

}  // namespace

gstinvset::gstinvset(platform::program& prog, table::session& s, QWidget* parent)
    : type_form(prog, s, parent, "G", " - "), ui_(std::make_unique<Ui::gstinvset>()) {
  ui_->setupUi(this);
  setModal(true);
  // apply_switches reads its switches from this table, so it is opened here unless the session
  // already has it.
  if (!s_.find("printset")) s_.use("printset");
  auto& u = *ui_;
  constexpr unsigned none = platform::viewing;
  // The name fields are marked `none` because they are filled by show_row or account(), not by
  // typing. reb_ac is marked too; apply_switches keeps it hidden.
  fields_ = platform::binder({
      {u.sl_code, "sl_code", field_kind::upper},
      {u.sl_name, "sl_name", field_kind::upper},
      {u.inv_vr, "inv_vr", field_kind::upper},
      {u.sc, "sc", field_kind::upper},
      {u.gs, "gs", field_kind::upper},
      {u.igst_yn, "igst_yn", field_kind::upper},
      {u.rev_chg, "rev_chg", field_kind::upper},
      {u.margin_yn, "margin_yn", field_kind::upper},
      {u.margin_cd, "margin_cd", field_kind::upper},
      {u.margin_nm, "margin_nm", field_kind::text, none},
      {u.pre_fix, "pre_fix", field_kind::upper},
      {u.predet, "predet", field_kind::text},
      {u.sale_ac, "sale_ac", field_kind::upper},
      {u.sale_nm, "sale_nm", field_kind::text, none},
      {u.g_sgst, "g_sgst", field_kind::number},
      {u.g_sgstcd, "g_sgstcd", field_kind::upper},
      {u.sgst_nm, "sgst_nm", field_kind::text, none},
      {u.g_cgst, "g_cgst", field_kind::number},
      {u.g_cgstcd, "g_cgstcd", field_kind::upper},
      {u.cgst_nm, "cgst_nm", field_kind::text, none},
      {u.g_igst, "g_igst", field_kind::number},
      {u.g_igstcd, "g_igstcd", field_kind::upper},
      {u.igst_nm, "igst_nm", field_kind::text, none},
      {u.g_agst, "g_agst", field_kind::number},
      {u.g_agstcd, "g_agstcd", field_kind::upper},
      {u.agst_nm, "agst_nm", field_kind::text, none},
      {u.tcs_per, "tcs_per", field_kind::number},
      {u.tcs_code, "tcs_code", field_kind::upper},
      {u.tcs_nm, "tcs_nm", field_kind::text, none},
      {u.nccd_rt, "nccd_rt", field_kind::number},
      {u.nccd_cd, "nccd_cd", field_kind::upper},
      {u.nccd_nm, "nccd_nm", field_kind::text, none},
      {u.r_code, "r_code", field_kind::upper},
      {u.ro_nm, "ro_nm", field_kind::text, none},
      {u.ro_prn, "ro_prn", field_kind::upper},
      {u.d_code, "d_code", field_kind::upper},
      {u.fr_nm, "fr_nm", field_kind::text, none},
      {u.foc_prn, "foc_prn", field_kind::upper},
      {u.postage, "postage", field_kind::upper},
      {u.po_nm, "po_nm", field_kind::text, none},
      {u.post_prn, "post_prn", field_kind::upper},
      {u.packing, "packing", field_kind::upper},
      {u.pk_nm, "pk_nm", field_kind::text, none},
      {u.pck_prn, "pck_prn", field_kind::upper},
      {u.claim_ac, "claim_ac", field_kind::upper},
      {u.claim_nm, "claim_nm", field_kind::text, none},
      {u.reb_ac, "reb_ac", field_kind::upper, none},
      {u.reb_nm, "reb_nm", field_kind::text, none},
      {u.inv_rem, "inv_rem", field_kind::upper},
      {u.round_inv, "round_inv", field_kind::upper},
      {u.round_tax, "round_tax", field_kind::upper},
      {u.pack_tax, "pack_tax", field_kind::upper},
      {u.incl_tax, "incl_tax", field_kind::upper},
      {u.ot_info, "ot_info", field_kind::upper},
      {u.pack_list, "pack_list", field_kind::upper},
      {u.b_copies, "b_copies", field_kind::number},
      {u.st_abate, "st_abate", field_kind::number},
  });
  for (QLineEdit* e :
       {u.sl_code, u.inv_vr, u.sc, u.gs, u.igst_yn, u.rev_chg, u.margin_yn, u.pre_fix, u.round_inv,
        u.round_tax, u.pack_tax, u.incl_tax, u.ot_info, u.pack_list, u.b_copies})
    e->setMaxLength(1);
  // sl_code is also in the one-character list above, so this line has to come after that loop.
  u.sl_code->setMaxLength(3);
  u.predet->setMaxLength(120);
  // Each field wide enough for its column's whole value (up to 40 characters, a
  // longer one scrolls), the long captions wrapped rather than taking the room.
  for (QLabel* l : findChildren<QLabel*>()) l->setWordWrap(true);
  // A column missing from the table keeps its default width. The letter W is wide, so three
  // quarters of its run is enough, plus 12 pixels for the frame. With a W of 12 pixels, a column
  // of 4 gives 48 * 3 / 4 + 12 = 48 pixels, and one of 60, counted as 40, gives 372.
  for (const platform::binding& b : fields_.fields()) {
    const int c = inv_.column(b.column);
    if (c < 0) continue;
    const int chars = std::min<int>(inv_.layout()[static_cast<size_t>(c)].len, 40);
    const QFontMetrics fm = b.edit->fontMetrics();
    b.edit->setMinimumWidth(fm.horizontalAdvance(QString(chars, QChar('W'))) * 3 / 4 + 12);
  }
  // Leaving any bound field goes through valid. The pointer is captured by value, as the handler
  // outlives the loop variable.
  for (const platform::binding& b : fields_.fields()) {
    QLineEdit* e = b.edit;
    field(e, {[this, e](Qt::Key k) { return valid(e, k); }, {}, true});
  }
  // textEdited fires for typing but not for setText, so filling the form from a row does not copy
  // anything. With sc "S", typing 9 as SGST makes CGST 9 as well; CGST can still be changed by
  // itself afterwards.
  on(u.g_sgst, &QLineEdit::textEdited, [this](const QString& t) {
    if (ui_->sc->text().trimmed().toUpper() == "S") ui_->g_cgst->setText(t);
  });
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

  // show_row is virtual and needs ui_, fields_ and an open table, so it is called at the end of
  // this constructor; from the base constructor the override would not be reached.
  open();
  show_row();
}

gstinvset::~gstinvset() = default;

// Codes are compared without their padding but with their case. When nothing matches, shown_ keeps
// its value, and when that is 0 there is no row to modify and the call does nothing.
void gstinvset::edit_account(const std::string& sl_code, const std::string& column) {
  inv_.scan([&](table::area& a) {
    if (base::alltrim(a.get("sl_code").text()) == base::alltrim(sl_code)) shown_ = a.recno();
  });
  if (shown_ == 0) return;
  show_row();
  // This must follow show_row, which puts the form back into viewing; the other way round the
  // fields would be shown but not open for changes.
  set_mode(platform::modifying);
  for (const platform::binding& b : fields_.fields())
    if (base::upper(b.column) == base::upper(column)) {
      b.edit->setFocus();
      // Columns without a paired name just get the focus. The result is not needed: when no
      // account is taken, code and name stay as they were.
      if (QLineEdit* name = name_of(b.edit)) account(b.edit, name);
    }
}

table::row gstinvset::proposal() const { return new_sale_type(); }

QLineEdit* gstinvset::first_field() const { return ui_->sl_code; }

void gstinvset::apply_switches() {
  auto on = [this](const char* col) { return data::setting(s_, "printset", col) == "Y"; };
  auto& u = *ui_;
  // The first four groups need an exact "Y" to show, while the TCS group is hidden only by "N", so
  // an unset value shows it. Only visibility changes: hidden fields stay in fields_ and are still
  // filled.
  const bool abate = on("tax_abat"), margin = on("margintax"), claim = on("dis_clm"),
             prefix = on("inv_pfix"), tcs = data::setting(s_, "printset", "tcs") != "N";
  for (QWidget* w : {static_cast<QWidget*>(u.st_abate), static_cast<QWidget*>(u.l_st_abate)})
    w->setVisible(abate);
  for (QWidget* w : std::initializer_list<QWidget*>{u.margin_yn, u.l_margin_yn, u.margin_cd,
                                                    u.l_margin_cd, u.margin_nm, u.l_margin_nm})
    w->setVisible(margin);
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.claim_ac, u.l_claim_ac, u.claim_nm, u.l_claim_nm})
    w->setVisible(claim);
  for (QWidget* w : std::initializer_list<QWidget*>{u.reb_ac, u.l_reb_ac, u.reb_nm, u.l_reb_nm})
    w->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{u.pre_fix, u.l_pre_fix, u.predet, u.l_predet})
    w->setVisible(prefix);
  for (QWidget* w : std::initializer_list<QWidget*>{u.tcs_per, u.l_tcs_per, u.tcs_code,
                                                    u.l_tcs_code, u.tcs_nm, u.l_tcs_nm})
    w->setVisible(tcs);
}

// Shows the row shown_, or blank fields when it is 0, and ends in viewing mode. A caller that
// wants to edit has to set the mode afterwards.
void gstinvset::show_row() {
  auto& u = *ui_;
  if (shown_ != 0) {
    inv_.go(shown_);
    fields_.fill(inv_);
  } else {
    fields_.clear();
  }
  // The tax accounts' names are looked up, not stored.
  table::area& act = s_.find("actmst") ? *s_.find("actmst") : s_.use("actmst");
  // The seeks below look for account codes, so the table must be in act_code order first. The area
  // is shared through the session and keeps this order afterwards.
  act.set_order("act_code");
  const std::pair<QLineEdit*, QLineEdit*> looked[] = {{u.g_sgstcd, u.sgst_nm},
                                                      {u.g_cgstcd, u.cgst_nm},
                                                      {u.g_igstcd, u.igst_nm},
                                                      {u.g_agstcd, u.agst_nm},
                                                      {u.nccd_cd, u.nccd_nm}};
  for (const auto& [code, name] : looked) {
    const std::string c = base::alltrim(code->text().toStdString());
    // The code is padded to four characters for the seek: "A1" is sought as "A1" and two blanks.
    // An empty code is not sought at all, and like an unknown one it gives an empty name, so no
    // name of the previous row stays behind.
    name->setText(!c.empty() && act.seek(value(base::padr(c, 4)))
                      ? platform::shown(act.get("am_name").text(), act).trimmed()
                      : QString());
  }
  apply_switches();
  set_mode(platform::viewing);
}

std::optional<std::string> gstinvset::save_refusal(const table::row& values) const {
  return sale_type_save_refusal(values);
}

// Null means the field is not an account code; valid relies on that to choose its branch.
QLineEdit* gstinvset::name_of(QLineEdit* code) const {
  auto& u = *ui_;
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
      {u.margin_cd, u.margin_nm}, {u.sale_ac, u.sale_nm},  {u.g_sgstcd, u.sgst_nm},
      {u.g_cgstcd, u.cgst_nm},    {u.g_igstcd, u.igst_nm}, {u.g_agstcd, u.agst_nm},
      {u.tcs_code, u.tcs_nm},     {u.nccd_cd, u.nccd_nm},  {u.r_code, u.ro_nm},
      {u.d_code, u.fr_nm},        {u.postage, u.po_nm},    {u.packing, u.pk_nm},
      {u.claim_ac, u.claim_nm},   {u.reb_ac, u.reb_nm}};
  for (const auto& [c, n] : pairs)
    if (c == code) return n;
  return nullptr;
}

// Each code returned here also has an entry in name_of, and valid uses that name without a null
// test. A rate added here needs its code added there too.
QLineEdit* gstinvset::code_of_rate(QLineEdit* rate) const {
  auto& u = *ui_;
  const std::pair<QLineEdit*, QLineEdit*> pairs[] = {{u.g_sgst, u.g_sgstcd},
                                                     {u.g_cgst, u.g_cgstcd},
                                                     {u.g_igst, u.g_igstcd},
                                                     {u.g_agst, u.g_agstcd},
                                                     {u.tcs_per, u.tcs_code}};
  for (const auto& [r, c] : pairs)
    if (r == rate) return c;
  return nullptr;
}

// Code and name are written together from the account found, so they cannot come to disagree. With
// no account, neither is touched.
bool gstinvset::account(QLineEdit* code, QLineEdit* name) {
  auto acc = look_up_account(prog(), s_, this, code->text().toStdString());
  if (!acc) return false;  // no account taken: the field keeps the focus
  code->setText(QString::fromStdString(acc->first));
  name->setText(platform::shown(acc->second, s_.current()).trimmed());
  return true;
}

bool gstinvset::valid(QLineEdit* e, Qt::Key left_by) {
  // Esc has to get out of a field even when its value would be refused.
  if (mode_ == platform::viewing || left_by == Qt::Key_Escape) return true;
  auto& u = *ui_;
  std::string column;
  for (const platform::binding& b : fields_.fields())
    if (b.edit == e) column = b.column;
  const std::string text = e->text().toStdString();
  // Refusals come before the adjustments below, so a refused value has changed no other field.
  if (auto why = sale_type_field_refusal(column, text)) {
    msg().box(*why, "", runtime::buttons::ok);
    return false;
  }
  if (e == u.sl_code && code_taken(text)) {
    msg().box(sale_type_exists, "", runtime::buttons::ok);
    return false;
  }
  // The tax is either SGST with CGST or IGST, so the side not in use is set to zero. With IGST at
  // 18, leaving sc as "S" makes IGST 0; any other accepted value, in either case, zeroes SGST and
  // CGST instead.
  if (e == u.sc) {
    const std::string sc = base::upper(base::alltrim(text));
    if (sc == "S") {
      u.g_igst->setText("0");
    } else {
      u.g_sgst->setText("0");
      u.g_cgst->setText("0");
    }
  } else if (e == u.margin_yn) {
    if (base::upper(base::alltrim(text)) == "N") {
      u.margin_cd->clear();
      u.margin_nm->clear();
    }
  } else if (QLineEdit* code = code_of_rate(e)) {
    // A zero rate needs no account, so its code and name are emptied together.
    if (rate_of(e).is_zero()) {
      code->clear();
      name_of(code)->clear();
    }
  } else if (e == u.inv_rem && e->text().trimmed() == "*") {
    // A "*" opens the list of phrases. The quotes are for display and the first entry goes without
    // them; the field gets the bare phrase by its index. Closing the list without a choice leaves
    // the text alone.
    std::vector<platform::choice> phrases;
    const auto& p = remark_phrases();
    for (size_t i = 0; i < p.size(); ++i)
      phrases.push_back({QString::fromStdString(i == 0 ? p[i] : "\"" + p[i] + "\"")});
    platform::choice_list list(prog(), "", std::move(phrases), 0, this);
    if (auto taken = list.choose())
      e->setText(QString::fromStdString(p[static_cast<size_t>(*taken)]));
  } else if (QLineEdit* name = name_of(e)) {
    // code_of_rate read backwards: the rate this code belongs to, or null for a code that has
    // none, such as sale_ac.
    QLineEdit* rate = nullptr;
    for (QLineEdit* r : {u.g_sgst, u.g_cgst, u.g_igst, u.g_agst, u.tcs_per})
      if (code_of_rate(r) == e) rate = r;
    // With a zero rate, or margin_yn not "Y" for the margin account, the code is not in use, so no
    // look-up is forced on the user passing through.
    if (rate && rate_of(rate).is_zero()) return true;
    if (e == u.margin_cd && base::upper(base::alltrim(u.margin_yn->text().toStdString())) != "Y")
      return true;
    if (base::alltrim(text).empty()) {
      name->clear();
      if (e == u.sale_ac || e == u.nccd_cd || e == u.claim_ac) return true;
    } else if (!account(e, name)) {
      return false;
    }
    // A caption is proposed only where none is entered: leaving d_code with foc_prn blank writes
    // "Add Freight", while a caption typed earlier is kept.
    const std::pair<QLineEdit*, std::pair<QLineEdit*, const char*>> captions[] = {
        {u.r_code, {u.ro_prn, "R/off"}},
        {u.d_code, {u.foc_prn, "Add Freight"}},
        {u.postage, {u.post_prn, "Add Postage"}},
        {u.packing, {u.pck_prn, "Add Packing"}}};
    for (const auto& [c, cap] : captions)
      if (c == e && cap.first->text().trimmed().isEmpty()) cap.first->setText(cap.second);
  }
  return true;
}

}  // namespace vemo::setup
