/*
 * Builds the work table salelst from the typed dates, the options and the kind and series in
 * ctx().doc, and shows it in a grid with a totals strip below. request() gathers the choices,
 * build_period or build_party runs the build into result_, and show_list refreshes grid, totals
 * and ctx().doc.num. Grid and code share one cursor on salelst, so actions on a row call
 * to_current first to bring it to the grid's current row. Other forms learn of the bill through
 * ctx().doc.num or billmst's position, which must be set before they open.
 */
#include "gst/list/forms/gstlist.h"

#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/list/exports.h"
#include "gst/names.h"
#include "gst/print/print_data.h"
#include "gst/sales/bill_changes.h"
#include "gst/sales/bills.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_gstlist.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// Bill numbers are decimals in the tables; rounding to no places first leaves text that stol reads
// whole.
long whole(const decimal& d) { return std::stol(base::round(d, 0).str(0)); }
QString money(const decimal& d) {
  return QString::fromStdString(base::round(d, 2).rescale(2).str());
}

const char* title_of(std::string_view kind) {
  if (kind == "S") return "GST - INVOICE CASH COUNTER SALE ";
  if (kind == "B") return "GST - BILL OF SULLPY";
  if (kind == "M") return "GST - MANUAL BILL BOOK";
  if (kind == "P") return "EXPORT INVOICE LIST";
  return "GST INVOICE LIST";
}

// The grid over salelst: the "Num" and "Party" columns computed, cancelled bills
// in red, agents' bills larger, item rows in a fixed-pitch font.
class list_rows : public platform::area_rows {
 public:
  // The kind is kept because list_number needs it to write the "Num" column.
  list_rows(table::area& a, std::string kind) : area_rows(a), kind_(std::move(kind)) {}

  // Painting never throws: a row that a rebuild took away before the grid was
  // told paints blank, as every other cell does.
  QString text(int row, const QString& field) const override {
    if (field == "numtxt" || field == "partytxt") {
      const uint32_t r = recno(row);
      table::area& a = area();
      // The row number is checked against the table as it is now, since the grid may still count
      // rows of an earlier build.
      if (!r || r > a.reccount()) return {};
      // These two columns are read through the cursor, and a repaint can come while other code
      // stands on a row, so the cursor is put back afterwards.
      const uint32_t keep = a.recno();
      a.go(r);
      QString out = platform::shown(field == "numtxt"
                                        ? list_number(a, kind_)
                                        : base::alltrim(base::alltrim(a.get("party").text()) + " " +
                                                        base::alltrim(a.get("town").text())),
                                    a);
      // A cursor that stood at the end of the table has no row to return to and is left where it
      // is.
      if (keep >= 1 && keep <= a.reccount()) a.go(keep);
      return out;
    }
    return area_rows::text(row, field);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    // Colour and font are decided for the party column alone; other columns and roles, and party
    // cells that match no case, fall through to the base class.
    if ((role == Qt::ForegroundRole || role == Qt::FontRole) &&
        column(index.column()).field == "partytxt") {
      const QString kind = area_rows::text(index.row(), "rowkind").trimmed();
      if (role == Qt::ForegroundRole) {
        if (area_rows::text(index.row(), "can_inv").trimmed() == "Y") return QColor(Qt::red);
      } else if (kind == "I") {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSize(9);
        return f;
      } else if (kind == "B" && !area_rows::text(index.row(), "agtcd").trimmed().isEmpty()) {
        // A default QFont takes the application's family, so just the size differs from the other
        // rows.
        QFont f;
        f.setPointSize(14);
        return f;
      }
    }
    return area_rows::data(index, role);
  }

 private:
  std::string kind_;
};

}  // namespace

gstlist::gstlist(platform::program& prog, table::session& s, print_outputs out, long lastnum,
                 QWidget* parent)
    : gstlist(prog, s, std::move(out), list_flavour{}, lastnum, parent) {}

