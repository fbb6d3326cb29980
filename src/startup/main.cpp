/*
 * Puts up the menu form whose panel shows the figures of the open year, and a small form that
 * changes the VAT quarter. build makes the widgets once and files them by name; open_form then
 * resets the figures in the shared context, has frncalc fill them and panel write them out. A
 * click on a figure runs frncalc again for that figure and opens a viewer on the cursor detail.
 * Changing the quarter or refreshing goes through open_form again, so the whole panel is
 * recomputed.
 */
#include "startup/main.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include "base/paths.h"
#include "base/text.h"
#include "data/modistru.h"
#include "platform/clock_timer.h"
#include "startup/detshow.h"
#include "startup/logoff.h"
#include "startup/prepare.h"
#include "startup/selection.h"
#include "startup/status.h"
#include "startup/submenus.h"

namespace vemo::startup {

using base::decimal;

// Commands are lists with the program first and its arguments after it; in the ini file a comma
// separates them, as in "gnome-control-center, datetime". The defaults apply where a key is
// absent. Settings without a default come back empty, which build uses to disable their labels.
shell_settings shell_settings::read(const std::string& program_folder) {
  QSettings ini(QString::fromStdString(program_folder) + "/vemo.ini", QSettings::IniFormat);
#ifdef _WIN32
  QStringList date_time = {"control.exe", "timedate.cpl"}, calculator = {"calc.exe"};
#else
  QStringList date_time = {"gnome-control-center", "datetime"}, calculator = {"gnome-calculator"};
#endif
  shell_settings s;
  s.date_time = ini.value("shell/date_time", date_time).toStringList();
  s.calculator = ini.value("shell/calculator", calculator).toStringList();
  s.remote_support = ini.value("shell/remote_support").toStringList();
  s.vatdnlod = ini.value("shell/vatdnlod").toStringList();
  s.search = ini.value("shell/search", "https://www.google.com/").toString();
  s.update_mail = ini.value("shell/update_mail").toString();
  return s;
}

namespace {

QIcon tool_icon(const table::session& s, const char* file) {
  auto path = base::find_file(s.program_folder(), std::string("tools/") + file);
  return path ? QIcon(QString::fromStdString(path->string())) : QIcon();
}

// Starts a program with its arguments without waiting; a message when it cannot.
void start_program(runtime::messages& msg, const QStringList& command) {
  // An empty list is a command that was not configured, and front() on it would be undefined.
  if (command.isEmpty()) return;
  if (!QProcess::startDetached(command.front(), command.mid(1)))
    msg.alert("Cannot start " + command.front().toStdString());
}

void open_address(runtime::messages& msg, const QString& address) {
  if (!QDesktopServices::openUrl(QUrl(address))) msg.alert("Cannot open " + address.toStdString());
}

// Pads to ten places, so 42 gets eight blanks before it; a longer number is not cut.
QString records10(long n) { return QString::number(n).rightJustified(10); }

}  // namespace

// The order matters: tick and open_form look widgets up in lines_, which build fills. The timer is
// a child of the form and goes with it.
main::main(platform::program& prog, services& sv)
    : form(prog), sv_(sv), shell_(shell_settings::read(sv.session.program_folder())) {
  setModal(true);
  set_maximised(true);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowMinMaxButtonsHint);
  build();
  new platform::clock_timer(this, [this] { tick(); });
  open_form();
}

main::~main() = default;

// Files the widget in both maps: lines_ for its text, controls_ for access as a button. The form
// owns it as Qt parent, so the maps hold plain pointers.
platform::label_button* main::label(const std::string& name, const QString& tip) {
  auto* l = new platform::label_button(this);
  l->setToolTip(tip);
  lines_[name] = l;
  controls_[name] = l;
  return l;
}

