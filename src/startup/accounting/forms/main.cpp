/*
 * Builds the accounting main form, fills its status panel with the figures frncalc leaves in the
 * shared context, and opens the other forms by name. The constructor wires the controls once;
 * open_form then resets the starting values and computes. A drill-down sets showdet, runs frncalc
 * again with a narrower code and lists the area "detail". Context, session and record positions
 * are shared with the forms opened from here, so handlers set them before the open and reread them
 * after it. Activations refresh the header and the last voucher cheaply and may schedule a full
 * computation.
 */
#include "startup/accounting/forms/main.h"

#include <QTimer>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/modistru.h"
#include "platform/forms/clock_timer.h"
#include "platform/forms/menu_builder.h"
#include "platform/forms/table_text.h"
#include "startup/accounting/forms/detshow.h"
#include "startup/accounting/forms/logoff.h"
#include "startup/accounting/forms/submenus.h"
#include "startup/accounting/prepare.h"
#include "startup/accounting/status.h"
#include "startup/company/selection.h"
#include "startup/forms/groups.h"
#include "startup/names.h"
#include "ui_chgqtr.h"
#include "ui_main.h"

namespace vemo::startup {

using base::decimal;
using platform::shell_settings;
using platform::start_program;

namespace {

// A picture that is not found gives a null icon, which Qt draws as nothing, so a missing file
// costs the button its image and no more.
QIcon tool_icon(const table::session& s, const char* file) {
  auto path = base::find_file(s.program_folder(), std::string("tools/") + file);
  return path ? QIcon(QString::fromStdString(path->string())) : QIcon();
}

// openUrl answers false when the desktop cannot hand the address on; the user then gets a message
// instead of a click without effect.
void open_address(runtime::messages& msg, const QString& address) {
  if (!QDesktopServices::openUrl(QUrl(address))) msg.alert("Cannot open " + address.toStdString());
}

// Pads to ten characters so the counts line up: 1234 becomes six blanks and four digits.
// rightJustified does not cut by default, so a longer number stays whole.
QString records10(long n) { return QString::number(n).rightJustified(10); }

}  // namespace

// build() has to come first, since open_form writes into controls that setupUi creates.
// Constructing the form already runs the structure upgrade, closes the session's tables and
// computes the panel, so it is not a light step.
main::main(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::main>()), shell_(shell_settings::from(sv.ini)) {
  setModal(true);
  set_maximised(true);
  // With CustomizeWindowHint Qt shows just the title bar parts named here, and the close button is
  // not among them. A close can still arrive from the keyboard or the window manager; closeEvent
  // deals with it.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinMaxButtonsHint);
  build();
  new platform::clock_timer(this, [this] { tick(); });
  open_form();
}

// Stands here because unique_ptr needs the complete Ui::main to delete it, and the header has a
// forward declaration only.
main::~main() = default;

// Click handlers read the context and the settings when they run, so a change of year or quarter
// needs no new wiring. The enabled states set here for the cash, deposit, credit and refresh
// controls are different: they reflect the forms registered at this moment.
void main::build() {
  ui_->setupUi(this);
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));
  // Header.
  on_click(ui_->company, [this] { change_company(); });
  on(ui_->company, &QWidget::customContextMenuRequested,
     [this](const QPoint&) { modify_profile(); });
  on_click(ui_->year, [this] { change_company(); });
  on_click(ui_->date, [this] {
    start_program(msg(), shell_.date_time);
    // The maximized bit is or-ed in, so the other bits of the window state survive.
    setWindowState(windowState() | Qt::WindowMaximized);
  });

  // Menu buttons: each opens its form by name; "eXit" is also Esc.
  using U = Ui::main;
  platform::lay_out(*this, *ui_,
                    std::vector<platform::menu_entry<U>>{{&U::menu_master, {}, names::master},
                                                         {&U::menu_dataentry, {}, names::dataentry},
                                                         {&U::menu_report, {}, names::report},
                                                         {&U::menu_misc, {}, names::misc},
                                                         {&U::menu_tax, {}, names::tax},
                                                         {&U::menu_util, {}, names::util},
                                                         {&U::menu_logoff, {}, names::logoff},
                                                         {&U::menu_invoice, {}, names::invoice},
                                                         {&U::menu_final, {}, names::final}});
  struct icon {
    QPushButton* button;
    const char* file;
  };
  for (auto m : {icon{ui_->menu_master, "master.ico"}, icon{ui_->menu_dataentry, "entry.ico"},
                 icon{ui_->menu_report, "report.ico"}, icon{ui_->menu_misc, "genrep.ico"},
                 icon{ui_->menu_tax, "taxrep.ico"}, icon{ui_->menu_util, "util.ico"},
                 icon{ui_->menu_logoff, "exit.ico"}, icon{ui_->menu_invoice, "billing.ico"},
                 icon{ui_->menu_final, "final.ico"}}) {
    m.button->setIcon(tool_icon(sv_.session, m.file));
    m.button->setIconSize(QSize(28, 28));
  }
  set_cancel(ui_->menu_logoff);

  // Status panel.
  on_click(ui_->sale, [this] { year_detail("GRSSALE", "Gross Sale Detail"); });
  on_click(ui_->purchase, [this] { year_detail("GRSPUR", "Gross Purchase Detail"); });
  on_click(ui_->cih, [this] { cash_report(); });
  // cash_report opens cbrpt and then showdet, so the line is of use only with both registered.
  ui_->cih->setEnabled(prog().forms().has(names::cbrpt) && prog().forms().has(names::showdet));
  on_click(ui_->debtors, [this] { year_detail("SDR", "Sundry Debtors Detail"); });
  on_click(ui_->creditors, [this] { year_detail("SCR", "Sundry Creditors Detail"); });
  link(ui_->opdiff, names::op_bal);
  link(ui_->trldiff, names::trl_diff);
  on_click(ui_->ncash, [this] { negative_cash(); });
  on_click(ui_->quarter, [this] { change_quarter(); });
  struct qline {
    QAbstractButton* line;
    const char *code, *text;
  };
  // The handler copies q, because the loop variable is gone by the time of the click. Its code and
  // text point to string literals, which live as long as the program.
  for (auto q :
       {qline{ui_->qsale, "qsale", " Sale Detail"}, qline{ui_->qpur, "qpur", " Purchase Detail"},
        qline{ui_->qovat, "qovat", " Output Vat & Surcharge Detail"},
        qline{ui_->qinvat, "qinvat", " Input Vat & Surcharge Detail"},
        qline{ui_->qcst, "qcst", " C.S.T Payable Detail"},
        qline{ui_->qentry, "qentry", " Input Entry Tax Detail"}})
    on_click(q.line, [this, q] { quarter_detail(q.code, q.text); });
  for (auto* b : {ui_->dep, ui_->itc}) {
    on_click(b, [this] { vat_info(); });
    b->setEnabled(prog().forms().has(names::vatinfo));
  }
  on_click(ui_->refresh, [this] { refresh(); });
  ui_->refresh->setEnabled(prog().forms().has(names::balupdt));

  // Shortcut labels.
  table::session& s = sv_.session;
  // The slots after the target are a preparation, an action of its own and a condition. Labels
  // that open a form use the preparation to leave the session as the form expects it; labels that
  // start a program leave the target empty and give action and condition, so an empty setting
  // turns the label off.
  platform::lay_out(
      *this, *ui_,
      std::vector<platform::menu_entry<U>>{
          {&U::cut_actadm,
           {},
           names::actadm,
           [&s] {
             s.close_all();
             data::open_all(s, {"actmst", "vou_trn"});
           }},
          {&U::cut_qcfind,
           {},
           names::qcfind,
           [this, &s] {
             s.close_all();
             // Account code and name sit in the shared context, so without these two lines the
             // search would begin with the account of an earlier one.
             ctx().doc.actcd.clear();
             ctx().status.actnm.clear();
             data::open_all(s, {"actmst", "vou_trn", "setup"});
           }},
          {&U::cut_voucher,
           {},
           {names::voucher, {}},
           [&s] {
             s.close_all();
             s.use("actmst");
           }},
          {&U::cut_vatsetup,
           {},
           names::vatsetup,
           [&s] {
             s.close_all();
             data::open_all(s, {"actmst", "vatsetup"});
           }},
          {&U::cut_setup,
           {},
           names::setup,
           [&s] {
             s.close_all();
             data::open_all(s, {"actmst", "setup", "stamp"});
           }},
          {&U::cut_vattax,
           {},
           names::vattax,
           [&s] {
             s.close_all();
             data::open_all(s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
           }},
          {&U::cut_bsheet,
           {},
           names::bsheet,
           [&s] {
             s.close_all();
             data::open_all(s, {"actmst", "setup", "vou_trn", "bsheet"});
           }},
          {&U::cut_zoom,
           {},
           names::zoom,
           [&s] {
             s.close_all();
             data::open_all(s, {"actmst", "vou_trn"});
             create_ledger(s);
           }},
          {&U::cut_contactus, {}, names::contactus},
          {&U::cut_indexing, {}, names::indexing},
          {&U::cut_chkupdt, {}, names::chkupdt},
          {&U::cut_search,
           {},
           {},
           {},
           [this] { open_address(msg(), shell_.search); },
           [this] { return !shell_.search.isEmpty(); }},
          {&U::cut_online,
           {},
           {},
           {},
           [this] { start_program(msg(), shell_.remote_support); },
           [this] { return !shell_.remote_support.isEmpty(); }},
          {&U::cut_calculator,
           {},
           {},
           {},
           [this] { start_program(msg(), shell_.calculator); },
           [this] { return !shell_.calculator.isEmpty(); }},
          {&U::cut_vatdnlod,
           {},
           {},
           {},
           [this] { start_program(msg(), shell_.vatdnlod); },
           [this] { return !shell_.vatdnlod.isEmpty(); }},
          {&U::cut_compsugg, {}, names::compsugg, [this, &s] {
             // Puts the company table on the current company before the target opens. Other tables
             // stay open here, unlike in the entries that begin with close_all. Both codes are
             // trimmed, because a fixed-width column pads its text with blanks.
             table::area& c = data::open(s, "company");
             std::string code = base::alltrim(ctx().company.org_code);
             c.locate([&](const table::area& r) {
               return base::alltrim(r.get("org_code").text()) == code;
             });
           }}});
}