gstlist::gstlist(platform::program& prog, table::session& s, print_outputs out,
                 list_flavour flavour, long lastnum, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::gstlist>()),
      out_(std::move(out)),
      flavour_(std::move(flavour)),
      lastnum_(lastnum) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  set_cancel(u.btnexit);
  // The tables are opened up front where they exist; later steps such as the packing list select
  // billmst without opening it.
  for (const char* t :
       {"billmst", "billdata", "actmst", "items", "vou_trn", "printset", "invsetup", "agtmst"})
    data::open_if_exists(s_, t);
  const std::string kind = base::alltrim(ctx().doc.vr);
  u.title->setText(flavour_.title ? QString::fromStdString(flavour_.title(kind))
                                  : QString(title_of(kind)));
  // The rebate button needs both a flavour with workbooks and "Y" in the printset setting qmc.
  u.rebate->setVisible(flavour_.workbooks &&
                       base::alltrim(data::setting(s_, "printset", "qmc")) == "Y");
  for (QWidget* w : std::initializer_list<QWidget*>{u.epr, u.optcancel, u.optall})
    w->setVisible(flavour_.workbooks);
  // The VAT grid has no igst or agst column for these two figures to stand under.
  if (flavour_.vat_columns)
    for (QWidget* w : std::initializer_list<QWidget*>{u.tigst, u.tagst}) w->hide();
  // The TOTAL line stands in a strip of its own, each figure under its column.
  totals_ = new QWidget(this);
  // Out of the layout, the labels keep the geometry place_totals gives them; as children of the
  // strip they are clipped at its edges when the grid scrolls sideways.
  for (QLabel* l : {u.lbltotal, u.tbills, u.tsale, u.tsgst, u.tcgst, u.tigst, u.tagst, u.tnet}) {
    u.grid_layout->removeWidget(l);
    l->setParent(totals_);
  }
  totals_->setFixedHeight(u.tsale->sizeHint().height() + 4);
  u.grid_layout->addWidget(totals_, 4, 0, 1, 10);
  // A resize of the strip reaches eventFilter, which places the figures again.
  totals_->installEventFilter(this);
  // Column widths, header geometry and sideways scrolling each shift the columns, so all three
  // signals lead to place_totals.
  connect(u.grid->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this] { place_totals(); });
  connect(u.grid->horizontalHeader(), &QHeaderView::geometriesChanged, this,
          [this] { place_totals(); });
  connect(u.grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { place_totals(); });
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // Esc skips both date checks, so a refused date does not stand in the way of leaving.
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});

  on_click(u.btnall, [this] { build_period(); });
  on_click(u.btnparty, [this] { build_party(); });
  on_click(u.btnexit, [this] { exit_list(); });
  on_click(u.btnlist, [this] { print_list(); });
  on_click(u.btnprint, [this] { print_invoice(); });
  on_click(u.btnpack, [this] { packing_list(); });
  on_click(u.search, [this] { search(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on_click(u.epr, [this] { export_epr(); });
  on_click(u.rebate, [this] { export_rebate(); });
  link(u.btnpdfall, flavour_.bulk_pdf);
  // A flavour with its own print needs no registered form; otherwise the button depends on
  // gprint1.
  u.btnprint->setEnabled(flavour_.print ? true : prog.forms().has(names::gprint1));
  u.search->setEnabled(prog.forms().has(common::names::findnm));
  u.btnparty->setEnabled(prog.forms().has(common::names::actlst));
  // toggled also fires when the option is switched off, and the sale type is asked just on
  // switching on.
  on(u.optsltype, &QRadioButton::toggled, [this](bool on) {
    if (on) choose_sale_type();
  });
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [this] { delete_current(); });
  // Bound when the flavour names a bulk delete form and the user is ADMINISTRATOR; whether that
  // form is registered is asked at each key press.
  if (!flavour_.bulk_delete.empty() && base::alltrim(ctx().user.user_name) == "ADMINISTRATOR")
    bind(QKeyCombination(Qt::ControlModifier, Qt::Key_B), [this] {
      // The constructor's parameter prog hides the member function of that name, hence
      // this->prog().
      if (this->prog().forms().has(flavour_.bulk_delete)) {
        this->prog().forms().open(platform::name<>{flavour_.bulk_delete}, this);
        build_period();
      }
    });
  u.grid->installEventFilter(this);
  u.grid->setSelectionBehavior(QAbstractItemView::SelectRows);

  // The period of the kind's bills, then the first build.
  const auto [from, to] = list_period(s_, kind, ctx().doc.invsr);
  // A period without an end leaves its field blank, which request() passes on as an empty date.
  u.from->setText(from.empty() ? QString() : QString::fromStdString(from.dmy()));
  u.to->setText(to.empty() ? QString() : QString::fromStdString(to.dmy()));
  // Runs last because it reads the dates, options and flavour set up above, and may open a choice
  // list over this form.
  build_period();
}

gstlist::~gstlist() {
  // The grid's header and scroll bar outlive this body and signal while they
  // are hidden and destroyed: nothing of theirs may reach place_totals then.
  if (ui_ && ui_->grid) {
    ui_->grid->removeEventFilter(this);
    ui_->grid->horizontalHeader()->disconnect(this);
    ui_->grid->horizontalScrollBar()->disconnect(this);
  }
  if (totals_) totals_->removeEventFilter(this);
  // place_totals returns at once when this is null.
  totals_ = nullptr;
  release(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1));
}