// Filed under its target, so control("logoff") returns the button that opens logoff.
QAbstractButton* main::menu_button(const char* caption, const char* tip, const char* icon,
                                   const char* target) {
  auto* b = new QPushButton(tool_icon(sv_.session, icon), caption, this);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  b->setMinimumSize(170, 44);
  b->setIconSize(QSize(28, 28));
  controls_[target] = b;
  return b;
}

// The map key is the caption with a prefix, such as "shortcut:Quick Find", which keeps shortcuts
// apart from menu buttons and figures. `prepare` sets up the tables the target works on and may be
// empty.
void main::shortcut(const char* caption, const char* tip, const char* target,
                    std::function<void()> prepare) {
  auto* l = label(std::string("shortcut:") + caption, tip);
  l->setText(caption);
  shortcuts_.push_back(l);
  link(l, target, std::move(prepare));
}

// Like shortcut, but the click runs a function of this form instead of opening a registered name.
void main::shell(const char* caption, const char* tip, std::function<void()> run, bool enabled) {
  auto* l = label(std::string("shortcut:") + caption, tip);
  l->setText(caption);
  shortcuts_.push_back(l);
  l->setEnabled(enabled);
  on_click(l, std::move(run));
}

// Runs once, from the constructor. Later changes touch just text and visibility, through header,
// panel, tick and set_line, which find widgets by the names given here; renaming one means
// changing those methods too.
void main::build() {
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));
  QFont mono("DejaVu Sans Mono");
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSize(11);
  mono.setBold(true);

  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* firm = new QVBoxLayout;
  auto* company = label("company", "Click Here for Change Company");
  QFont big = company->font();
  big.setPointSize(16);
  big.setBold(true);
  company->setFont(big);
  company->setContextMenuPolicy(Qt::CustomContextMenu);
  on_click(company, [this] { change_company(); });
  // A right click edits the profile of the open company, while a left click leaves for another
  // company.
  on(company, &QWidget::customContextMenuRequested, [this](const QPoint&) { modify_profile(); });
  firm->addWidget(company);
  auto* year = label("year", "Click Here for Change Company");
  on_click(year, [this] { change_company(); });
  firm->addWidget(year);
  // These four are plain labels. header casts them to QLabel, and company and year to
  // QAbstractButton, without a check, so a widget's kind must change in both places.
  for (const char* n : {"tin", "phone", "signatory", "user"}) {
    auto* l = new QLabel(this);
    lines_[n] = l;
    firm->addWidget(l);
  }
  head->addLayout(firm);
  head->addStretch(1);
  auto* clock = new QVBoxLayout;
  auto* day = label("date", "Click Here for Change Date & Time");
  day->setFont(mono);
  on_click(day, [this] {
    start_program(msg(), shell_.date_time);
    // Adds the maximised flag to the current state, keeping the other flags as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
  });
  clock->addWidget(day);
  auto* time = new QLabel(this);
  time->setFont(mono);
  lines_["time"] = time;
  clock->addWidget(time);
  head->addLayout(clock);
  top->addLayout(head);

  auto* middle = new QHBoxLayout;
  // Menu buttons.
  auto* menu = new QVBoxLayout;
  // The target serves twice: as the registered name to open and as the key in controls_.
  struct mb {
    const char *caption, *tip, *icon, *target;
  };
  for (auto m :
       {mb{"&Master", "Master Menu Create All Master", "master.ico", "master"},
        mb{"&Data Entry", "Voucher Entry Module", "entry.ico", "dataentry"},
        mb{"&Reports", "Statement,Cash,Cheque Register Cash-book Ledger Book", "report.ico",
           "report"},
        mb{"&General Reports", "Reconcilation,interest,Sale Form and Comparision Report",
           "genrep.ico", "misc"},
        mb{"&Tax Reports", "Vat Return,TDS,Service Tax ,And All Challan ", "taxrep.ico", "tax"},
        mb{"&Utilities", "Repair,and other utilities", "util.ico", "util"},
        mb{"e&Xit", "Company Selection,Backup,And Quit Software", "exit.ico", "logoff"},
        mb{"&Billing", "Invoice Module", "billing.ico", "invoice"},
        mb{"&Final Reports", "BalanceSheet,Trading A/c", "final.ico", "final"}}) {
    auto* b = menu_button(m.caption, m.tip, m.icon, m.target);
    link(b, m.target);
    menu->addWidget(b);
    // Cancelling the main form leads to the logoff choices instead of closing it.
    if (std::string(m.target) == "logoff") set_cancel(b);
  }
  menu->addStretch(1);
  middle->addLayout(menu);
  middle->addStretch(1);

  // Status panel.
  auto* board = new QGroupBox("Notice Borad", this);
  board->setFont(mono);
  auto* rows = new QVBoxLayout(board);
  // Makes one panel line in one of three kinds. With neither click nor target it is a plain label;
  // with a target it is a link, and the click function is handed over with it; otherwise a click
  // runs the function. The widget is returned so that callers can disable or retitle it.
  auto figure = [&](const char* name, const char* tip, std::function<void()> click,
                    const char* target = nullptr) -> QWidget* {
    if (!click && !target) {  // a line that is no button
      auto* t = new QLabel(board);
      t->setFont(mono);
      t->setToolTip(tip);
      lines_[name] = t;
      rows->addWidget(t);
      return t;
    }
    auto* l = label(name, tip);
    l->setFont(mono);
    rows->addWidget(l);
    if (target)
      link(l, target, std::move(click));
    else
      on_click(l, std::move(click));
    return l;
  };
  figure("sale", "Gross Sale for F.Year", [this] { year_detail("GRSSALE", "Gross Sale Detail"); });
  figure("purchase", "Gross Purchase for F.Year",
         [this] { year_detail("GRSPUR", "Gross Purchase Detail"); });
  // cash_report opens cbrpt and then showdet, so the line is enabled only when both are
  // registered.
  figure("cih", "Net Cash in Hand", [this] {
    cash_report();
  })->setEnabled(prog().forms().has("cbrpt") && prog().forms().has("showdet"));
  figure("feeding", "Voucher Feed  upto", {});
  figure("records", "", {});
  figure("debtors", "Sundry Debors Balance",
         [this] { year_detail("SDR", "Sundry Debtors Detail"); });
  figure("creditors", "Sundry Creditors Balance",
         [this] { year_detail("SCR", "Sundry Creditors Detail"); });
  auto* attention = new QLabel("Attention", board);
  lines_["attention"] = attention;
  rows->addWidget(attention);
  figure("opdiff", "Difference in Opening Balance", {}, "op_bal");
  figure("trldiff", "Voucher Difference", {}, "trl_diff");
  figure("ncash", "Maximum -Ve Cash in hand  & List", [this] { negative_cash(); });
  figure("quarter", "Click for Change Quarter", [this] { change_quarter(); });
  // The handler copies q, since the list below is gone once the loop ends; the pointers inside
  // stay valid because they point to string literals.
  struct qline {
    const char *name, *tip, *code, *text;
  };
  for (auto q : {qline{"qsale", "Sale for Quarter ", "qsale", " Sale Detail"},
                 qline{"qpur", "Purchase for Quarter", "qpur", " Purchase Detail"},
                 qline{"qovat", "output vat + surcharge for Quarter", "qovat",
                       " Output Vat & Surcharge Detail"},
                 qline{"qinvat", "input vat + surcharge for Quarter", "qinvat",
                       " Input Vat & Surcharge Detail"},
                 qline{"qcst", "CST for Quarter", "qcst", " C.S.T Payable Detail"},
                 qline{"qentry", "Entry Tax for Quarter", "qentry", " Input Entry Tax Detail"}})
    figure(q.name, q.tip, [this, q] { quarter_detail(q.code, q.text); });
  for (const char* n : {"dep", "itc"})
    figure(n, "VAT+CST DEP. FOR QUARTER", [this] {
      vat_info();
    })->setEnabled(prog().forms().has("vatinfo"));
  figure("net", "Net Tax Payable/Refund", {});
  auto* again = static_cast<QAbstractButton*>(figure(
      "refresh", "Click Here To Refresh Notice Board Information", [] {}, "balupdt"));
  again->setText("Click for Refresh");
  // figure has linked the line to balupdt. Dropping its clicked connections leaves refresh as the
  // one handler, which opens balupdt itself and then reloads the panel.
  disconnect(again, &QAbstractButton::clicked, nullptr, nullptr);
  on_click(again, [this] { refresh(); });
  rows->addStretch(1);
  middle->addWidget(board);
  middle->addStretch(1);

  // Shortcut labels.
  auto* cuts = new QGroupBox("Shortcut", this);
  auto* list = new QVBoxLayout(cuts);
  // The handlers capture s by reference and so refer to the session itself, not to this local
  // name; they stay valid after build returns.
  table::session& s = sv_.session;
  // Table-opening shortcuts such as this one first close everything, so the target starts with a
  // known set of open tables and none left on a row by earlier work.
  shortcut("A/c Master", "Create New Account", "actadm", [&s] {
    s.close_all();
    open_tables(s, {"actmst", "vou_trn"});
  });
  shortcut("Quick Find", "Find Anything ", "qcfind", [this, &s] {
    s.close_all();
    // Clears the account picked earlier, so that the search does not start from it.
    ctx().actcd.clear();
    ctx().actnm.clear();
    open_tables(s, {"actmst", "vou_trn", "setup"});
  });
  shortcut("Voucher Feeding", "Add/Modify New Vouchers", "voucher", [&s] {
    s.close_all();
    s.use("actmst");
  });
  shortcut("Vat Setup", "Vat Return Setup ", "vatsetup", [&s] {
    s.close_all();
    open_tables(s, {"actmst", "vatsetup"});
  });
  shortcut("Parameter Setup", "General Setup ", "setup", [&s] {
    s.close_all();
    open_tables(s, {"actmst", "setup", "stamp"});
  });
  shortcut("Vat Return", "All Vat Returns", "vattax", [&s] {
    s.close_all();
    open_tables(s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"});
  });
  shortcut("Balance Sheet", "Balance Sheet ", "bsheet", [&s] {
    s.close_all();
    open_tables(s, {"actmst", "setup", "vou_trn", "bsheet"});
  });
  shortcut(" Trial Bal.", "Trial Balance", "zoom", [&s] {
    s.close_all();
    open_tables(s, {"actmst", "vou_trn"});
    // Comes after both tables are open, since close_all has just shut whatever the ledger could be
    // built from.
    create_ledger(s);
  });
  shortcut("Contact Us", "Software developer Contact no.", "contactus", {});
  shortcut("Re-Indexing", "Repair and index All Files", "indexing", {});
  shortcut("Check Update ", "Check Software Update file", "chkupdt", {});
  shell(
      "Google Search", "Google Search", [this] { open_address(msg(), shell_.search); },
      !shell_.search.isEmpty());
  shell(
      "Online Help", "Any Type of online Help Software",
      [this] { start_program(msg(), shell_.remote_support); }, !shell_.remote_support.isEmpty());
  shell(
      "Calculator", "Calculator", [this] { start_program(msg(), shell_.calculator); },
      !shell_.calculator.isEmpty());
  shell(
      "Download VAT Forms", "Google Search", [this] { start_program(msg(), shell_.vatdnlod); },
      !shell_.vatdnlod.isEmpty());
  // Unlike the shortcuts that reset the session, this one leaves other tables open and just moves
  // company to the open company's row, opening the table if need be.
  shortcut("Feed Back", "Software developer Contact no.", "compsugg", [this, &s] {
    table::area& c = s.used("company") ? s.select("company") : s.use("company");
    std::string code = base::alltrim(ctx().org_code);
    c.locate([&](const table::area& r) { return base::alltrim(r.get("org_code").text()) == code; });
  });
  // Lists the shortcuts in the order of the calls above, which is the order of shortcuts_.
  for (auto* w : shortcuts_) list->addWidget(w);
  list->addStretch(1);
  middle->addWidget(cuts);
  top->addLayout(middle, 1);
}

