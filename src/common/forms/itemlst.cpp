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
    : pick_form(prog, s, {.table = "items", .master = names::items}, parent),
      stock_only_(stock_only),
      ui_(std::make_unique<Ui::itemlst>()) {
  ui_->setupUi(this);
  setWindowTitle(stock_only ? "ITEM LIST1" : "ITEM LIST");
  const bool short_srch = data::setting(s, "printset", "short_srch") == "Y";
  const bool mul_tax = data::setting(s, "printset", "mul_tax") == "Y";
  s.select("items");
  const bool stock = base::alltrim(ctx().company.org_stk) == "Y";
  const search_mode mode = mode_of(ctx().year.srch_item);
  if (mode == search_mode::prefix) ctx().doc.preop = "Y";
  open_list(stock_only ? itemsearch1(short_srch) : itemsearch(short_srch), mode, start_text);

  const char* first = stock ? "item_cls" : mul_tax ? "item_tax" : "item_rate2";
  const char* first_caption = stock ? "Stock" : mul_tax ? "Tax%" : "Rate2";
  auto model = std::make_unique<itemlst_model>(a_, rows(), first, stock);
  std::vector<platform::grid_column> columns;
  if (stock_only)
    columns = {{"YN", "it_sel", false, 2},         {"CODE", "item_code", false, 5},
               {"SHORT", "item_short", false, 10}, {"ITEM NAME", "item_desc", false, 40},
               {"GROUP", "item_grpnm", false, 15}, {"HSN/SAC", "hsn", false, 10},
               {"GST%", "gst", false, 6},          {"Size            Packs", "sizepack", false, 20},
               {"RATE", "item_rate", false, 10},   {first_caption, "first", false, 10},
               {"Unit", "item_unit", false, 4}};
  else
    columns = {{first_caption, "first", false, 10},
               {"CODE", "item_code", false, 5},
               {"SHORT", "item_short", false, 10},
               {"ITEM NAME", "item_desc", false, 40},
               {"Unit", "item_unit", false, 4},
               {"GROUP", "item_grpnm", false, 15},
               {"YN", "it_sel", false, 2},
               {"HSN/SAC", "hsn", false, 10},
               {"RATE", "item_rate", false, 10},
               {"Size", "size", false, 10},
               {"GST%", "gst", false, 6}};
  start(std::move(model), ui_->list, ui_->search, ui_->create, ui_->exit, std::move(columns), 3);
  mode_buttons(ui_->random, ui_->sequential, "srch_item", ctx().year.srch_item);
  ready();
}

itemlst::~itemlst() = default;

void itemlst::set_mode(bool random) { keep_mode(random, "srch_item", ctx().year.srch_item); }

bool itemlst::warns(int row) const { return static_cast<const itemlst_model&>(*model_).warns(row); }

void itemlst::details() {
  auto shown = [this](const std::string& bytes) { return platform::shown(bytes, a_); };
  auto text = [this](const char* c) {
    if (a_.eof() || a_.column(c) < 0) return std::string();
    value v = a_.get(c);
    return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
  };
  auto number = [this](const char* c) {
    if (a_.eof() || a_.column(c) < 0) return base::decimal();
    value v = a_.get(c);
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
