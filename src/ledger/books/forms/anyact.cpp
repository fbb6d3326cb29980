/*
 * Lets the user pick a company, then a year, then an account, and shows, prints or mails that
 * account's ledger. Each choice is a pair of methods: choose_ asks, take_ stores the answer and
 * refreshes the screen, and enable opens the next button only when the earlier choices stand.
 * take_account has newlgr fill the cursor tmp2, which the grid reads; the reports get their
 * figures from multiact instead. An empty code_ means that no account is chosen, and show_panel
 * and output test it.
 */
#include "ledger/books/forms/anyact.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/bactstat.h"
#include "ledger/books/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_anyact.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

// Amounts blank at zero.
class tmp2_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // Debit and credit come out with two decimals, or blank at zero: 1250.5 reads "1250.50" and 0
  // reads "". A value that is not a number is blank too.
  QString text(int row, const QString& field) const override {
    if (field == "dr2" || field == "cr2") {
      const value v = value_at(row, field);
      if (v.type() != value::kind::number || v.number().is_zero()) return {};
      return QString::fromStdString(v.number().str(2));
    }
    // Unlike the amounts, a zero balance is shown, as "0.00", since an account that has come out
    // even is worth seeing.
    if (field == "bal2") {
      const value v = value_at(row, field);
      return v.type() == value::kind::number ? QString::fromStdString(v.number().str(2))
                                             : QString();
    }
    return area_rows::text(row, field);
  }
};

// Enter says the voucher cannot be changed here.
class any_grid : public platform::grid {
 public:
  any_grid(anyact& f, QWidget* parent) : grid(parent), f_(f) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The key is used up here whether or not the line has a voucher; passed on, Enter would reach
    // the dialog and could press its default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      f_.run([this] { f_.enter_line(); });
      e->accept();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  anyact& f_;
};

QString text_of(std::string_view t) { return platform::shown(t, platform::program_codepage()); }

}  // namespace

anyact::anyact(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::anyact>()), year_(s) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  set_maximised(true);
  for (const char* t : {"stamp", "actmst", "vou_trn"}) data::open_if_exists(s_, t);
  // Run with no account just so that tmp2 exists: the next line dereferences what find returns for
  // it.
  newlgr(s_, "", base::date());
  rows_ = new tmp2_rows(*s_.find("tmp2"), this);
  grid_ = new any_grid(*this, u.grid_place);
  grid_->setObjectName("lines");
  u.grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"Date", "date2", false, 10, {}},
                      {"Typ", "typ2", false, 4, {}},
                      {"Particulars", "desc2", false, 60, {}},
                      {"Debit", "dr2", false, 13, {}},
                      {"Credit", "cr2", false, 13, {}},
                      {"Balance", "bal2", false, 13, {}},
                      {"DC", "dc2", false, 3, {}}});
  grid_->verticalHeader()->hide();
  grid_->setTabKeyNavigation(false);
  // The selection model belongs to the model that bind sets, so the connection has to follow it.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex&, const QModelIndex&) { show_panel(); });
  on_click(u.btncomp, [this] { choose_company(); });
  on_click(u.btnyear, [this] { choose_year(); });
  on_click(u.btnlist, [this] { choose_account(); });
  on_click(u.btnprint, [this] { output('P'); });
  on_click(u.btnpdf, [this] { output('D'); });
  on_click(u.btnmail, [this] { output('E'); });
  on_click(u.btnclose, [this] { reject(); });
  set_cancel(u.btnclose);
  for (QLabel* l : {u.det1, u.det2, u.det3, u.det4, u.det5}) l->clear();
  enable();
  u.btncomp->setFocus();
}

anyact::~anyact() = default;

// To be called after each change of company or year, as nothing else switches these two buttons.
// year_ being open is not enough for the account list: take_company clears org_fy_ but leaves
// year_ open on the former company's year, and the test of org_fy_ keeps the list shut until a new
// year is taken.
void anyact::enable() {
  ui_->btnyear->setEnabled(!comp_code_.empty());
  ui_->btnlist->setEnabled(!comp_code_.empty() && !org_fy_.empty() && year_.is_open() &&
                           prog().forms().has(names::lastlst));
}

void anyact::choose_company() {
  const std::vector<company_entry> list = company_list(s_);
  if (list.empty()) return;
  std::vector<platform::choice> choices;
  // The choices keep the order of list, because the pick comes back as a position that taken looks
  // up in list.
  for (const company_entry& c : list) choices.push_back({text_of(c.text)});
  platform::choice_list pick(prog(), "Company List ", choices, 0, this);
  if (const auto c = platform::taken(pick.choose(), list)) take_company(c->code, c->name);
}

// A new company makes the year and the account meaningless, so both are dropped. With code_ empty,
// output and the legs panel do nothing until an account is taken again.
void anyact::take_company(const std::string& code, const std::string& name) {
  comp_code_ = code;
  org_fy_.clear();
  code_.clear();
  ui_->compname->setText(text_of(name));
  ui_->year->clear();
  ui_->actname->clear();
  enable();
}

void anyact::choose_year() {
  if (comp_code_.empty()) return;
  const std::vector<std::string> years = year_list(s_, comp_code_);
  if (years.empty()) return;
  std::vector<platform::choice> choices;
  for (const std::string& y : years) choices.push_back({text_of(y)});
  platform::choice_list pick(prog(), "F.Year List", choices, 0, this);
  const std::optional<int> taken = pick.choose();
  // No value means the list was left without a choice; the year taken before then stays.
  if (!taken) return;
  take_year(years[static_cast<std::size_t>(*taken)]);
}

