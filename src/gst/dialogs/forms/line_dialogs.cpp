/*
 * Lets the user edit parts of one bill line in small dialogs and writes the outcome back to that
 * line. A constructor selects the line's cursor, binds inputs to columns, fills them from the
 * current row and connects the handlers; a handler reads what was typed, calculates, writes with
 * write_present and closes the dialog. The dialogs hold no row number, so the caller must put the
 * cursor on the row beforehand, and code that moves it must put it back before writing. Values
 * worked out for an input must be set after fill(), which would otherwise replace them.
 */
#include "gst/dialogs/forms/line_dialogs.h"

#include <QMetaObject>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/dialogs/line_rows.h"
#include "gst/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_batch.h"
#include "ui_batch2.h"
#include "ui_calcqty.h"
#include "ui_calcrate.h"
#include "ui_calcrt1.h"
#include "ui_desc2.h"
#include "ui_disc.h"
#include "ui_exprate.h"
#include "ui_extcess.h"
#include "ui_forcurs.h"
#include "ui_glass.h"
#include "ui_glassc.h"
#include "ui_incltax.h"
#include "ui_invpesti.h"
#include "ui_manualtax.h"
#include "ui_margform.h"
#include "ui_nccdcalc.h"
#include "ui_sawsize.h"
#include "ui_sbatch.h"
#include "ui_srnform.h"
#include "ui_vehinfo.h"
#include "ui_zvocalc.h"

