/*
 * Runs the totals step of a VAT bill over one calculation record, r_. bind_fields() ties each edit
 * box to a member of r_ and a column name; after that, leaving a calculating field runs
 * take_fields(), recalc() and show_fields() in that order, so boxes and record stay in step.
 * Saving copies r_ into the bill and calls post(), and the dialog closes only if that succeeds. A
 * derived form can replace recalc(), post() and print_name() and keep the rest. bill_ is a
 * reference to the caller's bill, so what is written there outlives the dialog.
 */
#include "vat/bills/forms/invinfo1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/sales/forms/farmar.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "platform/forms/text_room.h"
#include "ui_invinfo1.h"
#include "vat/bills/chapter.h"
#include "vat/bills/forms/transport_field.h"
#include "vat/bills/invpost1.h"
#include "vat/names.h"

namespace vemo::vat {

namespace {

using base::decimal;
using table::value;

// The time of day as hours with the minutes as two decimals (14.35).
decimal time_now() {
  // The minutes are hundredths and not a fraction of an hour: 9:05 gives 9 + 0.05 = 9.05, and 9:30
  // gives 9.30, not 9.50.
  const QTime t = QTime::currentTime();
  return decimal(t.hour()) + decimal(t.minute()).div(decimal(100), 2);
}

void show_if(bool on, std::initializer_list<QWidget*> ws) {
  for (QWidget* w : ws) w->setVisible(on);
}

}  // namespace

invinfo1::invinfo1(platform::program& prog, table::session& s, vat_bill& bill, QWidget* parent)
    : invinfo1(prog, s, bill, deferred{}, parent) {
  // The delegated constructor has already set up widgets, code page and bindings, which shape()
  // and show_fields() rely on. The opening also yields the total quantity, which goes back into
  // the caller's bill.
  invinfo_opening o = open_invinfo(s_, bill_, data::open(s_, "tmpbill"), time_now());
  r_ = std::move(o.record);
  set_ = std::move(o.settings);
  shape_ = std::move(o.shape);
  bill_.ttqty = o.ttqty;
  shape();
  show_fields();
  auto& u = *ui_;
  // Print&Save prints through print1: closed until it is registered.
  u.print_save->setEnabled(prog.forms().has(names::print1));
  // The form still opens and shows its figures, but cannot store. The flag matters besides the
  // disabled buttons because save() tests it, which also covers a direct call to print_save() or
  // save_only().
  if (shape_.credit_message) {
    msg().box(*shape_.credit_message, "", runtime::buttons::ok);
    saves_enabled_ = false;
    u.print_save->setEnabled(false);
    u.save_only->setEnabled(false);
  }
}

invinfo1::invinfo1(platform::program& prog, table::session& s, vat_bill& bill, deferred,
                   QWidget* parent)
    : form(prog, parent), s_(s), bill_(bill), ui_(std::make_unique<Ui::invinfo1>()) {
  ui_->setupUi(this);
  setModal(true);
  // The code page must be settled before the first fill or gather, as both convert text with it.
  // Without billmst the program's own is used.
  table::area* bm = data::open_if_exists(s_, "billmst");
  cp_ = bm ? platform::codepage_of(*bm) : platform::program_codepage();
  bind_fields();
  auto& u = *ui_;
  on_click(u.print_save, [this] { print_save(); });
  on_click(u.save_only, [this] { save_only(); });
  on_click(u.exit_without_save, [this] { exit_without_save(); });
  on_click(u.back_to_invoice, [this] { back_to_invoice(); });
  set_cancel(u.exit_without_save);
  on_click(u.calculator, [this] { calculator(); });
  on_click(u.farmer, [this] { farmer(); });
}

invinfo1::~invinfo1() = default;

void invinfo1::bind_fields() {
  auto& u = *ui_;
  using R = invinfo_record;
  // Each entry gives the box, the record member, the column name and the decimals. The loops below
  // and fields_row() and take_fields() run over these lists, so a new plain field needs an entry
  // here and no other copying code.
  numbers_ = {{u.grsamt, &R::grsamt, "im_grs_amt", 2},   {u.disc1, &R::disc1, "im_disc1", 2},
              {u.disc2, &R::disc2, "im_disc2", 2},       {u.disc3, &R::disc3, "im_disc3", 2},
              {u.disc4, &R::disc4, "im_disc4", 2},       {u.disc1amt, &R::disc1amt, "im_dis1amt", 2},
              {u.disc2amt, &R::disc2amt, "im_dis2amt", 2}, {u.disc3amt, &R::disc3amt, "im_dis3amt", 2},
              {u.disc4amt, &R::disc4amt, "im_dis4amt", 2}, {u.txbamt, &R::txbamt, "im_txb_amt", 2},
              {u.tax, &R::tax, "im_tax", 2},             {u.taxamt, &R::taxamt, "im_taxamt", 2},
              {u.schg, &R::schg, "schg_per", 2},         {u.schgamt, &R::schgamt, "schg_amt", 2},
              {u.tcsrt, &R::tcsrt, "im_tcsrt", 3},       {u.tcsamt, &R::tcsamt, "im_tcsamt", 2},
              {u.vaton, &R::vaton, "vat_on", 2},         {u.roff, &R::roff, "im_ro", 2},
              {u.netamt, &R::netamt, "im_net_amt", 2},   {u.packtax, &R::packtax, "packtax", 2},
              {u.packamt, &R::packamt, "im_packing", 2}, {u.postamt, &R::postamt, "im_postage", 2},
              {u.focamt, &R::focamt, "im_frtamt", 2},    {u.exrt, &R::exrt, "im_exrt", 2},
              {u.examt, &R::examt, "im_examt", 2},       {u.edurt, &R::edurt, "im_edurt", 2},
              {u.eduamt, &R::eduamt, "im_eduamt", 2},    {u.shrt, &R::shrt, "im_shrt", 2},
              {u.shamt, &R::shamt, "im_shamt", 2},       {u.sbper, &R::sbper, "sb_per", 2},
              {u.sbamt, &R::sbamt, "sb_amt", 2},         {u.krcess, &R::krcess, "im_krcsrt", 2},
              {u.kramt, &R::kramt, "im_kramt", 2},       {u.abate, &R::abate, "im_stabate", 2},
              {u.agtadj, &R::agtadj, "im_agtadj", 2},    {u.advrecd, &R::advrecd, "advance", 2},
              {u.frt, &R::frt, "im_frtpay", 2},          {u.wgt, &R::wgt, "im_wgt", 3},
              {u.grswgt, &R::grswgt, "im_grswgt", 3},    {u.loose, &R::loose, "im_loose", 0},
              {u.cases, &R::cases, "im_no_case", 0},     {u.bag, &R::bag, "im_no_bags", 0},
              {u.ctrn, &R::ctrn, "im_ctrn", 0},          {u.caswgt, &R::caswgt, "im_caswgt", 3},
              {u.bagwgt, &R::bagwgt, "im_bagwgt", 3},    {u.ctnwgt, &R::ctnwgt, "im_ctnwgt", 3},
              {u.loswgt, &R::loswgt, "im_loswgt", 3},    {u.ptime, &R::ptime, "ptime", 2},
              {u.rtime, &R::rtime, "rtime", 2},          {u.hndnum, &R::hndnum, "im_hundi", 0}};
  texts_ = {{u.dis1nm, &R::dis1nm, "im_dis1nm"}, {u.dis2nm, &R::dis2nm, "im_dis2nm"},
            {u.dis3nm, &R::dis3nm, "im_dis3nm"}, {u.dis4nm, &R::dis4nm, "im_dis4nm"},
            {u.narr, &R::narr, "im_narr"},       {u.tpt, &R::tpt, "im_tpt"},
            {u.grno, &R::grno, "im_grno"},       {u.pmark, &R::pmark, "im_pmark"},
            {u.ordno, &R::ordno, "im_order"},    {u.pkgs, &R::pkgs, "im_pkgs"},
            {u.sform, &R::sform, "im_form"},     {u.chapter, &R::chapter, "ex_chapter"},
            {u.pgent, &R::pgent, "pageentry"},   {u.veh, &R::veh, "im_vehicle"},
            {u.driver, &R::driver, "im_driver"}, {u.note, &R::note, "im_note"},
            {u.bookto, &R::bookto, "im_dspatch"}, {u.preptime, &R::preptime, "prep_time"},
            {u.remtime, &R::remtime, "rem_time"}, {u.hndyn, &R::hndyn, "im_hndyn"},
            {u.bank1, &R::bank1, "im_bank1"},    {u.bank2, &R::bank2, "im_bank2"},
            {u.bank3, &R::bank3, "im_bank3"}};
  dates_ = {{u.grdt, &R::grdt, "im_grdt"}, {u.orddt, &R::orddt, "im_orddt"}};
  using k = platform::field_kind;
  std::vector<platform::binding> b;
  for (auto& f : numbers_) b.push_back({f.edit, f.column, k::number});
  // grno alone is bound as plain text; the other text boxes use the upper kind.
  for (auto& f : texts_) b.push_back({f.edit, f.column, f.edit == u.grno ? k::text : k::upper});
  for (auto& f : dates_) b.push_back({f.edit, f.column, k::date});
  fields_ = platform::binder(std::move(b));
  // A number box takes no more digits than its column of the bill table holds
  // and keeps room for the widest figure of it.
  const table::area* bm = s_.find("billmst");
  for (auto& f : numbers_) {
    // These widths apply when billmst is not open or gives no width for the column: 10 for three
    // decimals, otherwise 12.
    int width = f.decimals == 3 ? 10 : 12;
    if (const int w = bm ? bm->layout().width(f.column) : 0; w > 0) width = w;
    platform::entry_of(f.edit)->set_width(width, f.decimals);
    platform::keep_figure_room(f.edit, width, f.decimals);
  }
  u.hndyn->setMaxLength(1);
  u.preptime->setMaxLength(30);
  u.remtime->setMaxLength(30);

  // The comma expression runs left(f) and then yields true, so a recalculation never holds the
  // focus in the box.
  auto on_leave = [this](QLineEdit* e, calc_field f) {
    field(e, {.valid = [this, f](Qt::Key) { return left(f), true; }});
  };
  on_leave(u.disc1, calc_field::disc1);
  on_leave(u.disc2, calc_field::disc2);
  on_leave(u.disc3, calc_field::disc3);
  on_leave(u.disc4, calc_field::disc4);
  // These boxes share one calc_field, so recalc() cannot tell which of them was left. A box that
  // needs its own rule needs its own value, as disc1 to disc4 have.
  for (QLineEdit* e : {u.disc1amt, u.disc2amt, u.disc3amt, u.disc4amt, u.tax, u.schg, u.tcsrt,
                       u.vaton, u.packamt, u.packtax, u.postamt, u.focamt, u.examt, u.eduamt,
                       u.shamt, u.sbamt, u.kramt})
    on_leave(e, calc_field::amount);
  on_leave(u.exrt, calc_field::exrt);
  on_leave(u.edurt, calc_field::edurt);
  on_leave(u.shrt, calc_field::shrt);
  on_leave(u.krcess, calc_field::krcess);
  on_leave(u.sbper, calc_field::sbper);
  on_leave(u.abate, calc_field::abate);
  // hundi_left() can refuse and keep the focus; skipping it on Escape lets the user get out of the
  // box with a wrong entry in it.
  field(u.hndyn, {.valid = [this](Qt::Key) { return hundi_left(); }, .skip_valid_on_escape = true});
  field(u.hndnum, {.valid = [this](Qt::Key) { return hundi_number_left(); }});
  field(u.chapter, {.valid = [this](Qt::Key) { return chapter_left(), true; }});
  field(u.tpt, {.valid = [this](Qt::Key) { return transport_left(), true; }});
}

// Applies the flags and captions in shape_ to the widgets. It changes visibility, labels and
// read-only state, never the figures, but the read-only state decides what take_fields() reads
// back.
void invinfo1::shape() {
  auto& u = *ui_;
  const invinfo_shape& sh = shape_;
  show_if(sh.excise_block, {u.lbl_edurt, u.edurt, u.eduamt, u.lbl_shrt, u.shrt, u.shamt,
                            u.lbl_sbper, u.sbper, u.sbamt, u.lbl_krcess, u.krcess, u.kramt,
                            u.lbl_abate, u.abate});
  show_if(sh.ex_shown, {u.lbl_exrt, u.exrt, u.examt});
  u.lbl_exrt->setText(QString::fromStdString(sh.ex_caption));
  show_if(sh.excise_times, {u.lbl_chapter, u.chapter, u.lbl_preptime, u.preptime, u.lbl_ptime,
                            u.ptime, u.lbl_remtime, u.remtime, u.lbl_rtime, u.rtime, u.lbl_pgent,
                            u.pgent});
  show_if(sh.tcs, {u.lbl_tcsrt, u.tcsrt, u.tcsamt});
  show_if(sh.tax_on, {u.lbl_vaton, u.vaton});
  show_if(sh.kostel, {u.lbl_agtadj, u.agtadj, u.farmer});
  show_if(sh.weights, {u.lbl_caswgt, u.caswgt, u.lbl_bagwgt, u.bagwgt, u.lbl_ctnwgt, u.ctnwgt,
                       u.lbl_loswgt, u.loswgt});
  u.grp_hundi->setVisible(sh.hundi);
  u.lbl_ordno->setText(QString::fromStdString(sh.order_caption));
  // This block only hides. It stands after the general settings, so it has the last word on the
  // widgets it names.
  if (sh.es_style)
    show_if(false, {u.lbl_grswgt, u.grswgt, u.lbl_bookto, u.bookto, u.lbl_hndyn, u.lbl_bank1,
                    u.lbl_bank2, u.lbl_bank3});
  // Exactly one of the two is open for typing: packtax when pack_tax is set, packamt when it is
  // not. The closed one shows the record's figure and is not gathered.
  u.packtax->setReadOnly(!sh.pack_tax);
  u.packamt->setReadOnly(sh.pack_tax);
  QLineEdit* names[] = {u.dis1nm, u.dis2nm, u.dis3nm, u.dis4nm};
  for (int i = 0; i < 4; ++i) names[i]->setReadOnly(!sh.name_open[i]);
  u.lbl_packamt->setText(QString::fromStdString(sh.pck_prn));
  u.lbl_postamt->setText(QString::fromStdString(sh.post_prn));
  u.lbl_focamt->setText(QString::fromStdString(sh.foc_prn));
}

// Builds the row that the binder shows. The keys are upper case, the same form in which
// take_fields() looks them up. Numbers are rescaled to their field's decimals (2 for amounts, 3
// for weights, 0 for counts) in the row only; r_ itself is not changed.
table::row invinfo1::fields_row() const {
  table::row r;
  for (auto& f : numbers_) r[base::upper(f.column)] = (r_.*f.member).rescale(f.decimals);
  for (auto& f : texts_) r[base::upper(f.column)] = r_.*f.member;
  for (auto& f : dates_) r[base::upper(f.column)] = r_.*f.member;
  return r;
}

void invinfo1::show_fields() { fields_.fill(fields_row(), cp_); }

// Gathers all boxes into a row and then copies the open ones into r_. Skipping read-only numbers
// also keeps their full precision, since the box holds only the rescaled figure. Dates are copied
// without that test.
void invinfo1::take_fields() {
  table::row r;
  fields_.gather(r, cp_);
  // A read-only field shows a figure worked out here: it is not read back.
  for (auto& f : numbers_)
    if (!f.edit->isReadOnly()) r_.*f.member = r[base::upper(f.column)].number();
  // Only trailing blanks are dropped; leading ones stay part of the text.
  for (auto& f : texts_)
    if (!f.edit->isReadOnly()) r_.*f.member = base::rtrim(r[base::upper(f.column)].text());
  for (auto& f : dates_) r_.*f.member = r[base::upper(f.column)].day();
}

// The order matters. With 5 typed in disc1, take_fields() puts 5 into r_.disc1, recalc() then
// works on that value, and show_fields() rewrites the bound boxes with the results. Showing first
// would overwrite the 5 with the old figure.
void invinfo1::left(calc_field f) {
  take_fields();
  recalc(f);
  show_fields();
}

void invinfo1::recalc(calc_field f) { field_left(set_, f, r_); }

// Posting works on a copy, and bill_ is assigned only after invpost1() returns. If it throws,
// changes it had made to the copy are lost and the caller's bill keeps its state from before the
// call.
void invinfo1::post() {
  vat_bill posted = bill_;
  invpost1(s_, ctx(), posted, s_.find("tmpbill"), hooks_);
  bill_ = posted;
}

std::string_view invinfo1::print_name() const { return names::print1.text; }

// The check receives r_ and may alter it, so the boxes are shown again after a pass. On a refusal
// they keep what was typed.
bool invinfo1::hundi_left() {
  take_fields();
  if (!vat::hundi_left(s_, base::alltrim(bill_.sale.header["IM_CCODE"].text()), r_)) {
    msg().box(hundi_yn_message, "", runtime::buttons::ok);
    return false;
  }
  show_fields();
  return true;
}

// The number is looked up only while a bill is being added; in other modes it is accepted without
// a check.
bool invinfo1::hundi_number_left() {
  take_fields();
  if (bill_.sale.addmod == 1 && hundi_taken(s_, r_.hndnum)) {
    msg().box(hundi_taken_message, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// A lone "+" asks for the pick list; other text, including an empty box, is left as typed.
void invinfo1::chapter_left() {
  auto& u = *ui_;
  if (u.chapter->text().trimmed() != "+") return;
  table::area& c = chapter_list(s_);
  std::vector<platform::choice> entries;
  std::vector<QString> heads;
  // heads and entries grow together, one pair per row, so the index that choose() returns also
  // finds the name in heads.
  c.scan([&](table::area& a) {
    heads.push_back(platform::shown(a.text("ex_chapter"), a).trimmed());
    entries.push_back({heads.back()});
  });
  platform::choice_list list(prog(), "Chapter Name ", entries, 0, this);
  const auto k = list.choose();
  // The chosen name replaces the "+". Leaving the list without a choice clears the box, so the "+"
  // is never stored as a chapter.
  u.chapter->setText(k ? heads[size_t(*k)] : QString());
}

void invinfo1::transport_left() { vat::transport_left(*this, s_, ui_->tpt); }

// Returns true only when the bill is stored. The fields are taken first because a box may hold
// typing not yet in r_, and bill_.calc must be set before post(), which reads the figures from
// there. Only base::failure is turned into a message; other exceptions pass through.
bool invinfo1::save() {
  if (!saves_enabled_) return false;
  take_fields();
  bill_.calc = r_;
  try {
    post();
  } catch (const base::failure& e) {
    // The form stays open with its values.
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void invinfo1::print_save() {
  if (!save()) return;
  // The parent is fetched before the dialog closes, so the print form opens over the caller and
  // not over this finished dialog. If the print is not registered, the bill is stored all the
  // same.
  QWidget* caller = parentWidget();
  accept();
  if (prog().forms().has(print_name())) prog().forms().open(print_name(), caller);
}

void invinfo1::save_only() {
  if (save()) accept();
}

void invinfo1::exit_without_save() {
  if (msg().ask("Are You Want to Exit Without Save")) reject();
}

// The mark goes straight into the caller's bill, and before reject(), so it is already there when
// the dialog's run ends.
void invinfo1::back_to_invoice() {
  bill_.sale.savebtn = "N";
  reject();
}

// farm1 to farm3 have no box in bind_fields(), so this dialog is their way to the screen and
// take_fields() leaves them alone.
void invinfo1::farmer() {
  gst::farmar dialog(prog(), {r_.farm1, r_.farm2, r_.farm3, cp_}, this);
  dialog.launch();
}

void invinfo1::calculator() {
  // Calling an empty std::function throws, so the button does nothing until set_calculator() has
  // supplied one.
  if (calculator_) calculator_();
}

}  // namespace vemo::vat
