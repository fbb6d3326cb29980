#include "orders/saleorder/forms/solist.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "orders/names.h"
#include "orders/saleorder/lists.h"
#include "orders/saleorder/store.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_solist.h"

namespace vemo::orders::saleorder {

using base::decimal;
using table::area;
using table::value;

namespace {

std::optional<base::date> typed_date(const QLineEdit* e) {
  const std::string t = base::alltrim(e->text().toStdString());
  if (t.empty() || t == "/  /" || t == "//") return std::nullopt;
  return base::date::parse_dmy(t);
}

void show_date(QLineEdit* e, const base::date& d) {
  e->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
}

QString money(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

// The grid over salelst: "Party" is the party and town joined; an item row's
// party text in red in a fixed-pitch font.
class order_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    if (field == "partytxt")
      return (area_rows::text(row, "party").trimmed() + " " +
              area_rows::text(row, "town").trimmed())
          .trimmed();
    if (field == "num" && area_rows::text(row, "rowkind").trimmed() == "I") return {};
    return area_rows::text(row, field);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if ((role == Qt::ForegroundRole || role == Qt::FontRole) &&
        column(index.column()).field == "partytxt" &&
        area_rows::text(index.row(), "rowkind").trimmed() == "I") {
      if (role == Qt::ForegroundRole) return QColor(Qt::red);
      QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      f.setPointSize(9);
      return f;
    }
    return area_rows::data(index, role);
  }
};

}  // namespace

solist::solist(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::solist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (const char* t : {"somst", "sodata", "actmst", "items", "printset", "invsetup"})
    data::open_if_exists(s_, t);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  u.optboth->setChecked(true);
  on_click(u.all, [this] { build_all(); });
  on_click(u.party, [this] { build_party(); });
  on_click(u.prninv, [this] { print_invoice(); });
  on_click(u.prnlist, [this] { print_list(); });
  on_click(u.exit, [this] { reject(); });
  on_click(u.search, [this] { search(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on(u.optsltype, &QRadioButton::clicked, [this](bool) { choose_sale_type(); });
  u.prninv->setEnabled(prog.forms().has(names::soprint));
  u.search->setEnabled(prog.forms().has(common::names::findnm));
  u.party->setEnabled(prog.forms().has(common::names::actlst));
  set_cancel(u.exit);
  // Ctrl+D does nothing while the list is open.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [] {});

  auto* grid = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid);
  area& list = gst::create_salelst(s_);
  rows_ = std::make_unique<order_rows>(list);
  grid->bind(rows_.get(), {{"Date", "date", false, 10, {}},
                           {"Type", "type", false, 4, {}},
                           {"B/C", "bc", false, 3, {}},
                           {"Num", "num", false, 6, {}},
                           {"Party", "partytxt", false, 42, {}},
                           {"Town", "town", false, 14, {}},
                           {"Sale Amount", "sale", false, 12, {}},
                           {"Tax Amount", "tax", false, 10, {}},
                           {"S.Chg.", "schg", false, 9, {}},
                           {"Net Amount", "netamt", false, 12, {}}});
  grid->installEventFilter(this);

  area& sm = data::open(s_, "somst");
  const auto [from, to] = order_period(sm);
  show_date(u.from, from);
  show_date(u.to, to);
  ctx().doc.num = highest(sm);
  build_all();
}

solist::~solist() = default;

bool solist::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    auto* g = qobject_cast<platform::grid*>(o);
    if (g && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        g->currentIndex().column() == net_col) {
      run([&] { choose(g->currentIndex().row()); });
      return true;
    }
  }
  return form::eventFilter(o, e);
}

