/*
 * Drives the start screen from two lists over shared tables: moving the company highlight
 * positions the company table and rebuilds fintmp with that company's years, and the other actions
 * read those current rows. Choosing a company fills the company context and hands the focus to the
 * year list; choosing a year completes the context and either opens the main form or stays here
 * with a new title. The program-wide keys are given back before the main form opens or the program
 * ends. The last function registers this form and its companions by name.
 */
#include "startup/company/forms/start_form.h"

#include <QApplication>
#include <QDateTime>
#include <QListWidget>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/forms/clock_timer.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "startup/company/forms/company_form.h"
#include "startup/company/forms/fin_year_form.h"
#include "startup/names.h"
#include "startup/company/selection.h"
#include "startup/forms/groups.h"
#include "startup/users/forms/user_forms.h"
#include "ui_start.h"

namespace vemo::startup {

namespace {

table::area& company_table(table::session& s) {
  // An open area is only selected, not reopened or reordered, so callers can read the row that the
  // last highlight left current.
  if (s.used("company")) return s.select("company");
  table::area& c = s.use("company");
  if (!c.find_order("org_name")) {  // an index that lost the tag: a tag in memory
    table::tag_def by_name;
    by_name.name = "org_name";
    by_name.key = "org_name";
    c.add_order(by_name);
  }
  c.set_order("org_name");
  return c;
}

}  // namespace

start::start(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::start>()) {
  ui_->setupUi(this);
  set_maximised(true);
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));
  if (!sv_.session.used("fin_year")) sv_.session.use("fin_year");
  company_table(sv_.session);

  connect(ui_->companies, &QListWidget::currentRowChanged, this,
          [this](int row) { run([&] { highlight(row); }); });
  connect(ui_->companies, &QListWidget::itemActivated, this,
          [this] { run([&] { choose_company(); }); });
  connect(ui_->years, &QListWidget::itemActivated, this, [this] { run([&] { choose_year(); }); });
  on_click(ui_->new_company, [this] { new_company(); });
  on_click(ui_->modify, [this] { modify_company(); });
  on_click(ui_->new_year, [this] { new_year(); });
  on_click(ui_->exit_software, [this] { exit_software(); });
  link(ui_->backup, names::backall, [this] {
    ui_->companies->clear();
    ui_->years->clear();
  });
  connect(ui_->years, &QListWidget::currentRowChanged, this,
          [this](int row) { run([&] { highlight_year(row); }); });
  // Asked once, while the form is built, so the repair chain must be registered before then for
  // the button to be enabled.
  ui_->repair->setEnabled(prog.forms().has(names::repair));
  on_click(ui_->repair, [this] { repair_year(); });
  bind(QKeyCombination(Qt::Key_Escape), [this] { escape(); });
  bind_keys();
  new platform::clock_timer(this, [this] { tick(); });
  // Fills both clock labels at once instead of leaving them until the timer first runs.
  tick();
  refresh_companies(base::alltrim(ctx().company.org_name));
}

start::~start() { release_keys(); }

void start::bind_keys() {
  auto& keys = prog().keys();
  keys.bind(QKeyCombination(Qt::Key_F6), [this] { run([&] { new_company(); }); });
  keys.bind(QKeyCombination(Qt::Key_F10), [this] { run([&] { modify_company(); }); });
  keys.bind(QKeyCombination(Qt::Key_Insert), [this] { run([&] { new_year(); }); });
  if (prog().forms().has(names::backall))
    keys.bind(QKeyCombination(Qt::Key_F5), [this] { run([&] { ui_->backup->click(); }); });
  keys_bound_ = true;
}

// Called when the main form takes over, on exit and from the destructor; the flag makes every call
// after the first do nothing, so keys that another form has bound since are not released by this
// one.
void start::release_keys() {
  if (!keys_bound_) return;
  for (auto k : {Qt::Key_F6, Qt::Key_F10, Qt::Key_Insert, Qt::Key_F5})
    prog().keys().release(QKeyCombination(k));
  keys_bound_ = false;
}

void start::tick() {
  QDateTime now = QDateTime::currentDateTime();
  base::date today = base::date::today();
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // dow() counts from 1 for Sunday, so a Wednesday gives 4 and picks days[3].
  ui_->clock_date->setText(
      QString::fromStdString("DATE : " + today.dmy() + " " + days[today.dow() - 1]));
  ui_->clock_time->setText("Time : " + now.time().toString("hh:mm:ss"));
}

