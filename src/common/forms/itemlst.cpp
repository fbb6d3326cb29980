#include "common/forms/itemlst.h"

#include <QBrush>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/text.h"
#include "common/itemsearch.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_itemlst.h"

namespace vemo::common {

using table::value;

namespace {

constexpr const char* mode_message = "This Search Will Activate Next Time Open This Window";

}  // namespace

// The grid's rows: the computed columns (stock or its stand-in, GST%, size)
// and the red of negative stock.
class itemlst_model : public platform::area_rows {
 public:
  itemlst_model(table::area& a, row_source rows, std::string first, bool red)
      : area_rows(a, std::move(rows)), first_(std::move(first)), red_(red) {}

  value safe(int row, const char* field) const {
    try {
      if (area().column(field) < 0) return {};
      return value_at(row, field);
    } catch (const table::table_error&) {
      return {};
    }
  }
  base::decimal number(int row, const char* field) const {
    value v = safe(row, field);
    return v.type() == value::kind::number ? v.number() : base::decimal();
  }
  std::string trimmed(int row, const char* field) const {
    value v = safe(row, field);
    return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
  }

  QString text(int row, const QString& field) const override {
    if (field == "first") return QString::fromStdString(number(row, first_.c_str()).str());
    if (field == "gst")
      return QString::fromStdString((number(row, "sgst") + number(row, "cgst")).str());
    if (field == "size") return platform::shown(trimmed(row, "item_size"), area());
    if (field == "sizepack") {
      const std::string pack = base::alltrim(number(row, "item_pack").str(3));
      return platform::shown(trimmed(row, "item_size") + " " + pack, area());
    }
    return area_rows::text(row, field);
  }

  bool warns(int row) const { return red_ && number(row, "item_cls").sign() < 0; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::ForegroundRole && index.isValid()) {
      const QString f = column(index.column()).field;
      if ((f == "first" || f == "item_desc") && warns(index.row())) return QBrush(Qt::red);
      return {};
    }
    return area_rows::data(index, role);
  }

 private:
  std::string first_;
  bool red_;
};

itemlst::itemlst(platform::program& prog, table::session& s, const std::string& start_text,
                 bool stock_only, QWidget* parent)
    : form(prog, parent),
      s_(s),
      items_(data::open(s, "items")),
      stock_only_(stock_only),
      ui_(std::make_unique<Ui::itemlst>()),
      keys_(
          prog, [this](char c) { run([&] { kp(c); }); }, [this] { run([&] { rk(); }); }) {
  ui_->setupUi(this);
  setWindowTitle(stock_only ? "ITEM LIST1" : "ITEM LIST");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  const bool short_srch = data::setting(s, "printset", "short_srch") == "Y";
  const bool mul_tax = data::setting(s, "printset", "mul_tax") == "Y";
  s.select("items");
  const bool stock = base::alltrim(ctx().company.org_stk) == "Y";
  const search_mode mode = mode_of(ctx().year.srch_item);
  if (mode == search_mode::prefix) ctx().doc.preop = "Y";
  list_ = std::make_unique<picklist>(
      items_, stock_only ? itemsearch1(short_srch) : itemsearch(short_srch), mode);
  list_->open(start_text);

  const char* first = stock ? "item_cls" : mul_tax ? "item_tax" : "item_rate2";
  const char* first_caption = stock ? "Stock" : mul_tax ? "Tax%" : "Rate2";
  model_ = std::make_unique<itemlst_model>(
      items_, [this]() -> const std::vector<uint32_t>& { return list_->rows(); }, first, stock);
  if (stock_only)
    ui_->list->bind(model_.get(), {{"YN", "it_sel", false, 2},
                                   {"CODE", "item_code", false, 5},
                                   {"SHORT", "item_short", false, 10},
                                   {"ITEM NAME", "item_desc", false, 40},
                                   {"GROUP", "item_grpnm", false, 15},
                                   {"HSN/SAC", "hsn", false, 10},
                                   {"GST%", "gst", false, 6},
                                   {"Size            Packs", "sizepack", false, 20},
                                   {"RATE", "item_rate", false, 10},
                                   {first_caption, "first", false, 10},
                                   {"Unit", "item_unit", false, 4}});
  else
    ui_->list->bind(model_.get(), {{first_caption, "first", false, 10},
                                   {"CODE", "item_code", false, 5},
                                   {"SHORT", "item_short", false, 10},
                                   {"ITEM NAME", "item_desc", false, 40},
                                   {"Unit", "item_unit", false, 4},
                                   {"GROUP", "item_grpnm", false, 15},
                                   {"YN", "it_sel", false, 2},
                                   {"HSN/SAC", "hsn", false, 10},
                                   {"RATE", "item_rate", false, 10},
                                   {"Size", "size", false, 10},
                                   {"GST%", "gst", false, 6}});
  ui_->list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->list->setSelectionMode(QAbstractItemView::SingleSelection);
  on(ui_->list->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       if (!now.isValid()) return;
       if (list_->current() != now.row()) list_->highlight(now.row());
       if (now.column() != name_column())
         ui_->list->setCurrentIndex(model_->index(now.row(), name_column()));
       details();
     });
  ui_->search->setReadOnly(true);
  ui_->random->setChecked(list_->mode() == search_mode::contains);
  ui_->sequential->setChecked(list_->mode() == search_mode::prefix);
  on(ui_->random, &QRadioButton::clicked, [this](bool) { set_mode(true); });
  on(ui_->sequential, &QRadioButton::clicked, [this](bool) { set_mode(false); });
  on_click(ui_->exit, [this] { leave(); });
  set_cancel(ui_->exit);
  ui_->create->setEnabled(prog.forms().has(names::items));
  on_click(ui_->create, [this] { open_master(); });
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
    bind(QKeyCombination(k), [this] {
      if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
        b->click();
      else
        enter();
    });
  bind(QKeyCombination(Qt::AltModifier, Qt::Key_T), [this] { sel_item(); });
  keys_.ok();
  show_text();
  follow();
}

