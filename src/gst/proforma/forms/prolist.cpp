/*
 * Fills the cursor salelst with the documents that match the form's filters and shows it in a grid
 * through rows_. The constructor creates the cursor, binds the grid and runs the first build;
 * later builds refill the same cursor. Date, option, party and detail choices take effect when
 * build() runs, not when they are changed. Cursor and grid share one position, so methods move
 * rows_ to a row before reading its number from salelst. The result goes back to the caller in
 * ctx().doc.num.
 */
#include "gst/proforma/forms/prolist.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/list/forms/list_boxes.h"
#include "gst/names.h"
#include "gst/proforma/delpro.h"
#include "gst/proforma/list.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_prolist.h"

namespace vemo::gst::proforma {

using base::decimal;
using table::area;
using table::value;

prolist::prolist(platform::program& prog, table::session& s, print_outputs out, long lastnum,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::prolist>()),
      kind_(base::alltrim(prog.ctx().doc.vr)),
      lastnum_(lastnum) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  for (const char* t : {"saleret", "saletrn", "actmst", "items", "printset", "invsetup"})
    data::open_if_exists(s_, t);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // Escape skips the date check, so the form can be left while a date is half typed.
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  u.optboth->setChecked(true);
  on_click(u.all, [this] { build_all(); });
  on_click(u.party, [this] { build_party(); });
  on_click(u.prnlist, [this] { print_list(); });
  on_click(u.exit, [this] { exit_list(); });
  on_click(u.search, [this] { search(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on(u.optsltype, &QRadioButton::clicked, [this](bool) { choose_sale_type(); });
  u.search->setEnabled(prog.forms().has(common::names::findnm));
  u.party->setEnabled(prog.forms().has(common::names::actlst));
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{u.all, u.party, u.prnlist, u.exit})
    b->setAttribute(Qt::WA_Hover);
  set_cancel(u.exit);
  bind(Qt::Key_Delete, [this] { delete_current(); });

  grid_ = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid_);
  // The cursor must exist before rows_ wraps it, and rows_ before the grid binds to it.
  area& list = create_salelst(s_);
  rows_ = std::make_unique<salelst_rows>(list, true);
  // The order must match the enum column, whose values are used as grid indexes: net_col is 12,
  // the thirteenth entry here.
  grid_->bind(rows_.get(), {{" ", "sf", false, 2, {}},
                            {"Date", "date", false, 10, {}},
                            {"Type", "type", false, 4, {}},
                            {"B/C", "bc", false, 3, {}},
                            {"Num", "num", false, 6, {}},
                            {"Party", "partytxt", false, 36, {}},
                            {"Town", "town", false, 12, {}},
                            {"Sale Amount", "sale", false, 12, {}},
                            {"SGST", "sgst", false, 10, {}},
                            {"CGST", "cgst", false, 10, {}},
                            {"IGST", "igst", false, 10, {}},
                            {"AGST", "agst", false, 9, {}},
                            {"Net Amount", "netamt", false, 12, {}}});
  // Lets eventFilter see Enter before the grid handles it.
  grid_->installEventFilter(this);

  const auto [from, to] = pro_period(s_, kind_);
  output::show_date(u.from, from);
  output::show_date(u.to, to);
  // Closed by its title bar, the list hands back the kind's last document.
  {
    // go_last moves saleret, so its record is noted first and restored afterwards. At eof there is
    // nothing to restore, and saleret stays where go_last put it.
    area& sr = data::open(s_, "saleret");
    const uint32_t at = sr.eof() ? 0 : sr.recno();
    ctx().doc.num = go_last(s_, kind_);
    if (at) sr.go(at);
  }
  build_all();
}

// The grid is a child widget, deleted by the base class after ui_ and rows_ are gone, so its
// events are detached here first.
prolist::~prolist() {
  if (grid_) grid_->removeEventFilter(this);
}

// Enter on a column other than Net Amount keeps the grid's own handling. With no current cell it
// chooses row -1, which hands back 0.
bool prolist::eventFilter(QObject* o, QEvent* e) {
  if (o == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QModelIndex at = grid_->currentIndex();
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (!at.isValid() || at.column() == net_col)) {
      run([&] { choose(at.isValid() ? at.row() : -1); });
      return true;
    }
  }
  return form::eventFilter(o, e);
}

bool prolist::from_left() { return list_date_left(*this, ui_->from); }

bool prolist::to_left() { return list_date_left(*this, ui_->to, ui_->from); }

int prolist::current_row() const {
  const QModelIndex i = grid_->currentIndex();
  return i.isValid() ? i.row() : -1;
}

// Refills salelst from the filters, then the totals, then the grid. A stand_on of 0 means no
// particular document. An unreadable date is passed on as an empty one.
void prolist::build(const std::string& party, long stand_on) {
  auto& u = *ui_;
  const list_option option = u.optcash->isChecked()     ? list_option::cash
                             : u.optcredit->isChecked() ? list_option::credit
                             : u.optsltype->isChecked() ? list_option::sale_type
                                                        : list_option::both;
  const list_result r = build_sales_list(s_, ctx(),
                                         pro_list(kind_, list_date(u.from).value_or(base::date()),
                                                  list_date(u.to).value_or(base::date()), option,
                                                  sltype_, detail_, ascending_, party));
  u.tcount->setText(QString::number(r.totals.bills));
  u.tsale->setText(list_money(r.totals.sale));
  u.tsgst->setText(list_money(r.totals.sgst));
  u.tcgst->setText(list_money(r.totals.cgst));
  u.tigst->setText(list_money(r.totals.igst));
  u.tagst->setText(list_money(r.totals.agst));
  u.tnet->setText(list_money(r.totals.netamt));
  // The grid must reread the refilled cursor before its rows are counted or indexed below.
  rows_->reload();
  // The document asked for, else none; without one, the first row.
  int row = rows_->row_total() > 0 ? 0 : -1;
  if (stand_on != 0) {
    row = -1;
    area& list = s_.select("salelst");
    // Item and note rows are passed over, as the number belongs to a bill row. With bill 7, an
    // item row and bill 8, a stand_on of 8 stops at i = 2. go(i) comes first because both tests
    // read the row the cursor stands on.
    for (int i = 0; i < rows_->row_total(); ++i)
      if (rows_->go(i) && bill_row(list) && chosen_number(list) == stand_on) {
        row = i;
        break;
      }
  }
  if (row >= 0)
    grid_->setCurrentIndex(rows_->index(row, net_col));
  else
    grid_->setCurrentIndex(QModelIndex());
  s_.select("salelst");
  grid_->setFocus();
}