// Takes the quarter from the first row of stamp, opening the table when it is closed. A "2" there
// gives "Quarter 2 Computation"; an empty table leaves the number out.
QString main::quarter_heading() const {
  table::session& s = sv_.session;
  table::area& stamp = s.used("stamp") ? *s.find("stamp") : s.use("stamp");
  stamp.go_top();
  return "Quarter " + shown(stamp.eof() ? std::string() : stamp.get("vatqtr").text()) +
         " Computation";
}

// Brings the whole form up to date; the constructor, change_quarter and refresh call it. The
// structure check on the year folder runs first, and close_all then drops every open table before
// the figures are computed anew.
void main::open_form() {
  data::modistru(sv_.session, ctx().org_path);
  sv_.session.close_all();
  runtime::context& c = ctx();
  c.showdet = 0;
  c.detcap.clear();
  c.preop = "N";
  c.psf.clear();
  c.mas_add = true;
  // Figures are cleared before frncalc runs, so none from an earlier run can stand where it sets
  // nothing.
  c.frnitc = c.frnnet = c.frndep = c.frnsale = c.frnpur = c.frncih = decimal();
  c.frndr = c.frncr = c.frnop = c.frntrl = c.frncnv = decimal();
  c.frnqsl = c.frnqpr = c.frnovat = c.frninvat = c.frncst = c.frnent = decimal();
  c.frnvdt = {};
  c.frnrec = 0;
  header();
  // Hidden during the calculation; panel shows again those whose figure is not zero.
  for (const char* n : {"opdiff", "trldiff", "ncash"}) lines_[n]->hide();
  frncalc(sv_.session, c, msg(), "ALL");
  // Has to follow frncalc, because frnvdt was blanked above and holds a date only once it is
  // worked out.
  c.org_tdt = c.frnvdt;
  panel();
}