itemlst::~itemlst() = default;

int itemlst::name_column() const { return 3; }

void itemlst::kp(char c) {
  list_->type(c);
  model_->refresh();
  show_text();
  follow();
}

void itemlst::rk() {
  list_->backspace();
  model_->refresh();
  show_text();
  follow();
}

void itemlst::enter() {
  keys_.ko();
  if (list_->on_placeholder()) return open_master();
  list_->release();
  release(QKeyCombination(Qt::AltModifier, Qt::Key_T));
  accept();
}

void itemlst::leave() {
  keys_.ko();
  release(QKeyCombination(Qt::AltModifier, Qt::Key_T));
  list_->release();
  reject();
}

void itemlst::open_master() {
  keys_.ko();
  auto again = [this] {
    list_->refresh();
    model_->refresh();
    keys_.ok();
    follow();
  };
  if (!prog().forms().has(names::items)) return again();
  ctx().doc.mas_add = false;
  list_->release();
  try {
    prog().forms().open(names::items, this);
  } catch (...) {
    s_.select("items");
    again();
    throw;
  }
  s_.select("items");
  again();
}

void itemlst::sel_item() {
  list_->toggle_mark();
  model_->refresh();
  follow();
}

void itemlst::set_mode(bool random) {
  const std::string m = random ? "R" : "S";
  table::area& stamp = data::open(s_, "stamp");
  stamp.go_top();
  if (stamp.eof()) stamp.append_blank();
  stamp.replace("srch_item", value(m));
  ctx().year.srch_item = m;
  s_.select("items");
  msg().box(mode_message, "", runtime::buttons::ok);
  ui_->list->setFocus();
}

void itemlst::show_text() { ui_->search->setText(platform::shown(list_->shown_text(), items_)); }

void itemlst::follow() {
  const int row = list_->current();
  if (row >= 0) {
    ui_->list->setCurrentIndex(model_->index(row, name_column()));
    ui_->list->scrollTo(model_->index(row, name_column()));
  } else {
    ui_->list->clearSelection();
  }
  ui_->list->setFocus();
  details();
}

QString itemlst::column_header(int c) const {
  return model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString itemlst::cell(int row, int c) const {
  return model_->data(model_->index(row, c), Qt::DisplayRole).toString();
}

bool itemlst::warns(int row) const { return model_->warns(row); }

void itemlst::details() {
  auto shown = [this](const std::string& bytes) { return platform::shown(bytes, items_); };
  auto text = [this](const char* c) {
    if (items_.eof() || items_.column(c) < 0) return std::string();
    value v = items_.get(c);
    return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
  };
  auto number = [this](const char* c) {
    if (items_.eof() || items_.column(c) < 0) return base::decimal();
    value v = items_.get(c);
    return v.type() == value::kind::number ? v.number() : base::decimal();
  };
  if (stock_only_) {
    ui_->d_item->setText(shown("ITEM: " + text("item_desc")));
    ui_->d_mrp->setText(shown("M.R.P: " + number("item_mrp").str(2)));
    const base::decimal pack = number("item_pack");
    ui_->d_pack->setText(pack.is_zero()
                             ? QString(" ")
                             : QString::fromStdString(number("item_cls").div(pack, 2).str(2)));
    ui_->d_size->clear();
    return;
  }
  ui_->d_item->setText(shown("ITEM   : " + text("item_desc")));
  ui_->d_mrp->setText(shown("M.R.P  : " + number("item_mrp").str(2)));
  ui_->d_pack->setText(shown("Packing: " + number("item_pack").str(2)));
  ui_->d_size->setText(shown("Size   : " + text("item_size")));
}

}  // namespace vemo::common