void start::refresh_companies(const std::string& name) {
  table::area& c = company_table(sv_.session);
  recnos_.clear();
  QSignalBlocker block(ui_->companies);
  ui_->companies->clear();
  int pick = -1;
  c.scan([&](table::area& row) {
    std::string n = row.get("org_name").text();
    if (pick < 0 && !name.empty() && n.starts_with(name)) pick = static_cast<int>(recnos_.size());
    recnos_.push_back(row.recno());
    ui_->companies->addItem(platform::shown(base::rtrim(n), row));
  });
  if (pick < 0) pick = recnos_.empty() ? -1 : 0;
  ui_->companies->setCurrentRow(pick);
  if (pick >= 0)
    ui_->companies->scrollToItem(ui_->companies->item(pick), QAbstractItemView::PositionAtTop);
  // The list's signals are still blocked here, so setCurrentRow did not call highlight and it has
  // to be called directly.
  highlight(pick);
  set_years_active(false);
}

void start::highlight(int row) {
  table::area& c = company_table(sv_.session);
  // Row -1 arrives when the list is empty or cleared; the details are blanked and fintmp is built
  // for no company.
  if (row < 0 || row >= static_cast<int>(recnos_.size())) {
    for (auto* l :
         {ui_->detail1, ui_->detail2, ui_->detail3, ui_->detail4, ui_->detail5, ui_->detail6})
      l->clear();
    build_fintmp(sv_.session, "");
    return;
  }
  // Besides feeding the labels, this leaves the company table on the highlighted record, which
  // choose_company, modify_company, new_year and repair_year then read without looking at the
  // list.
  c.go(recnos_[static_cast<size_t>(row)]);
  auto lines = detail_lines(c);
  QLabel* labels[] = {ui_->detail1, ui_->detail2, ui_->detail3,
                      ui_->detail4, ui_->detail5, ui_->detail6};
  // There is one label per line, so detail_lines may return at most six.
  for (size_t i = 0; i < lines.size(); ++i) labels[i]->setText(platform::shown(lines[i], c));
  build_fintmp(sv_.session, c.get("org_code").text());
  sv_.session.select("company");
}

void start::highlight_year(int row) {
  table::area* tmp = sv_.session.find("fintmp");
  if (tmp && row >= 0 && static_cast<uint32_t>(row) < tmp->reccount()) tmp->go(uint32_t(row) + 1);
}

void start::repair_year() {
  // The company highlighted, and the year last highlighted in the year list (the
  // newest year when the company highlight has moved since).
  table::area& c = company_table(sv_.session);
  table::area* tmp = sv_.session.find("fintmp");
  if (recnos_.empty() || !tmp || tmp->eof() || base::alltrim(tmp->get("org_fy").text()).empty()) {
    msg().alert("No Financial Year to Repair");
    return;
  }
  ctx().year.org_path = year_path(c.get("org_code").text(), tmp->get("org_fy").text());
  ui_->years->setEnabled(false);
  prog().forms().open(names::repair, this);
}

// Switches between the two stages of the form, a company being picked or a year being picked.
// escape() tells the stages apart by whether the year list is enabled.
void start::set_years_active(bool on) {
  ui_->years->setEnabled(on);
  ui_->companies->setEnabled(!on);
  (on ? ui_->years : ui_->companies)->setFocus();
}

void start::choose_company() {
  if (recnos_.empty() || ui_->companies->currentRow() < 0) return;
  table::area& c = company_table(sv_.session);
  // The qualifier is needed because the member function of the same name hides the free one.
  startup::choose_company(ctx(), c);
  std::string code = c.get("org_code").text();
  table::area& tmp = build_fintmp(sv_.session, code);
  if (tmp.reccount() == 0) new_year();
  // fintmp is built again here, since new_year() may have added a year after the count was taken.
  show_years(code);
  set_years_active(true);
  // With no years the current row is -1, so choose_year() finds no current item and returns.
  ui_->years->setCurrentRow(ui_->years->count() > 0 ? 0 : -1);
}