// Takes the quarter from the first row of stamp: "2" gives "Quarter 2 Computation". An empty table
// gives a heading without a quarter. Although const, the method opens stamp and moves its record
// pointer, which is session state and not the form's.
QString main::quarter_heading() const {
  table::session& s = sv_.session;
  table::area& stamp = data::open(s, "stamp");
  stamp.go_top();
  return "Quarter " +
         platform::shown(stamp.eof() ? std::string() : stamp.get("vatqtr").text(), stamp) +
         " Computation";
}

// The structure upgrade runs before anything is computed, and close_all then drops whatever areas
// are open, so figures() starts from tables opened afresh. The context values set in between are
// the starting state for the forms opened from the menu.
void main::open_form() {
  data::modistru(sv_.session, ctx().year.org_path);
  sv_.session.close_all();
  runtime::context& c = ctx();
  c.doc.showdet = 0;
  c.status.detcap.clear();
  c.doc.preop = "N";
  c.output.psf.clear();
  c.doc.mas_add = true;
  header();
  // Hidden until panel() finds an amount for them, so a difference from the previous computation
  // does not stay in view while the new one runs.
  for (auto* line : {ui_->opdiff, ui_->trldiff, ui_->ncash}) line->hide();
  figures();
}

// Clears the figures before computing, so one that frncalc does not set shows as zero and not as
// the amount of the quarter before. org_tdt must be copied after frncalc, which supplies the
// voucher date.
void main::figures() {
  runtime::context& c = ctx();
  c.status.frnitc = c.status.frnnet = c.status.frndep = c.status.frnsale = c.status.frnpur =
      c.status.frncih = decimal();
  c.status.frndr = c.status.frncr = c.status.frnop = c.status.frntrl = c.status.frncnv = decimal();
  c.status.frnqsl = c.status.frnqpr = c.status.frnovat = c.status.frninvat = c.status.frncst =
      c.status.frnent = decimal();
  c.status.frnvdt = {};
  c.status.frnrec = 0;
  frncalc(sv_.session, c, msg(), "ALL");
  c.year.org_tdt = c.status.frnvdt;
  panel();
}