// Writes the company lines from the context, so callers that change the company must load the
// context first. The context holds cp1252 bytes, hence shown around the texts.
void main::header() {
  runtime::context& c = ctx();
  setWindowTitle(accounting_title(c, "VEMO+ ACCOUNTING SOFTWARE", 50));
  static_cast<QAbstractButton*>(lines_["company"])->setText(shown(base::alltrim(c.org_name)));
  static_cast<QAbstractButton*>(lines_["year"])
      ->setText(shown("F.Year: " + base::alltrim(c.org_fy)));
  static_cast<QLabel*>(lines_["tin"])->setText(shown("Tin      : " + base::alltrim(c.org_tin)));
  static_cast<QLabel*>(lines_["phone"])
      ->setText(shown("Phone: " + base::alltrim(c.org_ph1) + " " + base::alltrim(c.org_ph2)));
  static_cast<QLabel*>(lines_["signatory"])
      ->setText(shown("Auth.  : " + base::alltrim(c.org_auth) + " (" + base::alltrim(c.org_status) +
                      ")"));
  static_cast<QLabel*>(lines_["user"])->setText(shown("User   " + base::alltrim(c.user_name)));
  tick();
}

// Writes the context's figures into the lines without recalculating them, except for the net
// position. Captions are padded to equal width within a group, which lines the amounts up in the
// monospaced font.
void main::panel() {
  runtime::context& c = ctx();
  auto put = [this](const char* name, const QString& text) { set_line(name, text); };
  auto amount = [](const char* caption, const decimal& x) {
    return QString(caption) + QString::fromStdString(amount12(x));
  };
  put("sale", amount("Sale     : ", c.frnsale));
  put("purchase", amount("Purchase : ", c.frnpur));
  put("cih", amount("C.I.H    : ", c.frncih));
  put("feeding", QString::fromStdString("Feeding  : " + c.frnvdt.dmy()));
  put("records", "Records  : " + records10(c.frnrec));
  put("debtors", amount("Debtors  : ", c.frndr));
  put("creditors", amount("Creditors: ", c.frncr));
  put("opdiff", amount("Op.Diff   : ", c.frnop));
  put("trldiff", amount("Vouc.Diff : ", c.frntrl));
  put("ncash", amount("Max.-Cash : ", c.frncnv));
  // An attention line appears only for a figure that is not zero, so a balanced year shows none of
  // the three.
  lines_["opdiff"]->setVisible(!c.frnop.is_zero());
  lines_["trldiff"]->setVisible(!c.frntrl.is_zero());
  lines_["ncash"]->setVisible(!c.frncnv.is_zero());
  put("quarter", quarter_heading());
  put("qsale", amount("Sale        :", c.frnqsl));
  put("qpur", amount("Purchases   :", c.frnqpr));
  put("qovat", amount("Output+S.Chg:", c.frnovat));
  put("qinvat", amount("Input +S.Chg:", c.frninvat));
  put("qcst", amount("CST Payable :", c.frncst));
  put("qentry", amount("Entry Tax   :", c.frnent));
  put("dep", amount("Vat+Cst Dep.:", c.frndep));
  put("itc", amount("Last Qtr Itc:", c.frnitc));
  c.frnnet = net_position(c);
  // The caption carries the sign: 250 reads as a refund of 250, -250 as a payable 250. Zero falls
  // to the payable side.
  put("net", c.frnnet.sign() > 0 ? amount("Net Refund  :", c.frnnet)
                                 : amount("Net Payable :", base::abs(c.frnnet)));
}

