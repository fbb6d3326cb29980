/*
 * Shows the totals of one purchase or one debit note, recalculates them as boxes and rate rows
 * change, and posts the result. Both constructors end in init, which copies the lines out of
 * purtmp, opens the totals from the stored header values and attaches a rule to each box. The
 * working state is f_: leaving an amount box reads the boxes into it, runs one totals rule, then
 * writes boxes and rate grid back. A typed grid cell travels the other way, from taxcalc into
 * f_.rates and on to the boxes. Posting reads the boxes once more before handing f_ over.
 */
#include "vat/purchases/forms/purinfo2.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/notes/posting_rows.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "platform/forms/table_text.h"
#include "ui_purinfo2.h"
#include "vat/names.h"
#include "vat/purchases/entry.h"

namespace vemo::vat::purchases {

namespace {

using gst::notes::posting_rows::row_number;
using gst::notes::posting_rows::row_text;
using table::value;

// A column the table lacks, or a position past the last row, reads as 0, so callers need not test
// for either.
decimal number_at(const table::area& a, const char* col) {
  return a.column(col) < 0 || a.eof() ? decimal(0) : a.number(col);
}

// The amount boxes and the totals' members they show.
struct amount_box {
  const char* column;
  decimal totals_fields::*member;
};
// An amount box needs an entry both here and in the amounts_ binder of init, under the same column
// name, because read_amounts and show_amounts look values up by that name. Note that schg_amt has
// no im_ prefix in either place.
const amount_box boxes[] = {
    {"im_grs_amt", &totals_fields::grsamt},  {"im_disc1", &totals_fields::disc1},
    {"im_dis1amt", &totals_fields::dis1amt}, {"im_txb_amt", &totals_fields::txbamt},
    {"im_taxamt", &totals_fields::taxamt},   {"im_schgper", &totals_fields::schgper},
    {"schg_amt", &totals_fields::schgamt},   {"im_packing", &totals_fields::packing},
    {"im_postage", &totals_fields::postage}, {"im_frtamt", &totals_fields::frtamt},
    {"im_discnet", &totals_fields::discnet}, {"im_ro", &totals_fields::roff},
    {"im_net_amt", &totals_fields::netamt}};

}  // namespace

// The purchase is copied into the form, but saved is held by reference, so the caller's variable
// must outlive the form.
purinfo2::purinfo2(platform::program& prog, table::session& s, const purchase_save& p, long& saved,
                   QWidget* parent)
    : form(prog, parent), s_(s), p_(p), saved_(saved), ui_(std::make_unique<Ui::purinfo2>()) {
  init(p_.header);
}

// debit_ is set in the initializer list because init already chooses the table, the terms and the
// visible boxes by it.
purinfo2::purinfo2(platform::program& prog, table::session& s, const return_save& r, long& saved,
                   QWidget* parent)
    : form(prog, parent),
      s_(s),
      r_(r),
      debit_(true),
      saved_(saved),
      ui_(std::make_unique<Ui::purinfo2>()) {
  init(r_.header);
}

void purinfo2::init(const table::row& h) {
  ui_->setupUi(this);
  setModal(true);
  // Cleared at opening and written again only after a posting has succeeded, so a cancelled form
  // leaves 0 with the caller.
  saved_ = 0;
  table::area* pm = s_.find(debit_ ? "prmst" : "purmst");
  // Text is converted by the codepage of the table it is stored in, or by the program's own when
  // that table is not open.
  cp_ = pm ? platform::codepage_of(*pm) : platform::program_codepage();
  auto& u = *ui_;
  using k = platform::field_kind;
  amounts_ = platform::binder({{u.grsamt, "im_grs_amt", k::number},
                               {u.disc1, "im_disc1", k::number},
                               {u.dis1amt, "im_dis1amt", k::number},
                               {u.txbamt, "im_txb_amt", k::number},
                               {u.taxamt, "im_taxamt", k::number},
                               {u.schgper, "im_schgper", k::number},
                               {u.schgamt, "schg_amt", k::number},
                               {u.packing, "im_packing", k::number},
                               {u.postage, "im_postage", k::number},
                               {u.frtamt, "im_frtamt", k::number},
                               {u.discnet, "im_discnet", k::number},
                               {u.roff, "im_ro", k::number},
                               {u.netamt, "im_net_amt", k::number}});
  others_ = platform::binder({{u.tpt, "im_tpt", k::upper},
                              {u.grno, "im_grno", k::upper},
                              {u.grdt, "im_grdt", k::date},
                              {u.agcode, "im_agcode", k::upper},
                              {u.agtcom, "im_agtcom", k::number},
                              {u.narr, "im_note", k::upper}});
  // The lines of quantity 0 go.
  table::area& tmp = s_.select("purtmp");
  // lines_ is a copy taken once. Later recalculations use it and do not read purtmp again, so a
  // change to purtmp while the form is open would not reach the totals.
  tmp.scan([&](table::area& a) {
    if (number_at(a, "id_qty").is_zero()) {
      a.delete_row();
      return;
    }
    line l;
    l.qty = number_at(a, "id_qty");
    l.amt = number_at(a, "id_amt");
    l.ptax = number_at(a, "id_ptax");
    l.ptaxamt = number_at(a, "id_ptaxamt");
    lines_.push_back(l);
  });
  terms_.sltype = row_text(h, "IM_SLTYPE");
  terms_.pur_schg = surcharge_rate(s_);
  // rfind with position 0 matches only at the start: "0345" qualifies, "4503" does not. A debit
  // note never gets this term.
  terms_.tin03 = !debit_ && base::alltrim(ctx().company.org_tin).rfind("03", 0) == 0;
  const bool pack_tax = debit_ && base::alltrim(data::setting(s_, "invsetup", "pack_tax")) == "Y";
  if (debit_) {
    terms_.debit_note = true;
    terms_.round_tax = base::alltrim(data::setting(s_, "invsetup", "round_tax")) == "Y";
    setWindowTitle("Purchase Return Calculation");
    for (QWidget* w : std::initializer_list<QWidget*>{u.agcode_label, u.agcode, u.agtnm,
                                                      u.agtcom_label, u.agtcom})
      w->hide();
    u.narr_label->setText("Notes");
    u.roff->setReadOnly(true);
  } else {
    u.printsave->hide();
  }
  stored_totals st;
  st.disc1 = row_number(h, "IM_DISC1");
  st.dis1amt = row_number(h, "IM_DIS1AMT");
  st.discnet = row_number(h, "IM_DISCNET");
  st.ro = row_number(h, "IM_RO");
  st.taxamt = row_number(h, "IM_TAXAMT");
  // With pack_tax on, packing opens at 0 whatever the header holds, and its box is disabled
  // further down so that it stays out of the totals.
  st.packing = pack_tax ? decimal(0) : row_number(h, "IM_PACKING");
  st.postage = row_number(h, "IM_POSTAGE");
  st.frtamt = row_number(h, "IM_FRTAMT");
  // The round-off as stored is kept apart from f_, whose own may change with each recalculation;
  // the discount rules are given this one.
  stored_ro_ = st.ro;
  f_ = open_totals(lines_, st, terms_);
  fill_rates();
  show_amounts();
  others_.fill(h, cp_);
  u.packing->setEnabled(!pack_tax);
  // The agent box has its text only once others_.fill has run, so these tests must stay below it.
  u.agtcom->setEnabled(!u.agcode->text().trimmed().isEmpty());
  if (!u.agcode->text().trimmed().isEmpty())
    agent_left(platform::stored(u.agcode->text().trimmed(), cp_));

  // The order matters: without reading first, the step would work on amounts older than the boxes.
  // The step is captured by value because the rule runs long after init has returned. Returning
  // true lets the user leave the box.
  auto recompute = [this](std::function<void()> step) {
    return field_rules{[this, step](Qt::Key) {
      read_amounts();
      step();
      show_amounts();
      fill_rates();
      return true;
    }};
  };
  for (QLineEdit* x : {u.taxamt, u.schgamt, u.packing, u.postage, u.frtamt, u.discnet, u.roff})
    field(x, recompute([this] { recalc(f_); }));
  // The special discount changed works the rows out afresh; left as it stands
  // it keeps rows typed over.
  auto kept_rows = [this] {
    // recompute has already read the boxes, so f_ holds the discount as it now stands. If the last
    // cell edit left 5 and 50.00, leaving the box with those same figures keeps the typed rows,
    // while 6 rebuilds them from lines_.
    return typed_rows_ && f_.disc1 == typed_disc_.first && f_.dis1amt == typed_disc_.second;
  };
  field(u.disc1, recompute([this, kept_rows] {
          if (kept_rows()) return recalc(f_);
          typed_rows_ = false;
          disc_percent_left(f_, lines_, stored_ro_, terms_);
        }));
  field(u.dis1amt, recompute([this, kept_rows] {
          if (kept_rows()) return recalc(f_);
          typed_rows_ = false;
          disc_amount_left(f_, lines_, stored_ro_, terms_);
        }));
  field(u.schgper, recompute([this] { surcharge_rate_left(f_, terms_); }));
  // Emptying the agent code also resets the commission to 0.00 and closes its box, so no
  // commission is left without an agent.
  field(u.agcode, {[this](Qt::Key) {
          const std::string code = platform::stored(ui_->agcode->text().trimmed(), cp_);
          if (code.empty()) {
            ui_->agtcom->setText("0.00");
            ui_->agtcom->setEnabled(false);
            ui_->agtnm->clear();
            return true;
          }
          ui_->agtcom->setEnabled(true);
          agent_left(code);
          return true;
        }});
  // The transport lookup runs only on Return or Enter; with another key the text stays as typed.
  // It also stays when the lookup gives no name.
  field(u.tpt, {[this](Qt::Key key) {
                  if (key != Qt::Key_Return && key != Qt::Key_Enter) return true;
                  const std::string text = platform::stored(ui_->tpt->text().trimmed(), cp_);
                  if (auto name = gst::purchase::transport_left(this->prog(), s_, this, text, cp_))
                    ui_->tpt->setText(platform::shown(*name, cp_));
                  return true;
                },
                {},
                true});
  on_click(u.save, [this] { save_only(); });
  on_click(u.printsave, [this] { print_save(); });
  on_click(u.cancel, [this] { cancel(); });
  u.calculator->setEnabled(false);
  on_click(u.calculator, [this] {
    if (calculator_) calculator_();
  });
  set_cancel(u.cancel);
}

// Defined here, where ui_purinfo2.h is included, because the header only declares Ui::purinfo2 and
// unique_ptr needs the full type to delete it.
purinfo2::~purinfo2() = default;

// When the lookup fails the boxes keep what they hold. Otherwise the code relies on agtmst being
// open on the agent found. The agent's own commission rate goes in only for a purchase with addmod
// 1, so other modes keep the commission already in the box.
void purinfo2::agent_left(const std::string& code) {
  if (!gst::purchase::agent_of_code(prog(), s_, this, code)) return;
  table::area& ag = *s_.find("agtmst");
  ui_->agcode->setText(platform::shown(base::alltrim(ag.text("agt_code")), ag));
  ui_->agtnm->setText(platform::shown(base::alltrim(ag.text("agt_name")), ag));
  if (!debit_ && p_.addmod == 1)
    ui_->agtcom->setText(QString::fromStdString(number_at(ag, "agt_intt").str(2)));
}

// Rebuilds taxcalc from f_.rates and puts a new model on the grid. The dataChanged connection ends
// with the old model, so it has to be made again here each time.
void purinfo2::fill_rates() {
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 5, 2);
  l.add("taxamt", 'N', 12, 2);
  table::area& t = s_.create_cursor("taxcalc", l);
  for (const rate_row& r : f_.rates)
    t.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  t.go_top();
  rate_rows_ = std::make_unique<platform::area_rows>(t);
  rate_rows_->allow_edits(msg());
  // A negative purchase amount or tax is refused in the cell.
  auto not_negative = [this](int, const QString& text, Qt::Key) {
    if (decimal::val(text.trimmed().toStdString()).sign() >= 0) return true;
    msg().alert("Enter an amount of 0 or more");
    return false;
  };
  ui_->rates->bind(rate_rows_.get(),
                   {{"Pur.Amount", "sale", true, 12, not_negative},
                    {"Tax%", "tax", false, 8},
                    {"Tax Amount", "taxamt", rate_tax_editable(terms_), 12, not_negative}});
  // A stored cell: the boxes follow the rows.
  on(rate_rows_.get(), &QAbstractItemModel::dataChanged,
     [this](const QModelIndex& from, const QModelIndex& to, const QList<int>&) {
       // One cell typed (a row shown again spans every column).
       if (from == to && !refreshing_) rate_edited(from.row(), from.column() == 0);
     });
}

