/*
 * Shows the current row of `actmst` in the form's boxes and carries edits back to it on Save. Two
 * stores feed a save: the binder, which pairs boxes with columns, and `work_`, which holds the
 * nature and other columns edited outside these boxes. show_current() is the common way back to
 * view mode: it rebuilds both stores from the row, so moving, cancelling and deleting all end
 * there. Add and Modify then set `mode_`, open the boxes and wait for save(), which merges the two
 * stores and passes them to save_account().
 */
#include "masters/forms/actadm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "data/open.h"
#include "data/settings.h"
#include "masters/account.h"
#include "masters/account_save.h"
#include "masters/actadm_lists.h"
#include "masters/actinfo.h"
#include "masters/forms/browse.h"
#include "masters/forms/nature.h"
#include "masters/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_actadm.h"

namespace vemo::masters {

using platform::field_kind;
using table::value;

namespace {

// The columns written from the working copies (nature, other information).
const std::vector<const char*> working_columns = {
    "am_type",   "am_natu",   "am_sbar",   "am_ccb",    "am_ccbnr",   "am_ccbdc",  "am_clg",
    "am_clgdc",  "am_clgnr",  "am_assee",  "am_regn",   "am_comrate", "am_div",    "am_dlno",
    "am_cmcd",   "am_cmnm",   "am_cont",   "am_bsgrp",  "am_cdisc",   "am_cddays", "am_crdays",
    "am_tran",   "am_ms",     "am_banknm", "am_bad1",   "am_bad2",    "am_bad3",   "am_detail",
    "am_block",  "cors_add1", "cors_add2", "cors_add3", "cors_add4",  "cors_add5", "cors_add6",
    "am_email2", "am_ecomgst"};

}  // namespace

actadm::actadm(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), act_(s.select("actmst")), ui_(std::make_unique<Ui::actadm>()) {
  ui_->setupUi(this);
  // The links that Add and Modify show keep their room in view mode too, so the
  // form does not move when they appear.
  for (QWidget* w : {static_cast<QWidget*>(ui_->getgstin), static_cast<QWidget*>(ui_->verify),
                     static_cast<QWidget*>(ui_->vatcheck)}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }
  setModal(true);
  set_maximised(true);
  data::open_if_exists(s_, "stamp");
  build_lists(s_);
  dubai_ = data::setting(s_, "stamp", "dubai") == "Y";
  // `actmst` is selected again once `stamp` and the lists have been dealt with, so the code below
  // starts with it as the current area.
  s_.select("actmst");
  auto& u = *ui_;
  constexpr unsigned none = platform::viewing;  // left off by Add and Modify
  // One table drives filling, clearing, enabling and gathering, so a box added here takes part in
  // all four. The boxes marked `none` are opened elsewhere, by the nature, the state or the
  // country.
  fields_ = platform::binder({
      {u.sub, "am_sub", field_kind::upper},
      {u.amname, "am_name", field_kind::upper},
      {u.short1, "am_bank", field_kind::upper},
      {u.add1, "am_add1", field_kind::upper},
      {u.add2, "am_add2", field_kind::upper},
      {u.add3, "am_add3", field_kind::upper},
      {u.town, "am_town", field_kind::upper},
      {u.state, "am_state", field_kind::text},
      {u.dist, "am_dist", field_kind::upper},
      {u.pin, "am_pin", field_kind::upper},
      {u.phone, "am_ph_no", field_kind::upper},
      {u.mobile, "am_mobile", field_kind::upper},
      {u.email, "am_email", field_kind::text},
      {u.faxno, "am_faxno", field_kind::upper},
      {u.pan, "am_pan", field_kind::upper},
      {u.adhaar, "am_adhaar", field_kind::upper},
      {u.tin, "am_tin", field_kind::upper},
      {u.gstin, "am_gstin", field_kind::upper},
      {u.rc, "gst_rc", field_kind::upper},
      {u.gstindt, "am_gstindt", field_kind::date},
      {u.msmeno, "am_msmeno", field_kind::upper},
      {u.taxnatu, "am_prof", field_kind::upper},
      {u.dedtax, "am_tds", field_kind::upper},
      {u.tdsper, "am_tdsper", field_kind::number, none},
      {u.tcsyn, "am_tcsyn", field_kind::upper},
      {u.tcsrt, "am_tcsrt", field_kind::number},
      {u.tdsgstyn, "tdsgst_yn", field_kind::upper},
      {u.tdsgstrt, "tdsgst_rt", field_kind::number},
      {u.op, "am_obal", field_kind::number},
      {u.opdc, "am_dc", field_kind::upper},
      {u.intt, "am_intt", field_kind::number},
      {u.deppf, "am_depr", field_kind::number},
      {u.amgrp, "am_grp", field_kind::upper},
      {u.tour, "am_tour", field_kind::number},
      {u.cstno, "am_km", field_kind::upper},
      {u.disc, "am_disc", field_kind::number},
      {u.disc2, "am_disc2", field_kind::number},
      {u.country, "country", field_kind::upper, none},
      {u.lsc, "am_lsc", field_kind::upper, none},
      {u.dob, "am_dob", field_kind::date, none},
      {u.fname, "am_fname", field_kind::upper, none},
      {u.itdist, "am_itdist", field_kind::upper, none},
  });
  // title_left() returns true only when it moved a name out of this box. The cursor is then put at
  // the end of the name without a selection, so that further typing adds to it instead of
  // replacing it.
  field(u.sub, {.valid =
                    [this](Qt::Key k) {
                      if (k == Qt::Key_Escape || !title_left() || k == no_key) return true;
                      // The name goes on in its own box, the cursor after it.
                      ui_->amname->setFocus(Qt::TabFocusReason);
                      ui_->amname->deselect();
                      ui_->amname->end(false);
                      return false;  // the focus is placed
                    },
                .skip_valid_on_escape = true});
  // The title box's length depends on whether the name box is empty, so it is worked out again at
  // each change of the name.
  connect(u.amname, &QLineEdit::textChanged, this, [this] { title_room(); });
  field(u.short1, {.valid =
                       [this](Qt::Key k) {
                         if (k != Qt::Key_Escape) short_left();
                         return true;
                       },
                   .skip_valid_on_escape = true});
  u.code1->setReadOnly(true);
  u.natu->setReadOnly(true);

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btndel, [this] { remove(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btntop, [this] { top(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btnexit, [this] { reject(); });
  header_ =
      record_header({u.btnadd, u.btnmod, u.btndel, u.btnnext, u.btnprior, u.btntop, u.btnlast},
                    u.btnexit, u.btnsave, u.btncancel);
  link(u.btnprint, "actprn");
  link(u.other, "actinfo");
  wire_checks();
  wire_links();
  show_current();
}

// The focus handler set up in wire_links() uses `ui_`, which is destroyed before the base class
// takes the child widgets down and Qt drops the connection. Cutting it here keeps a focus change
// during that time from reaching a destroyed `ui_`.
actadm::~actadm() { disconnect(qApp, nullptr, this, nullptr); }

void actadm::wire_links() {
  auto& u = *ui_;
  // Each link is enabled once, by whether its form is registered. The box is read at the click,
  // not now, and its text is converted for the table before it is passed on.
  auto web = [this](QAbstractButton* b, const platform::name<std::string>& n, QLineEdit* from) {
    b->setEnabled(prog().forms().has(n));
    on_click(b, [this, n, from] {
      prog().forms().open(n, this, base::alltrim(platform::stored(from->text(), act_)));
    });
  };
  web(u.verify, names::gstverify, u.gstin);
  web(u.vatcheck, names::tinverfy, u.tin);
  // "All India Online Check VAT Dealer Address " shows while the TIN field has
  // the focus and holds 11 characters.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Clicking the link can move the focus from the TIN box to the link itself. Without this
    // return the link would be hidden before the click was complete.
    if (now == ui_->vatcheck) return;
    ui_->vatcheck->setVisible(now == ui_->tin && !dubai_ &&
                              base::alltrim(ui_->tin->text().toStdString()).size() == 11);
  });
  on_click(u.help, [this] {
    std::vector<platform::choice> c;
    for (const std::string& l : help_lines) c.push_back({QString::fromStdString(l)});
    platform::choice_list list(prog(), "", std::move(c), 0, this);
    list.choose();
  });
}

// Gives each working column that the table has an empty start: zero for the numeric types 'N' and
// 'F', empty text for every other type. Columns that the table lacks get no entry, so code reading
// `work_` must allow for a missing key.
void actadm::blank_work() {
  work_.clear();
  for (const char* c : working_columns) {
    const int i = act_.column(c);
    if (i < 0) continue;
    const table::field& f = act_.layout()[static_cast<size_t>(i)];
    work_[base::upper(c)] =
        f.type == 'N' || f.type == 'F' ? value(base::decimal()) : value(std::string());
  }
}

// Puts the form back in view mode from the current row and drops any unsaved edit, including the
// working copies. Callers position `actmst` first; at end of file the form shows blanks.
void actadm::show_current() {
  for (const char* t : {"setup", "vou_trn", "gp_mast"}) data::open_if_exists(s_, t);
  s_.select("actmst");
  sec_serv_ = data::setting(s_, "setup", "sec_serv") == "Y";
  ui_->vatcheck->hide();
  act_.clear_filter();
  work_.clear();
  if (act_.eof()) {
    blank_work();
  } else {
    const table::row r = act_.scatter();
    for (const char* c : working_columns) {
      auto it = r.find(base::upper(c));
      if (it != r.end()) work_[it->first] = it->second;
    }
  }
  // The mode is set before the boxes are filled, because filling the name triggers title_room(),
  // which reads it.
  mode_ = mode::view;
  set_buttons(mode::view);
  enable_fields(mode::view);
  ui_->getgstin->hide();
  fill_fields(false);
  ui_->lbl_faxno->setText(sec_serv_ ? "NICK NAME" : "FAX NO.");
  ui_->lbl_tin->setText(dubai_ ? "TRN: " : "VAT No.");
  for (QWidget* w : {static_cast<QWidget*>(ui_->gstin), static_cast<QWidget*>(ui_->lbl_gstin),
                     static_cast<QWidget*>(ui_->rc), static_cast<QWidget*>(ui_->lbl_rc)})
    w->setHidden(dubai_);
  if (dubai_) ui_->verify->hide();
}

// With `signed_opening` false the opening balance is shown without its sign, so a stored -1500
// appears as 1500 beside its side in `opdc`. Modify asks for the value as stored.
void actadm::fill_fields(bool signed_opening) {
  const bool none = act_.eof();
  ui_->code1->setText(none ? QString()
                           : platform::shown(base::rtrim(act_.get("am_code").text()), act_));
  // The nature comes from the working copy, not the row, so the box agrees with what a save would
  // write.
  auto natu = work_.find("AM_NATU");
  ui_->natu->setText(natu != work_.end() && natu->second.type() == value::kind::text
                         ? platform::shown(base::rtrim(natu->second.text()), act_)
                         : QString());
  fields_.fill(act_);
  if (signed_opening || none || act_.column("am_obal") < 0) return;
  const value op = act_.get("am_obal");
  if (op.type() == value::kind::number)
    ui_->op->setText(QString::fromStdString(base::abs(op.number()).str()));
}

void actadm::set_buttons(mode m) {
  const bool view = m == mode::view;
  header_.show(*this, view);
  ui_->btnprint->setEnabled(view && prog().forms().has(names::actprn));
  // A new account's Save waits for its nature.
  ui_->btnsave->setEnabled(m == mode::modify);
}

void actadm::enable_fields(mode m) {
  fields_.enable(m == mode::add      ? platform::adding
                 : m == mode::modify ? platform::modifying
                                     : platform::viewing);
}

// Nothing is appended to the table here; the new account exists only in the boxes and `work_`
// until Save. The mode has to be set before title_room(), which widens the title box only while
// adding.
void actadm::add() {
  mode_ = mode::add;
  mchoice_ = 1;
  blank_work();
  ui_->verify->hide();
  fields_.clear();
  title_room();
  ui_->natu->clear();
  enable_fields(mode::add);
  set_buttons(mode::add);
  // The code is proposed after the boxes are cleared, and when none is left the form returns to
  // the account it was showing.
  std::optional<std::string> code = data::propose_code(act_, data::act_alpha(s_));
  s_.select("actmst");
  if (!code) {
    msg().alert(data::codes_exhausted, "");
    return show_current();
  }
  ui_->code1->setText(platform::shown(base::rtrim(*code), act_));
  ui_->getgstin->show();
  ui_->sub->setFocus();
}

// The list opens near the account on show: its name is sought in name order, and the row on which
// the list leaves `actmst` is the one edited.
void actadm::modify() {
  act_.set_order("act_name");
  const std::string name =
      base::padr(act_.eof() ? std::string() : act_.get("am_name").text(), 35).substr(0, 35);
  {
    // The block confines inexact comparison to this one seek.
    table::exact_scope inexact(s_, false);
    act_.seek(value(base::rtrim(name)), true);
  }
  if (act_.eof()) act_.go_top();
  {
    // The list lives in its own block, so it is gone before the form is filled again.
    common::actlst list(prog(), s_, "", this);
    list.launch();
  }
  s_.select("actmst");
  if (act_.eof()) return show_current();
  mode_ = mode::modify;
  mchoice_ = 2;
  show_current();
  // show_current() has just set view mode, so the mode is set again before the boxes are refilled
  // with the signed opening balance and opened.
  mode_ = mode::modify;
  fill_fields(true);
  set_buttons(mode::modify);
  enable_fields(mode::modify);
  // The cash account keeps its name. This follows enable_fields() so that it has the last word on
  // the name box.
  const bool cash = base::alltrim(act_.get("am_code").text()) == cash_code;
  ui_->amname->setReadOnly(cash);
  const std::string type = base::alltrim(act_.get("am_type").text());
  // The date of birth, father's name and district boxes open only for types "0200" and "0501".
  // set_nature() makes the same test, and the two must agree.
  for (QLineEdit* e : {ui_->dob, ui_->fname, ui_->itdist})
    e->setReadOnly(type != "0200" && type != "0501");
  ui_->getgstin->show();
  ui_->sub->setFocus();
}

void actadm::remove() {
  act_.set_order("act_name");
  act_.go_top();
  {
    common::actlst list(prog(), s_, "", this);
    list.launch();
  }
  s_.select("actmst");
  show_current();
  if (act_.eof()) return;
  // delete_account() gets the message object and may refuse; the account is then shown again and
  // stays current.
  if (!delete_account(s_, act_, msg())) return show_current();
  // After a deletion the form steps back to the row before. When there is none, as after deleting
  // the first account, it goes to the top.
  act_.skip(-1);
  if (act_.bof()) act_.go_top();
  show_current();
}

// Changes the type, name and bar together in `work_`, and then the boxes that the nature opens or
// closes; the row itself stays as it was until Save. An unknown code changes nothing.
void actadm::set_nature(std::string_view code) {
  const nature* n = find_nature(code);
  if (!n) return;
  work_["AM_TYPE"] = value(std::string(n->code));
  work_["AM_NATU"] = value(std::string(n->name));
  work_["AM_SBAR"] = value(n->bar);
  // The name is a view with a length and need not end in a null character, so its size is passed
  // along.
  ui_->natu->setText(QString::fromUtf8(n->name.data(), static_cast<qsizetype>(n->name.size())));
  if (mode_ == mode::add) ui_->btnsave->setEnabled(true);
  open_by_nature(n->code);
  for (QLineEdit* e : {ui_->dob, ui_->fname, ui_->itdist})
    e->setReadOnly(n->code != "0200" && n->code != "0501");
}

void actadm::short_left() {
  if (mode_ == mode::view) return;
  auto t = work_.find("AM_TYPE");
  const std::string code =
      t != work_.end() && t->second.type() == value::kind::text ? t->second.text() : "";
  // Leaving the chooser without a choice keeps the nature already set.
  if (std::optional<nature> n = choose_nature(prog(), code, this)) set_nature(n->code);
}

// With a title column of 5 and a name box of 35, the title box takes 35 characters while adding
// with no name yet, and 5 as soon as the name box holds text.
void actadm::title_room() {
  // The box has no caption and the focus starts in it: while adding with the
  // name box empty it takes a whole name, which title_left() moves on.
  int room = 20;
  if (const int i = act_.column("am_sub"); i >= 0) room = act_.layout()[static_cast<size_t>(i)].len;
  const bool name = mode_ == mode::add && ui_->amname->text().trimmed().isEmpty();
  ui_->sub->setMaxLength(name ? std::max(room, ui_->amname->maxLength()) : room);
}

bool actadm::title_left() {
  const QString t = ui_->sub->text().trimmed();
  static const std::vector<std::pair<QString, QString>> shortcuts = {
      {"/", "M/S"}, {".", "SH."}, {"..", "SMT."}, {"*", "MR."}, {"**", "MRS."}};
  // A shortcut has to be the whole text: "/" becomes "M/S", but "/A" is left alone.
  for (const auto& [from, to] : shortcuts)
    if (t == from) return ui_->sub->setText(to), false;
  // A name typed there (longer than any title) goes to the empty name box.
  if (mode_ == mode::add && t.size() > 5 && ui_->amname->text().trimmed().isEmpty()) {
    ui_->amname->setText(t);
    ui_->sub->clear();
    return true;
  }
  if (t.isEmpty() && mode_ == mode::add) {
    const std::vector<platform::choice> titles = {{""},     {"M/S"}, {"SH."},
                                                  {"SMT."}, {"MR."}, {"MRS."}};
    platform::choice_list list(prog(), "", titles, 0, this);
    list.pass_on_other_letters();  // the name typed at once goes to the name
    if (std::optional<int> i = list.choose())
      ui_->sub->setText(titles[static_cast<size_t>(*i)].text);
  }
  return false;
}

// Starts from the working copies, lays the boxes over them and hands the result to save_account(),
// which decides whether it is written. The amounts have to be signed after gather(), since that is
// what brings in the typed balance and side.
void actadm::save() {
  if (mode_ == mode::view) return;
  table::row values = work_;
  fields_.gather(values, platform::codepage_of(act_));
  const base::decimal op = values["AM_OBAL"].number();
  const std::string side = values["AM_DC"].text();
  values["AM_OBAL"] = value(signed_amount(op, side));
  // A zero balance has no side, the same rule that op_left() and opdc_left() apply to the box.
  if (op.is_zero()) values["AM_DC"] = value(std::string());
  // Last year's balance has no box here, so it is read from the row and given its sign from
  // `am_lydc`. A side other than "D" counts as "C".
  if (act_.column("am_lybal") >= 0 && mode_ == mode::modify) {
    const std::string lydc = base::alltrim(act_.get("am_lydc").text());
    values["AM_LYBAL"] =
        value(signed_amount(act_.get("am_lybal").number(), lydc == "D" ? "D" : "C"));
  }
  const bool adding = mode_ == mode::add;
  std::optional<saved_account> r = save_account(s_, act_, ctx(), msg(), values, adding,
                                                platform::stored(ui_->code1->text(), act_));
  // No result means the account was not saved; the mode and boxes stay as they are for another
  // try.
  if (!r) return;
  set_buttons(mode::view);
  msg().notice("Record Saved....");
  if (ctx().doc.mas_add) return show_current();
  accept();
}

// Add and Modify write nothing to the row before Save, so reading it again is all the undo needed.
void actadm::cancel() { show_current(); }

void actadm::top() {
  act_.go_top();
  show_current();
}

void actadm::last() {
  act_.go_bottom();
  show_current();
}

void actadm::next() {
  step(act_, 1);
  show_current();
}

void actadm::prior() {
  step(act_, -1);
  show_current();
}

}  // namespace vemo::masters