// Returns false, after a message, when the year's tables cannot be opened. org_fy_ is set after
// year_.open has succeeded, so it does not name a year that failed to open.
bool anyact::take_year(const std::string& org_fy) {
  try {
    year_.open(comp_code_, org_fy);
  } catch (const std::exception& e) {
    org_fy_.clear();
    ui_->year->clear();
    enable();
    msg().alert(year_unreadable + alltrim(comp_code_) + " " + alltrim(org_fy), e.what());
    return false;
  }
  org_fy_ = alltrim(org_fy);
  // The period comes from the year's name alone, and take_account and the report use it unchanged;
  // this screen has no date fields.
  std::tie(ofdt_, otdt_) = year_dates(org_fy_);
  ui_->year->setText(QString::fromStdString(org_fy_));
  enable();
  return true;
}

// The list form gives its choice back through the table: it leaves lactmst on the chosen row, and
// take_account reads that row. Going to the top first starts the list at the first name.
void anyact::choose_account() {
  if (!year_.is_open() || !prog().forms().has(names::lastlst)) return;
  table::area& act = *s_.find("lactmst");
  data::set_order(act, "act_name");
  act.go_top();
  prog().forms().open(names::lastlst, this, std::string());
  take_account();
}

void anyact::take_account() {
  table::area* act = s_.find("lactmst");
  if (!act) return;
  // Standing past the last row means that no account was chosen. newlgr still runs, with an empty
  // code, so that the totals and the grid are refreshed as well.
  if (act->eof()) {
    code_.clear();
    ui_->actname->clear();
  } else {
    code_ = alltrim(act->get("am_code").text());
    ui_->actname->setText(platform::shown(
        alltrim(act->get("am_name").text()) + " " + alltrim(act->get("am_town").text()), *act));
  }
  const any_totals t = newlgr(s_, code_, ofdt_);
  ui_->totdr->setText(QString::fromStdString(t.dr.str(2)));
  ui_->totcr->setText(QString::fromStdString(t.cr.str(2)));
  ui_->totbal->setText(QString::fromStdString(t.bal.str(2)));
  ui_->totside->setText(QString::fromStdString(t.dc));
  // tmp2 has just been filled anew, so the rows must be read again before one is made current.
  rows_->reload();
  // Columns count from 0, so 5 is Balance.
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 5));
  // Called directly because Qt sends no currentChanged when the current cell stays the same.
  show_panel();
  grid_->setFocus();
}

void anyact::show_panel() {
  QLabel* labels[] = {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5};
  for (QLabel* l : labels) l->clear();
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || code_.empty()) return;
  const value no = rows_->value_at(at.row(), "vno2");
  // Zero or a non-number in vno2 marks a line with no voucher behind it, so there are no legs to
  // look up.
  if (no.type() != value::kind::number || no.number().is_zero()) return;
  const voucher_key k{rows_->value_at(at.row(), "date2").day(),
                      rtrim(rows_->value_at(at.row(), "typ2").text()),
                      std::stoll(no.number().str(0))};
  const auto legs = any_legs(s_, k, code_, ctx().company.org_cc);
  for (std::size_t i = 0; i < legs.size(); ++i) labels[i]->setText(text_of(legs[i]));
}

// Vouchers of another company or year are for reading here, so Enter answers with a message and
// opens nothing.
void anyact::enter_line() { msg().box(cant_modify, "", runtime::buttons::ok); }

platform::report_document anyact::statement_doc() {
  auto file = platform::find_layout(platform::layout_folder(), "anystat1");
  if (!file) throw base::failure("The report layout anystat1 is not in the layouts folder");
  const multiact_vars v = multiact(s_, code_, party_switches_of(s_));
  platform::report_input in;
  in.cursor = s_.find("tmplgr");
  // The pairs point into v, which lives to the end of the method; the loop turns each string into
  // a report variable.
  for (auto [n, t] : {std::pair{"ptyname", &v.ptyname},
                      {"ptytown", &v.ptytown},
                      {"ptyadd", &v.ptyadd},
                      {"ptin", &v.ptin},
                      {"pphone", &v.pphone},
                      {"ppan", &v.ppan},
                      {"actcd", &v.actcd},
                      {"actnm", &v.actnm}})
    in.variables[n] = value(*t);
  in.variables["ttdr"] = v.ttdr;
  in.variables["ttcr"] = v.ttcr;
  in.variables["cstamp"] = v.cstamp;
  in.variables["oldyr"] = value(org_fy_);
  in.variables["fdt"] = ofdt_;
  in.variables["tdt"] = otdt_;
  in.variables["org_name"] = value(rtrim(ctx().company.org_name));
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  // The report runs through the cursor, so it is put back on its first row for the next user.
  in.cursor->go_top();
  return doc;
}

// "P" returns before a file is written. The other letters write the PDF first: "D" then shows it,
// and what is left goes on to the mail form.
void anyact::output(char how) {
  if (code_.empty()) return;
  const platform::report_document doc = statement_doc();
  if (how == 'P') {
    platform::preview_report(doc, "Vemo+ Report Preview", this);
    return;
  }
  const auto path = base::to_host("\\xlsfile\\actstate.pdf");
  std::filesystem::create_directories(path.parent_path());
  platform::write_report_pdf(doc, path.string());
  if (how == 'D') {
    platform::preview_report(doc, "Vemo+ Report Preview", this);
    return;
  }
  if (!prog().forms().has(names::sendmail)) return;
  // statement_doc hands back the document alone, so multiact runs again for the e-mail address and
  // the account name.
  const multiact_vars v = multiact(s_, code_, party_switches_of(s_));
  prog().forms().open(names::sendmail, this,
                      {v.email, path.string(), statement_subject(v.actnm, ofdt_, otdt_),
                       "Open This file in Adobe Reader"});
}

}  // namespace vemo::ledger::books