void main::header() {
  runtime::context& c = ctx();
  const base::codepage cp = platform::program_codepage();
  setWindowTitle(platform::shown(accounting_title(c, "VEMO+ ACCOUNTING SOFTWARE", 50),
                                 platform::program_codepage()));
  ui_->company->setText(platform::shown(base::alltrim(c.company.org_name), cp));
  ui_->year->setText(platform::shown("F.Year: " + base::alltrim(c.year.org_fy), cp));
  // A GST company's line shows its GSTIN, as the billing menu's does.
  const std::string gstin = base::alltrim(c.company.org_gstin);
  // The GSTIN is trimmed before the test for empty; a column full of blanks would otherwise pass
  // as a number and hide the TIN.
  ui_->tin->setText(platform::shown(
      gstin.empty() ? "Tin      : " + base::alltrim(c.company.org_tin) : "GSTIN : " + gstin, cp));
  ui_->phone->setText(platform::shown(
      "Phone: " + base::alltrim(c.company.org_ph1) + " " + base::alltrim(c.company.org_ph2), cp));
  ui_->signatory->setText(platform::shown("Auth.  : " + base::alltrim(c.company.org_auth) + " (" +
                                              base::alltrim(c.company.org_status) + ")",
                                          cp));
  ui_->user->setText(platform::shown("User   " + base::alltrim(c.user.user_name), cp));
  // Fills date and time at once, without waiting for the clock timer.
  tick();
}

