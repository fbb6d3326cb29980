/*
 * Lets the user page through return texts that separate programs write into the cursor vattmp1,
 * and follow a line to the records behind it. A button press goes through show_form, which stores
 * the form's number in ctx.vat.btnval, releases the cursor with detach, runs the form's program
 * and binds the list again with show_list. Printing, e-filing and Enter later read that number to
 * choose what to run. The list's model reads vattmp1 directly, so print and efile_all bracket
 * their program runs with detach and show_list in the same way.
 */
#include "vat/returns/forms/vatform.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "startup/accounting/status.h"
#include "startup/names.h"
#include "ui_vatform.h"
#include "vat/names.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

namespace {

// One menu entry. The button is a pointer to a member of the generated Ui class, so the table can
// be built without a form and applied to whichever instance is open.
struct form_button {
  int btnval;
  QPushButton* Ui::vatform::*button;
  const platform::name<>* program;
  int font_size;
};

// The constructor wires the buttons from this table and show_form looks its program and font size
// up in it. Printing and e-filing have their own switches below, so a new entry here needs a case
// there too.
const std::vector<form_button>& form_buttons() {
  static const std::vector<form_button> b = {
      {1, &Ui::vatform::b_form1, &names::vat1, 16},   {15, &Ui::vatform::b_vat15, &names::vat15, 16},
      {17, &Ui::vatform::b_vat17, &names::vat17, 16}, {18, &Ui::vatform::b_vat18, &names::vat18, 10},
      {19, &Ui::vatform::b_vat19, &names::vat19, 10}, {23, &Ui::vatform::b_vat23, &names::vat23, 11},
      {24, &Ui::vatform::b_vat24, &names::vat24, 10}};
  return b;
}

// The program Print runs for a form shown; nullptr for none (VAT-17).
const platform::name<>* print_program(int btnval) {
  switch (btnval) {
    case 1: return &names::vat1;
    case 15: return &names::vat15;
    case 18: return &names::vat18;
    case 19: return &names::vat19;
    case 23: return &names::vat23;
    case 24: return &names::vat24;
    // 20 and 99 have no entry in form_buttons, so show_form never stores them; these cases serve a
    // btnval set elsewhere.
    case 20: return &names::vat20;
    case 99: return &names::vatchl;
    default: return nullptr;
  }
}

// A null result makes efile() do nothing, as for 17, 20 and 99.
const platform::name<>* efile_program(int btnval) {
  switch (btnval) {
    case 1: return &names::efile1;
    case 15: return &names::efile15;
    case 18: return &names::efile18;
    case 19: return &names::efile19;
    case 23: return &names::efile23;
    case 24: return &names::efile24;
    default: return nullptr;
  }
}

// Enter on a line goes to the form; other keys move as in every grid.
class text_list : public platform::grid {
 public:
  text_list(QWidget* parent, std::function<void()> enter) : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Return and the keypad's Enter are separate keys in Qt. Both are consumed here, so the grid's
    // own handling does not see them.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      enter_();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void()> enter_;
};

}  // namespace

table::area& create_vattmp1(table::session& s) {
  table::structure l;
  l.add("detail", 'C', 200);
  l.add("code", 'C', 4);
  l.add("vno", 'N', 6);
  l.add("vdate", 'D', 8);
  l.add("vtype", 'C', 2);
  return s.create_cursor("vattmp1", l);
}

vatform::vatform(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatform>()) {
  setModal(true);
  setSizeGripEnabled(true);
  auto& u = *ui_;
  u.setupUi(this);
  list_ = new text_list(this, [this] { run([this] { enter(); }); });
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list has one column, detail, so stretching the last section gives the text the full width.
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->horizontalHeader()->hide();
  list_->verticalHeader()->hide();
  list_->setTextElideMode(Qt::ElideNone);
  list_->setWordWrap(false);
  u.list_place->addWidget(list_);
  // As wide and tall as the screen allows: the forms' lines are long.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // The designed size is the lower bound. With 1920 by 1080 available, the form becomes at least
    // 1880 by 1020.
    resize(std::max(width(), room.width() - 40), std::max(height(), room.height() - 60));
  }

  for (const form_button& b : form_buttons()) {
    QPushButton* button = u.*(b.button);
    on_click(button, [this, v = b.btnval] { show_form(v); });
    button->setEnabled(prog.forms().has(*b.program));
  }
  // Must follow the loop, which would enable the button if a program were registered under that
  // name.
  u.b_vat17->setEnabled(false);  // no program makes VAT-17
  on_click(u.print_button, [this] { print(); });
  on_click(u.efile, [this] { efile(); });
  on_click(u.efile_all, [this] { efile_all(); });
  on_click(u.exit_button, [this] { close(); });
  set_cancel(u.exit_button);
  link(u.portal_address, names::vatuplod);

  // The list needs a cursor to bind to before the first form program has run.
  if (!s_.used("vattmp1")) create_vattmp1(s_);
  show_list(16);
  run([this] { show_form(15); });
}

