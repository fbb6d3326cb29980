/*
 * Runs one bill window as a small state machine: slchoice_ is 0 viewing, 1 adding or 2 modifying,
 * and set_state brings buttons, fields and grid in line with it. show_bill copies the row billmst
 * stands on into the form, stored_ and shown_, and its lines into tmpsale. Leaving a field or cell
 * checks the input, and cells write to tmpsale through rows_. save packs the form into an entry
 * for simplesale::save and returns to viewing through show_bill. Code that lets another form or a
 * posting use billmst calls simplesale::bills again before it shows a bill.
 */
#include "vat/simplesale/forms/sale.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/units.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/bills.h"
#include "gst/sales/gstpost1.h"
#include "gst/sales/header.h"
#include "gst/sales/line_entry.h"
#include "gst/sales/post_rows.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_sale.h"
#include "vat/bills/line_cells.h"
#include "vat/names.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

// Rounds first and then writes two places, so 12.5 shows as 12.50.
QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
decimal number_in(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }
QString q(const std::string& t) { return platform::shown(t, platform::program_codepage()); }
bool is_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }
void stop(runtime::messages& m, std::string_view text) {
  m.box(text, {}, runtime::buttons::ok, runtime::icon::stop);
}

// The grid's columns: "SR" (the line number), then the cursor's fields.
struct sale_column {
  const char* caption;
  const char* field;
  // Open columns take typing while a bill is added or modified; the closed ones are filled by the
  // code or worked out from other cells.
  bool open;
};
// The positions are part of the logic: cell_left switches on them (1 code, 4 quantity, 5 unit, 6
// rate) and bind_grid loops over exactly eight. Moving or adding a column means changing both.
constexpr sale_column columns[] = {{"SR", "", false},
                                   {"CODE", "id_icode", true},
                                   {"ITEM NAME", "id_iname", false},
                                   {"Detail", "id_idesc", true},
                                   {"QTY", "id_qty", true},
                                   {"UNIT", "id_unit", true},
                                   {"RATE", "id_rate", true},
                                   {"AMOUNT", "id_amt", false}};

}  // namespace

sale_form::sale_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::sale>()),
      today_([] { return base::date::today(); }) {
  ui_->setupUi(this);
  setModal(true);
  setWindowTitle("SALE");
  // The exact-match setting belongs to the whole session, so the old value is kept here and the
  // destructor puts it back for the forms that follow.
  exact_before_ = s_.exact();
  s_.set_exact(true);
  for (const char* t :
       {"actmst", "items", "pt_it_rt", "invsetup", "billdata", "vou_trn", "vou_mst", "printset"})
    data::open_if_exists(s_, t);
  // A tmpsale that is already there is reused as it stands; the tax-free layout is made only when
  // none exists.
  if (!s_.find("tmpsale")) gst::create_vat_cursor(s_, gst::vat_layout::tax_free);
  // The model needs tmpsale to exist and must itself exist before show_bill, which reloads it and
  // binds it to the grid. It is both a member and a Qt child of the form: members are destroyed
  // before the base class, so it is deleted once, by the unique_ptr.
  rows_ = std::make_unique<gst::lines_model>(tmpsale(), this);
  rows_->allow_edits(msg());
  wire();
  show_bill();
}

sale_form::~sale_form() {
  if (rows_) rows_->stored = nullptr;
  s_.set_exact(exact_before_);
}

table::area& sale_form::tmpsale() { return s_.select("tmpsale"); }

// Gives the typed text trimmed and in the code page of billmst, where the bill will be stored, or
// in the program's code page while billmst is not open.
std::string sale_form::typed(const QLineEdit* e) const {
  area* bm = s_.find("billmst");
  return base::alltrim(
      platform::stored(e->text(), bm ? platform::codepage_of(*bm) : platform::program_codepage()));
}