// Runs after a cell is stored in taxcalc. All rows are read back from the top in table order, so
// the grid's row number is also the index into f_.rates.
void purinfo2::rate_edited(int row, bool amount) {
  table::area& t = *s_.find("taxcalc");
  std::vector<rate_row> rows;
  for (t.go_top(); !t.eof(); t.skip())
    rows.push_back({t.number("sale"), t.number("tax"), t.number("taxamt")});
  read_amounts();
  f_.rates = std::move(rows);
  rate_row_edited(f_, terms_, static_cast<size_t>(row), amount);
  // The row's tax as worked out, shown in its cell.
  if (rate_rows_->go(row)) {
    t.replace("taxamt", value(f_.rates[static_cast<size_t>(row)].taxamt));
    // Showing the row again makes the model signal a change; the flag keeps that signal from being
    // taken for typing and calling this method again.
    refreshing_ = true;
    rate_rows_->refresh_row(row);
    refreshing_ = false;
  }
  typed_rows_ = true;
  // Remembers the discount that belongs to the typed rows, which kept_rows later compares with the
  // boxes.
  typed_disc_ = {f_.disc1, f_.dis1amt};
  show_amounts();
}

// Overwrites only the members listed in boxes; f_.rates and the rest of f_ stay as they are.
void purinfo2::read_amounts() {
  table::row r;
  amounts_.gather(r, cp_);
  for (const amount_box& b : boxes) f_.*b.member = r[base::upper(b.column)].number();
}