void start::show_years(const std::string& code) {
  table::area& years = build_fintmp(sv_.session, code);
  {
    // Keeps highlight_year from moving fintmp while the list is being emptied and refilled from
    // it; go_top below then sets a defined row.
    QSignalBlocker block(ui_->years);
    ui_->years->clear();
    years.scan(
        [&](table::area& y) { ui_->years->addItem(platform::shown(y.get("org_fy").text(), y)); });
  }
  years.go_top();
  sv_.session.select("company");
}

void start::choose_year() {
  QListWidgetItem* it = ui_->years->currentItem();
  if (!it) return;
  startup::choose_year(sv_.session, ctx(),
                       platform::stored(it->text(), platform::program_codepage()),
                       base::date::today());
  if (prog().forms().has(names::postrecover)) prog().forms().open(names::postrecover, this);
  // Clearing a list deletes its items, so `it` must not be used from here on; its text was already
  // read above.
  ui_->companies->clear();
  ui_->years->clear();
  if (prog().forms().has(names::main)) {
    // The keys belong to the whole program, not to this window, so they are released before the
    // main form opens.
    release_keys();
    close();
    prog().forms().open(names::main);
    return;
  }
  setWindowTitle(accounting_title());
  refresh_companies(base::alltrim(ctx().company.org_name));
}

QString start::accounting_title() const {
  return platform::shown("VEMO+" + std::string(61, ' ') + "[" +
                             base::alltrim(ctx().company.org_name) + "] [" +
                             base::alltrim(ctx().year.org_fy) + "]",
                         platform::program_codepage());
}

// Works in two steps: from the year list it goes back to the companies, and only from there does
// it ask about quitting.
void start::escape() {
  if (ui_->years->isEnabled()) {
    set_years_active(false);
    return;
  }
  if (msg().box("Are Your Sure To Quit Software", "", runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::yes) == runtime::choice::yes)
    exit_software();
}

void start::new_company() {
  run_company(prog(), sv_, 'A', this);
  refresh_companies(base::alltrim(ctx().company.org_name));
}

void start::modify_company() {
  if (recnos_.empty()) return;
  // Read before the form runs, so the refresh searches for the name as it was before the edit; if
  // no name begins with it any more, the first company is highlighted.
  std::string keep = base::alltrim(company_table(sv_.session).get("org_name").text());
  run_company(prog(), sv_, 'M', this);
  refresh_companies(keep);
}

void start::new_year() {
  if (recnos_.empty()) return;
  ui_->years->clear();
  std::string code = company_table(sv_.session).get("org_code").text();
  auto* f = new fin_year(prog(), sv_, code);
  // Without this attribute close() would only hide the form, and the destroyed signal that refills
  // the year list would not come.
  f->setAttribute(Qt::WA_DeleteOnClose);
  // The year list shows the year made as soon as the form is gone.
  connect(f, &QObject::destroyed, this, [this, code] {
    show_years(code);
    if (ui_->years->isEnabled() && ui_->years->count() > 0) ui_->years->setCurrentRow(0);
  });
  f->launch();
}

void start::exit_software() {
  // Keys and tables are given up before the window closes and the event loop is told to end.
  release_keys();
  sv_.session.close_all();
  close();
  QApplication::quit();
}

// The factories keep a reference to `sv`, so the services must outlive the registry entries made
// here.
void detail::add_company_names(platform::program& prog, services& sv) {
  auto& r = prog.forms();
  r.add_form(names::start, [&sv](platform::program& p) { return new start(p, sv); });
  r.add_routine(names::company,
                [&sv](platform::program& p, QWidget* caller, const std::string& mode) {
                  // Any mode text other than "M" runs the form in mode 'A'.
                  run_company(p, sv, mode == "M" ? 'M' : 'A', caller);
                });
  r.add_form(names::compinfo, [](platform::program& p) { return new compinfo(p); });
  r.add_form(names::admin, [&sv](platform::program& p) { return new admin(p, sv); });
  r.add_form(names::chgpass, [&sv](platform::program& p) { return new chgpass(p, sv); });
  r.add_form(names::newpass, [&sv](platform::program& p) { return new newpass(p, sv); });
  r.add_form(names::fin_year, [&sv](platform::program& p) {
    // A form opened by name receives no company code, so the code comes from the current row of
    // the company table.
    table::area& c = data::open(sv.session, "company");
    return new fin_year(p, sv, c.get("org_code").text());
  });
}

}  // namespace vemo::startup