// Writes what the context holds and computes nothing but the net position, so frncalc must have
// run before. Captions within a block have equal length, which keeps the amounts in one column in
// a fixed-width font; a new caption needs the same length.
void main::panel() {
  runtime::context& c = ctx();
  auto put = [](auto* line, const QString& text) { line->setText(text); };
  auto amount = [](const char* caption, const decimal& x) {
    return QString(caption) + QString::fromStdString(amount12(x));
  };
  put(ui_->sale, amount("Sale     : ", c.status.frnsale));
  put(ui_->purchase, amount("Purchase : ", c.status.frnpur));
  put(ui_->cih, amount("C.I.H    : ", c.status.frncih));
  put(ui_->feeding, QString::fromStdString("Feeding  : " + c.status.frnvdt.dmy()));
  put(ui_->records, "Records  : " + records10(c.status.frnrec));
  put(ui_->debtors, amount("Debtors  : ", c.status.frndr));
  put(ui_->creditors, amount("Creditors: ", c.status.frncr));
  put(ui_->opdiff, amount("Op.Diff   : ", c.status.frnop));
  put(ui_->trldiff, amount("Vouc.Diff : ", c.status.frntrl));
  put(ui_->ncash, amount("Max.-Cash : ", c.status.frncnv));
  // The three check lines show for an amount of either sign, so a difference of -5.00 appears just
  // as 5.00 does, and a balanced year shows none of them.
  ui_->opdiff->setVisible(!c.status.frnop.is_zero());
  ui_->trldiff->setVisible(!c.status.frntrl.is_zero());
  ui_->ncash->setVisible(!c.status.frncnv.is_zero());
  put(ui_->quarter, quarter_heading());
  put(ui_->qsale, amount("Sale        :", c.status.frnqsl));
  put(ui_->qpur, amount("Purchases   :", c.status.frnqpr));
  put(ui_->qovat, amount("Output+S.Chg:", c.status.frnovat));
  put(ui_->qinvat, amount("Input +S.Chg:", c.status.frninvat));
  put(ui_->qcst, amount("CST Payable :", c.status.frncst));
  put(ui_->qentry, amount("Entry Tax   :", c.status.frnent));
  put(ui_->dep, amount("Vat+Cst Dep.:", c.status.frndep));
  put(ui_->itc, amount("Last Qtr Itc:", c.status.frnitc));
  // Works on the figures already in the context, so it has to follow the computation. The result
  // is kept in frnnet as well as shown.
  c.status.frnnet = net_position(c);
  // The sign picks the caption and is then dropped for a payable: 250 shows as a refund of 250,
  // -250 as a payable of 250, and 0 as a payable of 0.
  put(ui_->net, c.status.frnnet.sign() > 0 ? amount("Net Refund  :", c.status.frnnet)
                                           : amount("Net Payable :", base::abs(c.status.frnnet)));
}