bool solist::from_left() {
  const auto d = typed_date(ui_->from);
  const auto& y = ctx().year;
  if (!d || *d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool solist::to_left() {
  const auto d = typed_date(ui_->to);
  const auto& y = ctx().year;
  if (!d || *d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok);
    return false;
  }
  if (const auto f = typed_date(ui_->from); f && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void solist::build(const std::string& party) {
  auto& u = *ui_;
  const gst::list_option option = u.optcash->isChecked()     ? gst::list_option::cash
                                  : u.optcredit->isChecked() ? gst::list_option::credit
                                  : u.optsltype->isChecked() ? gst::list_option::sale_type
                                                             : gst::list_option::both;
  const gst::list_result r = gst::build_sales_list(
      s_, ctx(),
      order_list(typed_date(u.from).value_or(base::date()), typed_date(u.to).value_or(base::date()),
                 option, sltype_, detail_, ascending_, party));
  u.tcount->setText(QString::number(r.totals.bills));
  u.tsale->setText(money(r.totals.sale));
  u.ttax->setText(money(r.totals.tax));
  u.tschg->setText(money(r.totals.schg));
  u.tnet->setText(money(r.totals.netamt));
  u.tqty->setText(
      QString::fromStdString("Total Qty: " + base::padl(base::round(r.totals.qty, 3).str(3), 11)));
  rows_->reload();
  auto* grid = u.gridhost->findChild<platform::grid*>();
  if (grid && rows_->row_total() > 0) {
    grid->setCurrentIndex(rows_->index(0, net_col));
    grid->setFocus();
  }
}

void solist::build_all() {
  by_party_ = false;
  party_.clear();
  build({});
}

void solist::build_party() {
  area& act = data::open(s_, "actmst");
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof() || act.bof()) return;
  by_party_ = true;
  party_ = base::alltrim(act.text("am_code"));
  build(party_);
}

void solist::toggle_detail() {
  detail_ = !detail_;
  ui_->detail->setText(detail_ ? "Off ITEM DETAIL" : "Show Item Detail");
  if (!by_party_) build_all();
}

void solist::choose_sale_type() {
  area* inv = data::open_if_exists(s_, "invsetup");
  if (!inv) return;
  std::vector<platform::choice> entries;
  std::vector<std::string> codes;
  for (uint32_t r = 1, n = inv->reccount(); r <= n; ++r) {
    inv->go(r);
    if (inv->deleted()) continue;
    codes.push_back(base::alltrim(inv->text("sl_code")));
    entries.push_back(
        {QString::fromStdString(codes.back() + " " + base::alltrim(inv->text("sl_name")))});
  }
  if (codes.empty()) return;
  platform::choice_list list(prog(), "Invoice Type ", entries, 0, this);
  sltype_ = codes[static_cast<size_t>(list.choose().value_or(0))];
  s_.select("salelst");
}

void solist::search() {
  if (!prog().forms().has(common::names::findnm)) return;
  auto& d = ctx().doc;
  d.nm.clear();
  d.desc.clear();
  d.amt = decimal();
  prog().forms().open(common::names::findnm, this);
  area& list = s_.select("salelst");
  if (gst::search_list(list, d.nm, d.amt, d.desc)) {
    const uint32_t at = list.recno();
    rows_->reload();
    const int row = rows_->row_of(at);
    if (auto* grid = ui_->gridhost->findChild<platform::grid*>(); grid && row >= 0)
      grid->setCurrentIndex(rows_->index(row, net_col));
  }
}

void solist::choose(int row) {
  if (!rows_->go(row)) return;
  area& list = s_.select("salelst");
  ctx().doc.num = gst::bill_row(list) ? static_cast<long>(list.get("num").number().to_ll()) : 0;
  accept();
}

void solist::print_invoice() {
  auto* grid = ui_->gridhost->findChild<platform::grid*>();
  const int row = grid ? grid->currentIndex().row() : -1;
  if (row < 0 || !rows_->go(row)) return;
  area& list = s_.select("salelst");
  const uint32_t at = list.recno();
  if (!go_order(s_, list)) {
    msg().box(order_row_not_found, "", runtime::buttons::ok);
    return;
  }
  if (prog().forms().has(names::soprint)) prog().forms().open(names::soprint, this);
  s_.select("salelst").go(at);
}

void solist::print_list() {
  auto& u = *ui_;
  ctx().doc.fdt = typed_date(u.from).value_or(base::date());
  ctx().doc.tdt = typed_date(u.to).value_or(base::date());
  ascending_ = true;
  if (by_party_)
    build_party();
  else
    build_all();
  area& list = s_.select("salelst");
  const platform::report_layout layout = platform::report_layout::load(
      platform::find_layout(platform::layout_folder(), "solist").value_or("solist.json"));
  list.set_filter([](const area& a) { return a.get("rowkind").text() == "B"; });
  list.go_top();
  platform::report_input in;
  in.cursor = &list;
  in.variables = {{"FDT", value(ctx().doc.fdt)},
                  {"TDT", value(ctx().doc.tdt)},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc = platform::run_report(layout, in);
  if (u.chkpdf->isChecked()) {
    const std::string file = base::to_host("\\xlsfile\\solist.pdf").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (out_.pdf) out_.pdf(doc, file);
  }
  if (out_.preview) out_.preview(doc, "Sale Order List");
  list.clear_filter();
  list.go_top();
  rows_->reload();
}

}  // namespace vemo::orders::saleorder
