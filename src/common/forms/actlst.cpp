#include "common/forms/actlst.h"

#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include "base/text.h"
#include "common/actsearch.h"
#include "common/names.h"
#include "data/cursors.h"
#include "data/open.h"
#include "data/settings.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "startup/names.h"
#include "table/query.h"
#include "ui_actlst.h"

namespace vemo::common {

using table::area;
using table::value;

namespace {

constexpr const char* mode_message = "This Search Will Activate Next Time Open This Window";

}  // namespace

// The grid's rows: the balance without sign (blank when zero) and its colour.
class actlst_model : public platform::area_rows {
 public:
  using area_rows::area_rows;

  // A cell value; null when the row can no longer be read (painting never throws).
  value safe(int row, const char* field) const {
    try {
      return value_at(row, field);
    } catch (const table::table_error&) {
      return {};
    }
  }

  QString text(int row, const QString& field) const override {
    if (field == "balance") {
      value v = safe(row, "am_clbal");
      if (v.type() != value::kind::number || v.number().is_zero()) return {};
      return QString::fromStdString(base::abs(v.number()).str(2));
    }
    QString t = area_rows::text(row, field);
    return field == "am_bank" ? t.trimmed() : t;
  }

  bool warns(int row) const {
    value v = safe(row, "am_clbal");
    if (v.type() != value::kind::number) return false;
    value t = safe(row, "am_type");
    const std::string type =
        t.type() == value::kind::text ? base::alltrim(t.text()) : std::string();
    return (type == "0602" && v.number().sign() > 0) || (type == "1004" && v.number().sign() < 0);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::ForegroundRole && index.isValid()) {
      const QString f = column(index.column()).field;
      if ((f == "balance" || f == "am_cldc") && warns(index.row())) return QBrush(Qt::red);
      return {};
    }
    return area_rows::data(index, role);
  }
};

actlst::actlst(platform::program& prog, table::session& s, const std::string& start_text,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      act_(data::open(s, "actmst")),
      ui_(std::make_unique<Ui::actlst>()),
      keys_(
          prog, [this](char c) { run([&] { kp(c); }); }, [this] { run([&] { rk(); }); }) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  sec_serv_ = data::setting(s, "setup", "sec_serv") == "Y";
  gst_year_ = !ctx().year.org_fdt.empty() && ctx().year.org_fdt >= base::date(2017, 4, 1);
  s.select("actmst");

  ctx().doc.preop.assign(1, 'Y');  // not = "Y": a false -Wrestrict of GCC 12 at -O3
  // The search mode chosen last ("Randam Search" or "Sequential"), kept in stamp.
  if (const std::string kept = data::setting(s, "stamp", "srch_type"); !kept.empty())
    ctx().year.srch_type = kept;
  s.select("actmst");
  list_ = std::make_unique<picklist>(act_, actsearch(sec_serv_), mode_of(ctx().year.srch_type));
  list_->open(start_text);

  model_ = std::make_unique<actlst_model>(
      act_, [this]() -> const std::vector<uint32_t>& { return list_->rows(); });
  const char* fifth = sec_serv_ ? "am_faxno" : gst_year_ ? "am_gstin" : "am_tin";
  ui_->list->bind(model_.get(), {{"", "select", false, 2},
                                 {"CODE", "am_code", false, 5},
                                 {"Short", "am_bank", false, 8},
                                 {"ACCOUNT NAME", "am_name", false, 40},
                                 {"TOWN", "am_town", false, 15},
                                 {sec_serv_   ? "Nick Name"
                                  : gst_year_ ? "GSTIN"
                                              : "TIN",
                                  fifth, false, 15},
                                 {"BALANCE", "balance", false, 12},
                                 {"DC", "am_cldc", false, 3}});
  // Every column at its width, none scrolled off or cut, the grid's width
  // fixed whatever the detail panel beside it shows.
  QHeaderView* header = ui_->list->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setStretchLastSection(false);
  ui_->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui_->list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ui_->list->verticalHeader()->hide();
  ui_->list->setFixedWidth(header->length() +
                           ui_->list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           2 * ui_->list->frameWidth() + 4);
  ui_->list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->list->setSelectionMode(QAbstractItemView::SingleSelection);
  on(ui_->list->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       if (!now.isValid()) return;
       if (list_->current() != now.row()) list_->highlight(now.row());
       if (now.column() != 3) ui_->list->setCurrentIndex(model_->index(now.row(), 3));
       details();
     });

  ui_->random->setChecked(list_->mode() == search_mode::contains);
  ui_->sequential->setChecked(list_->mode() == search_mode::prefix);
  on(ui_->random, &QRadioButton::clicked, [this](bool) { set_mode(true); });
  on(ui_->sequential, &QRadioButton::clicked, [this](bool) { set_mode(false); });
  on_click(ui_->exit, [this] { leave(); });
  set_cancel(ui_->exit);
  ui_->master->setEnabled(prog.forms().has(names::actadm));
  on_click(ui_->master, [this] { open_master(); });
  ui_->note->setToolTip("Click for add remarks to account");
  on_click(ui_->note, [this] {
    if (this->prog().forms().has(names::notepad1)) this->prog().forms().open(names::notepad1, this);
    details();
  });
  ui_->ledger->setEnabled(prog.forms().has(startup::names::actdet));
  on_click(ui_->ledger, [this] {
    if (act_.eof()) return;
    const std::string code = column("am_code");
    suspend_and([&] {
      ctx().doc.actcd = code;
      data::create_actdet(s_);
      s_.select("actmst");
      this->prog().forms().open(startup::names::actdet, this, {});
      act_.set_order("act_code");
      table::lookup(act_, "act_code", value(code));
    });
  });
  const bool edit = prog.forms().has(names::editact);
  for (platform::label_button* b :
       {ui_->change, ui_->d_add1, ui_->d_add2, ui_->d_tax, ui_->d_natu, ui_->d_open, ui_->d_phone,
        ui_->d_mobile, ui_->d_email, ui_->d_pan, ui_->d_fax}) {
    b->setEnabled(edit);
    on_click(b, [this] {
      if (act_.eof()) return;
      this->prog().forms().open(names::editact, this);
      model_->refresh();
      follow();
    });
  }

  // Enter takes the highlighted row from the grid; on a button it presses it.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
    bind(QKeyCombination(k), [this] {
      if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
        b->click();
      else
        enter();
    });
  bind(QKeyCombination(Qt::Key_F6), [this] { open_master(); });
  bind(QKeyCombination(Qt::AltModifier, Qt::Key_T), [this] { sel_comp(); });
  bind(QKeyCombination(Qt::AltModifier, Qt::Key_A), [this] { sel_all(); });
  keys_.ok();
  show_text();
  follow();
}

