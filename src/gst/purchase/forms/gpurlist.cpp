/*
 * Lists the purchases or purchase orders of a period in a grid with totals, and lets the user pick
 * one, narrow the list to a party or print it. request() gathers the date boxes and flags,
 * build_purchase_list turns them into `salelst` and `result_`, and show_list puts both on the
 * screen. `cmdbtn_` remembers the kind of listing, 1 for all and 2 for one party, so that
 * print_list can repeat it. The position of `salelst` is shared state: it has to follow the grid
 * before a row is chosen.
 */
#include "gst/purchase/forms/gpurlist.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_gpurlist.h"

namespace vemo::gst::purchase {

using base::decimal;
using table::area;
using table::value;

namespace {

QString money(const decimal& d, int width) {
  return QString::fromStdString(base::alltrim(str(d, width, 2)));
}

// Position of "Net Amount" in the column list of show_list, counted from 0. It must change if
// columns are added or moved before it, as must the 6 used below for the Party column.
constexpr int net_column = 13;

// The grid over salelst: rows with an ITC claim date on purple (but "Doc.No." and
// "ITC IN 3B DT."), item lines in the Party column in a fixed-pitch font.
class list_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // The grid is bound only once, so the caption that depends on the item detail is kept here and
  // the view is told to redraw that heading.
  void set_party_header(bool items) {
    party_ = party_header(items);
    emit headerDataChanged(Qt::Horizontal, 6, 6);
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section == 6) return party_;
    return area_rows::headerData(section, o, role);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const QString field = column(index.column()).field;
    if (role == Qt::BackgroundRole && field != "doc_no" && field != "itcdt" &&
        !area_rows::text(index.row(), "itcdt").trimmed().isEmpty())
      return QColor(200, 160, 230);
    if (role == Qt::FontRole && field == "party") {
      // A blank `srnum` marks an item line; the fixed pitch keeps its padded parts aligned from
      // row to row.
      if (area_rows::text(index.row(), "srnum").trimmed().isEmpty())
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
      return QFont();
    }
    return area_rows::data(index, role);
  }

 private:
  QString party_ = party_header(false);
};

}  // namespace

// The order matters: the cursor is created and the date boxes are filled before the first listing,
// because request() reads the period from those boxes.
gpurlist::gpurlist(platform::program& prog, table::session& s, print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::gpurlist>()), out_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  set_cancel(u.btnexit);
  for (const char* t : {"purmst", "purdata", "actmst", "items", "vou_trn"})
    data::open_if_exists(s_, t);
  // Without a kind in the context the form lists kind "G"; "O" switches the captions to purchase
  // orders.
  vr_ = base::alltrim(ctx().doc.vr).empty() ? "G" : base::alltrim(ctx().doc.vr);
  const bool order = vr_ == "O";
  setWindowTitle(order ? "PURCHASE ORDER LIST" : "GST PURCHASE LIST");
  u.heading->setText(order ? "Purchase Order List" : "Purchase List");
  u.legend->setVisible(!order);
  u.notice->clear();
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.btnall, [this] { list_all(); });
  on_click(u.btnparty, [this] { list_party(); });
  on_click(u.detail, [this] { toggle_items(); });
  on_click(u.btnlist, [this] { print_list(); });
  on_click(u.btnday, [this] { day_wise(); });
  on_click(u.btnexit, [this] { exit_list(); });
  // The two buttons depend on forms that may not be registered in the program; their handlers test
  // the same condition again.
  u.btnparty->setEnabled(prog.forms().has(common::names::actlst));
  u.btnday->setEnabled(prog.forms().has(names::crdays));
  u.grid->installEventFilter(this);
  u.grid->setSelectionBehavior(QAbstractItemView::SelectItems);

  create_purchase_list(s_);
  const auto [from, to] = purchase_period(s_, vr_);
  u.from->setText(from.empty() ? QString() : QString::fromStdString(from.dmy()));
  u.to->setText(to.empty() ? QString() : QString::fromStdString(to.dmy()));
  // The opening listing; its popup comes over the list once the list is up.
  list_all(false);
  popup_at_show_ = true;
}

// A window can be shown more than once, so the flag is cleared as it is read and the popup comes
// only the first time. The zero timer lets this event finish before the modal list opens.
void gpurlist::showEvent(QShowEvent* e) {
  form::showEvent(e);
  if (!std::exchange(popup_at_show_, false)) return;
  QTimer::singleShot(0, this, [this] { run([this] { not_posted_popup(); }); });
}