vatform::~vatform() {
  // The list is a child widget, deleted by the QWidget base after the members, so it outlives
  // rows_. Dropping the model first keeps it from pointing at a destroyed one.
  list_->setModel(nullptr);
}

void vatform::detach() {
  // The view must leave the model before reset() destroys it. Until show_list runs again, rows_ is
  // null, which resizeEvent and enter check.
  list_->setModel(nullptr);
  rows_.reset();
}

void vatform::run_program(std::string_view name) {
  // An unregistered name is passed over silently, and the caller goes on with whatever vattmp1
  // holds.
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

void vatform::show_list(int font_size) {
  if (!s_.used("vattmp1")) create_vattmp1(s_);
  table::area& lines = s_.select("vattmp1");
  auto rows = std::make_unique<output::report_rows>(lines, false, nullptr);
  // The list is bound to the new model before the move below destroys the old one, so it has no
  // moment with a dead model.
  list_->bind(rows.get(), {{QString(), "detail"}});
  rows_ = std::move(rows);
  font_size_ = font_size;
  fit_font();
  list_->setEnabled(true);
  if (rows_->row_total() > 0) list_->setCurrentIndex(rows_->index(0, 0));
  list_->setFocus();
}

// Finds the longest trimmed detail line, then steps the point size down from the form's own until
// a line of that length fits. The scan moves the cursor, so the record number is saved and
// restored, unless it lay outside the existing records.
void vatform::fit_font() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  size_t longest = 0;
  if (table::area* lines = s_.find("vattmp1")) {
    const uint32_t at = lines->recno();
    lines->scan([&](table::area& l) {
      longest = std::max(longest, base::rtrim(l.get("detail").text()).size());
    });
    if (at >= 1 && at <= lines->reccount()) lines->go(at);
  }
  // The list spans the form but for the layout's margins and a scroll bar.
  const int room = width() - 60;
  // In a monospaced font a row of zeros is as wide as any text of that length, so one measurement
  // stands for the longest line.
  const QString line(static_cast<qsizetype>(longest), QChar('0'));
  int size = font_size_;
  // 7 points is the floor and is taken without measuring: from 10 the loop tries 10, 9 and 8, then
  // settles on 7 even if the line is still too wide.
  for (; size > 7; --size) {
    f.setPointSize(size);
    if (QFontMetrics(f).horizontalAdvance(line) <= room) break;
  }
  f.setPointSize(size);
  list_->setFont(f);
  list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 2);
}

void vatform::resizeEvent(QResizeEvent* e) {
  form::resizeEvent(e);
  // Between detach and show_list the cursor may be half rebuilt, so a resize then must not scan
  // it; show_list fits the font itself.
  if (rows_) fit_font();
}

void vatform::show_form(int btnval) {
  for (const form_button& b : form_buttons()) {
    // A number without a table entry falls out of the loop, leaving the context and the list as
    // they were.
    if (b.btnval != btnval) continue;
    ctx().vat.btnval = btnval;
    // The list lets go of vattmp1 while the program makes it anew.
    detach();
    if (b.btnval != 17) run_program(b.program->text);
    show_list(b.font_size);
    // The bills whose tax is off their rate, when the form's program found any.
    if (btnval == 18 || btnval == 23 || btnval == 24)
      if (table::area* e = s_.find("errvat");
          e && e->reccount() > 0 && prog().forms().has(names::vaterr)) {
        prog().forms().open(names::vaterr, this, btnval);
        // The opened form may leave another work area selected, so vattmp1 is made current again.
        s_.select("vattmp1");
      }
    // Taxable parties without a TIN: the TINs typed into the accounts, from the first.
    if (btnval == 23 || btnval == 24)
      if (table::area* m = s_.find("tinmiss");
          m && m->reccount() > 0 && prog().forms().has(names::filltin)) {
        m->go_top();
        const std::string code = base::alltrim(m->text("code"));
        table::area& act = data::open(s_, "actmst");
        data::set_order(act, "act_code");
        // The accounts are positioned on the first party listed in tinmiss before the form opens.
        // A code missing from actmst falls back to the first account instead of leaving the table
        // at its end.
        if (!act.seek(table::value(code))) act.go_top();
        prog().forms().open(names::filltin, this);
        s_.select("vattmp1");
      }
    return;
  }
}

void vatform::print() {
  const platform::name<>* p = print_program(ctx().vat.btnval);
  if (!p) return;
  // The destructor puts psf back to 1 on every way out, including an exception from the program,
  // so a later run does not inherit the printer setting.
  struct back_to_screen {
    runtime::vat_return_vars& v;
    ~back_to_screen() { v.psf = 1; }
  } screen{ctx().vat};
  ctx().vat.psf = 2;
  detach();
  run_program(p->text);
  const QModelIndex was = list_->currentIndex();
  show_list(font_size_);
  if (was.isValid() && was.row() < rows_->row_total()) list_->setCurrentIndex(was);
}