// lastnum_ is kept for the life of the form, so each full build returns to the document the entry
// form showed, or to no row once that is no longer listed.
void prolist::build_all() {
  by_party_ = false;
  party_.clear();
  build({}, lastnum_);
}

// The picker answers by where it leaves actmst. Either end of the table counts as no choice, and
// the current list and party then stay as they are.
void prolist::build_party() {
  area& act = data::open(s_, "actmst");
  act.go_top();
  if (prog().forms().has(common::names::actlst))
    prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof() || act.bof()) return;
  by_party_ = true;
  party_ = base::alltrim(act.text("am_code"));
  build(party_, 0);
}

// With one party's list on screen just the flag and caption change; the rows follow at the next
// build.
void prolist::toggle_detail() {
  detail_ = !detail_;
  ui_->detail->setText(detail_ ? "Off ITEM DETAIL" : "Show Item Detail");
  if (!by_party_) build_all();
}

// A cancelled pick keeps the earlier code. The new one is used by the next build.
void prolist::choose_sale_type() {
  if (const auto code = pick_sale_type(*this, s_)) {
    sltype_ = *code;
    s_.select("salelst");
  }
}

void prolist::search() {
  if (!prog().forms().has(common::names::findnm)) return;
  auto& d = ctx().doc;
  // The find form and search_list exchange the search terms through ctx().doc, so those of an
  // earlier search are cleared first.
  d.nm.clear();
  d.desc.clear();
  d.amt = decimal();
  prog().forms().open(common::names::findnm, this);
  area& list = s_.select("salelst");
  if (search_list(list, d.nm, d.amt, d.desc)) {
    // The found record is noted before the reload and then turned into a grid row. If it has no
    // row, the current cell stays.
    const uint32_t at = list.eof() ? 0 : list.recno();
    rows_->reload();
    const int row = at ? rows_->row_of(at) : -1;
    if (row >= 0) grid_->setCurrentIndex(rows_->index(row, net_col));
  }
}

void prolist::choose(int row) {
  long n = 0;
  if (row >= 0 && rows_->go(row)) n = chosen_number(s_.select("salelst"));
  ctx().doc.num = n;
  accept();
}

// go_last is called for its move of saleret; its number is dropped, as 0 tells the caller that
// nothing was chosen.
void prolist::exit_list() {
  go_last(s_, kind_);
  ctx().doc.num = 0;
  reject();
}

// On an item or note row this does nothing. The number is read before delpro runs, and the list is
// rebuilt only if the deletion was done.
void prolist::delete_current() {
  const int row = current_row();
  if (row < 0 || !rows_->go(row)) return;
  area& list = s_.select("salelst");
  if (!bill_row(list)) return;
  const long num = chosen_number(list);
  const delpro_result r = delpro(s_, ctx(), msg(), 2, kind_, num);
  if (r.done) build_all();
}

void prolist::print_list() {
  auto& u = *ui_;
  ctx().doc.fdt = list_date(u.from).value_or(base::date());
  ctx().doc.tdt = list_date(u.to).value_or(base::date());
  // Stays set, so later builds of this form are ascending too.
  ascending_ = true;
  if (by_party_) {
    build_party();
  } else {
    by_party_ = false;
    build({}, 0);
  }
  area& list = s_.select("salelst");
  const platform::report_layout layout = platform::report_layout::load(
      platform::find_layout(platform::layout_folder(), "gstlist").value_or("gstlist.json"));
  // Prints bill rows without their item and note rows. The grid reads the same cursor, so the
  // filter is cleared before rows_ reloads.
  list.set_filter([](const area& a) { return a.get("rowkind").text() == "B"; });
  list.go_top();
  platform::report_input in;
  in.cursor = &list;
  in.variables = {{"FDT", value(ctx().doc.fdt)},
                  {"TDT", value(ctx().doc.tdt)},
                  {"SLTYPE", value(sltype_)},
                  {"CANLIST", value("N")},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc = platform::run_report(layout, in);
  list.clear_filter();
  list.go_top();
  rows_->reload();
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, net_col));
  // A ticked PDF box replaces the preview. The folder is created before the file is written, and
  // an output that was not supplied is skipped.
  if (u.chkpdf->isChecked()) {
    const std::string file = base::to_host("\\xlsfile\\salelist.pdf").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (out_.pdf) out_.pdf(doc, file);
    if (out_.show) out_.show(file);
  } else if (out_.preview) {
    out_.preview(doc, "Sale List");
  }
}

void register_prolist(platform::program& prog, platform::services& sv) {
  // doc.num is read here, before the constructor overwrites it with the kind's last number.
  prog.forms().add_form(names::prolist, [&sv](platform::program& p) {
    return new prolist(p, sv.session, platform_outputs(sv), p.ctx().doc.num);
  });
}

}  // namespace vemo::gst::proforma