void main::tick() {
  static const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
  base::date today = base::date::today();
  // dow() counts from 1 for Sunday, hence the minus one: a Tuesday is 3, takes days[2] and is cut
  // to "Tue". The date is read once, so day and weekday agree even around midnight.
  ui_->date->setText(QString::fromStdString("Date  " + today.dmy() + " " +
                                            std::string(days[today.dow() - 1]).substr(0, 3)));
  ui_->time->setText("Time  " + QTime::currentTime().toString("hh:mm:ss"));
}

// The light counterpart of figures(): it runs no frncalc, so the amounts stay as they are. The
// voucher date goes to frnvdt and org_tdt alike, because year_detail and cash_report take the end
// of their period from frnvdt.
void main::activate() {
  // The company globals may have changed meanwhile (a restore takes the archived profile).
  header();
  table::session& s = sv_.session;
  table::area& v = data::open(s, "vou_trn");
  runtime::context& c = ctx();
  c.status.frnvdt = last_voucher_date(v);
  c.status.frnrec = static_cast<long>(v.reccount());
  c.year.org_tdt = c.status.frnvdt;
  ui_->feeding->setText(QString::fromStdString("Feeding  : " + c.status.frnvdt.dmy()));
  ui_->records->setText("Records  : " + records10(c.status.frnrec));
}

// showdet has to be set before frncalc, which then leaves the rows behind the figure in the area
// "detail". The period handed to the list runs from the first day of the year to the last voucher,
// and the list starts at the top row.
void main::year_detail(const char* code, const char* title) {
  runtime::context& c = ctx();
  c.doc.showdet = 1;
  frncalc(sv_.session, c, msg(), code);
  c.doc.fdt = c.year.org_fdt;
  c.doc.tdt = c.status.frnvdt;
  c.doc.preop.assign(1, 'Y');  // not = "Y": a false -Wrestrict of GCC 12 at -O3
  sv_.session.select("detail").go_top();
  c.status.detcap = title;
  prog().forms().open(names::detshow, this);
}

// Same path as year_detail for a quarter line, but it leaves the period alone and marks preop "N"
// where the year's list has "Y".
void main::quarter_detail(const char* code, const char* text) {
  runtime::context& c = ctx();
  c.doc.showdet = 1;
  frncalc(sv_.session, c, msg(), code);
  sv_.session.select("detail").go_top();
  // The heading is a QString and detcap a string in the program's code page, so it is converted
  // before the join. The text brings its own leading blank: "Quarter 2 Computation" and " Sale
  // Detail" make one title.
  c.status.detcap = platform::stored(quarter_heading(), platform::program_codepage()) + text;
  c.doc.preop = "N";
  prog().forms().open(names::detshow, this);
}

void main::negative_cash() {
  runtime::context& c = ctx();
  c.doc.showdet = 1;
  frncalc(sv_.session, c, msg(), "ncash");
  sv_.session.select("detail").go_top();
  c.status.detcap = negative_cash_title;
  prog().forms().open(names::detshow, this);
}