void vatform::efile() {
  if (const platform::name<>* p = efile_program(ctx().vat.btnval)) run_program(p->text);
}

void vatform::efile_all() {
  const int shown = ctx().vat.btnval;
  const QModelIndex was = list_->currentIndex();
  const int font_size = font_size_;
  detach();
  for (const auto* p : {&names::vat1, &names::efile1, &names::vat15, &names::efile15, &names::vat18,
                        &names::efile18, &names::vat19, &names::efile19, &names::vat23,
                        &names::efile23, &names::vat24, &names::efile24})
    run_program(p->text);
  // Restored in case one of the programs changed it, since Print and Enter depend on it.
  ctx().vat.btnval = shown;
  // The text shown is the shown form's again.
  for (const form_button& b : form_buttons())
    if (b.btnval == shown && b.btnval != 17) run_program(b.program->text);
  show_list(font_size);
  if (was.isValid() && was.row() < rows_->row_total()) list_->setCurrentIndex(was);
}

// Computes the accounts behind one figure into the cursor detail and shows them. The computation
// covers the whole quarter from quarter_period, while the document dates set below are those of
// the return. Outside quarters 1 to 4 nothing happens. The caption gets the quarter appended, as
// in "Sale Detail For Quarter 2".
void vatform::figure(const char* code, const char* caption) {
  runtime::context& c = ctx();
  const int q = c.vat.cqtr;
  if (q < 1 || q > 4) return;
  const period p = quarter_period(c.year.org_fy, q);
  startup::frncalc(s_, c, msg(), code, startup::quarter_figure{q, p.from, p.to});
  s_.select("detail").go_top();
  c.status.detcap = std::string(caption) + std::to_string(q);
  c.doc.preop = "N";
  // A statement opened from the detail covers the return's period.
  c.doc.fdt = c.vat.fdt;
  c.doc.tdt = c.vat.tdt;
  if (prog().forms().has(startup::names::detshow))
    prog().forms().open(startup::names::detshow, this);
  s_.select("vattmp1");
}

void vatform::enter() {
  const QModelIndex i = list_->currentIndex();
  // go() moves vattmp1 to the highlighted line's record, so the column reads below concern that
  // line.
  if (!rows_ || !i.isValid() || !rows_->go(i.row())) return;
  table::area& line = s_.select("vattmp1");
  // The programs remake vattmp1, so a column may be absent; it then reads as empty text.
  auto text = [&](const char* col) {
    return line.column(col) < 0 ? std::string() : line.text(col, table::trimmed::none);
  };
  const std::string code = text("code");
  const int shown = ctx().vat.btnval;
  if (shown == 23 || shown == 24) {
    if (!base::rtrim(code).empty()) run_program(shown == 23 ? names::blist.text : names::blist1.text);
  } else if (shown == 18 || shown == 19) {
    if (line.column("vno") < 0) return;
    const long vno = static_cast<long>(line.number("vno").to_ll());
    // A line without a voucher number has nothing to open.
    if (vno == 0) return;
    if (prog().forms().has(startup::names::voucher))
      prog().forms().open(startup::names::voucher, this,
                          {vno, line.day("vdate"), base::rtrim(text("vtype"))});
  } else if (shown == 1) {
    // On this form the line's code is not looked at: Enter on any line opens the sale detail.
    figure("qsale", "Sale Detail For Quarter ");
  } else if (shown == 15) {
    // Padding to four places lets short codes match: "PAY" becomes "PAY " and "CST" becomes "CST
    // ".
    const std::string c4 = base::padr(code, 4);
    if (c4 == "SALE") figure("qsale", "Sale Detail For Quarter ");
    else if (c4 == "PURC") figure("qpur", "Purchase Detail For Quarter ");
    else if (c4 == "OVAT") figure("qovat", "Vat Output Detail For Quarter ");
    else if (c4 == "IVAT") figure("qinvat", "Input Vat Detail For Quarter ");
    else if (c4 == "CST ") figure("qcst", "CST Payable For Quarter ");
    else if (c4 == "ENTX") figure("qentry", "Entry Tax For Quarter ");
    else if (c4 == "WORK") figure("QDET", "DETAIL OF ALL SALE/PURCHASE/VAT/CST For Quarter ");
    else if (c4 == "PAY ") {
      table::area& vat15 = data::open(s_, "vat15");
      // With no row for the quarter, skipping past the last record leaves vat15 at its end.
      // vatinfo takes that as row 0, so its boxes do not show another quarter's figures.
      if (!find_quarter(vat15, ctx().vat.cqtr)) vat15.go_bottom(), vat15.skip();
      prog().forms().open(startup::names::vatinfo, this);
      s_.select("vattmp1");
    }
  }
  list_->setFocus();
}

}  // namespace vemo::vat