namespace vemo::gst::dialogs {

using table::value;

namespace {

// A session without printset counts as having the switch off, so the dialogs can also be opened
// there.
bool switch_on(table::session& s, const char* col) {
  return s.find("printset") && data::setting(s, "printset", col) == "Y";
}

// A missing column or a value that is not a date gives blank text, so the result can go straight
// into an input.
QString date_text(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::date ? QString::fromStdString(v.day().dmy()) : QString();
}

// The value of `col` in the row `alias` stands on; 0/blank when there is none.
decimal number_of(table::session& s, const char* alias, const char* col) {
  table::area* a = s.find(alias);
  return a && !a->eof() ? number_at(*a, col) : decimal();
}

std::string text_of(table::session& s, const char* alias, const char* col) {
  table::area* a = s.find(alias);
  return a && !a->eof() ? text_at(*a, col) : std::string();
}

}  // namespace

// --- batch

batch::batch(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s) {
  // These bindings serve both directions: fill() loads the inputs from the columns and gathered()
  // returns them for writing.
  bind_fields({{ui_->batchno, "id_batch", platform::line_kind::upper},
               {ui_->mfgdt, "id_mfgdt", platform::line_kind::date},
               {ui_->expdt, "id_expdt", platform::line_kind::date}});
  fill();
  on_leave(ui_->batchno, [this](Qt::Key) {
    batch_left();
    return true;
  });
  // The expiry date is the last input, so leaving it ends the dialog just as Close does.
  on_leave(ui_->expdt, [this](Qt::Key) {
    store_close();
    return true;
  });
  on_click(ui_->close, [this] { store_close(); });
  set_cancel(ui_->close);
  ui_->batchno->setFocus();
}

void batch::batch_left() {
  // An asterisk asks for the list of batches sold; other text is taken as the batch itself.
  if (ui_->batchno->text().trimmed() != "*") return;
  // Building the list may move the line cursor, and store_close() writes to whichever row is
  // current, so the place is restored at once.
  const uint32_t at = line().recno();
  table::area& t = sold_batches(s_, text_at(line(), "id_icode"));
  line().go(at);
  std::vector<platform::choice> rows;
  for (t.go_top(); !t.eof(); t.skip()) rows.push_back({QString::fromStdString(sold_batch_text(t))});
  // With nothing to choose from, the inputs keep what was typed.
  if (rows.empty()) return;
  platform::choice_list list(prog(), "List of Batch           MFG.DATE            EXP.DATE ", rows,
                             0, this);
  if (auto i = list.choose()) {
    // List entries count from 0 and records from 1. The third entry, index 2, is record 3, which
    // holds because the list was built from the top with no row left out; a filter or another
    // order there would break this.
    t.go(uint32_t(*i + 1));
    ui_->batchno->setText(platform::shown(text_at(t, "id_batch"), t));
    // The dates come with the batch, and replace what was typed even when the batch has none.
    ui_->mfgdt->setText(date_text(t, "id_mfgdt"));
    ui_->expdt->setText(date_text(t, "id_expdt"));
  }
}

void batch::store_close() {
  write_present(line(), gathered());
  accept();
}

// --- sbatch and batch2

sbatch::sbatch(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s) {
  bind_fields({{ui_->batchno, "id_batch", platform::line_kind::upper}});
  fill();
  // The single input ends the dialog when left, and batch_left() does the storing; Close gives up
  // without writing.
  on_leave(ui_->batchno, [this](Qt::Key) {
    batch_left();
    return true;
  });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->batchno->setFocus();
}

void sbatch::batch_left() {
  // A full stop asks for the batches in stock. The answer comes back through the shared cursor:
  // batch2 leaves tmpbatch on the chosen row, and its batno is read from there.
  if (ui_->batchno->text().trimmed() == ".") {
    const uint32_t at = line().recno();
    table::area& t = stock_batches(s_, text_at(line(), "id_icode"));
    if (t.reccount() > 0 && prog().forms().has(names::batch2))
      prog().forms().open(names::batch2, this);
    table::area* list = s_.find("tmpbatch");
    // At end of file there is no batch to take, so the full stop is cleared rather than stored.
    ui_->batchno->setText(list && !list->eof() ? platform::shown(text_at(*list, "batno"), *list)
                                               : QString());
    // Must come before the write below, which goes to the current row.
    line().go(at);
  }
  write_present(line(), gathered());
  accept();
}

batch2::batch2(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent) {
  // This dialog shows a cursor instead of editing a bill line, so the base gets no line and line()
  // is not used here.
  table::area& t = s.select("tmpbatch");
  t.go_top();
  rows_ = std::make_unique<platform::area_rows>(t);
  ui_->list->bind(rows_.get(), {{"Batch", "batno", false, 20},
                                {"Date", "batdt", false, 10},
                                {"Particulars", "pname", false, 30},
                                {"Pur. Qty", "pqty", false, 10},
                                {"Pur. Rate", "prate", false, 10},
                                {"Sale Qty.", "sqty", false, 10},
                                {"Stock", "stkqty", false, 10}});
  // Both Enter keys and Escape take the highlighted row, so these keys offer no way out without a
  // choice.
  bind(Qt::Key_Return, [this] { take(); });
  bind(Qt::Key_Enter, [this] { take(); });
  bind(Qt::Key_Escape, [this] { take(); });
  ui_->list->setFocus();
  ui_->list->setCurrentIndex(rows_->index(0, 0));
}

void batch2::take() {
  // Without a current row in the list the first one is taken.
  const int r = ui_->list->currentIndex().isValid() ? ui_->list->currentIndex().row() : 0;
  // Moves tmpbatch itself, which is how the caller learns the choice.
  rows_->go(r);
  accept();
}

// --- srnform

srnform::srnform(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  ui_->fromno->setMaxLength(10);
  ui_->totno->setMaxLength(4);
  // The inputs are not bound to columns: they start from 0 whatever the line holds, and just
  // save_close() uses them.
  ui_->fromno->setText("0");
  ui_->totno->setText("0");
  on_click(ui_->save, [this] { save_close(); });
  set_cancel(ui_->save);
  ui_->fromno->setFocus();
}

void srnform::save_close() {
  // The first input takes ten characters, and 9999999999 does not fit in 32 bits, so both numbers
  // travel as long long.
  write_serials(line(), typed(ui_->fromno).to_ll(), typed(ui_->totno).to_ll());
  accept();
}

// --- desc2

desc2::desc2(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  bind_fields({{ui_->subhead, "id_idesc2", platform::line_kind::upper}});
  fill();
  on_leave(ui_->subhead, [this](Qt::Key k) {
    // Only these keys finish the dialog. When the input is left in another way, such as with the
    // mouse, it stays open and nothing is stored.
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) store_close();
    return true;
  });
  on_click(ui_->close, [this] { store_close(); });
  set_cancel(ui_->close);
  ui_->subhead->setFocus();
}

void desc2::store_close() {
  write_present(line(), gathered());
  accept();
}

// --- vehinfo

vehinfo::vehinfo(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s) {
  auto& u = *ui_;
  std::vector<platform::line_field> f;
  // One entry per input, pairing it with its column. A new input must be added here to be both
  // loaded and saved; all of them are handled as upper case text, including those that look like
  // numbers.
  for (auto [e, col] : {std::pair{u.v_engno, "v_engno"},
                        {u.v_chsno, "v_chsno"},
                        {u.v_model, "v_model"},
                        {u.v_make, "v_make"},
                        {u.v_color, "v_color"},
                        {u.v_keyno, "v_keyno"},
                        {u.v_bookno, "v_bookno"},
                        {u.v_tempno, "v_tempno"},
                        {u.v_hypocd, "v_hypocd"},
                        {u.v_hyponm, "v_hyponm"},
                        {u.v_motorno, "v_motorno"},
                        {u.v_contno, "v_contno"},
                        {u.v_convno, "v_convno"},
                        {u.v_chargno, "v_chargno"},
                        {u.v_modelnm, "v_modelnm"},
                        {u.v_class, "v_class"},
                        {u.v_hpcc, "v_hpcc"},
                        {u.v_fuel, "v_fuel"},
                        {u.v_nocyl, "v_nocyl"},
                        {u.v_seat, "v_seat"},
                        {u.v_unwgt, "v_unwgt"},
                        {u.v_vehwgt, "v_vehwgt"},
                        {u.v_body, "v_body"}})
    f.push_back({e, col, platform::line_kind::upper});
  bind_fields(std::move(f));
  fill();
  on_leave(u.v_hypocd, [this](Qt::Key) {
    banker_left();
    return true;
  });
  on_click(u.save, [this] { save_exit(); });
  set_cancel(u.save);
  u.v_engno->setFocus();
}

