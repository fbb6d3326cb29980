/*
 * Prints one challan, lists a period's challans or purchase orders on the screen, and previews a
 * printed list. Each form takes its kind from ctx().doc.vr when it is built and keeps it. For
 * printing, the typed number is turned into prepared values, which are run through a layout with
 * the rows of tmpsale and handed to one of the output functions given by the caller. The detail
 * list works on the cursor tmpsale1 and gives its result back as the position of the header table.
 * An output function that was not supplied is skipped.
 */
#include "orders/challan/forms/lists_forms.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/names.h"
#include "gst/side/forms/documents_forms.h"
#include "ledger/rows.h"
#include "orders/challan/find.h"
#include "orders/challan/lists.h"
#include "orders/challan/print.h"
#include "output/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "ui_chlprn.h"
#include "ui_detailc.h"
#include "ui_listchl.h"

namespace vemo::orders::challan {

namespace {

using table::value;

// A blank kind is taken as G, so the print and list forms always have one to search by.
std::string kind_of(const runtime::context& ctx) { return ctx.doc.vr.empty() ? "G" : ctx.doc.vr; }

// The path is the same for each challan, and the folder is made first so that the PDF can be
// written there.
std::string challan_pdf() {
  const auto path = base::to_host("\\xlsfile\\challan.pdf");
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

void date_box(QLineEdit* e) { e->setValidator(new platform::field_entry(platform::field_kind::date, e)); }

// The platform's function can return a date that is present but empty. Both cases become nullopt
// here, so callers need a single test.
std::optional<base::date> typed_date(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d && d->empty() ? std::nullopt : d;
}

// An empty date shows as a blank box, which typed_date reads back as no date.
void show_date(QLineEdit* e, const base::date& d) {
  e->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
}

}  // namespace

// --- chlprn

chlprn::chlprn(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::chlprn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  kind_ = kind_of(ctx());
  table::area& cm = data::open(s_, "chlmst");
  // The number is proposed only when chlmst stands on a record; otherwise the box keeps what the
  // form design gives it.
  if (!cm.eof() && !cm.bof()) u.num->setText(QString::fromStdString(cm.number("im_num").str(0)));
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  rules->set_width(5, 0);
  u.num->setValidator(rules);
  // Only "F" starts with the full layout. Any other value, or no printset table, starts with the
  // half one.
  const bool full = s_.exists("printset") && data::setting(s_, "printset", "chl_prn") == "F";
  (full ? u.full : u.half)->setChecked(true);
  // Without a mail form in the program the choice is disabled, and screen() tests for that as well
  // as for the tick.
  u.email->setEnabled(prog.forms().has(output::names::sendmail));
  field(u.num, {.valid =
                    [this](Qt::Key) {
                      if (ui_->num->text().trimmed().toLong() != 0) return true;
                      msg().box(chalan_num_empty, {}, runtime::buttons::ok);
                      return false;
                    },
                .skip_valid_on_escape = true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.num->setFocus();
}

chlprn::~chlprn() = default;

// Both buttons start here. A number of 0 or one without a challan is reported and gives nothing,
// and the caller then returns without closing, so another number can be typed.
std::optional<challan_print> chlprn::prepared() {
  const long num = ui_->num->text().trimmed().toLong();
  if (num == 0) {
    msg().box(chalan_num_empty, {}, runtime::buttons::ok);
    ui_->num->setFocus();
    return std::nullopt;
  }
  challan_print p = prepare_challan_print(s_, ctx(), kind_, num);
  if (!p.found) {
    msg().box(print_not_found, {}, runtime::buttons::ok);
    return std::nullopt;
  }
  return p;
}

namespace {

// The values are copied before the label is added, so the same prepared challan can be run once
// for each copy with a different label.
platform::report_document challan_run(table::session& s, const runtime::context& ctx,
                              const std::string& layout, const challan_print& p,
                              const std::string& label) {
  gst::side::layout_values v = p.vars;
  v["PRNCOPY"] = value(label);
  return gst::side::run_layout(ctx, layout, "", s.select("tmpsale"), v);
}

}  // namespace

void chlprn::screen() {
  const std::optional<challan_print> found = prepared();
  if (!found) return;
  const challan_print& p = *found;
  auto& u = *ui_;
  // The screen output is one run only, labelled as copy 1 or copy 2, or with no label when neither
  // is chosen.
  const std::string label =
      u.first->isChecked() ? copy_label(1) : u.second->isChecked() ? copy_label(2) : "";
  const print_layout l = challan_layout(platform::layout_folder(), kind_, u.full->isChecked());
  const bool pdf = u.pdf->isChecked(), email = u.email->isEnabled() && u.email->isChecked();
  // The preview is used when neither PDF nor mail is wanted. Otherwise one file serves both.
  if (!pdf && !email) {
    if (out_.preview) out_.preview(challan_run(s_, ctx(), l.name, p, label), windowTitle().toStdString());
  } else {
    const std::string file = challan_pdf();
    // The file has to be written before the next steps, as the viewer and the mail form get only
    // its path.
    if (out_.pdf) out_.pdf(challan_run(s_, ctx(), l.name, p, label), file);
    if (pdf && out_.show) out_.show(file);
    if (email)
      prog().forms().open(output::names::sendmail, this,
                          output::mail_fields{p.email, file, mail_subject(kind_, p.num, p.date),
                                              "Open This file in ADOBE READER"});
  }
  accept();
}

void chlprn::print() {
  const std::optional<challan_print> found = prepared();
  if (!found) return;
  const challan_print& p = *found;
  auto& u = *ui_;
  const print_layout l = challan_layout(platform::layout_folder(), kind_, u.full->isChecked());
  const bool ask = u.prnchoice->isChecked();
  // The copies to print as a range: the first copy alone gives 1 to 1, the second alone 2 to 2,
  // and neither choice 1 to 2, which prints both.
  const int first = u.second->isChecked() ? 2 : 1, last = u.first->isChecked() ? 1 : 2;
  if (out_.print) {
    // Copies are counted only for a layout with labels and a kind other than C. In the other cases
    // one unlabelled run is printed, whatever copy was chosen.
    if (kind_ != "C" && l.labelled)
      for (int copy = first; copy <= last; ++copy)
        out_.print(challan_run(s_, ctx(), l.name, p, copy_label(copy)), ask);
    else
      out_.print(challan_run(s_, ctx(), l.name, p, ""), ask);
  }
  accept();
}

// --- detailc

detailc::detailc(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent, detail_of what)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::detailc>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool orders = what == detail_of::purchase_orders;
  // A purchase order's kind may be blank.
  kind_ = orders ? ctx().doc.vr : kind_of(ctx());
  date_box(u.from);
  date_box(u.to);
  // The model is built on this cursor and the grid shows the model, so later listings refill the
  // same cursor and need only a reload.
  table::area& list = detail_cursor(s_);
  rows_ = std::make_unique<platform::area_rows>(list);
  if (orders) {
    head_ = "pomst";
    // The net amount is the fifth column here, index 4. The challan grid has the two bill columns
    // before it as well, which makes it 6, the default of net_col_.
    net_col_ = 4;
    setWindowTitle("Purchase Order Detail");
    u.summary->setVisible(false);
    u.grid->bind(rows_.get(), {{"Date", "date", false, 10},
                               {"SRNO", "bno", false, 6},
                               {"Party", "pname", false, 34},
                               {"Town", "town", false, 18},
                               {"Net Amount", "net", false, 12}});
  } else {
    u.grid->bind(rows_.get(), {{"Date", "date", false, 10},
                               {"SRNO", "bno", false, 6},
                               {"Inv. No.", "invno", false, 7},
                               {"Inv.Date", "invdt", false, 10},
                               {"Party", "pname", false, 34},
                               {"Town", "town", false, 18},
                               {"Net Amount", "net", false, 12}});
  }
  u.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The form sees the grid's keys first, so that Enter can choose a row.
  u.grid->installEventFilter(this);
  // Only the net amount takes the cursor.
  on(u.grid->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       // Setting the index raises this signal again. The second time the column is already
       // net_col_, so it stops there.
       if (now.isValid() && now.column() != net_col_)
         ui_->grid->setCurrentIndex(rows_->index(now.row(), net_col_));
     });
  field(u.from, {.valid = [this](Qt::Key) { return date_left(ui_->from); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return date_left(ui_->to); },
               .skip_valid_on_escape = true});
  on_click(u.allparty, [this] { all_party(); });
  on_click(u.selparty, [this] { select_party(); });
  on_click(u.summary, [this] { item_summary(); });
  on_click(u.close, [this] { reject(); });
  on(u.pending, &QRadioButton::toggled, [this](bool on) { pending(on); });
  set_cancel(u.close);
  fill_dates();
  u.from->setFocus();
}

detailc::~detailc() = default;

// Fills only the boxes that are blank, so a typed period is kept. It also moves the header table,
// which list() relies on.
void detailc::fill_dates() {
  table::area& cm = data::open(s_, head_);
  // Number 0 asks for no particular challan and leaves the table on the last of the kind. With
  // none at all the boxes stay as they are.
  const found last = find_number(cm, kind_, 0);
  if (!last.found && last.num == 0) return;
  // The walk below moves the table, so the place just found is noted and taken up again
  // afterwards.
  const uint32_t at = cm.eof() ? 0 : cm.recno();
  base::date first_day, last_day;
  // The kind is padded to one character, so a blank kind of purchase order searches for a single
  // space and not for an empty prefix, which would match every record. The walk follows the index:
  // the first record not deleted gives the From date, and each later one replaces the To date.
  ledger::for_each_with_prefix(cm, "imvrnum", base::padr(kind_, 1),
                               [&](uint32_t r, const std::string&) {
                                 cm.go(r);
                                 if (cm.deleted()) return;
                                 if (first_day.empty()) first_day = cm.day("im_date");
                                 last_day = cm.day("im_date");
                               });
  if (at) cm.go(at);
  if (!typed_date(ui_->from)) show_date(ui_->from, first_day);
  if (!typed_date(ui_->to)) show_date(ui_->to, last_day);
}

// A date is required in both boxes, but the order is tested only on leaving To. From can thus be
// moved past the old To date before To is corrected.
bool detailc::date_left(QLineEdit* box) {
  const auto d = typed_date(box);
  if (!d) {
    msg().box(enter_date, {}, runtime::buttons::ok);
    return false;
  }
  if (box == ui_->to) {
    const auto from = typed_date(ui_->from);
    if (from && *d < *from) {
      msg().box(invalid_range, {}, runtime::buttons::ok);
      return false;
    }
  }
  return true;
}

// Fills the list for one party, or for all when none is given. A box without a date is passed on
// as an empty date.
void detailc::list(const std::optional<std::string>& party) {
  auto& u = *ui_;
  const base::date from = typed_date(u.from).value_or(base::date());
  const base::date to = typed_date(u.to).value_or(base::date());
  const base::decimal total =
      build_detail(s_, ctx(), kind_, from, to, party, u.pending->isChecked(), head_);
  u.total->setText(QString::fromStdString(total.str(2)));
  // The cursor table was refilled behind the model, so the reload must come before the row count
  // is used below. With one row the cursor goes to row 0, with five to row 1.
  rows_->reload();
  // The list from its top, the cursor one row down, on the net amount.
  if (rows_->row_total() > 0)
    u.grid->setCurrentIndex(rows_->index(std::min(1, rows_->row_total() - 1), net_col_));
  // Gives dates to boxes still blank and puts the header table on the kind's last record, where it
  // stays if the form closes without a choice.
  fill_dates();
  // The steps above work on other tables, so the list is made the current one again.
  s_.select("tmpsale1");
}

// The name in ctx().doc.aname goes with the party listed, so it is cleared when all are.
void detailc::all_party() {
  ctx().doc.aname.clear();
  list(std::nullopt);
}

// The account chosen is read from where actmst stands after the list closes. If it stands on no
// record, the present listing stays.
void detailc::select_party() {
  table::area& act = data::open(s_, "actmst");
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof() || act.bof()) return;
  const std::string code = act.text("am_code");
  // The outer trim matters when the town is blank: "STORE" and "" would otherwise give "STORE "
  // with a trailing space.
  ctx().doc.aname =
      base::alltrim(base::alltrim(act.text("am_name")) + " " + base::alltrim(act.text("am_town")));
  list(code);
}

// Works on the rows already listed and does not build them again, so dates changed since the last
// listing have no effect here.
void detailc::pending(bool on) {
  table::area& l = s_.select("tmpsale1");
  show_pending(l, on);  // the total stays until the next listing
  rows_->reload();
  if (rows_->row_total() > 0) ui_->grid->setCurrentIndex(rows_->index(0, net_col_));
}

// The period is handed over through ctx().doc, with an empty date for a blank box. The list is
// selected before the summary form opens, and again afterwards in case that form selected another
// table.
void detailc::item_summary() {
  auto& u = *ui_;
  ctx().doc.fdt = typed_date(u.from).value_or(base::date());
  ctx().doc.tdt = typed_date(u.to).value_or(base::date());
  s_.select("tmpsale1");
  if (prog().forms().has(gst::names::chldet)) prog().forms().open(gst::names::chldet, this);
  s_.select("tmpsale1");
}

// Moves the list to the row, reads its number and leaves the header table on that record. The
// position is the result for the caller, so nothing may move the table between the search and
// accept().
void detailc::choose(int row) {
  if (!rows_->go(row)) return;
  table::area& l = s_.select("tmpsale1");
  const long num = static_cast<long>(l.number("bno").to_ll());
  find_number(data::open(s_, head_), kind_, num);
  accept();
}

// Acts only on Enter in the grid with a current cell, and returns true so that the grid does not
// handle the key too. All else goes to the base form.
bool detailc::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        ui_->grid->currentIndex().isValid()) {
      const int row = ui_->grid->currentIndex().row();
      run([this, row] { choose(row); });
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

// --- listchl

listchl::listchl(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::listchl>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  kind_ = kind_of(ctx());
  date_box(u.from);
  date_box(u.to);
  show_date(u.from, base::date::today());
  show_date(u.to, base::date::today());
  // One check serves both boxes: both dates must be there and To may not lie before From. The same
  // day in both is accepted, as at the start, when both show today.
  auto range = [this](Qt::Key) {
    const auto from = typed_date(ui_->from), to = typed_date(ui_->to);
    if (from && to && !(*to < *from)) return true;
    msg().box(invalid_range, {}, runtime::buttons::ok);
    return false;
  };
  field(u.from, {.valid = range, .skip_valid_on_escape = true});
  field(u.to, {.valid = range, .skip_valid_on_escape = true});
  // The signal comes on switching off as well as on, and the account list must open only for the
  // first.
  on(u.selective, &QRadioButton::toggled, [this](bool on) {
    if (on) selective();
  });
  on(u.allparty, &QRadioButton::toggled, [this](bool on) {
    if (!on) return;
    // Drops the code together with the name shown, so that an earlier choice cannot narrow a list
    // of all parties.
    party_.reset();
    ui_->partyname->clear();
  });
  on_click(u.preview, [this] { preview(); });
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

listchl::~listchl() = default;

// Lets the user pick an account from the list in name order. The walk runs to the end of actmst,
// so kept holds the table's place during it.
void listchl::selective() {
  table::area& act = data::open(s_, "actmst");
  table::place_kept kept(act, true);
  act.set_order("act_name");
  std::vector<platform::choice> entries;
  // Filled in step with entries, so the index of the choice also finds the code and the name.
  // Closing the list without a choice leaves the former party in place.
  std::vector<std::pair<std::string, std::string>> codes;
  for (act.go_top(); !act.eof(); act.skip()) {
    const std::string name = base::alltrim(act.text("am_name"));
    entries.push_back({QString::fromStdString(name + " | " + base::alltrim(act.text("am_town")))});
    codes.emplace_back(act.text("am_code"), name);
  }
  platform::choice_list pick(prog(), "Account List", entries, 0, this);
  if (const auto k = pick.choose()) {
    party_ = codes[static_cast<size_t>(*k)].first;
    ui_->partyname->setText(QString::fromStdString(codes[static_cast<size_t>(*k)].second));
  }
}

void listchl::preview() {
  auto& u = *ui_;
  const auto from = typed_date(u.from), to = typed_date(u.to);
  // The range is tested again because both dates are read without a fallback below.
  if (!from || !to || *to < *from) {
    msg().box(invalid_range, {}, runtime::buttons::ok);
    return;
  }
  list_choice c;
  c.from = *from;
  c.to = *to;
  // Cash or credit limits the list; when neither is ticked, both kinds are listed.
  c.bc = u.cash->isChecked() ? paid_by::cash : u.credit->isChecked() ? paid_by::credit : paid_by::both;
  c.item_detail = u.itemdetail->isChecked();
  // No party at all means every party. If the selective choice is on but no account was picked, a
  // code of one control character is passed instead, so the list does not widen to all.
  if (u.selective->isChecked()) c.party = party_.value_or(std::string("\x01"));
  table::area& rows = build_list(s_, ctx(), kind_, c);
  // These are the names the layout reads for its heading. PTYNM is blank when all parties are
  // listed, because that choice clears the box.
  const gst::side::layout_values v = {{"DT1", value(*from)},
                                      {"DT2", value(*to)},
                                      {"PTYNM", value(u.partyname->text().toStdString())}};
  if (out_.preview) out_.preview(gst::side::run_layout(ctx(), "chllist", "", rows, v), "Challan List");
}

}  // namespace vemo::orders::challan
