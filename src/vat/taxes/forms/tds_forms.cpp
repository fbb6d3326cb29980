/*
 * Three modal TDS screens around one shared period checker. tds_period hooks into the two date
 * boxes of its form, and each run or feed asks it again, since a button click need not trigger the
 * box checks. The list screen writes a report file and shows it; the feed screen lists voucher
 * lines in a grid and stores each typed cell at once; the certificate screen fixes the deductees,
 * fills a temporary cursor and sends it through a layout. The filter and current record of actmst
 * are session state which the certificate screen changes.
 */
#include "vat/taxes/forms/tds_forms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_form16a.h"
#include "ui_tdsfeed.h"
#include "ui_tdslist.h"
#include "vat/registers/forms/report_show.h"

namespace vemo::vat::taxes {

namespace {

void colour(QPushButton* b, int r, int g, int bl) {
  b->setStyleSheet(QString("background-color: rgb(%1, %2, %3)").arg(r).arg(g).arg(bl));
}
void chosen(QPushButton* on, QPushButton* off) {
  colour(on, 255, 255, 0);
  colour(off, 242, 242, 242);
}
// A box without a date gives the default date; the period checks test for that with empty() before
// they compare.
base::date typed(const QLineEdit* e) { return output::typed_date(e).value_or(base::date()); }

}  // namespace

// --- the period

tds_period::tds_period(platform::form& f, QLineEdit* from, QLineEdit* to)
    : f_(f), from_(from), to_(to) {
  for (QLineEdit* e : {from, to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // The handlers capture `this`, so the object must live as long as the boxes can call it; each
  // form keeps it in a member for that reason.
  f.field(from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  f.field(to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
}

base::date tds_period::from() const { return typed(from_); }
base::date tds_period::to() const { return typed(to_); }

bool tds_period::from_left() {
  const base::date d = from();
  const auto& y = f_.ctx().year;
  // Both ends belong to the year: for 1 April 2024 to 31 March 2025, 31 March 2025 passes and 1
  // April 2025 is refused.
  if (d.empty() || d < y.org_fdt || d > y.org_end) {
    f_.msg().box("Date is out of financial Year", {}, runtime::buttons::ok);
    return false;
  }
  return true;
}

bool tds_period::to_left() {
  const base::date d = to();
  const auto& y = f_.ctx().year;
  if (d.empty() || d < y.org_fdt || d > y.org_end) {
    f_.msg().box("Date is out of financial Year", {}, runtime::buttons::ok);
    return false;
  }
  // Only this check compares the two boxes, so a From moved past the To is noticed when To is left
  // or at the next run. Equal dates pass, as a period of one day.
  if (d < from()) {
    f_.msg().box("Invalid Date", {}, runtime::buttons::ok);
    return false;
  }
  return true;
}

// --- tdslist

tdslist::tdslist(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::tdslist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const auto& y = ctx().year;
  output::show_date(u.from, y.org_fdt);
  // To starts at org_tdt but is cut back to org_end when it lies beyond it; otherwise the starting
  // value itself would fail to_left().
  output::show_date(u.to, !y.org_end.empty() && y.org_tdt > y.org_end ? y.org_end : y.org_tdt);
  period_ = std::make_unique<tds_period>(*this, u.from, u.to);
  u.screen->setEnabled(false);
  u.print->setEnabled(false);
  on_click(u.summary, [this] { kind(1); });
  on_click(u.detail, [this] { kind(2); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

tdslist::~tdslist() = default;

// Picking a kind runs nothing: it sets what later runs use and turns on the two output buttons,
// which then stay on.
void tdslist::kind(int smdt) {
  auto& u = *ui_;
  smdt_ = smdt;
  u.screen->setEnabled(true);
  u.print->setEnabled(true);
  if (smdt == 1)
    chosen(u.summary, u.detail);
  else
    chosen(u.detail, u.summary);
}

std::string tdslist::run(int psf) {
  // smdt_ is 0 until a kind is picked. It is tested here as well because run() can be called
  // without the buttons. The chain stops at the first failure, so a bad period gives one message,
  // not two.
  if (smdt_ == 0 || !period_->from_left() || !period_->to_left()) return {};
  const tds_request q{period_->from(), period_->to(), smdt_, psf};
  // The period goes into the context before tdsrep1() is called, since that receives the context
  // too.
  ctx().doc.fdt = q.fdt;
  ctx().doc.tdt = q.tdt;
  const std::string file = tdsrep1(s_, ctx(), q);
  registers::show_report(prog(), s_, file, psf, {tds_width, smdt_ == 2, 1}, this);
  return file;
}

// --- tdsfeed

// The TDS lines of the period; a typed cell is stored into its voucher line.
class tdsfeed::rows : public platform::area_rows {
 public:
  rows(table::area& a, row_source src, tdsfeed& f) : area_rows(a, std::move(src), &f), f_(f) {}
  // Looks the field up in the cell table, checks a date, stores the value and refreshes the row.
  // Returns false with nothing stored for a field outside the table or for text that is no date.
  bool set_text(int row, const QString& field, const QString& value) override {
    static const std::pair<const char*, tds_cell> cells[] = {{"vou_tdsbk", tds_cell::bank},
                                                             {"vou_tdsbkc", tds_cell::branch},
                                                             {"vou_tdschl", tds_cell::challan},
                                                             {"vou_tdsdt", tds_cell::date}};
    for (auto [col, cell] : cells) {
      if (field != col) continue;
      // Stays at the default for the text cells and for a blank date, so a deposit date can be
      // cleared again.
      base::date day;
      if (cell == tds_cell::date) {
        const QString t = value.trimmed();
        // An unfilled date mask such as "  /  /  " trims to "/  /" and counts as blank, not as a
        // mistyped date.
        if (!t.isEmpty() && t != "/  /") {
          const auto d = base::date::parse_typed(t.toStdString());
          if (!d) {
            f_.msg().box(t.toStdString() + " is not a date", {}, runtime::buttons::ok);
            return false;
          }
          day = *d;
        }
      }
      // Text is put in upper case and turned into the table's stored form; for the date cell it
      // stays empty, because `day` carries the value.
      const std::string text =
          cell == tds_cell::date ? std::string() : platform::stored(value.toUpper(), area());
      // Written at once to the record behind the grid row: there is no separate save step, and
      // leaving the form does not undo it.
      store_deposit(f_.s_, recno(row), cell, text, day);
      refresh_row(row);
      return true;
    }
    return false;
  }

 private:
  tdsfeed& f_;
};

tdsfeed::tdsfeed(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::tdsfeed>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_tdt);
  period_ = std::make_unique<tds_period>(*this, u.from, u.to);
  grid_ = new platform::grid(this);
  ui_->grid_layout->addWidget(grid_, 3, 0, 1, 4);
  // The model reads lines_ through this callback instead of being handed a list, so feed() can
  // assign a new one and then only has to refresh.
  rows_ = new rows(
      data::open(s_, "vou_trn"), [this]() -> const std::vector<uint32_t>& { return lines_; },
      *this);
  // The four columns marked true must each have an entry in the cell table of set_text(), or what
  // is typed there is not stored.
  grid_->bind(rows_, {{"DATE", "vou_date", false, 10},
                      {"AMOUNT", "vou_amt", false, 12},
                      {"BANK NAME", "vou_tdsbk", true, 30},
                      {"BRANCH CODE", "vou_tdsbkc", true, 10},
                      {"CHALLAN NO.", "vou_tdschl", true, 12},
                      {"DEPOSIT DATE", "vou_tdsdt", true, 10}});
  grid_->hide();
  on_click(u.feed, [this] {
    feed();
    into_grid();
  });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

tdsfeed::~tdsfeed() = default;

void tdsfeed::feed() {
  if (!period_->from_left() || !period_->to_left()) return;
  colour(ui_->feed, 255, 255, 128);
  lines_ = tds_rows(s_, period_->from(), period_->to());
  rows_->refresh();
  grid_->show();
}

void tdsfeed::into_grid() {
  // The grid is hidden until a feed has passed the period checks, so a refused first period leaves
  // the focus alone. After an earlier good feed, a refused one still comes here with the old lines
  // listed.
  if (grid_->isHidden()) return;
  grid_->setEnabled(true);
  grid_->setFocus();
  // Column 2 is BANK NAME, the first one that takes typing; an empty list has no cell to go to.
  if (!lines_.empty()) grid_->setCurrentIndex(rows_->index(0, 2));
}

// --- form16a

form16a::form16a(platform::program& prog, table::session& s, output::report_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::form16a>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const auto& c = ctx();
  output::show_date(u.from, c.year.org_fdt);
  output::show_date(u.to, c.year.org_tdt);
  period_ = std::make_unique<tds_period>(*this, u.from, u.to);
  u.prdate->setValidator(new platform::field_entry(platform::field_kind::date, u.prdate));
  u.crno->setValidator(new platform::field_entry(platform::field_kind::number, u.crno));
  output::show_date(u.prdate, base::date::today());
  u.crno->setText("0");
  u.signat->setText(QString::fromStdString(base::alltrim(c.company.org_auth)));
  u.desg->setText(QString::fromStdString(base::alltrim(c.company.org_status)));
  table::area& setup = data::open(s_, "setup");
  setup.go_top();
  QLineEdit* const qtr[] = {u.qtr1, u.qtr2, u.qtr3, u.qtr4};
  for (int i = 0; i < 4; ++i) {
    const std::string col = "qtr" + std::to_string(i + 1) + "no";
    // The box is left as it is when setup has no record or lacks this column.
    if (!setup.eof() && setup.column(col) >= 0)
      qtr[i]->setText(platform::shown(setup.text(col), setup));
  }
  u.p_party->hide();
  u.l_p_party->hide();
  // Off until selective() or all() has settled whose certificates are wanted.
  u.screen->setEnabled(false);
  u.print->setEnabled(false);
  on_click(u.selective, [this] { selective(); });
  on_click(u.all, [this] { all(); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

form16a::~form16a() = default;

namespace {

// Limits the accounts to those with am_tds "Y", in either case. Where the column is missing the
// filter lets no account through, instead of offering them all.
void subject_only(table::area& act) {
  if (act.column("am_tds") < 0) {
    act.set_filter([](const table::area&) { return false; });
    return;
  }
  act.set_filter([](const table::area& a) { return base::upper(a.text("am_tds")) == "Y"; });
}

}  // namespace

void form16a::enable(QPushButton* on, QPushButton* off) {
  ui_->screen->setEnabled(true);
  ui_->print->setEnabled(true);
  chosen(on, off);
}

void form16a::selective() {
  table::area& act = data::open(s_, "actmst");
  if (act.find_order("act_name")) act.set_order("act_name");
  subject_only(act);
  act.go_top();
  s_.select("actmst");
  // The pick comes back as the current record of actmst, not as a return value. When the search
  // form is not registered, the first account under the filter, set by go_top() above, is taken.
  if (prog().forms().has(common::names::search1))
    prog().forms().open(common::names::search1, this,
                        common::search_args{"am_name + ' ! ' + am_town + '! ' + am_code + ' ! ' "
                                            "+ STR(am_clbal,12,2)",
                                            ""});
  table::area& back = s_.select("actmst");
  // At end of file no account was picked: the code becomes empty and certificates() will then make
  // nothing.
  v_.w_pcode = back.eof() ? std::string() : back.text("am_code");
  ui_->p_party->setText(back.eof() ? QString() : platform::shown(back.text("am_name"), back));
  ui_->p_party->show();
  ui_->l_p_party->show();
  v_.ch_sa = v_.smdt = 1;
  enable(ui_->selective, ui_->all);
  ui_->prdate->setFocus();
}

void form16a::all() {
  subject_only(data::open(s_, "actmst"));
  // An earlier w_pcode may still be set; certificates() ignores it while ch_sa is 2.
  v_.smdt = v_.ch_sa = 2;
  enable(ui_->all, ui_->selective);
}

void form16a::run(int psf) {
  auto& u = *ui_;
  if (!period_->from_left() || !period_->to_left()) return;
  v_.psf = psf;
  v_.fdt = period_->from();
  v_.tdt = period_->to();
  v_.wrun_date = typed(u.prdate);
  v_.signat = u.signat->text().toStdString();
  v_.desg = u.desg->text().toStdString();
  // Text that is no number counts as 0, so numbering then begins at 1.
  v_.crno = platform::field_entry::number_of(u.crno->text()).value_or(base::decimal()).to_ll();
  table::area& setup = data::open(s_, "setup");
  // Stored before the certificates are made, because certificates() reads the quarter numbers back
  // from setup and not from the boxes.
  store_quarter_numbers(
      s_, {platform::stored(u.qtr1->text(), setup), platform::stored(u.qtr2->text(), setup),
           platform::stored(u.qtr3->text(), setup), platform::stored(u.qtr4->text(), setup)});
  // certificates() does not advance v_.crno, so both passes of Print give the same numbers and
  // write the same file name.
  for (int i = 0; i < (psf == 2 ? 2 : 1); ++i) certificates();
}

// The certificate program: one certificate a deductee through layout form16a,
// previewed (psf 1) or written as \xlsfile\form16a.pdf and shown (psf 2).
void form16a::certificates() {
  // Counts calls, including one that ends below for want of a deductee.
  ++runs_;
  const std::vector<certificate_row> rows =
      certificate_rows(s_, v_.fdt, v_.tdt, v_.ch_sa == 1 ? v_.w_pcode : std::string());
  // certificate_rows() is given an empty code when all deductees are wanted, so a selection that
  // found nobody must stop here or it would run as "all".
  if (v_.ch_sa == 1 && v_.w_pcode.empty()) return;
  // The cursor stays open after a run; the next one, such as the second pass of Print, must close
  // it before making it again.
  if (s_.used("f16a")) s_.close("f16a");
  table::structure l;
  l.add("code", 'C', 4);
  l.add("name", 'C', 60);
  l.add("pan", 'C', 10);
  l.add("crno", 'N', 8);
  l.add("quarter", 'N', 1);
  l.add("date", 'D', 8);
  l.add("tdson", 'N', 12, 2);
  l.add("tdsamt", 'N', 10, 2);
  l.add("seramt", 'N', 10, 2);
  l.add("eduamt", 'N', 10, 2);
  l.add("challan", 'C', 20);
  l.add("bank", 'C', 30);
  l.add("deposited", 'D', 8);
  table::area& c = s_.create_cursor("f16a", l);
  using table::value;
  long long no = v_.crno;
  std::string last;
  for (const certificate_row& r : rows) {
    // The number rises before use, at each change of code: with crno 100, rows A, A, B get 101,
    // 101, 102. Rows of one deductee must stand together, as A, B, A would take three numbers.
    if (r.code != last) ++no, last = r.code;
    c.append({{"code", value(r.code)},
              {"name", value(r.name)},
              {"pan", value(r.pan)},
              {"crno", value(no)},
              {"quarter", value(r.quarter)},
              {"date", value(r.date)},
              {"tdson", value(r.tdson)},
              {"tdsamt", value(r.tdsamt)},
              {"seramt", value(r.seramt)},
              {"eduamt", value(r.eduamt)},
              {"challan", value(r.challan)},
              {"bank", value(r.bank)},
              {"deposited", value(r.deposited)}});
  }
  table::area& setup = data::open(s_, "setup");
  setup.go_top();
  std::map<std::string, value> vars = {{"WRUN_DATE", value(v_.wrun_date)},
                                       {"SIGNAT", value(v_.signat)},
                                       {"DESG", value(v_.desg)},
                                       {"ORG_TAN", value(ctx().company.org_tan)},
                                       {"ORG_PAN", value(ctx().company.org_pan)}};
  // All four names are set, with empty text where setup has no value, so the layout receives each
  // of them.
  for (int i = 1; i <= 4; ++i) {
    const std::string col = "qtr" + std::to_string(i) + "no";
    vars["QTR" + std::to_string(i) + "NO"] =
        value(!setup.eof() && setup.column(col) >= 0 ? setup.text(col) : std::string());
  }
  const platform::report_document doc = output::layout_report("form16a", c, ctx(), vars);
  // Each output is a callable that may be unset, and is then passed over. The PDF is written
  // before show, which is given the same file.
  if (v_.psf == 2) {
    const std::string file = output::xls_file("form16a.pdf");
    if (out_.pdf) out_.pdf(doc, file);
    if (out_.show) out_.show(file);
  } else if (out_.preview) {
    out_.preview(doc, "Form 16-A");
  }
}

}  // namespace vemo::vat::taxes