void vehinfo::banker_left() {
  const std::string typed = base::alltrim(ui_->v_hypocd->text().toStdString());
  // A cleared code clears the name too, so that no name is left without its code.
  if (typed.empty()) {
    ui_->v_hypocd->clear();
    ui_->v_hyponm->clear();
    return;
  }
  table::area& ag = data::open(s_, "agtmst");
  // Makes the bill line's cursor the selected area again after the accounts of agents were opened.
  s_.select(line().alias());
  std::optional<banker> b = find_banker(ag, typed);
  // An exact match fills the inputs without a question; the list below is for codes that were not
  // found.
  if (!b) {
    nearest_agent(ag, typed);
    // Kept as a number because the walk below moves the cursor away from the nearest agent.
    const uint32_t nearest = ag.eof() ? 0 : ag.recno();
    std::vector<platform::choice> names;
    std::vector<uint32_t> recs;
    int at = 0;
    for (ag.go_top(); !ag.eof(); ag.skip()) {
      // Turns the nearest record into a list position: if it is the third row read, the list opens
      // on index 2. With no nearest agent it opens on the first.
      if (ag.recno() == nearest) at = int(recs.size());
      names.push_back({platform::shown(text_at(ag, "agt_name"), ag)});
      // Runs parallel to the names, so the chosen position leads back to a record whatever order
      // the table is read in.
      recs.push_back(ag.recno());
    }
    if (recs.empty()) return;
    platform::choice_list list(prog(), "Banker Name ", names, at, this);
    // Esc chooses no banker: both fields stay as they were.
    const auto chosen = platform::taken(list.choose(), recs);
    if (!chosen) return;
    ag.go(*chosen);
    b = banker{text_at(ag, "agt_code"), text_at(ag, "agt_name")};
  }
  ui_->v_hypocd->setText(platform::shown(b->code, line()));
  ui_->v_hyponm->setText(platform::shown(b->name, line()));
}

void vehinfo::save_exit() {
  // The banker's name is a bound input as well, so it is stored along with the code.
  write_present(line(), gathered());
  accept();
}

// --- invpesti

invpesti::invpesti(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  auto& u = *ui_;
  using k = platform::line_kind;
  // The mask fixes the shape of the text but does not know the calendar: 31/02/2024 fits it. The
  // check for a real date therefore follows in save_close().
  for (QLineEdit* e : {u.id_mfgdt, u.id_expdt}) e->setInputMask("99/99/9999");
  bind_fields({{u.id_crop, "id_crop", k::upper},
               {u.id_dise, "id_dise", k::upper},
               {u.id_impby, "id_impby", k::upper},
               {u.id_mktby, "id_mktby", k::upper},
               {u.id_cir, "id_cir", k::upper},
               {u.id_batch, "id_batch", k::upper},
               {u.id_mfgdt, "id_mfgdt", k::date},
               {u.id_expdt, "id_expdt", k::date}});
  fill();
  on_click(u.save, [this] { save_close(); });
  set_cancel(u.save);
  u.id_crop->setFocus();
}

bool invpesti::save_close() {
  // Both dates are checked before the write, so a bad second date does not leave the row half
  // changed. The result is false while the dialog stays open.
  for (QLineEdit* e : {ui_->id_mfgdt, ui_->id_expdt})
    if (!typed_date(e)) {
      msg().box("Enter a date as dd/mm/yyyy", "", runtime::buttons::ok);
      e->setFocus();
      return false;
    }
  write_present(line(), gathered());
  accept();
  return true;
}

// --- glass and glassc

namespace {
void mm_to_inches(table::area& line, QLineEdit* mm1, QLineEdit* mm2, QLineEdit* in1,
                  QLineEdit* in2) {
  const decimal a = decimal::val(mm1->text().trimmed().toStdString());
  const decimal b = decimal::val(mm2->text().trimmed().toStdString());
  // With both millimetre sizes at 0 the inches stay as typed. One size is enough to replace both:
  // 0 and 300 convert the first inch size from 0 as well.
  if (!(a + b).is_zero()) {
    in1->setText(QString::fromStdString(inch_of_mm(a).str(2)));
    in2->setText(QString::fromStdString(inch_of_mm(b).str(2)));
  }
  // Stored at once, because closing the glass dialogs writes inches and pieces but not
  // millimetres.
  write_present(line, {{"id_mm1", value(a)}, {"id_mm2", value(b)}});
}
}  // namespace

