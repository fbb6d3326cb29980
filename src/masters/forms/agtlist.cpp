#include "masters/forms/agtlist.h"

#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_agtlist.h"
#include "ui_qmclist.h"

namespace vemo::masters {

using base::decimal;
using table::value;

namespace {

std::string host_file(const std::string& name) {
  const std::filesystem::path out = base::to_host(name);
  std::filesystem::create_directories(out.parent_path());
  return out.string();
}

}  // namespace

void run_agent_list(platform::program& prog, table::session& s, const std::string& mode,
                    const agent_list_values& v, QWidget* caller) {
  const bool members = member_mode(s);
  table::area& ag = data::open(s, "agtmst");
  const platform::report_document doc = agent_list(s, ag, members, v, platform::layout_folder());
  const std::string title = members ? "qmclist" : "agtlist";
  if (mode == "D") platform::write_report_pdf(doc, host_file(agent_list_file(members, true)));
  if (mode == "E") {
    table::area& tmp = *s.find("tmpagt");
    tmp.go_top();
    platform::write_cursor_xlsx(tmp, host_file(agent_list_file(members, false)), "Sheet1",
                                platform::codepage_of(ag));
  }
  s.select("agtmst");
  (void)prog;
  platform::preview_report(doc, title, caller);
}

// --- agtlist

agtlist::agtlist(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::agtlist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  on_click(u.preview, [this] { run_mode("S"); });
  on_click(u.pdf, [this] { run_mode("D"); });
  on_click(u.excel, [this] { run_mode("E"); });
  on_click(u.close_button, [this] { reject(); });
  set_cancel(u.close_button);
}

agtlist::~agtlist() = default;

void agtlist::run_mode(const char* mode) {
  run_agent_list(prog(), s_, mode, {ctx().company.org_name, {}, 0}, this);
}

// --- qmclist

Qt::ItemFlags qmc_rows::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = area_rows::flags(index);
  if (!open_) f &= ~Qt::ItemIsEditable;
  return f;
}

qmclist::qmclist(platform::program& prog, table::session& s, base::date today, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ag_(data::open(s, "agtmst")),
      today_(today),
      ui_(std::make_unique<Ui::qmclist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.search);
  data::open(s_, "printset");
  s_.select("agtmst");
  data::set_order(ag_, "agt_name");
  const int code = ag_.column("agt_code"), sr = ag_.column("qmc_sr");
  ag_.set_filter([code, sr](const table::area& a) {
    return a.get(size_t(code)).text() != "0000" ||
           (sr >= 0 && base::alltrim(a.get(size_t(sr)).text()) == "X");
  });
  clear_limits(ag_);
  rows_ = std::make_unique<qmc_rows>(ag_, limits_open_);
  rows_->allow_edits(msg());
  std::vector<platform::grid_column> cols;
  for (const auto& [head, field, width] : {std::tuple{"Code", "agt_code", 5},
                                           {"Reg.No.", "qmc_regno", 15},
                                           {"Name", "agt_name", 30},
                                           {"RANK", "qmc_rank", 20},
                                           {"Orginization", "qmc_org", 20},
                                           {"S/R", "qmc_sr", 3},
                                           {"Limit", "qmc_limit", 11},
                                           {"Used Limit", "qmc_avail", 11},
                                           {"Balance Limt", "qmc_bal", 11}})
    if (ag_.column(field) >= 0)
      cols.push_back({head, field, QString(field) == "qmc_limit", width, {}});
  u.list->bind(rows_.get(), std::move(cols));
  field(u.month, {[this](Qt::Key k) { return month_left(k); }, {}, true});
  on_click(u.by_regno, [this] { search('R'); });
  on_click(u.by_name, [this] { search('N'); });
  on_click(u.by_all, [this] { search('A'); });
  on_click(u.check, [this] { check(); });
  on_click(u.set_limit, [this] { this->set_limit(); });
  on_click(u.print, [this] { run_mode("S"); });
  on_click(u.pdf, [this] { run_mode("D"); });
  on_click(u.excel, [this] { run_mode("E"); });
  on_click(u.close_button, [this] { close_list(); });
  set_cancel(u.close_button);
  show_list();
}

qmclist::~qmclist() = default;

bool qmclist::month_left(Qt::Key k) {
  if (k == Qt::Key_Escape) return true;
  const std::string t = base::alltrim(ui_->month->text().toStdString());
  const long long m = decimal::val(t).to_ll();
  if (!t.empty() && (m < 1 || m > 12)) {
    msg().alert(month_refusal, " ");
    return false;
  }
  return true;
}

void qmclist::show_list(char by) {
  auto& u = *ui_;
  if (base::alltrim(u.month->text().toStdString()).empty())
    u.month->setText(QString::number(today_.month()));
  const std::string text = base::alltrim(platform::stored(u.search->text(), ag_));
  const int code = ag_.column("agt_code"), name = ag_.column("agt_name"),
            reg = ag_.column("qmc_regno");
  if (by == 'R')
    ag_.set_filter([reg, text](const table::area& a) {
      return reg >= 0 && base::alltrim(a.get(size_t(reg)).text()) == text;
    });
  else if (by == 'N')
    ag_.set_filter([name, text](const table::area& a) {
      return base::alltrim(a.get(size_t(name)).text()).find(text) != std::string::npos;
    });
  else if (by == 'A')
    ag_.set_filter([code](const table::area& a) { return a.get(size_t(code)).text() != "0000"; });
  limits_open_ = false;
  ag_.go_top();
  rows_->reload();
  const int limit = [&] {
    for (int c = 0; c < rows_->columnCount(); ++c)
      if (rows_->column(c).field == "qmc_limit") return c;
    return 0;
  }();
  u.list->setFocus();
  if (rows_->row_total() > 0) u.list->setCurrentIndex(rows_->index(0, limit));
  // The option choice is cleared, so each option acts when it is clicked.
  for (QRadioButton* b : {u.by_regno, u.by_name, u.by_all}) {
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
}

void qmclist::search(char by) { show_list(by); }

void qmclist::check() {
  if (!month_left(form::no_key)) return;
  const int m = int(decimal::val(ui_->month->text().trimmed().toStdString()).to_ll());
  values_.lmtmnt = m;
  values_.lmtmonth = limit_month(m, ctx().year.org_fy);
  check_limits(s_, ag_, m);
  s_.select("agtmst");
  show_list();
}

void qmclist::set_limit() {
  limits_open_ = true;
  rows_->refresh();
  for (int c = 0; c < rows_->columnCount(); ++c)
    if (rows_->column(c).field == "qmc_limit") {
      const int row = std::max(0, ui_->list->currentIndex().row());
      ui_->list->setFocus();
      if (rows_->row_total() > 0) ui_->list->setCurrentIndex(rows_->index(row, c));
    }
}

void qmclist::run_mode(const char* mode) {
  values_.org_name = ctx().company.org_name;
  run_agent_list(prog(), s_, mode, values_, this);
  show_list();
}

void qmclist::close_list() {
  ag_.clear_filter();
  data::set_order(ag_, "agt_name");
  ag_.go_bottom();
  accept();
}

}  // namespace vemo::masters
