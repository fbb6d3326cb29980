/*
 * Form for the city-wise and state-wise sale reports, built around two lists over tables in the
 * session. Enter on the full list adds a name to the chosen table, and a click on the chosen list
 * removes one. Each change goes to the table first, then shown_afresh reloads both views from it.
 * A run passes the period and options to town_sale, which shares the session with the lists, and
 * previews the result.
 */
#include "salesreports/sale/forms/townsale.h"

#include <QGridLayout>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "salesreports/frame/forms/option_part.h"

namespace vemo::salesreports::sale {

// Plain Enter is accepted even when no row is highlighted, so it goes no further than the list.
// Other keys keep the normal table behaviour, including the arrows.
void town_list::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    if (entered && currentIndex().isValid()) entered(currentIndex().row());
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

namespace {

const char* title_of(town_report k) {
  return k == town_report::citysale ? "City Wise Sale Report" : "State Wise Sale Report";
}

// The width is in characters and is turned into pixels at 8 each: 50 gives a list at least 400
// wide, 35 gives 280.
void bind_list(town_list* v, platform::area_rows* rows, const char* field, int width) {
  rows->bind({{"", field, false, width}});
  v->setModel(rows);
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->horizontalHeader()->setStretchLastSection(true);
  v->setMinimumWidth(width * 8);
  v->setMinimumHeight(300);
}

}  // namespace

town_form::town_form(platform::program& prog, table::session& s, output::report_outputs out,
                     town_report kind, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), kind_(kind) {
  setModal(true);
  setWindowTitle(title_of(kind_));
  s_.close_all();
  ctx().report = runtime::report_vars{};
  data::open_if_exists(s_, "actmst");
  data::open_if_exists(s_, "billmst");
  // Must follow the opening of the two tables and precede the row models below, which are bound to
  // the name list and the chosen list. Clearing makes the form start with nothing chosen.
  town_names(s_, kind_);
  clear_chosen_towns(s_);

  auto* g = new QGridLayout(this);
  from_ = new QLineEdit(this);
  to_ = new QLineEdit(this);
  from_->setMaxLength(10);
  to_->setMaxLength(10);
  g->addWidget(new QLabel("From", this), 0, 0);
  g->addWidget(from_, 0, 1);
  g->addWidget(new QLabel("To", this), 0, 2);
  g->addWidget(to_, 0, 3);
  g->addWidget(new QLabel(kind_ == town_report::citysale ? "Click on City for add List"
                                                         : "Click on State for add List",
                          this),
               1, 0, 1, 2);
  g->addWidget(new QLabel("Click  for remove from list", this), 1, 2, 1, 2);
  full_ = new town_list(this);
  chosen_ = new town_list(this);
  g->addWidget(full_, 2, 0, 1, 2);
  g->addWidget(chosen_, 2, 2, 1, 2);
  auto* all = new platform::label_button("ADD ALL", this);
  auto* none = new platform::label_button("Remove All", this);
  g->addWidget(all, 3, 0, 1, 2);
  g->addWidget(none, 3, 2, 1, 2);
  detail_ = new QCheckBox("Bill Detail", this);
  detail_->setChecked(true);
  g->addWidget(detail_, 4, 0, 1, 2);
  preview_ = new QPushButton("&Preview", this);
  close_ = new QPushButton("&Close", this);
  preview_->setAutoDefault(false);
  close_->setAutoDefault(false);
  g->addWidget(preview_, 5, 0, 1, 2);
  g->addWidget(close_, 5, 2, 1, 2);
  setTabOrder(from_, to_);
  setTabOrder(to_, full_);
  setTabOrder(full_, chosen_);
  setTabOrder(chosen_, detail_);
  setTabOrder(detail_, preview_);
  setTabOrder(preview_, close_);

  // The pointer from find is dereferenced untested, so tmpact has to be in the session by this
  // point. The models have the form as parent and are deleted with it.
  full_rows_ = new platform::area_rows(*s_.find("tmpact"), this);
  chosen_rows_ = new platform::area_rows(chosen_towns(s_), this);
  bind_list(full_, full_rows_, "name", 50);
  bind_list(chosen_, chosen_rows_, "vnm", 35);
  // The class's own run() hides the base overload, so the qualified name is needed to reach the
  // one that takes a callable.
  full_->entered = [this](int row) { form::run([&] { add(row); }); };
  on(chosen_, &QTableView::clicked, [this](const QModelIndex& i) { remove(i.row()); });

  frame::show_period(*this, frame::defaults::A, from_, to_);
  on_click(all, [this] { add_all(); });
  on_click(none, [this] { remove_all(); });
  on_click(preview_, [this] { run(); });
  on_click(close_, [this] { close(); });
  set_cancel(close_);
  from_->setFocus();
}

town_form::~town_form() = default;

// The row is clamped because a removal can shorten the list: with the last of 5 rows highlighted,
// at is 4, and after one goes total is 4, so row 3 is taken. With no highlight it starts at row 0,
// and an empty list gets none.
void town_form::shown_afresh() {
  // Both lists afresh, each keeping its highlighted row.
  for (auto [v, rows] : {std::pair{full_, full_rows_}, {chosen_, chosen_rows_}}) {
    const int at = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
    rows->reload();
    const int total = rows->rowCount();
    if (total > 0) v->setCurrentIndex(rows->index(std::min(at, total - 1), 0));
  }
}

// A row that yields no text value is ignored. The name is trimmed of its padding before it goes to
// the chosen list, and remove trims the same way so that the two agree.
void town_form::add(int row) {
  const table::value v = full_rows_->value_at(row, "name");
  if (v.type() != table::value::kind::text) return;
  choose_town(s_, base::alltrim(v.text()));
  shown_afresh();
}

void town_form::remove(int row) {
  const table::value v = chosen_rows_->value_at(row, "vnm");
  if (v.type() != table::value::kind::text) return;
  unchoose_town(s_, base::alltrim(v.text()));
  shown_afresh();
}

void town_form::add_all() {
  choose_all_towns(s_);
  shown_afresh();
}

void town_form::remove_all() {
  clear_chosen_towns(s_);
  shown_afresh();
}

// The period is not checked here: a box without a readable date gives a default base::date instead
// of stopping the run.
void town_form::run() {
  runtime::report_vars& v = ctx().report;
  v.dt = output::typed_date(from_).value_or(base::date());
  v.dt1 = output::typed_date(to_).value_or(base::date());
  town_request r;
  r.kind = kind_;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  r.bill_detail = detail_->isChecked();
  table::area& list = town_sale(s_, r);
  const char* name = kind_ == town_report::citysale ? "citysale" : "statsale";
  // The layout name is also the stem of the output files, so citysale gives citysale.pdf and
  // citysale.xls.
  output::send_report(output::report_to::preview, list, ctx(), out_,
                      {name, std::string(name) + ".pdf", std::string(name) + ".xls", title_of(kind_)},
                      {{"PRNFOOT", table::value(true)}});
  shown_afresh();
}

}  // namespace vemo::salesreports::sale