glass::glass(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  bind_fields({{ui_->inch1, "id_inch1"},
               {ui_->inch2, "id_inch2"},
               {ui_->mm1, "id_mm1"},
               {ui_->mm2, "id_mm2"},
               {ui_->pcs, "id_pcs"}});
  fill();
  // Leaving the second size converts the pair; the dialog stays open for the pieces.
  on_leave(ui_->mm2, [this](Qt::Key) {
    mm_left();
    return true;
  });
  on_leave(ui_->pcs, [this](Qt::Key) {
    close_left();
    return true;
  });
  on_click(ui_->close, [this] { close_left(); });
  set_cancel(ui_->close);
  ui_->inch1->setFocus();
}

void glass::mm_left() { mm_to_inches(line(), ui_->mm1, ui_->mm2, ui_->inch1, ui_->inch2); }

void glass::close_left() {
  // Takes the inches as they stand in the inputs, whether typed or converted from millimetres.
  write_glass(line(), typed(ui_->inch1), typed(ui_->inch2), typed(ui_->pcs));
  accept();
}

glassc::glassc(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpsale"), parent) {
  // Has no input for pieces and works on tmpsale, otherwise like the glass dialog.
  bind_fields({{ui_->inch1, "id_inch1"},
               {ui_->inch2, "id_inch2"},
               {ui_->mm1, "id_mm1"},
               {ui_->mm2, "id_mm2"}});
  fill();
  // The millimetre sizes are reached with the mouse.
  ui_->mm1->setFocusPolicy(Qt::ClickFocus);
  ui_->mm2->setFocusPolicy(Qt::ClickFocus);
  on_leave(ui_->inch2, [this](Qt::Key) {
    close_left();
    return true;
  });
  on_leave(ui_->mm2, [this](Qt::Key) {
    mm_left();
    return true;
  });
  on_click(ui_->close, [this] { close_left(); });
  set_cancel(ui_->close);
  ui_->inch1->setFocus();
}

void glassc::mm_left() { mm_to_inches(line(), ui_->mm1, ui_->mm2, ui_->inch1, ui_->inch2); }

void glassc::close_left() {
  // nullopt tells write_glass that no number of pieces was asked for, which is different from 0
  // pieces.
  write_glass(line(), typed(ui_->inch1), typed(ui_->inch2), std::nullopt);
  accept();
}

// --- sawsize

sawsize::sawsize(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  // More than one switch can be on. The order here is the order of calculation, so the last mode
  // decides the total and the quantity; with none on, the saw mode serves as the default.
  if (switch_on(s, "sawsize")) modes_.push_back(saw_mode::saw);
  if (switch_on(s, "sawsize2")) modes_.push_back(saw_mode::sum);
  if (switch_on(s, "plywood")) modes_.push_back(saw_mode::plywood);
  if (modes_.empty()) modes_.push_back(saw_mode::saw);
  bind_fields(
      {{ui_->l, "id_inch1"}, {ui_->b, "id_inch2"}, {ui_->h, "id_mm1"}, {ui_->pcs, "id_pcs"}});
  fill();
  // Shows the total for the sizes already in the line, without writing anything.
  for (saw_mode m : modes_) {
    const saw_total t =
        saw_figures(m, typed(ui_->l), typed(ui_->b), typed(ui_->h), typed(ui_->pcs));
    if (m == saw_mode::plywood) {
      ui_->lblh->setText("SqrMtr");
      ui_->lbltotal->setText("SqrMtr");
      // Multiplies the first two sizes and the pieces and leaves the third input out: 2.44 x 1.22
      // x 10 shows 29.768.
      put(ui_->total, base::round(typed(ui_->l) * typed(ui_->b) * typed(ui_->pcs), 3), 3);
    } else {
      put(ui_->total, t.total, 3);
    }
  }
  on_leave(ui_->pcs, [this](Qt::Key) {
    pcs_left();
    return true;
  });
  on_click(ui_->close, [this] { close_left(); });
  set_cancel(ui_->close);
  ui_->l->setFocus();
}

void sawsize::write(saw_mode m) {
  const saw_total t = saw_figures(m, typed(ui_->l), typed(ui_->b), typed(ui_->h), typed(ui_->pcs));
  put(ui_->total, t.total, 3);
  table::changes c;
  // A zero size leaves quantity and unit as they were; the sizes themselves are still stored
  // below.
  if (!t.size.is_zero()) {
    c.emplace_back("id_qty", value(t.total));
    // The saw mode replaces the unit, while plywood just fills a blank one.
    if (m == saw_mode::saw) c.emplace_back("id_unit", value(std::string("Sqft")));
    if (m == saw_mode::plywood && text_at(line(), "id_unit").empty())
      c.emplace_back("id_unit", value(std::string("Sqmt")));
  }
  for (auto& col : gathered()) c.push_back(col);
  write_present(line(), c);
}