// Runs two forms in a row: cbrpt for the year up to the last voucher, then showdet for the
// listing. The area "cb" is looked up only after the first has returned, and when there is none
// the rewind is skipped.
void main::cash_report() {
  runtime::context& c = ctx();
  c.doc.fdt = c.year.org_fdt;
  c.doc.tdt = c.status.frnvdt;
  c.output.psf.assign(1, 'S');  // not = "S": a false -Wrestrict of GCC 12 at -O3
  prog().forms().open(names::cbrpt, this);
  if (auto* cb = sv_.session.find("cb")) cb->go_top();
  prog().forms().open(names::showdet, this, 11);
}

// Sets the quarter number and the matching vat15 row before vatinfo opens, as the form gets
// neither as an argument.
void main::vat_info() {
  table::session& s = sv_.session;
  table::area& stamp = data::open(s, "stamp");
  table::area& vat15 = data::open(s, "vat15");
  stamp.go_top();
  // stamp holds the quarter as text and the context as a number, so "2" becomes 2; the search
  // below compares numbers on both sides.
  ctx().vat.cqtr =
      static_cast<int>(decimal::val(stamp.eof() ? "" : stamp.get("vatqtr").text()).to_ll());
  data::set_order(vat15, "quarter");
  // Not found: after the last row, where the columns read blank.
  vat15.locate([&](const table::area& r) {
    return decimal::val(r.get("quarter").text()).to_ll() == ctx().vat.cqtr;
  });
  prog().forms().open(names::vatinfo, this);
  figures();  // the deposit and credit as saved
}

void main::change_company() {
  close();
  prog().forms().open(names::start);
}

// Loads the stored profile into the context, lets the user edit it, then loads it again so the
// context and the header carry the new values. When the code is not found, the context keeps what
// it has.
void main::modify_profile() {
  table::session& s = sv_.session;
  std::string code = base::alltrim(ctx().company.org_code);
  // Opens and searches anew on each call. A reference held across the company form could point to
  // an area that the form has closed or moved.
  auto find = [&]() -> table::area& {
    table::area& c = data::open(s, "company");
    c.locate([&](const table::area& r) { return base::alltrim(r.get("org_code").text()) == code; });
    return c;
  };
  if (table::area& c = find(); !c.eof()) startup::choose_company(ctx(), c);
  prog().forms().open(names::company, this, "M");
  if (table::area& c = find(); !c.eof()) startup::choose_company(ctx(), c);
  header();
}

// The quarter decides which figures are computed, so the whole opening is repeated once the form
// is closed, structure upgrade included.
void main::change_quarter() {
  prog().forms().open(names::chgqtr, this);
  open_form();
}

// Goes through open_form and not just figures(), so that areas left open by balupdt are closed
// before the panel is computed.
void main::refresh() {
  prog().forms().open(names::balupdt, this);
  open_form();
}

bool main::event(QEvent* e) {
  // Shown again after another window (a bill saved meanwhile): the panel's
  // figures anew, once the window that was in front is gone and none is over
  // this one. A message of the computation itself does not count.
  if (e->type() == QEvent::WindowDeactivate && !computing_) left_ = true;
  if (e->type() == QEvent::WindowActivate) {
    // Runs on each activation, whether or not a full computation follows.
    run([this] { activate(); });
    if (std::exchange(left_, false))
      QTimer::singleShot(0, this, [this] {
        // The timer with 0 ms defers this to the event loop; during the activation event itself a
        // window that is closing may still count as the active modal one.
        QWidget* over = QApplication::activeModalWidget();
        // left_ is already cleared at this point. If another window has come to the front
        // meanwhile, losing the activation to it sets left_ again, so the computation is put off
        // until the next return.
        if (computing_ || !isActiveWindow() || (over && over != this)) return;
        // A message shown by frncalc deactivates this form too. The flag keeps that from setting
        // left_, which would start a new computation after each message.
        computing_ = true;
        run([this] { figures(); });
        computing_ = false;
      });
  }
  // The activation events are only observed, so the base class still gets them.
  return form::event(e);
}