void main::tick() {
  static const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                               "Thursday", "Friday", "Saturday"};
  base::date today = base::date::today();
  // dow() counts from 1 for Sunday, so 4 picks index 3, "Wednesday", cut to "Wed".
  static_cast<QAbstractButton*>(lines_["date"])
      ->setText(QString::fromStdString("Date  " + today.dmy() + " " +
                                       std::string(days[today.dow() - 1]).substr(0, 3)));
  static_cast<QLabel*>(lines_["time"])
      ->setText("Time  " + QTime::currentTime().toString("hh:mm:ss"));
}

// Runs whenever the window becomes active, since vouchers may have been entered in another form
// meanwhile. It renews just the last voucher date and the record count; the amounts wait for
// open_form. The table is reopened if another form closed it.
void main::activate() {
  table::session& s = sv_.session;
  table::area& v = s.used("vou_trn") ? *s.find("vou_trn") : s.use("vou_trn");
  runtime::context& c = ctx();
  c.frnvdt = last_voucher_date(v);
  c.frnrec = static_cast<long>(v.reccount());
  c.org_tdt = c.frnvdt;
  set_line("feeding", QString::fromStdString("Feeding  : " + c.frnvdt.dmy()));
  set_line("records", "Records  : " + records10(c.frnrec));
}