void sawsize::pcs_left() {
  // Stores without closing. With saw and plywood both on and nonzero sizes, the first pass sets
  // the unit to Sqft, so the second keeps that unit and replaces the quantity.
  for (saw_mode m : modes_) write(m);
}

void sawsize::close_left() {
  // Close in the plywood mode writes the row too, so sizes changed after
  // "Pcs" was left are not lost.
  for (saw_mode m : modes_) write(m);
  accept();
}

// --- zvocalc

zvocalc::zvocalc(platform::program& prog, table::session& s, decimal& out, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), out_(out) {
  // The result belongs to the caller. It is cleared at the start so that it reads 0 unless
  // second_left() sets it.
  out_ = decimal();
  // Remembered here and acted on in showEvent(), since a dialog cannot be closed before it is
  // shown.
  empty_line_ = text_at(line(), "id_icode").empty();
  // Several switches may be on, but the dialog works in a single mode; zvo_mode_of settles which.
  mode_ = zvo_mode_of({switch_on(s, "paint"), switch_on(s, "zvo"), switch_on(s, "salvond"),
                       switch_on(s, "tobrane"), switch_on(s, "oil")});
  auto& u = *ui_;
  // The modes share two inputs. Paint and oil hide the second, since leaving the first already
  // ends them.
  switch (mode_) {
    case zvo_mode::paint:
      u.lblfirst->setText("Color: ");
      bind_fields({{u.first, "id_idesc", platform::line_kind::upper}});
      fill();
      u.second->hide();
      u.lblsecond->hide();
      break;
    // Not bound to columns: the two figures start at 0 and just their result leaves the dialog.
    case zvo_mode::zvo:
      put(u.first, 0, 2);
      put(u.second, 0, 2);
      break;
    case zvo_mode::salvond:
      u.lblfirst->setText("DCM");
      u.lblsecond->setText("Dcm/By");
      bind_fields({{u.first, "id_dcm"}, {u.second, "id_dcmper"}});
      fill();
      break;
    case zvo_mode::tobrane:
      u.lblfirst->setText("Pkgs");
      u.lblsecond->setText("Qty/Pkg");
      bind_fields({{u.first, "id_pkg"}, {u.second, "id_pkg2"}});
      fill();
      break;
    case zvo_mode::oil: {
      u.lblfirst->setText("Wgt/Tin");
      decimal w = number_at(line(), "id_wgt");
      // The item's pack weight stands in when the line has none; this needs items to be on the
      // line's item.
      if (w.is_zero()) w = number_of(s, "items", "item_pack");
      put(u.first, w, 3);
      u.second->hide();
      u.lblsecond->hide();
      break;
    }
    case zvo_mode::none:
      break;
  }
  on_leave(u.first, [this](Qt::Key) {
    first_left();
    return true;
  });
  on_leave(u.second, [this](Qt::Key) {
    second_left();
    return true;
  });
  u.first->setFocus();
}