// Enter and Del are taken from the grid when pressed without modifiers, and returning true keeps
// the grid from handling them too. Ctrl+D reaches delete_current through its own binding instead.
bool gstlist::eventFilter(QObject* watched, QEvent* e) {
  if (watched == totals_ && e->type() == QEvent::Resize) place_totals();
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        k->modifiers() == Qt::NoModifier) {
      run([this] { choose(); });
      return true;
    }
    if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
      run([this] { delete_current(); });
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

std::optional<base::date> gstlist::typed_date(const QLineEdit* e) const {
  return platform::typed_date(e);
}

// An unreadable date is refused, an empty one passes. Both ends of the financial year are allowed,
// so its first and last day are accepted.
bool gstlist::from_left() {
  const auto d = typed_date(ui_->from);
  if (!d || (!d->empty() && (*d < ctx().year.org_fdt || *d > ctx().year.org_end))) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// Applies the year check of from_left, then the order of the two dates. The same day in both
// fields is a valid range, and an empty From or To leaves the order unchecked.
bool gstlist::to_left() {
  const auto d = typed_date(ui_->to);
  if (!d || (!d->empty() && (*d < ctx().year.org_fdt || *d > ctx().year.org_end))) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  const auto f = typed_date(ui_->from);
  if (f && !f->empty() && !d->empty() && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// Reads the form as it stands at the call, so the fields behind the options, sltype_, detail_ and
// lowest_first_, must be set before a build. The party is left empty here; build_party fills it
// in.
list_request gstlist::request() const {
  const auto& u = *ui_;
  list_request r;
  r.kind = base::alltrim(ctx().doc.vr);
  r.series = base::padr(ctx().doc.invsr, 1);
  // An unreadable date is sent as an empty one, not refused.
  r.from = typed_date(u.from).value_or(base::date());
  r.to = typed_date(u.to).value_or(base::date());
  // The first option found checked decides; with none of the five checked the request asks for
  // both.
  r.option = u.optcash->isChecked()     ? list_option::cash
             : u.optcredit->isChecked() ? list_option::credit
             : u.optsltype->isChecked() ? list_option::sale_type
             : u.optcancel->isChecked() ? list_option::cancelled
             : u.optall->isChecked()    ? list_option::all
                                        : list_option::both;
  r.sltype = sltype_;
  r.detail = detail_;
  r.lowest_first = lowest_first_;
  r.vat_bills = flavour_.vat_columns;
  return r;
}

// Columns are found by field name, not by position, so the same code serves the GST and the VAT
// column sets. The label that shows SGST stands under "tax" in the VAT set, the CGST one under
// "schg".
void gstlist::place_totals() {
  auto& u = *ui_;
  // Header signals can arrive before the first show_list has made the rows.
  if (!rows_ || !totals_) return;
  const std::pair<QLabel*, const char*> under[] = {
      {u.lbltotal, "partytxt"}, {u.tbills, "numtxt"}, {u.tsale, "sale"},
      {u.tsgst, flavour_.vat_columns ? "tax" : "sgst"},
      {u.tcgst, flavour_.vat_columns ? "schg" : "cgst"},
      {u.tigst, "igst"},        {u.tagst, "agst"},    {u.tnet, "netamt"}};
  QHeaderView* head = u.grid->horizontalHeader();
  for (const auto& [label, field] : under) {
    int col = -1;
    for (int c = 0; c < rows_->columnCount(); ++c)
      if (rows_->column(c).field == QLatin1String(field)) col = c;
    // A figure whose column is not in the grid keeps its place, as igst and agst do in the VAT
    // set.
    if (col < 0) continue;
    // The column's place in the viewport is turned into form coordinates and then made relative to
    // the strip. A column at 300 in a viewport that starts at 12, with the strip at 10, gives 300
    // + 12 - 10 = 302.
    const int x =
        u.grid->viewport()->mapTo(this, QPoint(head->sectionViewportPosition(col), 0)).x() -
        totals_->x();
    label->setAlignment(label == u.lbltotal ? Qt::AlignLeft | Qt::AlignVCenter
                                            : Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, 0, head->sectionSize(col) - 4, totals_->height());
  }
}

// Refreshes what is seen after a build: the rows, the current row, the totals from result_ and
// ctx().doc.num. stand_on is a bill number, and 0 or a number that is not listed stands on the
// first row.
void gstlist::show_list(long stand_on) {
  auto& u = *ui_;
  area& list = s_.select("salelst");
  // The model and its columns are bound once, on the first build; later builds fill salelst anew
  // and just reload.
  if (!rows_) {
    rows_ = std::make_unique<list_rows>(list, base::alltrim(ctx().doc.vr));
    std::vector<platform::grid_column> cols = {
        {"", "sf"},        {"Date", "date"},        {"Type", "type"},        {"B/C", "bc"},
        {"Num", "numtxt"}, {"Party", "partytxt"},   {"GSTIN", "pgstin"},     {"Town", "town"},
        {"P.O.S.", "pos"}, {"Sale Amount", "sale"}, {"SGST", "sgst"},        {"CGST", "cgst"},
        {"IGST", "igst"},  {"AGST", "agst"},        {"Net Amount", "netamt"}};
    if (flavour_.vat_columns)
      cols = {{"", "sf"},           {"Date", "date"},         {"Type", "type"},
              {"B/C", "bc"},        {"Num", "numtxt"},        {"Party", "partytxt"},
              {"Town", "town"},     {"Sale Amount", "sale"},  {"Tax Amount", "tax"},
              {"S.Chg.", "schg"},   {"Net Amount", "netamt"}};
    // "Net Amount" is last in both sets: index 14 of the 15 GST columns, 10 of the 11 VAT ones.
    net_column_ = static_cast<int>(cols.size()) - 1;
    u.grid->bind(rows_.get(), cols);
  } else {
    rows_->reload();
  }
  int at = 0;
  if (stand_on != 0)
    for (int r = 0; r < rows_->row_total(); ++r)
      if (rows_->text(r, "num").trimmed() == QString::number(stand_on) &&
          rows_->text(r, "rowkind").trimmed() == "B") {
        at = r;
        break;
      }
  if (rows_->row_total() > 0) {
    u.grid->setCurrentIndex(rows_->index(at, net_column_));
    // Brings salelst's cursor to the row made current in the grid, since ctx().doc.num is read
    // from that cursor below.
    rows_->go(at);
  }
  const list_totals& t = result_.totals;
  u.tbills->setText(QString::number(t.bills));
  u.tsale->setText(money(t.sale));
  u.tsgst->setText(money(flavour_.vat_columns ? t.tax : t.sgst));
  u.tcgst->setText(money(flavour_.vat_columns ? t.schg : t.cgst));
  u.tigst->setText(money(t.igst));
  u.tagst->setText(money(t.agst));
  u.tnet->setText(money(t.netamt));
  place_totals();
  // eof is tested before the row is read; an empty list or a row that is no bill gives 0.
  ctx().doc.num = !list.eof() && bill_row(list) ? whole(list.get("num").number()) : 0;
  u.grid->setFocus();
}

// Moves salelst's cursor to the grid's current row, or to the first row when the grid has none.
// Callers read salelst right after it, so no other cursor movement may come between.
bool gstlist::to_current() {
  if (!rows_ || rows_->row_total() == 0) return false;
  const QModelIndex i = ui_->grid->currentIndex();
  return rows_->go(i.isValid() ? i.row() : 0);
}

// Leaves party mode, builds from the form's choices and shows the result. The form runs it at
// opening, on "All", and after a sale type choice or a deletion.
void gstlist::build_period() {
  by_party_ = false;
  result_ = build_sales_list(s_, ctx(), request());
  // Each build binds Shift+F1 anew. Here the current row's bill goes into ctx().doc.num before
  // delmul opens, 0 when the row is no bill; the party build's binding leaves the number as it is.
  bind(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), [this] {
    if (!to_current()) return;
    area& list = s_.select("salelst");
    ctx().doc.num = bill_row(list) ? whole(list.get("num").number()) : 0;
    if (prog().forms().has(names::delmul) &&
        (!flavour_.delmul_with_delete || prog().forms().has(flavour_.delete_name)))
      prog().forms().open(names::delmul, this);
  });
  // This choice list opens before show_list has refreshed the grid, so on a rebuild the grid may
  // repaint with its earlier row count meanwhile; list_rows::text allows for that.
  if (!result_.not_posted.empty()) {
    std::vector<platform::choice> lines;
    // Each line is of salelst's rows.
    area& list = *s_.find("salelst");
    for (const auto& l : result_.not_posted) lines.push_back({platform::shown(l, list)});
    platform::choice_list pop(prog(), "Not Post in Accounts Books", lines, 0, this);
    // The choice made is not used: the lines are there to be read.
    pop.choose();
  }
  // lastnum_ is used up by the first build. Opened with 57, the list stands on bill 57 once, and
  // later builds pass 0 and stand on the first row.
  show_list(std::exchange(lastnum_, 0));
}

// actlst leaves actmst's cursor on the chosen account, which is how the choice comes back. At end
// of file no party was taken, and the list and by_party_ stay as they were.
void gstlist::build_party() {
  if (!prog().forms().has(common::names::actlst)) return;
  area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof()) return;
  by_party_ = true;
  party_ = base::alltrim(act.get("am_code").text());
  list_request r = request();
  // The dates and options of the form still apply; the party code is added to them.
  r.party = party_;
  result_ = build_sales_list(s_, ctx(), r);
  bind(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), [this] {
    if (prog().forms().has(names::delmul) &&
        (!flavour_.delmul_with_delete || prog().forms().has(flavour_.delete_name)))
      prog().forms().open(names::delmul, this);
  });
  show_list(0);
}