// `code` tells frncalc which figure to break down. showdet is set to 1 before that call, and the
// cursor detail must exist after it, as it is rewound here for detshow. The dates run from the
// start of the year to the last voucher.
void main::year_detail(const char* code, const char* title) {
  runtime::context& c = ctx();
  c.showdet = 1;
  frncalc(sv_.session, c, msg(), code);
  c.fdt = c.org_fdt;
  c.tdt = c.frnvdt;
  c.preop = "Y";
  sv_.session.select("detail").go_top();
  c.detcap = title;
  prog().forms().open("detshow", this);
}

// Works like year_detail but leaves fdt and tdt alone and sets preop to "N".
void main::quarter_detail(const char* code, const char* text) {
  runtime::context& c = ctx();
  c.showdet = 1;
  frncalc(sv_.session, c, msg(), code);
  sv_.session.select("detail").go_top();
  // The heading is a Qt string while the context holds cp1252, so stored converts it first.
  // Quarter 2 sales give "Quarter 2 Computation Sale Detail".
  c.detcap = stored(quarter_heading()) + text;
  c.preop = "N";
  prog().forms().open("detshow", this);
}

void main::negative_cash() {
  runtime::context& c = ctx();
  c.showdet = 1;
  frncalc(sv_.session, c, msg(), "ncash");
  sv_.session.select("detail").go_top();
  c.detcap = negative_cash_title;
  prog().forms().open("detshow", this);
}

