/*
 * Runs the dialog that turns a proforma's lines into totals and saves them. The working values sit
 * in the record `r_`: the constructor loads it through open_perinfo, leaving a field copies the
 * edits into it, perinfo_left recalculates it, and the edits are refilled from it. One set of
 * binding tables drives both directions, so the edits and the record stay in step. Both save
 * buttons go through store(), which hands a copy of the document with the record and settings to
 * perpost and keeps that copy only if no failure was thrown.
 */
#include "vat/proforma/forms/perinfo1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/sales/header.h"
#include "gst/sales/post_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_invinfo1.h"
#include "vat/names.h"

namespace vemo::vat {

namespace {

using base::decimal;
using table::value;

void show_if(bool on, std::initializer_list<QWidget*> ws) {
  for (QWidget* w : ws) w->setVisible(on);
}

}  // namespace

// The order of steps matters: the agent edits must exist before bind_fields() hooks a leave rule
// on agtcode_, and the record must be loaded before show_fields() fills the edits from it.
perinfo1::perinfo1(platform::program& prog, table::session& s, vat_proforma& doc, QStringList calc,
                   QWidget* parent)
    : form(prog, parent),
      s_(s),
      doc_(doc),
      ui_(std::make_unique<Ui::invinfo1>()),
      calculator_(std::move(calc)) {
  ui_->setupUi(this);
  setModal(true);
  setWindowTitle("Performa Invoice Calculation");
  auto& u = *ui_;
  table::area* sr = data::open_if_exists(s_, "saleret");
  // Text is converted with the code page of saleret when that table opens, otherwise with the
  // program's own. Filling, gathering and the agent code all use this one value.
  cp_ = sr ? platform::codepage_of(*sr) : platform::program_codepage();
  // The agent, beside the despatch fields.
  auto* lay = qobject_cast<QGridLayout*>(u.grp_desp->layout());
  agtcode_ = new QLineEdit(this);
  agtcode_->setObjectName("agtcode");
  agtcode_->setMaxLength(4);
  agtnm_ = new QLineEdit(this);
  agtnm_->setObjectName("agtnm");
  agtnm_->setReadOnly(true);
  if (lay) {
    // rowCount() is read once, before anything is added, so it gives the first row below the
    // designed ones. Reading it again after the label went in would put the edits one row lower.
    const int row = lay->rowCount();
    lay->addWidget(new QLabel("Agent", this), row, 0);
    lay->addWidget(agtcode_, row, 1);
    lay->addWidget(agtnm_, row, 2, 1, 2);
  }
  platform::upper_as_typed(agtcode_);
  bind_fields();

  // In modify the store stands on the proforma being replaced.
  table::row stored;
  // For a new proforma, or when the number is not found (find_proforma gives 0), `stored` stays an
  // empty row and open_perinfo receives no earlier values.
  if (doc_.addmod == 2 && sr)
    if (const uint32_t at = find_proforma(
            s_, static_cast<long>(gst::post::number(doc_.header, "IM_NUM").to_ll()))) {
      sr->go(at);
      stored = sr->scatter();
    }
  const perinfo_opening o = open_perinfo(s_, gst::post::text(doc_.header, "IM_SLTYPE"), stored,
                                         data::open(s_, "tmpbill"));
  r_ = o.record;
  set_ = o.settings;
  shape(o);
  show_fields();
  agtcode_->setText(platform::shown(r_.agtcode, *data::open_if_exists(s_, "saleret")));

  // In a button text a single & marks the shortcut letter and && shows one ampersand, so this
  // reads "Print&Save" with P as the shortcut.
  u.print_save->setText("&Print&&Save");
  u.exit_without_save->setText("&Cancel");
  on_click(u.print_save, [this] { print_save(); });
  on_click(u.save_only, [this] { save_only(); });
  on_click(u.exit_without_save, [this] { reject(); });
  set_cancel(u.exit_without_save);
  on_click(u.calculator, [this] { platform::start_program(msg(), calculator_); });
}

// Defined here because deleting the object held by ui_ needs the complete type from ui_invinfo1.h.
perinfo1::~perinfo1() = default;

// Builds the tables that pair each edit with a record member and a column name, then hooks the
// leave rules. Showing and reading both walk these tables, so a new field needs one entry here
// and, if it affects the totals, a leave rule below.
void perinfo1::bind_fields() {
  auto& u = *ui_;
  using R = invinfo_record;
  // The last figure is the number of decimals. It sets the entry's width here and the scale to
  // which fields_row() brings the value.
  numbers_ = {{u.grsamt, &R::grsamt, "im_grs_amt", 2},
              {u.disc1, &R::disc1, "im_disc1", 2},
              {u.disc2, &R::disc2, "im_disc2", 2},
              {u.disc3, &R::disc3, "im_disc3", 2},
              {u.disc1amt, &R::disc1amt, "im_dis1amt", 2},
              {u.disc2amt, &R::disc2amt, "im_dis2amt", 2},
              {u.disc3amt, &R::disc3amt, "im_dis3amt", 2},
              {u.txbamt, &R::txbamt, "im_txb_amt", 2},
              {u.tax, &R::tax, "im_tax", 2},
              {u.taxamt, &R::taxamt, "im_taxamt", 2},
              {u.schg, &R::schg, "schg_per", 2},
              {u.schgamt, &R::schgamt, "schg_amt", 2},
              {u.roff, &R::roff, "im_ro", 2},
              {u.netamt, &R::netamt, "im_net_amt", 2},
              {u.packtax, &R::packtax, "packtax", 2},
              {u.packamt, &R::packamt, "im_packing", 2},
              {u.postamt, &R::postamt, "im_postage", 2},
              {u.focamt, &R::focamt, "im_frtamt", 2},
              {u.exrt, &R::exrt, "im_exrt", 2},
              {u.examt, &R::examt, "im_examt", 2},
              {u.edurt, &R::edurt, "im_edurt", 2},
              {u.eduamt, &R::eduamt, "im_eduamt", 2},
              {u.shrt, &R::shrt, "im_shrt", 2},
              {u.shamt, &R::shamt, "im_shamt", 2},
              {u.frt, &R::frt, "im_frtpay", 3},
              {u.wgt, &R::wgt, "im_wgt", 3},
              {u.cases, &R::cases, "im_no_case", 0},
              {u.bag, &R::bag, "im_no_bags", 0},
              {u.ctrn, &R::ctrn, "im_ctrn", 0}};
  texts_ = {{u.tpt, &R::tpt, "im_tpt"},       {u.grno, &R::grno, "im_grno"},
            {u.pmark, &R::pmark, "im_pmark"}, {u.ordno, &R::ordno, "im_order"},
            {u.sform, &R::sform, "im_form"},  {u.veh, &R::veh, "im_vehicle"},
            {u.note, &R::note, "im_note"},    {u.bookto, &R::bookto, "im_dspatch"}};
  dates_ = {{u.grdt, &R::grdt, "im_grdt"}, {u.orddt, &R::orddt, "im_orddt"}};
  using k = platform::field_kind;
  std::vector<platform::binding> b;
  for (auto& f : numbers_) b.push_back({f.edit, f.column, k::number});
  // The text fields are bound as upper case, except grno, which is bound as plain text.
  for (auto& f : texts_) b.push_back({f.edit, f.column, f.edit == u.grno ? k::text : k::upper});
  for (auto& f : dates_) b.push_back({f.edit, f.column, k::date});
  fields_ = platform::binder(std::move(b));
  for (auto& f : numbers_)
    platform::entry_of(f.edit)->set_width(f.decimals == 3 ? 10 : 12, f.decimals);
  // These show calculated results. Being read-only also makes take_fields() skip them, so the
  // record's own figures stand.
  for (QLineEdit* e : {u.grsamt, u.txbamt, u.taxamt, u.schgamt, u.roff, u.netamt})
    e->setReadOnly(true);

  // The comma expression runs left(f) and then yields true, so these fields recalculate on leaving
  // but do not hold the cursor.
  auto on_leave = [this](QLineEdit* e, per_field f) {
    field(e, {.valid = [this, f](Qt::Key) { return left(f), true; }});
  };
  on_leave(u.disc1, per_field::disc1);
  on_leave(u.disc2, per_field::disc2);
  on_leave(u.disc3, per_field::disc3);
  for (QLineEdit* e : {u.disc1amt, u.disc2amt, u.disc3amt, u.tax, u.schg, u.packamt, u.packtax,
                       u.postamt, u.focamt, u.examt, u.eduamt, u.shamt})
    on_leave(e, per_field::amount);
  on_leave(u.exrt, per_field::exrt);
  on_leave(u.edurt, per_field::edurt);
  on_leave(u.shrt, per_field::shrt);
  field(u.tpt, {.valid = [this](Qt::Key) { return transport_left(), true; }});
  // Unlike the other rules hooked here, this one can return false, for an agent code that could
  // not be resolved.
  field(agtcode_, {.valid = [this](Qt::Key) { return agent_left(); }});
}

// Fits the shared totals layout to a proforma: hides what is not used, renames labels, and applies
// the opening's settings to the excise block, the packing pair and the charge names.
void perinfo1::shape(const perinfo_opening& o) {
  auto& u = *ui_;
  // What a proforma has no use for.
  show_if(false,
          {u.lbl_disc4,  u.disc4,          u.disc4amt,    u.dis4nm,     u.dis1nm,       u.dis2nm,
           u.dis3nm,     u.lbl_tcsrt,      u.tcsrt,       u.tcsamt,     u.lbl_vaton,    u.vaton,
           u.lbl_sbper,  u.sbper,          u.sbamt,       u.lbl_krcess, u.krcess,       u.kramt,
           u.lbl_abate,  u.abate,          u.lbl_agtadj,  u.agtadj,     u.lbl_advrecd,  u.advrecd,
           u.lbl_narr,   u.narr,           u.lbl_grswgt,  u.grswgt,     u.lbl_loose,    u.loose,
           u.lbl_pkgs,   u.pkgs,           u.lbl_chapter, u.chapter,    u.lbl_caswgt,   u.caswgt,
           u.lbl_bagwgt, u.bagwgt,         u.lbl_ctnwgt,  u.ctnwgt,     u.lbl_loswgt,   u.loswgt,
           u.lbl_pgent,  u.pgent,          u.lbl_driver,  u.driver,     u.lbl_preptime, u.preptime,
           u.lbl_ptime,  u.ptime,          u.lbl_remtime, u.remtime,    u.lbl_rtime,    u.rtime,
           u.farmer,     u.back_to_invoice});
  u.grp_hundi->setVisible(false);
  u.lbl_disc1->setText("Disc1%");
  u.lbl_disc2->setText("Disc2%");
  u.lbl_disc3->setText("Disc3%");
  u.lbl_exrt->setText("Excise@");
  u.lbl_edurt->setText("Edu.Cess");
  u.lbl_shrt->setText("S&&H Cess");
  u.lbl_ordno->setText("Order No.");
  show_if(o.excise_block, {u.lbl_exrt, u.exrt, u.examt, u.lbl_edurt, u.edurt, u.eduamt, u.lbl_shrt,
                           u.shrt, u.shamt});
  // Exactly one of the packing pair is open for entry: with pack_tax on, the rate can be typed and
  // the amount is locked; with it off, the reverse. take_fields() relies on the read-only flag to
  // leave the locked one alone.
  u.packtax->setReadOnly(!o.pack_tax);
  u.packtax->setEnabled(o.pack_tax);
  u.packamt->setReadOnly(o.pack_tax);
  u.packamt->setEnabled(!o.pack_tax);
  u.lbl_packamt->setText(QString::fromStdString(o.pck_prn.empty() ? "Packing" : o.pck_prn));
  u.lbl_postamt->setText(QString::fromStdString(o.post_prn.empty() ? "Postage" : o.post_prn));
  u.lbl_focamt->setText(
      QString::fromStdString(o.foc_prn.empty() ? "Freight/Cartage+-" : o.foc_prn));
}

// Keys are the upper-cased column names, so "im_net_amt" is stored under "IM_NET_AMT";
// take_fields() must look them up in the same form. Numbers are rescaled in the returned row only,
// and `r_` keeps its own precision.
table::row perinfo1::fields_row() const {
  table::row r;
  for (auto& f : numbers_) r[base::upper(f.column)] = (r_.*f.member).rescale(f.decimals);
  for (auto& f : texts_) r[base::upper(f.column)] = r_.*f.member;
  for (auto& f : dates_) r[base::upper(f.column)] = r_.*f.member;
  return r;
}

void perinfo1::show_fields() { fields_.fill(fields_row(), cp_); }

// Copies the edits into `r_`, skipping read-only numbers and texts. The edits hold values rescaled
// for display, so reading a calculated one back could lose digits: a tax amount of 10.125 appears
// with two decimals while `r_` still holds 10.125. Dates are read without that check.
void perinfo1::take_fields() {
  table::row r;
  fields_.gather(r, cp_);
  for (auto& f : numbers_)
    if (!f.edit->isReadOnly()) r_.*f.member = r[base::upper(f.column)].number();
  for (auto& f : texts_)
    if (!f.edit->isReadOnly()) r_.*f.member = base::rtrim(r[base::upper(f.column)].text());
  for (auto& f : dates_) r_.*f.member = r[base::upper(f.column)].day();
  r_.agtcode = base::alltrim(platform::stored(agtcode_->text(), cp_));
}

// The edits are read first so the calculation sees what was just typed, and refilled afterwards
// because one change can alter several amounts.
void perinfo1::left(per_field f) {
  take_fields();
  perinfo_left(set_, f, r_);
  show_fields();
}

// An empty field offers the known transports, and cancelling the list leaves it empty. An unknown
// name is added to the master only on a yes; on a no the typed name still stays in the field.
// Without the tpt_mast table nothing is checked.
void perinfo1::transport_left() {
  auto& u = *ui_;
  table::area* tm = data::open_if_exists(s_, "tpt_mast");
  if (!tm) return;
  const std::vector<std::string> names = transport_names(s_);
  const QString typed = u.tpt->text().trimmed();
  if (typed.isEmpty()) {
    if (names.empty()) return;
    std::vector<platform::choice> entries;
    for (const auto& n : names) entries.push_back({platform::shown(n, *tm)});
    platform::choice_list list(prog(), transport_title, entries, 0, this);
    if (const auto k = list.choose()) u.tpt->setText(platform::shown(names[size_t(*k)], *tm));
    return;
  }
  // The typed name is upper-cased, converted to the table's code page and trimmed, so it is
  // compared in the form in which it would be added.
  const std::string bytes = base::alltrim(platform::stored(typed.toUpper(), *tm));
  if (std::find(names.begin(), names.end(), bytes) == names.end() &&
      msg().box(transport_question, "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) == runtime::choice::yes)
    add_transport(s_, bytes);
}

// Resolves the typed code to an agent and shows its code and name. An empty code is accepted and
// clears the name, and a missing agtmst table lets any code pass. An unknown code opens the agent
// list, and the cursor is held if that form is not available.
bool perinfo1::agent_left() {
  const std::string text = base::alltrim(platform::stored(agtcode_->text(), cp_));
  if (text.empty()) {
    agtnm_->clear();
    return true;
  }
  table::area* ag = data::open_if_exists(s_, "agtmst");
  if (!ag) return true;
  if (!gst::find_agent(s_, text)) {
    if (!prog().forms().has(common::names::agentlst)) return false;
    // The table is put in name order for the seek and the list, then back in code order whatever
    // the list's outcome. Standing at end of file afterwards counts as no agent chosen.
    data::set_order(*ag, "agt_name");
    ag->seek(value(text), true);
    prog().forms().open(common::names::agentlst, this, text);
    data::set_order(*ag, "agt_code");
    if (ag->eof()) return false;
  }
  agtcode_->setText(platform::shown(ag->text("agt_code"), *ag));
  agtnm_->setText(platform::shown(ag->text("agt_name"), *ag));
  return true;
}

// Saves from a copy, so when perpost throws, `doc_` keeps its earlier totals and stored flag. On
// success the whole copy replaces `doc_`, now marked stored. The result tells the callers whether
// to close the dialog.
bool perinfo1::store() {
  take_fields();
  vat_proforma p = doc_;
  p.calc = r_;
  p.settings = set_;
  try {
    perpost(s_, ctx(), p, s_.find("tmpbill"));
  } catch (const base::failure& e) {
    // The form stays open with its values.
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  p.stored = true;
  doc_ = p;
  return true;
}

void perinfo1::print_save() {
  if (!store()) return;
  // The parent is noted before closing so that the print form opens over the calling form and not
  // over this finished dialog. The save stands even when no print form is registered.
  QWidget* caller = parentWidget();
  accept();
  if (prog().forms().has(names::print3)) prog().forms().open(names::print3, caller);
}

void perinfo1::save_only() {
  if (store()) accept();
}

}  // namespace vemo::vat
