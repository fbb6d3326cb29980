/*
 * Collects the cash book's options from the form, writes the book to a file and delivers it. Each
 * button calls the same run with its own output letter. The file's text is also loaded into the
 * cursor cb for every output, and the screen output then opens the viewer over it. Opening the
 * form closes all tables of the session first, so it cannot share them with a form already at
 * work.
 */
#include "ledger/books/forms/cb.h"

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_cb.h"

namespace vemo::ledger::books {

namespace {

// An unreadable or empty date turns into a default base::date and goes into the options as such,
// since this form refuses nothing.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
std::string text(const QLineEdit* e) { return e->text().toStdString(); }
// toInt gives 0 for text that is no whole number: " 12 " becomes 12, an empty box 0.
int number(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

cb::cb(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::cb>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  s.close_all();
  data::open_all(s, {"actmst", "vou_trn"});
  table::structure l;
  l.add("narr", 'C', 150);
  s.create_cursor("cb", l);
  using platform::field_entry;
  using platform::field_kind;
  for (QLineEdit* e : {u.dt, u.dt1}) e->setValidator(new field_entry(field_kind::date, e));
  u.ppn->setValidator(new field_entry(field_kind::upper, u.ppn));
  for (QLineEdit* e : {u.skp, u.skpt}) e->setValidator(new field_entry(field_kind::number, e));
  const auto& y = ctx().year;
  u.dt->setText(QString::fromStdString(y.org_fdt.dmy()));
  u.dt1->setText(QString::fromStdString(y.org_tdt.dmy()));
  u.ppn->setText("Y");
  u.p_skip->setText("N");
  u.cbpty->setText("N");
  u.skp->setText("0");
  u.skpt->setText("0");
  u.odev->setText("B");
  u.pg->setText(QString(50, ' '));
  on_click(u.screen, [this] { run('S'); });
  on_click(u.print, [this] { run('P'); });
  on_click(u.file, [this] { run('F'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.dt->setFocus();
}

// Placed where ui_cb.h makes Ui::cb complete, as the unique_ptr member requires for its deletion.
cb::~cb() = default;

// Reads the boxes afresh at each run and changes no state. Only ppn is raised to upper case here;
// the other letters and the page list pass on as typed, blanks included.
cash_book_options cb::options() const {
  const auto& u = *ui_;
  cash_book_options o;
  o.dt = typed(u.dt);
  o.dt1 = typed(u.dt1);
  o.ppn = base::upper(text(u.ppn));
  o.p_skip = text(u.p_skip);
  o.cbpty = text(u.cbpty);
  o.pages.skip_from = number(u.skp);
  o.pages.skip_to = number(u.skpt);
  o.pages.parity = text(u.odev);
  o.pages.pages = text(u.pg);
  return o;
}

// The output letter goes both into the options and into the shared context, so the two agree while
// the book is built.
void cb::run(char psf) {
  cash_book_options o = options();
  o.psf = std::string(1, psf);
  ctx().output.psf = o.psf;
  const auto file = cash_book(sv_.session, ctx(), msg(), o);
  // The constructor's cursor is reused while it is still open. If it has been closed since, one of
  // the same structure is made, so the viewer finds the same narr column either way.
  table::area* view = sv_.session.find("cb");
  if (!view) {
    table::structure l;
    l.add("narr", 'C', 150);
    view = &sv_.session.create_cursor("cb", l);
  }
  refill(*view, file);
  send(prog(), sv_, file, psf, this);
  if (psf == 'S' && prog().forms().has(names::cbdisplay)) {
    // The viewer is given no cursor, so cb is made the current area before it opens.
    sv_.session.select("cb");
    prog().forms().open(names::cbdisplay, this);
  }
}

}  // namespace vemo::ledger::books