// The range and psf are set before cbrpt opens, as forms take their input from the context. The
// cursor cb is rewound in between so that showdet starts at its top; the check covers the case
// that there is no such cursor.
void main::cash_report() {
  runtime::context& c = ctx();
  c.fdt = c.org_fdt;
  c.tdt = c.frnvdt;
  c.psf = "S";
  prog().forms().open("cbrpt", this);
  if (auto* cb = sv_.session.find("cb")) cb->go_top();
  prog().forms().open("showdet", this, {11});
}

// Passes the current quarter to vatinfo in two ways: as cqtr in the context and as the position of
// vat15.
void main::vat_info() {
  table::session& s = sv_.session;
  table::area& stamp = s.used("stamp") ? *s.find("stamp") : s.use("stamp");
  table::area& vat15 = s.used("vat15") ? *s.find("vat15") : s.use("vat15");
  stamp.go_top();
  ctx().cqtr =
      static_cast<int>(decimal::val(stamp.eof() ? "" : stamp.get("vatqtr").text()).to_ll());
  use_order(vat15, "quarter");
  // Both sides are converted to numbers, so differences in padding do not prevent a match.
  bool found = vat15.locate([&](const table::area& r) {
    return decimal::val(r.get("quarter").text()).to_ll() == ctx().cqtr;
  });
  // Without a row for the quarter the area is moved past its last row, so it stands at the end and
  // not on another quarter's row.
  if (!found) vat15.go_bottom(), vat15.skip(1);
  prog().forms().open("vatinfo", this);
}

void main::change_company() {
  close();
  prog().forms().open("start");
}

// Lets the user edit the company and carries the result into the context and the header lines. The
// code is read once at the start, so both lookups seek the same company.
void main::modify_profile() {
  table::session& s = sv_.session;
  std::string code = base::alltrim(ctx().org_code);
  auto find = [&]() -> table::area& {
    table::area& c = s.used("company") ? s.select("company") : s.use("company");
    c.locate([&](const table::area& r) { return base::alltrim(r.get("org_code").text()) == code; });
    return c;
  };
  if (table::area& c = find(); !c.eof()) startup::choose_company(ctx(), c);
  prog().forms().open("company", this, {std::string("M")});
  // Looked up afresh, because the company form may have closed the table or moved it. If the row
  // is not found, the context keeps its values.
  if (table::area& c = find(); !c.eof()) startup::choose_company(ctx(), c);
  header();
}

void main::change_quarter() {
  prog().forms().open("chgqtr", this);
  // The quarter figures and their heading depend on the quarter in stamp, so everything is
  // computed again, even when the user changed nothing.
  open_form();
}

void main::refresh() {
  prog().forms().open("balupdt", this);
  open_form();
}

// Serves both kinds of line, buttons and plain labels. An unknown name throws std::out_of_range
// from at().
void main::set_line(const std::string& name, const QString& text) {
  auto* w = lines_.at(name);
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else
    static_cast<QLabel*>(w)->setText(text);
}

QString main::line(const std::string& name) const {
  auto* w = lines_.at(name);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return static_cast<QLabel*>(w)->text();
}

// Asks isHidden, not isVisible, so a line counts as shown even while the form itself is not yet on
// screen.
bool main::line_shown(const std::string& name) const { return !lines_.at(name)->isHidden(); }

QAbstractButton* main::control(const std::string& name) const { return controls_.at(name); }

bool main::event(QEvent* e) {
  // Goes through run instead of a direct call, and the event is still passed on to the base class
  // afterwards.
  if (e->type() == QEvent::WindowActivate) run([this] { activate(); });
  return form::event(e);
}

