/*
 * Fills the boxes of the tax deposit challans from their stored rows, keeps the totals in step
 * while the user types, and on a print button stores the boxes and sends the challan to a report
 * layout. In both screens `shown()` is the one place where boxes become a challan, and saving goes
 * through it. Data then runs from the challan into a one-row cursor "chltmp" and from there, with
 * some named values, into the layout. The challan is stored before it is laid out. `send` finally
 * picks between preview and PDF.
 */
#include "vat/challans/forms/taxchl.h"

#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QRadioButton>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "ui_serchl.h"
#include "ui_taxchl.h"
#include "platform/forms/table_text.h"

namespace vemo::vat::challans {

namespace {

using base::decimal;
using platform::field_entry;
using platform::field_kind;
using table::value;

// Text that cannot be read as a number, such as an empty box, gives a default decimal instead of
// an error, so sums can run while boxes are still unfilled.
decimal number_in(const QLineEdit* e) {
  return field_entry::number_of(e->text()).value_or(decimal());
}
// Shown without decimals, matching the zero decimals the amount boxes of both screens accept.
void show_number(QLineEdit* e, const decimal& v) { e->setText(QString::fromStdString(v.str(0))); }
// A box without a readable date gives an empty date, which callers pass on as it is.
base::date date_in(const QLineEdit* e) { return output::typed_date(e).value_or(base::date()); }
std::string text_in(const QLineEdit* e) { return e->text().toStdString(); }
QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}

const char* const preview_title = "Vemo+ Report Preview";

// The live row of `table` as a one-row cursor for a layout.
table::area& one_row(table::session& s, const char* table) {
  table::area& t = data::open(s, table);
  // A cursor of this name may be left from an earlier print, and the other challan screens use the
  // same name, so it is closed before a new one is created.
  if (s.used("chltmp")) s.close("chltmp");
  table::area& one = s.create_cursor("chltmp", t.layout());
  // The blank record is added first, so the layout has one row to print even when the table holds
  // no undeleted record.
  one.append_blank();
  // Records count from 1. Deleted ones are skipped and the loop stops at the first live one: with
  // record 1 deleted and record 2 live, record 2 is copied and later ones are not looked at.
  for (uint32_t r = 1; r <= t.reccount(); ++r) {
    t.go(r);
    if (t.deleted()) continue;
    one.gather(t.scatter());
    break;
  }
  return one;
}

// The PAN the advance tax challan prints: the row's own, else the one the menu
// prepared, else the company's.
std::string pan_of(const table::area& row, const runtime::context& c) {
  // The column is looked up before it is read, because the row takes the layout of whichever table
  // it came from and that may have no `pan`.
  if (row.column("pan") >= 0 && !base::alltrim(row.text("pan")).empty()) return row.text("pan");
  return base::alltrim(c.upkeep.pan).empty() ? c.company.org_pan : c.upkeep.pan;
}

// A layout previewed, or written as PDF in \xlsfile\ and shown.
void send(const output::report_outputs& out, const platform::report_document& doc, bool pdf,
          const std::string& pdf_name) {
  // The three outputs are optional callbacks, and one that is not set is passed over silently. The
  // PDF is written before it is shown, under the same path.
  if (pdf) {
    const std::string file = output::xls_file(pdf_name);
    if (out.pdf) out.pdf(doc, file);
    if (out.show) out.show(file);
  } else if (out.preview) {
    out.preview(doc, preview_title);
  }
}

// An amount box of `digits` whole digits: refused when wider, naming the
// largest amount; otherwise `then` runs.
template <class F>
bool amount_left(platform::form& f, QLineEdit* e, int digits, F then) {
  // On a refusal `then` does not run, so the total keeps its last value, and false tells the form
  // that the box may not be left. With 8 digits 99999999 still fits and 100000000 does not.
  if (const auto r = amount_refusal(number_in(e), digits)) {
    f.msg().box(*r, {}, runtime::buttons::ok);
    return false;
  }
  then();
  return true;
}

}  // namespace