// The grid is a child widget and outlives `ui_`, which eventFilter reads, so the filter is taken
// off while `ui_` still exists.
gpurlist::~gpurlist() {
  if (ui_ && ui_->grid) ui_->grid->removeEventFilter(this);
}

// Plain Enter in the grid chooses the row and is consumed here; with a modifier it goes on to the
// grid as usual.
bool gpurlist::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        k->modifiers() == Qt::NoModifier) {
      run([this] { choose(); });
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

std::optional<base::date> gpurlist::typed_date(const QLineEdit* e) const {
  return platform::typed_date(e);
}

// An empty date is accepted, and so are the first and last day of the year; a text that gives no
// date is refused with the same message.
bool gpurlist::from_left() {
  const auto d = typed_date(ui_->from);
  if (!d || (!d->empty() && (*d < ctx().year.org_fdt || *d > ctx().year.org_end))) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool gpurlist::to_left() {
  const auto d = typed_date(ui_->to);
  if (!d || (!d->empty() && (*d < ctx().year.org_fdt || *d > ctx().year.org_end))) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  // The range is compared only when both ends are filled. Equal dates pass, which gives a list of
  // one day.
  const auto f = typed_date(ui_->from);
  if (f && !f->empty() && !d->empty() && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// Leaves the party out; list_party adds it to its own copy. A box without a readable date counts
// as empty.
purchase_list_request gpurlist::request() const {
  purchase_list_request r;
  r.vr = vr_;
  r.from = typed_date(ui_->from).value_or(base::date());
  r.to = typed_date(ui_->to).value_or(base::date());
  r.items = items_;
  r.printing = printing_;
  return r;
}

void gpurlist::list_all(bool popup) {
  cmdbtn_ = 1;
  result_ = build_purchase_list(s_, ctx(), request());
  show_list();
  if (popup && !printing_) not_posted_popup();
}

void gpurlist::not_posted_popup() {
  if (result_.not_posted.empty()) return;
  std::vector<platform::choice> lines;
  area& list = s_.select("salelst");
  // The position of the chosen line is handed on as an index, so the lines must stay in the order
  // not_posted_lines gives them.
  for (const std::string& l : not_posted_lines(s_)) lines.push_back({platform::shown(l, list)});
  platform::choice_list pop(prog(), not_posted_title, lines, 0, this);
  // Enter: that purchase, and the list closes; Esc leaves the list as it stands.
  if (const std::optional<int> took = pop.choose()) {
    choose_not_posted(s_, ctx(), result_, size_t(*took));
    accept();
  }
}

// The account form reports its choice through the position of `actmst`; past the last row means
// none was made. `cmdbtn_` changes only after that test, so the listing on screen stays the
// current one.
void gpurlist::list_party() {
  if (!prog().forms().has(common::names::actlst)) return;
  area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof()) return;
  cmdbtn_ = 2;
  party_ = base::alltrim(act.get("am_code").text());
  purchase_list_request r = request();
  r.party = party_;
  result_ = build_purchase_list(s_, ctx(), r);
  show_list();
}

void gpurlist::show_list() {
  auto& u = *ui_;
  area& list = s_.select("salelst");
  // The model and its signal are set up on the first listing only; later ones reload the rows, as
  // connecting again would run on_row twice per move.
  if (!rows_) {
    rows_ = std::make_unique<list_rows>(list);
    u.grid->bind(rows_.get(), {{"Doc.No.", "doc_no"},
                               {"V.Date", "date"},
                               {"Type", "type"},
                               {"B/C", "bc"},
                               {"Bill No.", "srnum"},
                               {"Bill Date", "bdt"},
                               {party_header(items_), "party"},
                               {"Town", "town"},
                               {"Taxable", "sale"},
                               {"Sgst", "sgst"},
                               {"cgst", "cgst"},
                               {"Igst", "igst"},
                               {"Adl.Cess", "agst"},
                               {"Net Amount", "netamt"},
                               {"ITC IN 3B DT.", "itcdt"}});
    connect(u.grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
              if (!now.isValid()) return;
              // The cursor is held in the net amount column. A click on column 3 moves it to
              // column 13, which raises this signal again, and only that second pass runs on_row.
              if (now.column() != net_column) {
                ui_->grid->setCurrentIndex(rows_->index(now.row(), net_column));
                return;
              }
              run([this, row = now.row()] { on_row(row); });
            });
  } else {
    rows_->reload();
  }
  static_cast<list_rows*>(rows_.get())->set_party_header(items_);
  const purchase_list_totals& t = result_.totals;
  u.tdocs->setText(QString::number(t.docs));
  u.tsale->setText(money(t.sale, 12));
  u.tsgst->setText(money(t.sgst, 12));
  u.tcgst->setText(money(t.cgst, 12));
  u.tigst->setText(money(t.igst, 12));
  u.tagst->setText(money(t.agst, 10));
  u.tnet->setText(money(t.netamt, 12));
  u.grid->setEnabled(true);
  if (rows_->row_total() > 0) {
    u.grid->setCurrentIndex(rows_->index(0, net_column));
    // Qt sends no change signal when the current cell stays the same, so the cursor is put on the
    // first row explicitly.
    rows_->go(0);
  }
  u.grid->setFocus();
}

// The notice box is set even to an empty text, so the notice of the previous row disappears; the
// message comes only when there is one.
void gpurlist::on_row(int row) {
  if (!rows_->go(row)) return;
  const std::string n = itc_notice(s_.select("salelst"));
  ui_->notice->setText(QString::fromStdString(n));
  if (!n.empty()) msg().notice(n);
}

// Brings the cursor to the grid's current row, or to the first if none is current. An empty list
// is left alone.
void gpurlist::to_current() {
  if (!rows_ || rows_->row_total() == 0) return;
  const QModelIndex i = ui_->grid->currentIndex();
  rows_->go(i.isValid() ? i.row() : 0);
}

void gpurlist::toggle_items() {
  items_ = !items_;
  ui_->detail->setText(items_ ? "Off ITEM DETAIL" : "Show Item Detail");
  if (cmdbtn_ == 1) list_all(false);
}

// Builds the listing twice: once with `printing_` set, for the report to read, and once more
// without it, so that the screen shows the normal list again. The period also goes into the
// context's document.
void gpurlist::print_list() {
  auto& u = *ui_;
  auto& d = ctx().doc;
  d.fdt = typed_date(u.from).value_or(base::date());
  d.tdt = typed_date(u.to).value_or(base::date());
  printing_ = true;
  auto rerun = [this] {
    if (cmdbtn_ == 2)
      list_party();
    else
      list_all(false);
  };
  rerun();
  {
    area& list = s_.select("salelst");
    const auto file = platform::find_layout(platform::layout_folder(), "gpurlist");
    if (!file) throw base::failure("Report layout gpurlist is not found");
    platform::report_input in;
    list.go_top();
    in.cursor = &list;
    in.variables = {{"FDT", value(d.fdt)},
                    {"TDT", value(d.tdt)},
                    {"VR", value(vr_)},
                    {"ORG_NAME", value(base::alltrim(ctx().company.org_name))},
                    {"ORG_ADD1", value(base::alltrim(ctx().company.org_add1))},
                    {"ORG_GSTIN", value(base::alltrim(ctx().company.org_gstin))}};
    const platform::report_document doc =
        platform::run_report(platform::report_layout::load(*file), in);
    list.go_top();
    // The PDF is written only when its box is ticked, the preview comes regardless of it, and
    // either is skipped if no output was supplied.
    if (u.chkpdf->isChecked()) {
      const auto path = base::to_host("\\xlsfile\\purlist.pdf");
      std::filesystem::create_directories(path.parent_path());
      if (out_.pdf) out_.pdf(doc, path.string());
    }
    if (out_.preview) out_.preview(doc, vr_ == "O" ? "Purchase Order List" : "Purchase List");
  }
  printing_ = false;
  rerun();
}

void gpurlist::day_wise() {
  if (!prog().forms().has(names::crdays)) return;
  prog().forms().open(names::crdays, this);
  // The selected area belongs to the session, which the other form also uses, so `salelst` is
  // selected again before the grid reloads.
  s_.select("salelst");
  if (rows_) rows_->reload();
  if (rows_ && rows_->row_total() > 0) ui_->grid->setCurrentIndex(rows_->index(0, net_column));
}

// choose_listed is given no row, so the position of `salelst` has to carry the choice; to_current
// must run first.
void gpurlist::choose() {
  to_current();
  choose_listed(s_, ctx());
  accept();
}

// Leaves the cursor on the row last shown as current, though nothing is chosen.
void gpurlist::exit_list() {
  to_current();
  reject();
}

}  // namespace vemo::gst::purchase
