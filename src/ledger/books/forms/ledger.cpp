/*
 * Takes the options of the ledger book and sends the finished book to screen, printer or file.
 * Nothing but the order buttons works at first: order() records the choice, asks for a nature or
 * place where one is needed, and unlocks the options and outputs. The date and letter fields are
 * checked as they are left, by shared rule functions that return a message, empty when the value
 * is good. run() then passes the options to lgrprt(), copies the resulting file into cb and hands
 * it on.
 */
#include "ledger/books/forms/ledger.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "ledger/finals/zoomrep.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_ledger.h"

namespace vemo::ledger::books {

namespace {

// No typed date gives an empty date, which is passed on to the date rules like any other.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
std::string text(const QLineEdit* e) { return e->text().toStdString(); }
// Blank text and text that is not a whole number both give 0, the value these fields start with.
int number(const QLineEdit* e) { return e->text().trimmed().toInt(); }

// Each row holds a text line together with vno, vtyp and vdt, so a voucher can be found from a row
// without parsing its text. Both the constructor and run() use this, which keeps the structure the
// same.
table::area& make_cb(table::session& s) {
  table::structure l;
  l.add("narr", 'C', 96);
  l.add("vno", 'N', 6);
  l.add("vtyp", 'C', 2);
  l.add("vdt", 'D', 8);
  return s.create_cursor("cb", l);
}

}  // namespace

ledger::ledger(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::ledger>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  table::session& s = sv_.session;
  s.close_all();
  data::open_all(s, {"actmst", "vou_trn"});
  for (const char* t : {"setup", "lgr_type"}) data::open_if_exists(s, t);
  // Has to follow close_all(), which would otherwise close the new cursor as well.
  make_cb(s);
  using platform::field_entry;
  using platform::field_kind;
  for (QLineEdit* e : {u.fdt, u.tdt}) e->setValidator(new field_entry(field_kind::date, e));
  for (QLineEdit* e : {u.inx, u.con_yn, u.detvou, u.odev})
    e->setValidator(new field_entry(field_kind::upper, e));
  for (QLineEdit* e : {u.skp, u.skpt}) e->setValidator(new field_entry(field_kind::number, e));
  const auto& y = ctx().year;
  u.fdt->setText(QString::fromStdString(y.org_fdt.dmy()));
  u.tdt->setText(QString::fromStdString(y.org_tdt.dmy()));
  u.inx->setText("N");
  u.con_yn->setText("N");
  u.detvou->setText("N");
  u.skp->setText("0");
  u.skpt->setText("0");
  u.odev->setText("B");
  u.pg->setText(QString(50, ' '));
  // The same widgets are listed again in order(), which turns them on. A field added to one list
  // belongs in the other too.
  for (QWidget* w : std::initializer_list<QWidget*>{u.fdt, u.tdt, u.inx, u.con_yn, u.detvou, u.skp,
                                                    u.skpt, u.odev, u.pg, u.screen, u.print,
                                                    u.file})
    w->setEnabled(false);
  field(u.fdt, {.valid =
                    [this](Qt::Key) {
                      const std::string m = ledger_from_error(typed(ui_->fdt), ctx());
                      if (!m.empty()) msg().box(m, "", runtime::buttons::ok);
                      return m.empty();
                    },
                .skip_valid_on_escape = true});
  field(u.tdt, {.valid =
                    [this](Qt::Key) {
                      const std::string m =
                          ledger_to_error(typed(ui_->fdt), typed(ui_->tdt), ctx());
                      if (!m.empty()) msg().box(m, "", runtime::buttons::ok);
                      return m.empty();
                    },
                .skip_valid_on_escape = true});
  const std::pair<QLineEdit*, char> letters[] = {
      {u.odev, 'O'}, {u.con_yn, 'N'}, {u.inx, 'I'}, {u.detvou, 'V'}};
  // The character beside each field tells ledger_letter_error() which rule applies. Both are
  // captured by value because the array does not outlive the constructor.
  for (const auto& [e, f] : letters)
    field(e, {.valid = [this, e, f](Qt::Key) { return letter_left(e, f); },
              .skip_valid_on_escape = true});
  on_click(u.complete, [this] { order(1); });
  on_click(u.group, [this] { order(2); });
  on_click(u.city, [this] { order(3); });
  on_click(u.state, [this] { order(4); });
  on_click(u.user, [this] { order(5); });
  on_click(u.screen, [this] { run('S'); });
  on_click(u.print, [this] { run('P'); });
  on_click(u.file, [this] { run('F'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.complete->setFocus();
}

ledger::~ledger() = default;

// An empty message means the letter is accepted; otherwise the message is shown and false keeps
// the field from being left.
bool ledger::letter_left(QLineEdit* e, char field) {
  const std::string m = ledger_letter_error(field, text(e));
  if (m.empty()) return true;
  msg().box(m, "", runtime::buttons::ok);
  return false;
}

void ledger::order(int choice) {
  auto& u = *ui_;
  choice_ = choice;
  QPushButton* orders[] = {u.complete, u.group, u.city, u.state, u.user};
  // Only the chosen button stays on: choice 3 leaves just orders[2], the city button. It can be
  // pressed again to ask for another place, while the other orders remain off in this form.
  for (int i = 0; i < 5; ++i) orders[i]->setEnabled(i + 1 == choice);
  for (QWidget* w : std::initializer_list<QWidget*>{u.fdt, u.tdt, u.inx, u.con_yn, u.detvou, u.skp,
                                                    u.skpt, u.odev, u.pg, u.screen, u.print,
                                                    u.file})
    w->setEnabled(true);
  table::session& s = sv_.session;
  if (choice == 2) {
    // Set back on each press, so closing the nature form without a choice gives 0200 and not the
    // nature picked before.
    am_type_ = "0200";
    if (prog().forms().has(names::nature))
      if (auto n = prog().forms().open(names::nature, this, am_type_)) am_type_ = n->code;
  } else if (choice == 3 || choice == 4) {
    // Town and state share one path, because places_of() offers either under the column named
    // city.
    table::area& places = finals::places_of(s, choice == 3 ? "am_town" : "am_state");
    s.select("citytmp");
    if (prog().forms().has(common::names::search1))
      prog().forms().open(common::names::search1, this, common::search_args{"city", ""});
    // The return value of the search form is not used: the choice is the record on which places
    // stands afterwards. End of file means no place. Only trailing blanks are cut.
    place_ = places.eof() ? std::string() : places.text("city", table::trimmed::right);
  }
  u.fdt->setFocus();
}

ledger_options ledger::options() const {
  const auto& u = *ui_;
  ledger_options o;
  o.fdt = typed(u.fdt);
  o.tdt = typed(u.tdt);
  o.inx = text(u.inx);
  o.con_yn = text(u.con_yn);
  o.detvou = text(u.detvou);
  o.pages.skip_from = number(u.skp);
  o.pages.skip_to = number(u.skpt);
  o.pages.parity = text(u.odev);
  o.pages.pages = text(u.pg);
  o.choice = choice_;
  // The nature and the place are both handed over whatever the order; choice tells which of them
  // matters.
  o.am_type = am_type_;
  o.cityname = place_;
  return o;
}

void ledger::run(char psf) {
  ledger_options o = options();
  o.psf = std::string(1, psf);
  auto& c = ctx();
  // The context gets the same output letter and period as the options, before lgrprt() receives
  // both.
  c.output.psf = o.psf;
  c.doc.fdt = o.fdt;
  c.doc.tdt = o.tdt;
  table::session& s = sv_.session;
  last_ = lgrprt(s, c, msg(), o);
  // cb is looked up again instead of being remembered from the constructor, since the form is
  // modeless and the cursor may have been closed meanwhile. If it is gone, it is made anew with
  // the same structure.
  table::area* cb = s.find("cb");
  refill(cb ? *cb : make_cb(s), last_.file);
  send(prog(), sv_, last_.file, psf, this);
  if (psf == 'S' && prog().forms().has(names::showdet)) {
    // The viewer is given only the number 11 and no cursor, so cb is made the selected area and
    // put on its first row beforehand.
    s.select("cb").go_top();
    prog().forms().open(names::showdet, this, 11);
  }
}

}  // namespace vemo::ledger::books