void sale_form::wire() {
  auto& u = *ui_;
  // These four are results of show_totals, or stored amounts, and take no typing.
  for (QLineEdit* e : {u.totqty, u.goods, u.cartage2, u.netamt}) e->setReadOnly(true);
  for (QLineEdit* e : {u.pcode, u.pty, u.bc, u.chalak}) platform::upper_as_typed(e);
  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  u.pcode->setMaxLength(4);
  u.bc->setMaxLength(1);
  u.chalak->setMaxLength(15);
  // The check passes at once while viewing, when the fields hold a stored bill and must not hold
  // back the focus. Escape skips it, so an entry with a wrong value can still be left.
  auto check = [this](QLineEdit* e, std::function<bool(Qt::Key)> fn) {
    field(e, {.valid = [this, fn](Qt::Key by) { return slchoice_ == 0 || fn(by); },
              .skip_valid_on_escape = true});
  };
  check(u.dt, [this](Qt::Key by) { return dt_left(by); });
  check(u.num, [this](Qt::Key by) { return num_left(by); });
  // Party Code selects its text on entry.
  field(u.pcode, {.valid = [this](Qt::Key by) { return slchoice_ == 0 || pcode_left(by); },
                  .when =
                      [this] {
                        ui_->pcode->selectAll();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  check(u.bc, [this](Qt::Key by) { return bc_left(by); });
  check(u.cartage, [this](Qt::Key by) { return cartage_left(by); });
  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btndel, [this] { delete_bill(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel_entry(); });
  on_click(u.btnprint, [this] { print_bill(); });
  on_click(u.btndetail, [this] { detail(); });
  on_click(u.btnfind, [this] { find(); });
  on_click(u.btnexit, [this] { exit_form(); });
  // Modify is not offered to a user without the right to change bills.
  u.btnmod->setVisible(base::alltrim(ctx().user.org_inmod) != "N");
}

// Open cells and their checks depend on slchoice_, so the grid must be bound again after each
// change of state. While viewing, no cell is open and none has a check.
void sale_form::bind_grid() {
  std::vector<platform::grid_column> out;
  for (int c = 0; c < 8; ++c) {
    const bool open = slchoice_ != 0 && columns[c].open;
    out.push_back({columns[c].caption, columns[c].field, open});
    // The column number is captured by value, because the check runs long after the loop variable
    // is gone.
    if (open)
      out.back().valid = [this, c](int row, const QString& text, Qt::Key by) {
        return cell_left(c, row, text, by);
      };
  }
  rows_->set_entry(slchoice_ != 0);
  ui_->grid->bind(rows_.get(), std::move(out));
}

// slchoice_ has to be set before bind_grid is called, as that reads it to decide which cells open.
void sale_form::set_state(int slchoice) {
  auto& u = *ui_;
  slchoice_ = slchoice;
  ctx().doc.addmod = slchoice;
  const bool view = slchoice == 0;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           u.btnadd, u.btnmod, u.btndel, u.btnprior, u.btnnext, u.btnexit})
    b->setEnabled(view);
  // A button whose form is not registered stays disabled; the methods behind these buttons test
  // for the form again before opening it.
  u.btndetail->setEnabled(view && prog().forms().has(names::detail));
  u.btnfind->setEnabled(view && prog().forms().has(gst::names::findinv));
  // Print stays on during an entry too, because print_bill saves the entry first.
  u.btnprint->setEnabled(prog().forms().has(names::saleprn));
  u.btnsave->setEnabled(!view);
  u.btncancel->setEnabled(!view);
  for (QLineEdit* e : {u.dt, u.pcode, u.pty, u.bc, u.chalak, u.lastbal, u.cartage})
    e->setEnabled(!view);
  // The number can be typed only for a new bill; a bill being modified keeps the number it is
  // stored under.
  u.num->setEnabled(slchoice == 1);
  // The cancel role follows the state: while viewing it closes the form, during an entry it asks
  // and then drops the entry.
  set_cancel(view ? u.btnexit : u.btncancel);
  bind_grid();
  // The grid stands on the first line's Code cell.
  if (!view && rows_->row_total() > 0) u.grid->setCurrentIndex(rows_->index(0, 1));
}

void sale_form::show_totals() {
  auto& u = *ui_;
  const simplesale::figures f = simplesale::figures_of(tmpsale(), number_in(u.cartage));
  u.totqty->setText(q(base::round(f.qty, 3).str(3)));
  // Goods show rounded to a whole amount, as they enter the net. Lines of 100.40 and 50.25 make
  // 150.65, shown as 151.00, and with cartage 10 the net is 161.00.
  u.goods->setText(amount(base::round(f.goods, 0)));
  u.cartage2->setText(amount(f.cartage));
  u.netamt->setText(amount(f.net));
}

void sale_form::show_bill() {
  auto& u = *ui_;
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  // The bill counts as found only when billmst stands on a live row of this kind. Otherwise the
  // form is emptied, and the empty stored_ tells modify and print_bill that there is no bill.
  const bool found = !bm.eof() && !bm.deleted() && bm.text("im_vr") == ctx().doc.vr;
  stored_ = found ? bm.scatter() : table::row{};
  // Kept beside the row because save and delete hand it on to the posting.
  shown_ = found ? gst::shown_bill(s_, bm, "billdata") : ledger::shown_row();
  auto t = [&](const char* c) { return platform::shown(gst::post::text(stored_, c), bm); };
  const long num = found ? static_cast<long>(bm.number("im_num").to_ll()) : 0;
  ctx().doc.num = num;
  const base::date dt = gst::post::day(stored_, "IM_DATE");
  u.dt->setText(dt.empty() ? QString() : q(dt.dmy()));
  u.num->setText(found ? QString::number(num) : QString());
  u.pcode->setText(t("IM_CCODE"));
  u.pty->setText(q(simplesale::party_name(s_, ctx(), stored_)));
  u.bc->setText(t("IM_BC"));
  u.chalak->setText(t("IM_VEHICLE"));
  u.lastbal->setText(amount(gst::post::number(stored_, "IM_LABAMT")));
  u.cartage->setText(amount(gst::post::number(stored_, "IM_FRTAMT")));
  area& tmp = tmpsale();
  if (found) {
    simplesale::load_lines(s_, ctx().doc.vr, num, tmp);
  } else {
    tmp.set_order("");
    tmp.zap();
  }
  // The print form reads the copy count on the bill's sale type.
  if (area* inv = s_.find("invsetup"); inv && found) {
    // invsetup is left standing on the matching row, or at its end when no row matches; in that
    // case saleprn proposes 0 copies.
    const std::string code = base::alltrim(gst::post::text(stored_, "IM_SLTYPE"));
    for (inv->go_top(); !inv->eof() && base::alltrim(inv->text("sl_code")) != code;) inv->skip();
  }
  // tmpsale was refilled beneath the model, so the model has to reload before the grid is used
  // again.
  rows_->reload_rows();
  show_totals();
  // Put over the net that show_totals has just worked out, so a viewed bill shows the amount it
  // was saved with even if its lines would now give another.
  u.netamt->setText(amount(gst::post::number(stored_, "IM_NET_AMT")));
  // This also ends an entry, which is why save and cancel_entry need only call show_bill to get
  // back to viewing.
  set_state(0);
  if (u.btnadd->isEnabled()) u.btnadd->setFocus(Qt::OtherFocusReason);
}

void sale_form::add() {
  auto& u = *ui_;
  if (slchoice_ != 0) return;
  // Emptied so that nothing of the bill shown before counts as the stored row of the new one.
  stored_.clear();
  for (QLineEdit* e : {u.pcode, u.pty, u.chalak}) e->clear();
  u.bc->setText("B");
  u.lastbal->setText(amount(decimal()));
  u.cartage->setText(amount(decimal()));
  // The year ends on org_end, or on org_tdt when org_end is empty; dt_left uses the same limit.
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  u.dt->setText(q(gst::proposed_date(today_(), end).dmy()));
  // Only a proposal: the field is open while adding, and num_left tests whatever is typed.
  u.num->setText(QString::number(simplesale::next_number(s_, ctx().doc.vr)));
  area& tmp = tmpsale();
  tmp.set_order("");
  tmp.zap();
  // One blank line must exist before set_state, which puts the grid on the first line's Code cell
  // only when there is a line.
  tmp.append_blank();
  rows_->reload_rows();
  set_state(1);
  show_totals();
  u.dt->setFocus(Qt::OtherFocusReason);
}

void sale_form::modify() {
  if (slchoice_ != 0 || stored_.empty()) return;
  set_state(2);
  ui_->dt->setFocus(Qt::OtherFocusReason);
}

bool sale_form::dt_left(Qt::Key) {
  const std::optional<base::date> d = platform::typed_date(ui_->dt);
  if (!d || d->empty()) {
    stop(msg(), "Enter Date");
    return false;
  }
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  // Both ends of the year are allowed; only dates outside them are refused.
  if (*d < ctx().year.org_fdt || *d > end) {
    stop(msg(), "Invalid Date for Financial Year");
    return false;
  }
  // A date after today draws a message but is accepted, as long as it lies within the year.
  if (*d > today_())
    msg().box("Invoice Date Greater Than Current Computer Date", {}, runtime::buttons::ok);
  return true;
}

bool sale_form::num_left(Qt::Key) {
  // toLong gives 0 for text that is not a number, so letters are refused with the same message as
  // an empty field.
  const long n = ui_->num->text().trimmed().toLong();
  if (n == 0) {
    stop(msg(), "Enter Bill No");
    return false;
  }
  // Tested only while adding; a bill being modified would find itself under its own number.
  if (slchoice_ == 1 && simplesale::bill_exists(s_, ctx().doc.vr, n)) {
    stop(msg(), "This Bill no. Already Exist");
    return false;
  }
  return true;
}

// A code that find_party knows is taken directly. For an empty or unknown one the list actlst
// opens, and the row actmst stands on when it closes is the party.
bool sale_form::pcode_left(Qt::Key) {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  area& act = data::open(s_, "actmst");
  if (text.empty() || !gst::find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The list opens in name order at the place sought for the typed text. The code order is put
    // back before the result is tested.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(text)), true);
    prog().forms().open(common::names::actlst, this, text);
    data::set_order(act, "act_code");
    // Standing at the end means no party to take, so the focus stays in the field.
    if (act.eof()) return false;
  }
  const std::string code = base::alltrim(act.text("am_code"));
  u.pcode->setText(platform::shown(code, act));
  // For the company's own cash account the typed name is left alone, so a cash bill can carry the
  // buyer's name. simplesale::party_name reads it back from the bill for the same code.
  if (code != base::alltrim(ctx().company.org_cc))
    u.pty->setText(platform::shown(base::alltrim(act.text("am_name")), act));
  return true;
}

bool sale_form::bc_left(Qt::Key) {
  const std::string bc = base::upper(typed(ui_->bc));
  if (bc != "B" && bc != "C") {
    stop(msg(), "Enter B-Bill C-Cash");
    return false;
  }
  ui_->bc->setText(q(bc));
  return true;
}

// Refuses nothing; leaving the field only brings the totals in line with the cartage typed.
bool sale_form::cartage_left(Qt::Key) {
  show_totals();
  return true;
}

// Returns whether the cell may be left. The text is stored in tmpsale first, and the case for the
// column then works from the stored field.
bool sale_form::cell_left(int col, int row, const QString& text, Qt::Key by) {
  // Escape leaves the cell without storing its text.
  if (slchoice_ == 0 || !rows_->go(row) || by == Qt::Key_Escape) return true;
  area& tmp = rows_->area();
  const QString field = columns[col].field;
  const bool upper = col == 1 || col == 3;
  rows_->set_text(row, field, upper ? text.toUpper() : text);
  rows_->go(row);
  switch (col) {
    case 1: {
      const std::string code = base::alltrim(tmp.text("id_icode"));
      // A "+" as the code of a line without quantity ends the entry: the mark is taken off, then
      // the bill is saved and printed. After a save tmpsale holds freshly loaded lines, so the
      // method returns without touching the row again.
      if (code == "+" && tmp.number("id_qty").is_zero()) {
        tmp.replace("id_icode", value(""));
        if (save()) print_bill();
        return true;
      }
      // Only Enter looks the item up; other keys leave the typed code in the line.
      if (!is_enter(by)) return true;
      const std::string old = base::alltrim(tmp.text("oldcd"));
      // oldcd holds the code the line was last completed with, so Enter on an unchanged code keeps
      // the line's name, unit and rate.
      if (!code.empty() && code == old) return true;
      area& items = data::open(s_, "items");
      if (!find_bill_item(items, code)) {
        position_for_list(items, code, false);
        if (!prog().forms().has(common::names::itemlst)) return false;
        prog().forms().open(common::names::itemlst, this, code);
        // tmpsale is put back on this line before its fields are replaced.
        rows_->go(row);
        if (items.eof()) return false;
      }
      const std::string icode = base::alltrim(items.text("item_code"));
      tmp.replace({{"id_icode", value(icode)},
                   {"id_iname", value(items.text("item_desc"))},
                   {"id_unit", value(items.text("item_unit"))}});
      // The item's own rate goes in first and a rate agreed with the party replaces it: 50 in
      // items and 45 in the party's terms gives 45. An item chosen again from the list keeps the
      // line's rate.
      if (icode != old) {
        if (!items.number("item_rate").is_zero())
          tmp.replace("id_rate", value(items.number("item_rate")));
        const std::string party = typed(ui_->pcode);
        if (const auto terms = gst::party_item_terms(s_, items, party, party); terms.rate)
          tmp.replace("id_rate", value(*terms.rate));
      }
      break;
    }
    case 4:
      // The amount is rounded per line: 1.333 at 10.50 is 13.9965 and is stored as 14.00.
      tmp.replace("id_amt", value(base::round(tmp.number("id_qty") * tmp.number("id_rate"), 2)));
      show_totals();
      break;
    case 5:
      tmp.replace("id_unit", value(data::sale_unit_of(tmp.text("id_unit"))));
      break;
    case 6:
      // Leaving the rate completes the line, so its code is noted in oldcd for the test in the
      // Code column.
      tmp.replace({{"id_amt", value(base::round(tmp.number("id_qty") * tmp.number("id_rate"), 2))},
                   {"oldcd", value(tmp.text("id_icode"))}});
      show_totals();
      // Leaving the rate of the last line adds the next one: with 3 lines, row 2 gives 2 + 1 >= 3.
      if (row + 1 >= rows_->row_total()) rows_->append_line();
      break;
    default:
      break;
  }
  if (row < rows_->row_total()) rows_->refresh_row(row);
  rows_->go(row);
  return true;
}

bool sale_form::save() {
  auto& u = *ui_;
  if (slchoice_ == 0) return false;
  simplesale::entry e;
  e.mode = slchoice_;
  e.stored = stored_;
  e.shown = shown_;
  e.num = u.num->text().trimmed().toLong();
  e.date = platform::typed_date(u.dt).value_or(base::date());
  e.ccode = typed(u.pcode);
  e.pty = typed(u.pty);
  e.bc = base::upper(typed(u.bc));
  e.vehicle = typed(u.chalak);
  e.lastbal = number_in(u.lastbal);
  e.cartage = number_in(u.cartage);
  simplesale::saved r;
  // A refusal is shown and the form stays in the entry with all that was typed, so the user can
  // correct it and save again.
  try {
    r = simplesale::save(s_, ctx(), ctx().doc.vr, e, tmpsale());
  } catch (const base::failure& f) {
    msg().box(f.what(), {}, runtime::buttons::ok);
    return false;
  }
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  if (r == simplesale::saved::bill) {
    msg().notice("Record Saved....");
  } else {
    // Quantity 0 left no bill to show, so the form goes to the kind's last one.
    bm.go_bottom();
  }
  show_bill();
  return true;
}

void sale_form::cancel_entry() {
  if (slchoice_ == 0) return;
  if (!msg().ask("Are you sure to exit")) return;
  // An entry lives only in the fields and tmpsale until it is saved, so reading the stored bill
  // again is enough to drop it.
  show_bill();
}

void sale_form::delete_bill() {
  if (slchoice_ != 0) return;
  if (base::alltrim(ctx().user.org_indel) == "N") {
    stop(msg(), simplesale::no_right);
    return;
  }
  if (!msg().ask("Are You Sure to Delete")) return;
  const long num = ui_->num->text().trimmed().toLong();
  try {
    simplesale::remove(s_, ctx(), ctx().doc.vr, num, shown_);
  } catch (const base::failure& f) {
    msg().box(f.what(), {}, runtime::buttons::ok);
    return;
  }
  // The bill that follows, or the last.
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  // Relies on the number order set by bills. With 4 and 7 left after 5 is deleted, the walk passes
  // 4 and stops on 7.
  bm.go_top();
  while (!bm.eof() && bm.number("im_num") < decimal(static_cast<long long>(num))) bm.skip();
  if (bm.eof()) bm.go_bottom();
  show_bill();
}

void sale_form::prior() {
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  if (!bm.eof()) bm.skip(-1);
  // Stepping back from the first bill runs off the beginning, so the first bill is shown again;
  // next does the same at the end.
  if (bm.bof()) bm.go_top();
  show_bill();
}

void sale_form::next() {
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  if (!bm.eof()) bm.skip(1);
  if (bm.eof()) bm.go_bottom();
  show_bill();
}

void sale_form::print_bill() {
  // An entry is saved before printing, and a failed save stops here. After a save, stored_ has
  // been read again and is empty if no bill is left.
  if (slchoice_ != 0 && !save()) return;
  if (stored_.empty() || !prog().forms().has(names::saleprn)) return;
  prog().forms().open(names::saleprn, this);
  // The print form uses tmpsale and can be given another bill number, so billmst's order and
  // filter are set again and the bill is reloaded.
  simplesale::bills(s_, ctx().doc.vr);
  show_bill();
}

void sale_form::detail() {
  if (slchoice_ != 0 || !prog().forms().has(names::detail)) return;
  prog().forms().open(names::detail, this);
  // bills keeps the record the list left billmst on, so that bill is the one shown.
  simplesale::bills(s_, ctx().doc.vr);
  show_bill();
}

void sale_form::find() {
  if (slchoice_ != 0 || !prog().forms().has(gst::names::findinv)) return;
  prog().forms().open(gst::names::findinv, this);
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  // When billmst comes back at its end, the last bill is shown instead of an empty form.
  if (bm.eof()) bm.go_bottom();
  show_bill();
}

void sale_form::exit_form() {
  if (slchoice_ != 0) return;
  accept();
}

}  // namespace vemo::vat