// The flag is set first because close() delivers the close event before it returns, and closeEvent
// reads the flag.
void main::leave() {
  leaving_ = true;
  close();
}

void main::closeEvent(QCloseEvent* e) {
  // The close box (any close but leave()) acts as the eXit button: the log-off
  // form decides.
  if (!leaving_) {
    // An ignored close event leaves the window open; the decision passes to the log-off form,
    // which calls leave() if the user really goes.
    e->ignore();
    // Deferred so that the log-off form does not open while this close event is still being
    // handled. With the button disabled the request is dropped and the form stays.
    QTimer::singleShot(0, this, [this] {
      if (ui_->menu_logoff->isEnabled()) ui_->menu_logoff->click();
    });
    return;
  }
  form::closeEvent(e);
}

chgqtr::chgqtr(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::chgqtr>()) {
  setModal(true);
  ui_->setupUi(this);
  field_ = ui_->quarter;
  close_ = ui_->close_button;
  table::area& st = stamp();
  st.go_top();
  // Trimmed so that a blank column shows as an empty field; a blank left in it would pass the test
  // for empty in valid().
  field_->setText(
      platform::shown(st.eof() ? std::string() : base::rtrim(st.get("vatqtr").text()), st));
  platform::form::field_rules rules;
  rules.valid = [this](Qt::Key) { return valid(); };
  // Lets Esc reach the close button even from an empty field, which valid() would otherwise refuse
  // to leave.
  rules.skip_valid_on_escape = true;
  field(field_, rules);
  on_click(close_, [this] { close_form(); });
  set_cancel(close_);
  field_->setFocus();
}

chgqtr::~chgqtr() = default;

// Fetched anew at each use; no reference is kept between events, during which the area may be
// closed.
table::area& chgqtr::stamp() {
  table::session& s = sv_.session;
  return data::open(s, "stamp");
}

// Checks and saves in one step: leaving the field with text writes it to the first row of stamp.
// With no row there is nothing to write, and the field may still be left.
bool chgqtr::valid() {
  if (field_->text().isEmpty()) {
    msg().alert("Enter Quarter of Vat Return");
    return false;
  }
  table::area& st = stamp();
  st.go_top();
  if (!st.eof()) st.replace("vatqtr", platform::stored(field_->text(), st));
  return true;
}

// Esc skips the check of the field, so the text is saved here. An empty field closes without a
// message and leaves the stored quarter as it was.
void chgqtr::close_form() {
  if (!field_->text().isEmpty()) valid();
  close();
}

// Has to run before the main form is built, which asks the registry what exists to enable its
// controls. The factories hold sv by reference, so the services must outlive the registered forms.
void detail::add_accounting_names(platform::program& prog, services& sv) {
  auto& r = prog.forms();
  r.add_form(names::main, [&sv](platform::program& p) { return new main(p, sv); });
  r.add_form(names::chgqtr, [&sv](platform::program& p) { return new chgqtr(p, sv); });
  r.add_form(names::detshow, [&sv](platform::program& p) { return new detshow(p, sv); });
  // The form active at the moment of opening is handed over as the one the log-off form belongs
  // to.
  r.add_form(names::logoff,
             [&sv](platform::program& p) { return new logoff(p, sv, p.active_form()); });
  // One class serves the sub-menus; the name copied into each factory tells the constructor which
  // one to build.
  for (const auto& name : submenu_names())
    r.add_form(name, [&sv, name](platform::program& p) { return new submenu(p, sv, name); });
  // Read once at registration and copied into the routine, so a later change of the setting has no
  // effect until the names are registered again.
  QString mail = shell_settings::from(sv.ini).update_mail;
  if (!mail.isEmpty())
    r.add_routine(names::chkupdt,
                  [mail](platform::program& p, QWidget*) { open_address(p.msg(), mail); });
}

}  // namespace vemo::startup