void gstlist::rebuild() { build_period(); }

void gstlist::choose_sale_type() {
  area* types = data::open_if_exists(s_, "invsetup");
  if (!types) return;
  // lines and codes grow together, so a position in the choice list is also the position of its
  // code.
  std::vector<platform::choice> lines;
  std::vector<std::string> codes;
  types->set_order("");
  types->scan([&](area& a) {
    codes.push_back(base::alltrim(a.get("sl_code").text()));
    lines.push_back(
        {platform::shown(codes.back() + " " + base::alltrim(a.get("sl_name").text()), a)});
  });
  if (codes.empty()) return;
  platform::choice_list pop(prog(), "Invoice Type ", lines, 0, this);
  // Esc chooses nothing: the sale type and the list stay as they were.
  const auto took = platform::taken(pop.choose(), codes);
  if (!took) return;
  // Must be stored before the build, which reads it through request().
  sltype_ = *took;
  build_period();
}

// The caption names what the next click does. A party list is not rebuilt at once, because
// build_party would ask for the party again; the switch then counts from the next build.
void gstlist::toggle_detail() {
  detail_ = !detail_;
  ui_->detail->setText(detail_ ? "Off ITEM DETAIL" : "Show Item Detail");
  if (!by_party_) build_period();
}

void gstlist::search() {
  if (!prog().forms().has(common::names::findnm)) return;
  auto& d = ctx().doc;
  // The terms of an earlier search are cleared so that findnm starts empty and none of them
  // carries over.
  d.nm.clear();
  d.desc.clear();
  d.amt = decimal();
  prog().forms().open(common::names::findnm, this);
  area& list = s_.select("salelst");
  if (search_list(list, d.nm, d.amt, d.desc)) {
    // The found row is noted before reload, then turned into a grid row; a row the grid does not
    // show gives a negative number and leaves the selection alone.
    const uint32_t at = list.recno();
    rows_->reload();
    const int row = rows_->row_of(at);
    if (row >= 0) ui_->grid->setCurrentIndex(rows_->index(row, net_column_));
  }
}