void zvocalc::showEvent(QShowEvent* e) {
  line_dialog_of::showEvent(e);
  // Queued, so the rejection runs from the event loop after the show event is finished. A direct
  // call would hide the dialog while it is still being shown.
  if (empty_line_) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void zvocalc::first_left() {
  // Ends the two modes that have one input. In the others nothing happens here and the second
  // input follows.
  if (mode_ == zvo_mode::paint) {
    // The text goes back to the detail column it was loaded from.
    write_present(line(), {{"id_idesc", value(stored_text(ui_->first))}});
    accept();
  } else if (mode_ == zvo_mode::oil) {
    write_present(line(), {{"id_wgt", value(typed(ui_->first))}});
    accept();
  }
}

void zvocalc::second_left() {
  // Hands the figure to the caller, which decides whether it becomes a rate or a quantity.
  out_ = zvo_rate(mode_, typed(ui_->first), typed(ui_->second));
  // The two inputs are stored too, so they are there when the dialog opens again for this line.
  if (mode_ == zvo_mode::salvond)
    write_present(line(),
                  {{"id_dcm", value(typed(ui_->first))}, {"id_dcmper", value(typed(ui_->second))}});
  if (mode_ == zvo_mode::tobrane)
    write_present(line(),
                  {{"id_pkg", value(typed(ui_->first))}, {"id_pkg2", value(typed(ui_->second))}});
  accept();
}

// --- calcqty, calcrate, calcrt1

calcqty::calcqty(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  for (QLineEdit* e : {ui_->amount, ui_->rate, ui_->qty}) e->setText("0");
  on_leave(ui_->rate, [this](Qt::Key) {
    rate_left();
    return true;
  });
  // Gives up without writing; the line changes only through rate_left().
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->amount->setFocus();
}

void calcqty::rate_left() {
  const decimal amt = typed(ui_->amount), rate = typed(ui_->rate);
  // Without a quantity the dialog closes and the line stays as it is. Otherwise quantity, rate and
  // amount are written together, so that the three belong to the same calculation.
  if (auto q = qty_of_amount(amt, rate)) {
    put(ui_->qty, *q, 3);
    write_present(line(),
                  {{"id_qty", value(*q)}, {"id_rate", value(rate)}, {"id_amt", value(amt)}});
  }
  accept();
}

calcrate::calcrate(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s) {
  ui_->amount->setText("0");
  // Bound to show the line's quantity. The calculation reads the stored column, so a change typed
  // here has no effect on the rate.
  bind_fields({{ui_->qty, "id_qty"}});
  fill();
  on_leave(ui_->amount, [this](Qt::Key) { return amount_left(); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->amount->setFocus();
}

bool calcrate::amount_left() {
  const decimal amt = typed(ui_->amount);
  // False without accepting: a zero amount gives no rate, and the dialog stays open.
  if (amt.is_zero()) return false;
  // The sale type decides whether tax is contained in the amount; the item's igst is passed as the
  // tax rate.
  const bool incl = text_of(s_, "invsetup", "incl_tax") == "Y";
  if (auto r =
          rate_of_amount(amt, number_at(line(), "id_qty"), incl, number_of(s_, "items", "igst")))
    write_present(line(), {{"id_rate", value(*r)}, {"id_amt", value(amt)}});
  accept();
  return true;
}

calcrt1::calcrt1(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  bind_fields({{ui_->pack, "id_pack"}});
  fill();
  // Starts from the price the line already implies: a pack of 12 at 8.50 shows 102.00.
  // perpack_left() goes the other way.
  put(ui_->perpack, base::round(number_at(line(), "id_pack") * number_at(line(), "id_rate"), 2), 2);
  on_leave(ui_->perpack, [this](Qt::Key) { return perpack_left(); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->pack->setFocus();
}

bool calcrt1::perpack_left() {
  // Works with the pack as typed, but just the rate is written to the line. When no rate comes out
  // the dialog stays open.
  auto r = rate_of_pack(typed(ui_->pack), typed(ui_->perpack));
  if (!r) return false;
  write_present(line(), {{"id_rate", value(*r)}});
  accept();
  return true;
}

// --- disc

disc::disc(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  // Read once, so that showing and storing the rupee discount follow the same rule.
  per_unit_ = switch_on(s, "discxqty");
  auto& u = *ui_;
  bind_fields({{u.tdrt, "id_tdrt"},
               {u.cdrt, "id_cdrt"},
               {u.spltdrt, "id_spltdrt"},
               {u.sp2per, "id_sp2per"}});
  fill();
  // The rupee discount is not bound, because the figure shown can differ from the one stored; it
  // is converted here with the line's quantity.
  const decimal shown =
      disc_shown(number_at(line(), "id_discrs"), number_at(line(), "id_qty"), per_unit_);
  u.discrs->setText(QString::fromStdString(shown.normalized().str()));
  // Hidden inputs remain bound and filled, so saving writes their values back instead of blanking
  // them.
  const bool ext = switch_on(s, "ext_disc");
  for (QWidget* w : std::initializer_list<QWidget*>{u.spltdrt, u.lblspltdrt, u.sp2per, u.lblsp2per})
    w->setVisible(ext);
  on_click(u.exit, [this] { exit_left(); });
  set_cancel(u.exit);
  u.tdrt->setFocus();
}

void disc::exit_left() {
  auto& u = *ui_;
  table::changes c = gathered();
  // Converts the shown figure back for storing, with the same quantity and rule as on opening, and
  // adds it to the bound columns.
  c.emplace_back("id_discrs",
                 value(disc_stored(typed(u.discrs), number_at(line(), "id_qty"), per_unit_)));
  write_present(line(), c);
  accept();
}

// --- manualtax, margform

manualtax::manualtax(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s) {
  bind_fields({{ui_->mtax, "id_mtax"}});
  fill();
  // Leaving the tax input and pressing Exit differ: the first goes through write_manual_tax, the
  // second stores the bound column alone.
  on_leave(ui_->mtax, [this](Qt::Key) {
    tax_left();
    return true;
  });
  on_click(ui_->exit, [this] { exit_left(); });
  set_cancel(ui_->exit);
  ui_->mtax->setFocus();
}

void manualtax::tax_left() {
  // The sale type's sc, in either case of the letter, is compared with "S" and the answer passed
  // on as a flag.
  write_manual_tax(line(), typed(ui_->mtax), base::upper(text_of(s_, "invsetup", "sc")) == "S");
  accept();
}

void manualtax::exit_left() {
  write_present(line(), gathered());
  accept();
}

margform::margform(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  bind_fields({{ui_->margin, "id_margin"}});
  fill();
  // Leaving the input is the one ending connected here.
  on_leave(ui_->margin, [this](Qt::Key) {
    margin_left();
    return true;
  });
  ui_->margin->setFocus();
}

void margform::margin_left() {
  const decimal m = typed(ui_->margin);
  // The taxable value becomes the margin itself, so a margin of 500 is stored as 500 in both
  // columns.
  write_present(line(), {{"id_margin", value(m)}, {"id_taxable", value(m)}});
  accept();
}

// --- extcess, nccdcalc

extcess::extcess(platform::program& prog, table::session& s, const char* cursor, QWidget* parent)
    : line_dialog_of(prog, &s.select(cursor), parent) {
  // The cursor is named by the caller, so the dialog can serve more than the bill. The cess per
  // unit comes from the current row of items.
  const decimal per = number_of(s, "items", "cess_m");
  // Rounded for the caption alone; the proposal below uses the figure as stored in the item.
  ui_->cessm->setText("Ext.Cess / M : " + QString::fromStdString(base::round(per, 2).str(2)));
  // A fresh proposal from the quantity each time the dialog opens; an amount stored earlier in the
  // line is not shown.
  put(ui_->amount, extcess_proposed(number_at(line(), "id_qty"), per), 2);
  on_leave(ui_->amount, [this](Qt::Key) {
    store_close();
    return true;
  });
  on_click(ui_->close, [this] { store_close(); });
  set_cancel(ui_->close);
  ui_->amount->setFocus();
}

void extcess::store_close() {
  // Closing stores the amount as well, so a proposal left unchanged is taken.
  write_present(line(), {{"id_extcess", value(typed(ui_->amount))}});
  accept();
}

nccdcalc::nccdcalc(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  auto& u = *ui_;
  bind_fields({{u.qty, "id_qty"},
               {u.dcm, "id_dcm"},
               {u.pcs, "id_pcs"},
               {u.mrp, "id_mrp"},
               {u.nccdrt, "id_nccdrt"},
               {u.nccd, "id_nccd"}});
  fill();
  // The rate, when the line has none, is the sale type's.
  decimal rt = number_at(line(), "id_nccdrt");
  if (rt.is_zero()) rt = number_of(s, "invsetup", "nccd_rt");
  // After fill(), which has put the line's own rate there, possibly 0.
  put(u.nccdrt, rt, 2);
  // The amount is left out of this list: a figure typed over it holds until one of these inputs is
  // edited or left.
  for (QLineEdit* e : {u.qty, u.dcm, u.pcs, u.mrp, u.nccdrt}) {
    // textEdited comes from the user's typing and not from setText, so values set by the program
    // do not start a calculation.
    on(e, &QLineEdit::textEdited, [this](const QString&) { recalc(); });
    on_leave(e, [this](Qt::Key) {
      recalc();
      return true;
    });
  }
  on_click(u.save, [this] { save_close(); });
  set_cancel(u.save);
  u.qty->setFocus();
}

void nccdcalc::recalc() {
  auto& u = *ui_;
  put(u.nccd, nccd_amount(typed(u.qty), typed(u.dcm), typed(u.pcs), typed(u.mrp), typed(u.nccdrt)),
      2);
}

void nccdcalc::save_close() {
  // The quantity is among the bound columns, so a change made in this dialog also changes the
  // line's quantity.
  write_present(line(), gathered());
  accept();
}

// --- exprate, forcurs

exprate::exprate(platform::program& prog, table::session& s, currency cur, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), cur_(std::move(cur)) {
  auto& u = *ui_;
  const QString name = QString::fromStdString(base::alltrim(cur_.name));
  // The currency's name goes into the captions: "USD" gives "USD Rate " and "USD Amt. ".
  u.curname->setText(name);
  put(u.currs, cur_.rupees, 2);
  u.lblcurrate->setText(name + " Rate ");
  u.lblcuramt->setText(name + " Amt. ");
  bind_fields({{u.currate, "id_currate"}, {u.curamt, "id_cur_amt"}});
  // Loads both the rate and the amount stored earlier; the amount is recalculated once the rate is
  // edited or left.
  fill();
  // Follows the typing with four decimals; leaving the input settles the amount with five.
  on(u.currate, &QLineEdit::textEdited, [this](const QString&) {
    put(ui_->curamt, currency_amount(number_at(line(), "id_qty"), typed(ui_->currate), 4), 4);
  });
  on_leave(u.currate, [this](Qt::Key) {
    put(ui_->curamt, currency_amount(number_at(line(), "id_qty"), typed(ui_->currate), 5), 5);
    return true;
  });
  on_click(u.save, [this] { save_exit(); });
  set_cancel(u.save);
  u.currate->setFocus();
}

void exprate::save_exit() {
  table::changes c = gathered();
  // The foreign rate stays in its own column, and the line's rate is derived from it and the
  // currency's value in rupees.
  c.emplace_back("id_rate", value(rupee_rate(typed(ui_->currate), cur_.rupees)));
  write_present(line(), c);
  accept();
}

forcurs::forcurs(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent) {
  bind_fields({{ui_->fcur, "id_fcur"},
               {ui_->ftype, "id_ftype", platform::line_kind::upper},
               {ui_->frs, "id_frs"}});
  fill();
  // Leaving the last input stores the rate as well, which Close does not.
  on_leave(ui_->frs, [this](Qt::Key) {
    frs_left();
    return true;
  });
  on_click(ui_->close, [this] { close_left(); });
  ui_->fcur->setFocus();
}

void forcurs::store(bool rate) {
  table::changes c = gathered();
  // The product is passed on unrounded: 10.25 x 83.10 gives 851.775. The quantity cell rounds it
  // to two decimals afterwards.
  if (rate) c.emplace_back("id_rate", value(typed(ui_->fcur) * typed(ui_->frs)));
  write_present(line(), c);
  accept();
}

void forcurs::frs_left() { store(true); }
void forcurs::close_left() { store(false); }

// --- incltax

incltax::incltax(platform::program& prog, table::session& s, incl_setting set, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s), set_(set) {
  // Stays 0 unless the setting asks for VAT and the chosen price list holds a rate for the item.
  decimal proposed;
  if (set_.vat) {
    static const char* const lists[] = {"item_rate", "item_rate2", "item_rate3", "item_rate4"};
    // Lists count from 1 and the array from 0, so list 2 reads item_rate2 at index 1. The range
    // test protects the array.
    if (set_.list >= 1 && set_.list <= 4) {
      const decimal r = number_of(s_, "items", lists[set_.list - 1]);
      // The line's discount goes into the proposal together with the list rate.
      if (!r.is_zero()) proposed = incl_proposed(r, number_at(line(), "id_disc"));
    }
  }
  put(ui_->amount, proposed, 2);
  put(ui_->excise, 0, 2);
  // The second input appears only under its switch; without it the dialog ends through the amount
  // or Close.
  const bool excise = switch_on(s, "excise");
  ui_->excise->setVisible(excise);
  ui_->lblexcise->setVisible(excise);
  on_leave(ui_->amount, [this](Qt::Key) {
    amount_left();
    return true;
  });
  on_leave(ui_->excise, [this](Qt::Key) {
    excise_left();
    return true;
  });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->amount->setFocus();
}

void incltax::amount_left() {
  const decimal amt = typed(ui_->amount);
  // Zero does not close the dialog, so the user can pass on to the excise input.
  if (amt.is_zero()) return;
  std::optional<decimal> r;
  if (set_.vat) {
    decimal t = number_of(s_, "invsetup", "tax_rt");
    // The item's tax takes over when the sale type has none and mul_tax is on; otherwise the rate
    // stays 0.
    if (t.is_zero() && switch_on(s_, "mul_tax")) t = number_of(s_, "items", "item_tax");
    r = rate_without_tax(amt, t, number_of(s_, "invsetup", "sur_per"));
  } else {
    // The line's own rates, as an inclusive line counts them (the note's cursor
    // keeps its tax rate in id_tax).
    decimal t = number_at(line(), "id_sgstrt") + number_at(line(), "id_cgstrt") +
                number_at(line(), "id_igstrt") + number_at(line(), "id_agstrt");
    // The four rates add up, such as 9 + 9 + 0 + 0 = 18. A cursor without these columns has its
    // full rate in one place, which replaces the sum.
    if (line().column("id_sgstrt") < 0) t = number_at(line(), "id_tax");
    r = rate_without_tax(amt, t, 0);
  }
  // A missing or zero result does not overwrite the line's rate, though the dialog closes all the
  // same.
  if (r && !r->is_zero()) write_present(line(), {{"id_rate", value(*r)}});
  accept();
}

void incltax::excise_left() {
  const decimal amt = typed(ui_->excise);
  // Here zero does close the dialog, with the line unchanged, as no further input follows.
  if (amt.is_zero()) {
    accept();
    return;
  }
  // All three percentages come from the sale type; a missing sale type makes them 0.
  auto r =
      rate_without_excise(amt, number_of(s_, "invsetup", "ex_rt"),
                          number_of(s_, "invsetup", "cs_rt"), number_of(s_, "invsetup", "sh_rt"));
  if (r && !r->is_zero()) write_present(line(), {{"id_rate", value(*r)}});
  accept();
}

}  // namespace vemo::gst::dialogs