// The boxes get two decimals, and the next read_amounts takes those figures back into f_, so finer
// digits do not survive a round trip.
void purinfo2::show_amounts() {
  table::row r;
  for (const amount_box& b : boxes) r[base::upper(b.column)] = (f_.*b.member).rescale(2);
  amounts_.fill(r, cp_);
}

// Returns true or throws, and saved_ is set after the posting call, so a refusal leaves it at 0.
// The agent and commission are filled in for a purchase only.
bool purinfo2::post() {
  read_amounts();
  table::row d;
  others_.gather(d, cp_);
  auto text = [&d](const char* col) { return base::alltrim(d[col].text()); };
  totals_info& i = debit_ ? r_.info : p_.info;
  i.tpt = text("IM_TPT");
  i.grno = text("IM_GRNO");
  i.grdt = d["IM_GRDT"].day();
  i.narr = text("IM_NOTE");
  // A refusal throws: shown, and the form stays open.
  if (debit_) {
    r_.totals = f_;
    prpost2(s_, ctx(), r_);
    // The number is read from the header after prpost2 has run, not before.
    saved_ = static_cast<long>(r_.header["IM_NUM"].number().to_ll());
    return true;
  }
  p_.totals = f_;
  i.agcode = text("IM_AGCODE");
  i.agtcom = d["IM_AGTCOM"].number();
  purpost2(s_, ctx(), p_);
  saved_ = p_.pno;
  return true;
}

void purinfo2::save_only() {
  if (post()) accept();
}

// Does nothing for a purchase. The note is posted before the print form opens, so cancelling the
// print does not undo the save; where no print form is registered the dialog simply closes.
void purinfo2::print_save() {
  if (!debit_ || !post()) return;
  if (prog().forms().has(names::printpr2)) prog().forms().open(names::printpr2, this);
  accept();
}

void purinfo2::cancel() { reject(); }

// An empty function disables the button again.
void purinfo2::set_calculator(std::function<void()> start) {
  calculator_ = std::move(start);
  ui_->calculator->setEnabled(static_cast<bool>(calculator_));
}

}  // namespace vemo::vat::purchases