actlst::~actlst() = default;

std::string actlst::column(const char* name) const {
  if (act_.eof() || act_.column(name) < 0) return {};
  value v = act_.get(name);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}

void actlst::kp(char c) {
  list_->type(c);
  model_->refresh();
  show_text();
  follow();
}

void actlst::rk() {
  list_->backspace();
  model_->refresh();
  show_text();
  follow();
}

void actlst::enter() {
  if (list_->on_placeholder()) return open_master();
  keys_.ko();
  list_->release();
  accept();
}

void actlst::leave() {
  keys_.ko();
  list_->release();
  reject();
}

void actlst::suspend_and(const std::function<void()>& f) {
  keys_.ko();
  list_->release();
  try {
    f();
  } catch (...) {
    list_->refresh();
    model_->refresh();
    keys_.ok();
    follow();
    throw;
  }
  list_->refresh();
  model_->refresh();
  keys_.ok();
  follow();
}

void actlst::open_master() {
  if (!prog().forms().has(names::actadm)) return;
  suspend_and([this] {
    ctx().doc.mas_add = false;
    prog().forms().open(names::actadm, this);
  });
}

void actlst::sel_comp() {
  list_->toggle_mark();
  model_->refresh();
  follow();
}

void actlst::sel_all() {
  list_->mark_all();
  model_->refresh();
  follow();
}

void actlst::set_mode(bool random) {
  const std::string m = random ? "R" : "S";
  area& stamp = data::open(s_, "stamp");
  stamp.go_top();
  if (stamp.eof()) stamp.append_blank();
  stamp.replace("srch_type", value(m));
  ctx().year.srch_type = m;
  s_.select("actmst");
  msg().box(mode_message, "", runtime::buttons::ok);
  ui_->list->setFocus();
}

void actlst::show_text() { ui_->search->setText(platform::shown(list_->shown_text(), act_)); }

void actlst::follow() {
  const int row = list_->current();
  if (row >= 0) {
    ui_->list->setCurrentIndex(model_->index(row, 3));
    ui_->list->scrollTo(model_->index(row, 3));
  } else {
    ui_->list->clearSelection();
  }
  ui_->list->setFocus();
  details();
}

QString actlst::column_header(int c) const {
  return model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool actlst::warns(int row) const { return model_->warns(row); }

QString actlst::detail_text(int line) const {
  const QList<QAbstractButton*> lines = {ui_->d_add1, ui_->d_add2,  ui_->d_tax,    ui_->d_natu,
                                         ui_->d_open, ui_->d_phone, ui_->d_mobile, ui_->d_email,
                                         ui_->d_pan,  ui_->d_fax};
  if (line >= 0 && line < lines.size()) return lines[line]->text();
  if (line == 10) return ui_->d_limit->text();
  if (line == 11)
    return ui_->note->isVisible() || !ui_->note->isHidden() ? ui_->note->text() : QString();
  return {};
}

void actlst::details() {
  auto shown = [this](const std::string& bytes) { return platform::shown(bytes, act_); };
  auto amount = [this](const char* name) {
    if (act_.eof() || act_.column(name) < 0) return std::string();
    value v = act_.get(name);
    if (v.type() != value::kind::number) return std::string();
    return base::padl(base::abs(v.number()).str(2), 12);
  };
  const bool gst = gst_year_;
  ui_->d_add1->setText(shown(column("am_add1")));
  ui_->d_add2->setText(shown(column("am_add2")));
  ui_->d_tax->setText(shown(gst ? "GSTIN: " + column("am_gstin") : "TIN: " + column("am_tin")));
  ui_->d_natu->setText(shown(column("am_natu")));
  ui_->d_open->setText(shown("Opening: " + amount("am_obal") + " " + column("am_dc")));
  ui_->d_phone->setText(shown("Phone : " + column("am_ph_no")));
  ui_->d_mobile->setText(shown("Mobile: " + column("am_mobile")));
  ui_->d_email->setText(shown("E-mail: " + column("am_email")));
  ui_->d_pan->setText(shown("PAN   : " + column("am_pan")));
  ui_->d_fax->setText(shown(column("am_faxno")));
  ui_->d_limit->setText(shown("Cr.Limit: " + amount("am_crlimit")));
  bool note = false;
  if (!act_.eof() && act_.column("notepad") >= 0) {
    value v = act_.get("notepad");
    note = v.type() == value::kind::text && !base::alltrim(v.text()).empty();
  }
  ui_->note->setHidden(!note);
  ui_->note->setEnabled(prog().forms().has(names::notepad1));
}

}  // namespace vemo::common