// Rebuilds the list lowest number first, then writes it as PDF, as workbook or both, as ticked, or
// just previews it when neither is.
void gstlist::print_list() {
  auto& u = *ui_;
  ctx().doc.fdt = typed_date(u.from).value_or(base::date());
  ctx().doc.tdt = typed_date(u.to).value_or(base::date());
  // Set before the rebuild, which reads it through request(). It stays set, so later builds of
  // this form keep that order.
  lowest_first_ = true;
  if (by_party_)
    build_party();
  else
    build_period();
  area& list = s_.select("salelst");
  // When no layout file is found in the layout folder, the bare name with .json is tried.
  const platform::report_layout layout = platform::report_layout::load(
      platform::find_layout(platform::layout_folder(), flavour_.layout)
          .value_or(flavour_.layout + ".json"));
  // Filters salelst to bill rows, so item detail shown in the grid stays out of the report. The
  // cursor goes to the top after the filter is set, to start on a row that passes it.
  auto run_list = [&] {
    list.set_filter([](const area& a) { return a.get("rowkind").text() == "B"; });
    platform::report_input in;
    list.go_top();
    in.cursor = &list;
    in.variables = {{"FDT", value(ctx().doc.fdt)},
                    {"TDT", value(ctx().doc.tdt)},
                    {"CANLIST", value(u.optcancel->isChecked() ? "Y" : "N")},
                    {"SLTYPE", value(sltype_)},
                    {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
    platform::report_document doc = platform::run_report(layout, in);
    return doc;
  };
  const bool pdf = u.chkpdf->isChecked(), xls = u.chkxls->isChecked();
  if (pdf) {
    const std::string file = base::to_host("\\xlsfile\\salelist.pdf").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    const auto doc = run_list();
    if (out_.pdf) out_.pdf(doc, file);
    if (out_.preview) out_.preview(doc, "Sale List");
  }
  if (xls) {
    const std::string file = base::to_host("\\xlsfile\\salelist.xlsx").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Set here as well, because run_list has not run when the workbook alone is ticked.
    list.set_filter([](const area& a) { return a.get("rowkind").text() == "B"; });
    list.go_top();
    platform::write_cursor_xlsx(list, file);
    if (out_.show) out_.show(file);
  }
  if (!pdf && !xls && out_.preview) out_.preview(run_list(), "Sale List");
  // The grid reads the same table, so the filter has to go before the reload for item rows to show
  // again.
  list.clear_filter();
  list.go_top();
  rows_->reload();
}

// go_bill puts billmst on the bill, and the print opened below works on the bill billmst stands
// on.
void gstlist::print_invoice() {
  if (!to_current()) return;
  area& list = s_.select("salelst");
  // An item row stops at the first test and gets the same message as a bill that billmst does not
  // hold.
  if (!bill_row(list) ||
      !go_bill(s_, ctx().doc.vr, ctx().doc.invsr, whole(list.get("num").number()))) {
    msg().box(invoice_not_found, "", runtime::buttons::ok);
    return;
  }
  // Kept because the print may move salelst's cursor.
  const uint32_t at = list.recno();
  if (flavour_.print)
    flavour_.print(prog(), this);
  else if (prog().forms().has(names::gprint1))
    prog().forms().open(names::gprint1, this);
  s_.select("salelst").go(at);
}

// Runs the packprn layout over the bill's lines in tmpbill. The variables are laid in order, later
// ones replacing earlier: the bill's header, the party's account, for cash sales the name and
// address on the bill, then the total quantity and company name.
void gstlist::packing_list() {
  if (!to_current()) return;
  area& list = s_.select("salelst");
  if (!bill_row(list)) return;
  const long num = whole(list.get("num").number());
  if (!go_bill(s_, ctx().doc.vr, ctx().doc.invsr, num)) {
    msg().box(invoice_not_found, "", runtime::buttons::ok);
    return;
  }
  area& bm = s_.select("billmst");
  sale_bill b;
  b.header = bm.scatter(true);
  b.kind = base::alltrim(ctx().doc.vr);
  b.series = base::padr(ctx().doc.invsr, 1);
  // A copy, so the party's fields do not get into the header that read_lines is given.
  std::map<std::string, value> vars = b.header;
  area& act = data::open(s_, "actmst");
  const std::string code = base::alltrim(bm.get("im_ccode").text());
  // Row 0 means the code has no account.
  if (const uint32_t r = ledger::row_of_code(act, "act_code", code)) {
    act.go(r);
    for (auto& [k, v] : act.scatter()) vars[k] = v;
  } else {
    const table::structure& l = act.layout();
    // Without an account its fields are still defined, as empty text, so the layout finds the same
    // names either way.
    for (size_t i = 0; i < l.size(); ++i) vars[base::upper(l[i].name)] = value(std::string());
  }
  // Bills on the company's cash account carry the buyer on the bill itself. An empty name or "CASH
  // IN HAND" prints as CASH SALE, another name as it stands.
  if (code == base::alltrim(ctx().company.org_cc)) {
    // A column that billmst does not have reads as empty text.
    auto t = [&](const char* c) { return bm.column(c) >= 0 ? bm.get(c).text() : std::string(); };
    const std::string pty = base::alltrim(t("im_pty"));
    vars["AM_NAME"] = value(pty.empty() || pty == "CASH IN HAND" ? std::string("CASH SALE") : pty);
    vars["AM_ADD1"] = value(t("im_ptyad1"));
    vars["AM_ADD2"] = value(t("im_ptyad2"));
    vars["AM_TOWN"] = value(t("im_ptytown"));
    vars["AM_TIN"] = value(t("im_ptytin"));
  }
  if (!s_.find("tmpbill")) return;
  read_lines(s_, b);
  area& tmp = s_.select("tmpbill");
  decimal total;
  long sn = 0;
  // Numbers the lines from 1 where tmpbill has an sn column and adds up the quantities: lines of 2
  // and 3.5 give TTQTY 5.5.
  tmp.scan([&](area& a) {
    if (a.column("sn") >= 0) a.replace("sn", value(static_cast<long long>(++sn)));
    total = total + a.get("id_qty").number();
  });
  vars["TTQTY"] = value(total);
  vars["ORG_NAME"] = value(base::alltrim(ctx().company.org_name));
  const auto file = platform::find_layout(platform::layout_folder(), "packprn", "packprn1");
  if (!file) throw base::failure("Layout packprn not found");
  platform::report_input in;
  // The scan above has moved the cursor through the lines, so the report is started from the top
  // again.
  tmp.go_top();
  in.cursor = &tmp;
  in.variables = vars;
  const auto doc = platform::run_report(platform::report_layout::load(*file), in);
  if (out_.preview) out_.preview(doc, "Packing List");
}

void gstlist::bulk_pdfs() {
  if (prog().forms().has(names::bulkgpdf)) prog().forms().open(names::bulkgpdf, this);
}

void gstlist::export_epr() {
  const std::string out = base::to_host("\\xlsfile\\EPR.xlsx").string();
  const std::string tpl = workbook_template_file("EPR.xlsx");
  msg().notice("Please Export to EPR.xlsx");
  // gst:: is needed because the member function of the same name hides the free one.
  gst::export_epr(s_, ctx(), tpl, out);
  rows_->reload();
  if (out_.show) out_.show(out);
}

void gstlist::export_rebate() {
  auto& u = *ui_;
  // The period goes into ctx().doc first, and the export is given the same two dates.
  ctx().doc.fdt = typed_date(u.from).value_or(base::date());
  ctx().doc.tdt = typed_date(u.to).value_or(base::date());
  const std::string out = base::to_host("\\xlsfile\\QMCREB.xlsx").string();
  const std::string tpl = workbook_template_file("qmcreb.xlsx");
  msg().notice("Please Export to GST Rebate");
  gst::export_rebate(s_, ctx(), ctx().doc.fdt, ctx().doc.tdt, tpl, out);
  rows_->reload();
  if (out_.show) out_.show(out);
}

// Closes with accept even on an empty list, the number then being 0.
void gstlist::choose() {
  if (!to_current()) {
    ctx().doc.num = 0;
    accept();
    return;
  }
  area& list = s_.select("salelst");
  if (list.get("rowkind").text() == "I" && flavour_.item_row_bill) {
    // The bill row the item row follows.
    while (!list.bof() && list.recno() > 1 && list.get("rowkind").text() != "B") list.skip(-1);
  }
  // An item row still current here, the flavour not asking for its bill, gives 0.
  ctx().doc.num = list.get("rowkind").text() == "I" ? 0 : whole(list.get("num").number());
  // Puts billmst on the chosen bill for the caller; with 0 billmst is left where it stands.
  if (ctx().doc.num != 0) go_bill(s_, ctx().doc.vr, ctx().doc.invsr, ctx().doc.num);
  accept();
}

void gstlist::delete_current() {
  if (!to_current()) return;
  area& list = s_.select("salelst");
  if (!bill_row(list)) return;
  // The delete form takes its bill from ctx().doc.num, so this comes before it opens.
  ctx().doc.num = whole(list.get("num").number());
  if (!prog().forms().has(flavour_.delete_name)) return;
  // A copy of the number, since the form opened next can change ctx().doc.num.
  const long num = ctx().doc.num;
  prog().forms().open(platform::name<>{flavour_.delete_name}, this);
  // Without refill_after_refusal the list is rebuilt only if the bill is gone from billmst. The
  // rebuild is by period, also when a party's list was shown.
  if (flavour_.refill_after_refusal ||
      !find_bill(s_, base::alltrim(ctx().doc.vr), base::padr(ctx().doc.invsr, 1), num))
    build_period();
}

void gstlist::exit_list() {
  release(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1));
  ctx().doc.num = 0;
  // Narrowed to this kind and series first, so that go_bottom lands on the last bill of these and
  // not of the whole table.
  area& bm = restrict_bills(s_, base::alltrim(ctx().doc.vr), base::padr(ctx().doc.invsr, 1));
  bm.go_bottom();
  reject();
}

}  // namespace vemo::gst
