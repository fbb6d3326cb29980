/*
 * Collects the closing figures and dispatch details of a sale order and stores them with the
 * header and lines entered before. The figures live in o_, and boxes_ ties each edit box to its
 * value there. Leaving a figure box runs read, a calculation and show_figures, in that order, so
 * calculations work on o_ and not on box texts. store merges header, figures and details, calls
 * save_order and reports through result_. Work on other tables is followed by selecting `tmpbill`
 * again, the cursor holding the lines.
 */
#include "orders/saleorder/forms/soinfo1.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "orders/saleorder/forms/sorder_part.h"
#include "orders/saleorder/store.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_soinfo1.h"

namespace vemo::orders::saleorder {

using base::alltrim;
using base::decimal;
using table::value;

namespace {

std::string text_of(const QLineEdit* e) { return alltrim(e->text().toStdString()); }

}  // namespace

soinfo1::soinfo1(platform::program& prog, table::session& s, const names::sale_order_entry& e,
                 names::sale_order_saved& result, QStringList calculator, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::soinfo1>()),
      entry_(e),
      result_(result),
      calculator_(std::move(calculator)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Starts as not saved, so leaving the dialog without a successful store tells the caller just
  // that.
  result_ = {false, e.num};
  sw_ = calc_switches_of(s_);
  if (table::area* inv = data::open_if_exists(s_, "invsetup")) {
    // A header without a text value in im_sltype looks up an empty type code.
    const value code = ledger::get(e.header, "im_sltype");
    type_ = find_sale_type(*inv, code.type() == value::kind::text ? code.text() : "");
  }
  // The stored order being changed; none for a new one.
  table::row stored;
  table::area& sm = data::open(s_, "somst");
  // When an order is changed its row is loaded whole: open_totals takes it along with the new line
  // total, and put fills the detail boxes from it. For a new order `stored` stays empty, so put
  // leaves the boxes alone.
  if (e.mode == 2)
    if (const uint32_t r = row_of(sm, e.num)) {
      sm.go(r);
      stored = sm.scatter();
    }
  table::area& tmp = s_.select("tmpbill");
  o_ = open_totals(type_, sw_, totals_of(tmp).amt, stored);
  auto& f = o_.f;
  // The entries hold pointers into o_, so o_ may be assigned to but must not move while the dialog
  // lives. The last number is the count of decimals shown, 3 for tcsrt and 2 for the rest.
  boxes_ = {
      {u.grsamt, &f.grsamt, 2},     {u.disc1, &o_.disc1, 2},      {u.disc1amt, &f.disc1amt, 2},
      {u.disc2, &o_.disc2, 2},      {u.disc2amt, &f.disc2amt, 2}, {u.disc3, &o_.disc3, 2},
      {u.disc3amt, &f.disc3amt, 2}, {u.exrt, &f.exrt, 2},         {u.examt, &f.examt, 2},
      {u.edurt, &f.edurt, 2},       {u.eduamt, &f.eduamt, 2},     {u.shrt, &f.shrt, 2},
      {u.shamt, &f.shamt, 2},       {u.packtax, &f.packtax, 2},   {u.txbamt, &f.txbamt, 2},
      {u.tax, &f.tax, 2},           {u.taxamt, &f.taxamt, 2},     {u.schg, &f.schg, 2},
      {u.schgamt, &f.schgamt, 2},   {u.packamt, &f.packamt, 2},   {u.postamt, &f.postamt, 2},
      {u.focamt, &f.focamt, 2},     {u.roff, &f.roff, 2},         {u.netamt, &f.netamt, 2},
      {u.tcsrt, &f.tcsrt, 3},       {u.tcsamt, &f.tcsamt, 2}};
  // Read-only also means that read skips the box, so these results come from the calculation
  // alone.
  for (QLineEdit* ro : {u.grsamt, u.txbamt, u.taxamt, u.schgamt, u.roff, u.netamt, u.tcsamt})
    ro->setReadOnly(true);
  // The sale type opens one of the two packing boxes and locks the other.
  u.packtax->setReadOnly(!type_.pack_tax);
  u.packamt->setReadOnly(type_.pack_tax);
  auto caption = [](const std::string& t, const char* standard) {
    return QString::fromStdString(t.empty() ? standard : t);
  };
  u.l_packamt->setText(caption(type_.pck_prn, "Packing"));
  u.l_postamt->setText(caption(type_.post_prn, "Postage"));
  u.l_focamt->setText(caption(type_.foc_prn, "Freight"));
  // Hidden boxes stay in boxes_, so their figures are still read and shown like the others.
  const bool duty = sw_.excise || sw_.sertax;
  for (QWidget* x : std::initializer_list<QWidget*>{u.l_exrt, u.exrt, u.examt, u.l_edurt, u.edurt,
                                                    u.eduamt, u.l_shrt, u.shrt, u.shamt})
    x->setVisible(duty);
  for (QWidget* x : std::initializer_list<QWidget*>{u.l_tcsrt, u.tcsrt, u.tcsamt})
    x->setVisible(sw_.tcs);
  // The information of the order changed; the type's sale form.
  auto put = [&](QLineEdit* b, const char* col) {
    auto it = stored.find(base::upper(col));
    if (it == stored.end()) return;
    const value& v = it->second;
    if (v.type() == value::kind::text)
      b->setText(platform::shown(v.text(), sm));
    else if (v.type() == value::kind::date)
      b->setText(v.day().empty() ? QString() : QString::fromStdString(v.day().dmy()));
    else if (v.type() == value::kind::number)
      b->setText(
          QString::fromStdString(v.number().str(std::string(col) == "im_wgt"               ? 3
                                                : std::string(col) == "im_frtpay"          ? 3
                                                : std::string(col).rfind("im_no_", 0) == 0 ? 0
                                                                                           : 2)));
  };
  put(u.tpt, "im_tpt");
  put(u.grno, "im_grno");
  put(u.grdt, "im_grdt");
  put(u.pmark, "im_pmark");
  put(u.ordno, "im_order");
  put(u.orddt, "im_orddt");
  put(u.wgt, "im_wgt");
  put(u.case_, "im_no_case");
  put(u.bag, "im_no_bags");
  put(u.veh, "im_vehicle");
  put(u.agtcode, "im_agcode");
  put(u.note, "im_note");
  put(u.bookto, "im_dspatch");
  put(u.frt, "im_frtpay");
  // Taken from the sale type, also when a stored order is being changed.
  u.sform->setText(QString::fromStdString(type_.sl_form));
  // setText puts the cursor at the end, so its place is saved and restored; otherwise typing in
  // the middle of a text would jump. setText does not emit textEdited, so the handler does not
  // call itself.
  for (QLineEdit* up : {u.tpt, u.pmark, u.ordno, u.veh, u.sform, u.agtcode, u.note, u.bookto})
    connect(up, &QLineEdit::textEdited, up, [up](const QString& t) {
      const int at = up->cursorPosition();
      up->setText(t.toUpper());
      up->setCursorPosition(at);
    });
  show_figures();

  // Wraps a calculation as a leave check that lets the focus go in any case. Escape skips it.
  auto leaving = [this](QLineEdit* b, std::function<void()> fn) {
    field(b, {.valid =
                  [fn = std::move(fn)](Qt::Key) {
                    fn();
                    return true;
                  },
              .skip_valid_on_escape = true});
  };
  leaving(u.disc1, [this] { disc_left(1); });
  leaving(u.disc2, [this] { disc_left(2); });
  leaving(u.disc3, [this] { disc_left(3); });
  for (QLineEdit* b : {u.disc1amt, u.disc2amt, u.disc3amt, u.examt, u.eduamt, u.shamt, u.packtax,
                       u.packamt, u.postamt, u.focamt, u.tax, u.schg, u.tcsrt})
    leaving(b, [this] { recalc(); });
  leaving(u.exrt, [this] { excise_left(); });
  leaving(u.edurt, [this] { cess_left(false); });
  leaving(u.shrt, [this] { cess_left(true); });
  field(u.tpt,
        {.valid = [this](Qt::Key) { return transport_left(); }, .skip_valid_on_escape = true});
  field(u.agtcode,
        {.valid = [this](Qt::Key) { return agent_left(); }, .skip_valid_on_escape = true});
  on_click(u.saveonly, [this] { save_only(); });
  on_click(u.printsave, [this] { print_save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.calculator, [this] { platform::start_program(msg(), calculator_); });
  u.calculator->setEnabled(!calculator_.isEmpty());
  // Without the print form the button is off, and the order can still be stored with the other
  // one.
  u.printsave->setEnabled(prog.forms().has(names::soprint));
  for (QLineEdit* e : {u.grdt, u.orddt}) platform::make_date_box(e);
  set_cancel(u.cancel);
  s_.select("tmpbill");
  u.disc1->setFocus();
}

soinfo1::~soinfo1() = default;

// An empty or unreadable box counts as 0. Read-only boxes are skipped because their text is
// rounded, while the value in o_ may be finer.
void soinfo1::read() {
  for (const box& b : boxes_)
    if (!b.edit->isReadOnly())
      *b.value = platform::field_entry::number_of(b.edit->text()).value_or(0);
}

void soinfo1::show_figures() {
  for (const box& b : boxes_)
    b.edit->setText(QString::fromStdString(base::round(*b.value, b.dec).str(b.dec)));
  // The net amount is whole rupees.
  ui_->netamt->setText(QString::fromStdString(base::round(o_.f.netamt, 0).str(2)));
}

// `n` is the discount whose rate box was left, 1 to 3; the amount boxes go to recalc instead.
void soinfo1::disc_left(int n) {
  read();
  saleorder::discount_left(type_, sw_, o_, n);
  show_figures();
}

void soinfo1::recalc() {
  read();
  socalc(type_, sw_, o_);
  show_figures();
}

void soinfo1::excise_left() {
  read();
  // The namespace is needed: a plain excise_left would name this method and not the calculation.
  // The same holds in cess_left.
  saleorder::excise_left(type_, sw_, o_);
  show_figures();
}

// `sh` is true for the shrt box and false for edurt.
void soinfo1::cess_left(bool sh) {
  read();
  saleorder::cess_left(type_, sw_, o_, sh);
  show_figures();
}

// Offers the list of transports for an empty box and the adding of an unknown name for a filled
// one. It returns true on all paths, so a name outside the list is accepted too.
bool soinfo1::transport_left() {
  auto& u = *ui_;
  table::area* tm = data::open_if_exists(s_, "tpt_mast");
  s_.select("tmpbill");
  if (!tm) return true;
  // The names in name order (tag tptname).
  std::vector<std::string> names;
  for (uint32_t r : ledger::rows_with_prefix(*tm, "tptname", "")) {
    tm->go(r);
    const std::string nm = alltrim(platform::shown(tm->text("tpt_name"), *tm).toStdString());
    if (!nm.empty()) names.push_back(nm);
  }
  const std::string typed = base::upper(text_of(u.tpt));
  if (typed.empty()) {
    if (names.empty()) return true;
    std::vector<platform::choice> entries;
    for (const auto& n : names) entries.push_back({QString::fromStdString(n)});
    platform::choice_list list(prog(), "Transport Name ", entries, 0, this);
    // Closing the list without a choice leaves the box empty.
    if (const auto k = list.choose()) u.tpt->setText(QString::fromStdString(names[size_t(*k)]));
    return true;
  }
  // The question comes up only for a name not in the list. Its default answer is no, which keeps
  // the typed name for this order without adding it to the table.
  if (std::find(names.begin(), names.end(), typed) == names.end() &&
      msg().box("This Transport Not In List Want To Add in Master", "", runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) == runtime::choice::yes) {
    tm->append({{"tpt_name", value(platform::stored(QString::fromStdString(typed), *tm))}});
    s_.select("tmpbill");
  }
  return true;
}

// An empty code passes, as does any code when there is no `agtmst`. Otherwise the boxes are filled
// from the row agtmst stands on, found by code or chosen in the list.
bool soinfo1::agent_left() {
  auto& u = *ui_;
  const std::string typed = base::upper(text_of(u.agtcode));
  if (typed.empty()) return true;
  table::area* ag = data::open_if_exists(s_, "agtmst");
  if (!ag) return true;
  const uint32_t r = ledger::row_of_code(*ag, "agt_code", typed);
  if (r) {
    ag->go(r);
  } else {
    // The list opens with the typed code and hands back its choice as the current row of agtmst.
    // No current row means nothing was chosen, and the focus stays in the box.
    prog().forms().open(common::names::agentlst, this, typed);
    if (ag->eof() || ag->bof()) return false;
  }
  u.agtcode->setText(platform::shown(ag->text("agt_code"), *ag).trimmed());
  u.agtnm->setText(platform::shown(ag->text("agt_name"), *ag).trimmed());
  s_.select("tmpbill");
  return true;
}

// Returns false when the save failed, which keeps the dialog open with its entries.
bool soinfo1::store() {
  auto& u = *ui_;
  // Picks up a box that was edited but not yet left through its check.
  read();
  table::changes values = entry_.header;
  for (auto& c : figure_columns(type_, o_)) ledger::put(values, c.first, c.second);
  table::area& sm = data::open(s_, "somst");
  // Texts are trimmed and converted for somst. A box without a valid date gives an empty date, and
  // one without a number gives 0.
  auto text = [&](QLineEdit* b) { return value(platform::stored(b->text().trimmed(), sm)); };
  auto day = [&](QLineEdit* b) {
    return value(platform::typed_date(b).value_or(base::date()));
  };
  auto number = [&](QLineEdit* b) {
    return value(platform::field_entry::number_of(b->text()).value_or(0));
  };
  const table::changes info = {{"im_tpt", text(u.tpt)},        {"im_grno", text(u.grno)},
                               {"im_grdt", day(u.grdt)},       {"im_pmark", text(u.pmark)},
                               {"im_order", text(u.ordno)},    {"im_orddt", day(u.orddt)},
                               {"im_vehicle", text(u.veh)},    {"im_no_case", number(u.case_)},
                               {"im_no_bags", number(u.bag)},  {"im_wgt", number(u.wgt)},
                               {"im_note", text(u.note)},      {"im_form", text(u.sform)},
                               {"im_agcode", text(u.agtcode)}, {"im_dspatch", text(u.bookto)},
                               {"im_frtpay", number(u.frt)}};
  for (const auto& c : info) ledger::put(values, c.first, c.second);
  saved sv;
  table::area& tmp = s_.select("tmpbill");
  const bool ok = run([&] {
    sv = save_order(s_, entry_.mode == 2 ? so_mode::modify : so_mode::add, entry_.num, values, tmp,
                    entry_.shown);
  });
  // Done before the result is tested, so tmpbill is selected after a failed save as well.
  s_.select("tmpbill");
  if (!ok) return false;
  // The number comes from save_order and can differ from the one the dialog was opened with.
  result_ = {true, sv.num};
  // somst on the stored order, invsetup on its type, for the print.
  find_number(sm, sv.num);
  if (table::area* inv = data::open_if_exists(s_, "invsetup")) find_sale_type(*inv, type_.code);
  s_.select("tmpbill");
  return true;
}

void soinfo1::save_only() {
  if (store()) accept();
}

void soinfo1::print_save() {
  // The order is stored before the print form opens, so closing that form without printing does
  // not undo the save.
  if (!store()) return;
  if (prog().forms().has(names::soprint)) prog().forms().open(names::soprint, this);
  accept();
}

void soinfo1::cancel() { reject(); }

}  // namespace vemo::orders::saleorder