// Builds either screen from one shared design: `kind_` decides the captions, which widgets are
// visible and which table is read. The boxes are filled before the handlers are attached.
taxchl::taxchl(platform::program& prog, table::session& s, output::report_outputs out, kind k,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      kind_(k),
      ui_(std::make_unique<Ui::taxchl>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool tds = kind_ == kind::tds;
  setWindowTitle(tds ? "TDS Challan" : "Advance Tax Challan");
  u.title->setText(tds ? "TDS CHALLAN" : "ADVANCE TAX CHALLAN");
  u.ass_year->setText(q("Ass. Year " + ass_year(ctx().year.org_fy)));
  QRadioButton* const taxes[] = {u.r_tax1, u.r_tax2, u.r_tax3};
  QRadioButton* const pays[] = {u.r_pay1, u.r_pay2, u.r_pay3, u.r_pay4, u.r_pay5, u.r_pay6};
  // The length of these lists also decides how many radio buttons show. Their order must match the
  // code arrays further down and in `shown()`, since a button and its code are paired by position.
  const std::vector<const char*> tax_texts =
      tds ? std::vector<const char*>{"Company Deductees  (0020)", "Non Company Deductees (0021)"}
          : std::vector<const char*>{"Income Tax (0021)", "Wealth Tax( (0032)",
                                     "Corporation Tax (0020)"};
  const std::vector<const char*> pay_texts =
      tds ? std::vector<const char*>{"TDS", "TCS"}
          : std::vector<const char*>{"Advance Tax (100)",
                                     "Self Ass. Tax (300)",
                                     "Tax on Regular Payment(400)",
                                     "Surtax (102)",
                                     "Tax on Distributed Profit (106)",
                                     "Tax on Distributed Income (107)"};
  // Buttons without a text are hidden: the TDS screen has two tax texts, so `i` = 2 hides the
  // third button.
  for (size_t i = 0; i < 3; ++i) {
    taxes[i]->setVisible(i < tax_texts.size());
    if (i < tax_texts.size()) taxes[i]->setText(tax_texts[i]);
  }
  for (size_t i = 0; i < 6; ++i) {
    pays[i]->setVisible(i < pay_texts.size());
    if (i < pay_texts.size()) pays[i]->setText(pay_texts[i]);
  }
  // These belong to the TDS screen alone, while the Screen and Print buttons below belong to the
  // advance tax screen. Hidden widgets still exist, so code may read them for either kind.
  for (QWidget* w : std::initializer_list<QWidget*>{u.pay_sec, u.l_pay_sec, u.choice200, u.pdf,
                                                    u.section, u.preview})
    w->setVisible(tds);
  for (QWidget* w : std::initializer_list<QWidget*>{u.screen, u.print}) w->setVisible(!tds);

  // Eight whole digits, no decimals. The limit of 8 passed to `amount_left` below has to change
  // together with this width.
  for (QLineEdit* e : {u.tax, u.ser, u.int_, u.pen, u.edu, u.oth, u.net}) {
    auto* v = new platform::field_entry(field_kind::number, e);
    v->set_width(8, 0);
    e->setValidator(v);
  }
  for (QLineEdit* e : {u.chq_dt, u.dep_date})
    e->setValidator(new platform::field_entry(field_kind::date, e));
  for (QLineEdit* e : {u.mod_pay, u.ch_dd, u.drawn, u.pay_sec})
    e->setValidator(new platform::field_entry(field_kind::upper, e));

  if (tds) ensure_pay_sec(s_);
  // Both loaders return the same challan type, so the boxes are filled by common code and only the
  // name, the section and the options depend on the kind.
  const tax_challan c = tds ? load_tdsdep(s_) : load_it_dep(s_);
  show_number(u.tax, c.tax);
  show_number(u.ser, c.ser);
  show_number(u.int_, c.int_);
  show_number(u.pen, c.pen);
  show_number(u.edu, c.edu);
  show_number(u.oth, c.oth);
  show_number(u.net, c.net());
  u.mod_pay->setText(q(c.mod_pay));
  u.ch_dd->setText(q(c.ch_dd));
  output::show_date(u.chq_dt, c.chq_dt);
  output::show_date(u.dep_date, c.dep_date);
  u.drawn->setText(q(c.drawn));
  u.pay_sec->setText(q(c.pay_sec));
  // A blank stored name is replaced by the one in the upkeep data. The TDS screen leaves this box
  // unfilled here, and `print` falls back to the company name when it is blank.
  if (!tds)
    u.name1->setText(q(base::alltrim(c.name1).empty() ? base::alltrim(ctx().upkeep.nm)
                                                      : base::alltrim(c.name1)));
  // Anything but "NC" or "TC" selects the first button, so a row with blank types still opens with
  // one tax and one payment option chosen.
  if (tds) {
    (c.tax_type == "NC" ? u.r_tax2 : u.r_tax1)->setChecked(true);
    (c.pay_type == "TC" ? u.r_pay2 : u.r_pay1)->setChecked(true);
  } else {
    const char* const tt[] = {"IT", "WT", "CT"};
    const char* const pt[] = {"AT", "SA", "RP", "ST", "DP", "DI"};
    // The first buttons are checked before the stored codes are compared, so a blank or unknown
    // code leaves "IT" and "AT". A stored "RP" matches at index 2 and checks the third payment
    // button.
    taxes[0]->setChecked(true);
    pays[0]->setChecked(true);
    for (size_t i = 0; i < 3; ++i)
      if (c.tax_type == tt[i]) taxes[i]->setChecked(true);
    for (size_t i = 0; i < 6; ++i)
      if (c.pay_type == pt[i]) pays[i]->setChecked(true);
  }
  // The (200)/(400) choice is not part of the challan, so each opening of the screen starts again
  // at (200).
  u.r_200->setChecked(true);

  // The pointer `e` is captured by value so that each handler checks its own box. Escape skips the
  // check, so a refused amount does not hold the user in the screen.
  for (QLineEdit* e : {u.tax, u.ser, u.int_, u.pen, u.edu, u.oth})
    field(e, {.valid = [this, e](Qt::Key) { return amount_left(*this, e, 8, [this] { total(); }); },
              .skip_valid_on_escape = true});
  for (QLineEdit* e : {u.name1, u.pay_sec})
    field(e, {.valid =
                  [this](Qt::Key) {
                    total();
                    return true;
                  },
              .skip_valid_on_escape = true});
  // A refused mode shows the reason and returns false; the total does not depend on this box and
  // is left alone.
  field(u.mod_pay, {.valid =
                        [this](Qt::Key) {
                          if (const auto r = mode_refusal(text_in(ui_->mod_pay))) {
                            msg().box(*r, {}, runtime::buttons::ok);
                            return false;
                          }
                          return true;
                        },
                    .skip_valid_on_escape = true});
  // Preview and Screen both pass 1. Only one of the two is visible, depending on the kind, so the
  // shared handler value causes no clash.
  on_click(u.preview, [this] { save(1); });
  on_click(u.screen, [this] { save(1); });
  on_click(u.print, [this] { save(2); });
  on_click(u.section, [this] { chart(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.tax->setFocus();
}

taxchl::~taxchl() = default;

// Adds the six amount boxes anew each time instead of adjusting the old total, so repeated calls
// are harmless. Tax 5000, `ser` 500 and `edu` 165 with the rest empty give 5665.
void taxchl::total() {
  auto& u = *ui_;
  show_number(u.net, number_in(u.tax) + number_in(u.ser) + number_in(u.int_) + number_in(u.pen) +
                         number_in(u.edu) + number_in(u.oth));
}

// The Total box is not read, because the challan works out its own net from the six amounts. Texts
// are put in upper case except the name, which stays as typed.
tax_challan taxchl::shown() const {
  auto& u = *ui_;
  tax_challan c;
  c.tax = number_in(u.tax);
  c.ser = number_in(u.ser);
  c.int_ = number_in(u.int_);
  c.pen = number_in(u.pen);
  c.edu = number_in(u.edu);
  c.oth = number_in(u.oth);
  c.mod_pay = base::upper(text_in(u.mod_pay));
  c.ch_dd = base::upper(text_in(u.ch_dd));
  c.chq_dt = date_in(u.chq_dt);
  c.dep_date = date_in(u.dep_date);
  c.drawn = base::upper(text_in(u.drawn));
  c.name1 = text_in(u.name1);
  if (kind_ == kind::tds) {
    c.pay_sec = base::upper(text_in(u.pay_sec));
    // The second button gives "NC" or "TC", and every other state gives the first code, the
    // reverse of how the constructor checks the buttons.
    c.tax_type = u.r_tax2->isChecked() ? "NC" : "CT";
    c.pay_type = u.r_pay2->isChecked() ? "TC" : "TD";
  } else {
    const char* const tt[] = {"IT", "WT", "CT"};
    const char* const pt[] = {"AT", "SA", "RP", "ST", "DP", "DI"};
    const QRadioButton* const taxes[] = {u.r_tax1, u.r_tax2, u.r_tax3};
    const QRadioButton* const pays[] = {u.r_pay1, u.r_pay2, u.r_pay3, u.r_pay4, u.r_pay5, u.r_pay6};
    // Starting from the first codes means neither type is left empty if no button is checked. The
    // arrays repeat those in the constructor and must keep the same order, or a stored code would
    // come back on another button.
    c.tax_type = tt[0];
    c.pay_type = pt[0];
    for (size_t i = 0; i < 3; ++i)
      if (taxes[i]->isChecked()) c.tax_type = tt[i];
    for (size_t i = 0; i < 6; ++i)
      if (pays[i]->isChecked()) c.pay_type = pt[i];
  }
  return c;
}

// The total is refreshed first, since a print button can be reached without a box handler having
// run. Storing comes before printing because `print` reads the row back from the table.
void taxchl::save(int psf) {
  total();
  const tax_challan c = shown();
  if (kind_ == kind::tds)
    store_tdsdep(s_, c);
  else
    store_it_dep(s_, c);
  print(psf, c);
}

// The amounts on paper come from the stored row; `c` supplies only the name. The counter goes up
// for each call, before any output is made, so it counts attempts.
void taxchl::print(int psf, const tax_challan& c) {
  ++printed_;
  const bool tds = kind_ == kind::tds;
  table::area& row = one_row(s_, tds ? "tdsdep" : "it_dep");
  const auto& co = ctx().company;
  const std::string name = base::alltrim(c.name1).empty() ? co.org_name : c.name1;
  // Values the layout needs that are not taken from the row. `TDSCHOICE` is 2 when (400) is
  // checked, otherwise 1; `CHOICE` is 1 only on the TDS screen with the PDF box ticked.
  const std::map<std::string, value> vars = {
      {"ASS_YEAR", value(ass_year(ctx().year.org_fy))},
      {"NAME1", value(name)},
      {"TDSCHOICE", value(decimal(ui_->r_400->isChecked() ? 2 : 1))},
      {"CHOICE", value(decimal(tds && ui_->pdf->isChecked() ? 1 : 0))},
      {"PSF", value(decimal(psf))},
      {"ORG_ADD1", value(co.org_add1)},
      {"ORG_ADD2", value(co.org_add2)},
      {"ORG_PAN", value(co.org_pan)},
      {"ORG_TAN", value(co.org_tan)},
      {"PANNO", value(pan_of(row, ctx()))}};
  const std::string layout = tds ? "tdschl" : "itdepchl";
  const platform::report_document doc = output::layout_report(layout, row, ctx(), vars);
  // The PDF decision differs by kind: on the TDS screen the tick box decides, on the advance tax
  // screen Print (`psf` 2) writes the PDF and Screen (1) previews.
  const bool pdf = tds ? ui_->pdf->isChecked() : psf == 2;
  send(out_, doc, pdf, tds ? "TDSCHL.pdf" : "ITDEPCHL.pdf");
}

// The chart is for reading only: the line picked is not used and the Section box stays as it was.
// The fixed-pitch font keeps the columns of the lines aligned.
void taxchl::chart() {
  std::vector<platform::choice> lines;
  for (const std::string& l : section_chart()) lines.push_back({q(l)});
  platform::choice_list c(prog(), "List of TDS SECTION CODE", lines, 0, this);
  c.list()->setFont(QFont("Courier New", 12));
  c.choose();
}

// --- serchl

serchl::serchl(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::serchl>()) {
  // The six codes and amounts are handled as arrays paired by index, so box `code3` always goes
  // with `amt3`. The design must be set up before these arrays take its pointers.
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  QLineEdit* const codes[] = {u.code1, u.code2, u.code3, u.code4, u.code5, u.code6};
  QLineEdit* const amts[] = {u.amt1, u.amt2, u.amt3, u.amt4, u.amt5, u.amt6};
  for (QLineEdit* e :
       {u.ass_code, u.comm_code, u.comm_name, u.div_code, u.range_code, u.mod, u.modnm, u.drawn})
    e->setValidator(new platform::field_entry(field_kind::upper, e));
  for (QLineEdit* e : codes) e->setValidator(new platform::field_entry(field_kind::upper, e));
  u.moddt->setValidator(new platform::field_entry(field_kind::date, u.moddt));
  const service_challan c = load_serchl(s_);
  u.ass_code->setText(q(c.ass_code));
  u.comm_code->setText(q(c.comm_code));
  u.comm_name->setText(q(c.comm_name));
  u.div_code->setText(q(c.div_code));
  u.range_code->setText(q(c.range_code));
  for (size_t i = 0; i < 6; ++i) {
    auto* v = new platform::field_entry(field_kind::number, amts[i]);
    // Ten whole digits, the same limit as in the handler below and the same width as the `sr_amt`
    // columns in `save()`.
    v->set_width(10, 0);
    amts[i]->setValidator(v);
    codes[i]->setText(q(c.code[i]));
    show_number(amts[i], c.amt[i]);
    // A copy of the pointer for the handler to capture, as `amts` and `i` no longer exist when the
    // box is left.
    QLineEdit* e = amts[i];
    field(e,
          {.valid = [this, e](Qt::Key) { return amount_left(*this, e, 10, [this] { total(); }); },
           .skip_valid_on_escape = true});
  }
  u.mod->setText(q(c.mod));
  u.modnm->setText(q(c.modnm));
  output::show_date(u.moddt, c.moddt);
  u.drawn->setText(q(c.drawn));
  // Called only after all six pairs are filled, since `total()` reads every box through `shown()`.
  total();
  on_click(u.preview, [this] { save(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
  u.ass_code->setFocus();
}

serchl::~serchl() = default;

// Texts are taken as the boxes hold them; `save()` puts them in upper case for the layout's row.
service_challan serchl::shown() const {
  auto& u = *ui_;
  const QLineEdit* const codes[] = {u.code1, u.code2, u.code3, u.code4, u.code5, u.code6};
  const QLineEdit* const amts[] = {u.amt1, u.amt2, u.amt3, u.amt4, u.amt5, u.amt6};
  service_challan c;
  c.ass_code = text_in(u.ass_code);
  c.comm_code = text_in(u.comm_code);
  c.comm_name = text_in(u.comm_name);
  c.div_code = text_in(u.div_code);
  c.range_code = text_in(u.range_code);
  for (size_t i = 0; i < 6; ++i) {
    c.code[i] = text_in(codes[i]);
    c.amt[i] = number_in(amts[i]);
  }
  c.mod = text_in(u.mod);
  c.modnm = text_in(u.modnm);
  c.moddt = date_in(u.moddt);
  c.drawn = text_in(u.drawn);
  return c;
}

// Builds the whole challan from the boxes and lets it add its amounts, so the screen and the
// printed `STR_AMT` use the same sum.
void serchl::total() { show_number(ui_->total, shown().total()); }

void serchl::save() {
  const service_challan c = shown();
  store_serchl(s_, c);
  // The challan as stored, in the setup columns' names, whichever setup has.
  if (s_.used("chltmp")) s_.close("chltmp");
  // The row's structure is built here by hand, so each name added below must also appear in
  // `vals`, spelled the same way.
  table::structure l;
  for (const char* col : {"ass_code", "comm_code", "comm_name", "div_code", "range_code", "sr_mod",
                          "sr_modnm", "sr_drawn"})
    l.add(col, 'C', 40);
  l.add("sr_moddt", 'D', 8);
  // The columns number from 1 while the challan's arrays start at 0: `code[0]` and `amt[0]` fill
  // `sr_code1` and `sr_amt1`.
  for (int i = 1; i <= 6; ++i) {
    l.add("sr_code" + std::to_string(i), 'C', 4);
    l.add("sr_amt" + std::to_string(i), 'N', 10);
  }
  table::area& row = s_.create_cursor("chltmp", l);
  table::changes vals = {{"ass_code", value(c.ass_code)},     {"comm_code", value(c.comm_code)},
                         {"comm_name", value(c.comm_name)},   {"div_code", value(c.div_code)},
                         {"range_code", value(c.range_code)}, {"sr_mod", value(c.mod)},
                         {"sr_modnm", value(c.modnm)},        {"sr_drawn", value(c.drawn)},
                         {"sr_moddt", value(c.moddt)}};
  for (size_t i = 0; i < 6; ++i) {
    vals.emplace_back("sr_code" + std::to_string(i + 1), value(c.code[i]));
    vals.emplace_back("sr_amt" + std::to_string(i + 1), value(c.amt[i]));
  }
  // The values are changed in place through the reference. Only text is touched; the date and the
  // amounts keep their type for their columns.
  for (auto& [k, v] : vals)
    if (v.type() == table::value::kind::text) v = value(base::upper(v.text()));
  row.append(vals);
  // The row has no column for the total or its words, so both are passed to the layout by name.
  const std::map<std::string, value> vars = {{"STR_AMT", value(c.total())},
                                             {"NETAMT", value(c.netamt())}};
  const platform::report_document doc = output::layout_report("serchl", row, ctx(), vars);
  send(out_, doc, ui_->pdf->isChecked(), "SERVCHL.pdf");
}

}  // namespace vemo::vat::challans