// A close from the window system, such as Alt+F4, is spontaneous and gets ignored. A close() made
// in code is not, so change_company and the logoff form get through.
void main::closeEvent(QCloseEvent* e) {
  // No close box: only the form's own ways out close it.
  if (e->spontaneous()) {
    e->ignore();
    return;
  }
  form::closeEvent(e);
}

// Edits the quarter held in the first row of stamp. The field saves on validation, so there is no
// separate save button.
chgqtr::chgqtr(platform::program& prog, services& sv) : form(prog), sv_(sv) {
  setModal(true);
  setWindowTitle("Change Vat Quarter");
  auto* top = new QVBoxLayout(this);
  auto* heading = new QLabel("Change Quarter", this);
  QFont f = heading->font();
  f.setPointSize(13);
  f.setBold(true);
  heading->setFont(f);
  top->addWidget(heading);
  field_ = new QLineEdit(this);
  field_->setMaxLength(1);
  field_->setMaximumWidth(40);
  top->addWidget(field_);
  close_ = new QPushButton("CLOSE", this);
  close_->setAutoDefault(false);
  top->addWidget(close_);
  table::area& st = stamp();
  st.go_top();
  // Trailing blanks are cut, so a blank column gives an empty field, which valid then treats as
  // not entered.
  field_->setText(shown(st.eof() ? std::string() : base::rtrim(st.get("vatqtr").text())));
  platform::form::field_rules rules;
  rules.valid = [this](Qt::Key) { return valid(); };
  // Lets the user leave with Escape without first being made to fill the field.
  rules.skip_valid_on_escape = true;
  field(field_, rules);
  on_click(close_, [this] { close_form(); });
  set_cancel(close_);
  field_->setFocus();
}

table::area& chgqtr::stamp() {
  table::session& s = sv_.session;
  return s.used("stamp") ? *s.find("stamp") : s.use("stamp");
}

// Checks and saves in one step: a filled field is written to stamp at once. When stamp has no row
// there is nothing to write to, and the field still passes.
bool chgqtr::valid() {
  if (field_->text().isEmpty()) {
    msg().alert("Enter Quarter of Vat Return");
    return false;
  }
  table::area& st = stamp();
  st.go_top();
  if (!st.eof()) st.replace("vatqtr", stored(field_->text()));
  return true;
}

void chgqtr::close_form() {
  // Saves again here, as the form can be closed without the field having been validated. An empty
  // field is passed over without the alert, and the stored quarter stays.
  if (!field_->text().isEmpty()) valid();
  close();
}

// The makers hold sv by reference, so it must outlive the registry. Each call makes a new form.
void register_accounting(platform::program& prog, services& sv) {
  auto& r = prog.forms();
  using args = platform::registry::args;
  r.add_form("main", [&sv](platform::program& p, const args&) { return new main(p, sv); });
  r.add_form("chgqtr", [&sv](platform::program& p, const args&) { return new chgqtr(p, sv); });
  r.add_form("detshow", [&sv](platform::program& p, const args&) { return new detshow(p, sv); });
  r.add_form("logoff", [&sv](platform::program& p, const args&) {
    // The form active at that moment is the one logoff later closes.
    return new logoff(p, sv, p.active_form());
  });
  // The name is copied into each maker, since the loop variable does not outlive its turn.
  for (const auto& name : submenu_names())
    r.add_form(name,
               [&sv, name](platform::program& p, const args&) { return new submenu(p, sv, name); });
  // Read once at registration, so a changed setting takes effect at the next start. Without an
  // address chkupdt is not registered here at all.
  QString mail = shell_settings::read(sv.session.program_folder()).update_mail;
  if (!mail.isEmpty())
    r.add_routine("chkupdt", [mail](platform::program& p, QWidget*, const args&) {
      open_address(p.msg(), mail);
    });
}

}  // namespace vemo::startup
