/*
 * Runs the billing main menu. The constructor lays out three pages of buttons, load() resets the
 * billing state and adds a missing column, and init() reads rights and settings to fill the panel
 * and to hide or disable what does not apply. Window events drive it from then on: activation
 * closes the session's tables, unless a child window is still shown, and binds the shortcut keys,
 * while deactivation releases them. The session and runtime context are shared with the other
 * forms, so values written here outlast a single method. start_invoice() prepares the session and
 * company columns before it opens the menu.
 */
#include "startup/billing/forms/invoice.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "platform/forms/label_button.h"
#include "platform/forms/page_frame.h"
#include "platform/forms/registry.h"
#include "platform/http.h"
#include "runtime/rights.h"
#include "startup/billing/billwork.h"
#include "startup/names.h"
#include "ui_invoice.h"

namespace vemo::startup {

namespace {

std::string trimmed(const std::string& s) { return base::alltrim(s); }

// The signed-in user's row of sysinfo.ini (trimmed names equal, case counts).
bool find_own_row(table::area& sysinfo, const std::string& user) {
  // The wanted name is trimmed once and id_name is trimmed at each comparison, so column padding
  // never causes a miss. On success the area stands on the found row, from which load() and init()
  // then read.
  return sysinfo.locate([want = trimmed(user)](const table::area& a) {
    return trimmed(a.get("id_name").text()) == want;
  });
}

std::string column_text(table::area& a, std::string_view col) {
  // A missing column or an area at its end gives an empty string, because get() is reached only
  // after both tests. update_check() can therefore read inv_updt from a stamp table that lacks it.
  return a.column(col) >= 0 && !a.eof() ? a.get(col).text() : std::string();
}

// The rename batch: two lines, the second without a line end.
void write_rename_batch(const std::filesystem::path& folder) {
  auto file = folder / "invren.bat";
  if (base::find_file(folder, "invren.bat")) return;
  // Binary mode writes the \r\n exactly as given; text mode on Windows would turn it into \r\r\n.
  std::ofstream out(file, std::ios::binary);
  out << "del oldinv.exe\r\nRENAME vemoinv.exe oldinv.exe";
  if (!out) throw base::failure("Cannot write " + file.string());
}

}  // namespace

invoice::invoice(platform::program& prog, billing& b)
    : form(prog), b_(b), ui_(std::make_unique<Ui::invoice>()) {
  // setupUi() creates the widgets, so it has to come before any line that takes a pointer from
  // ui_.
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  // The order here is the index that panel() and init() use: 4 is the inventory line and 5 the
  // signatory, although the signatory is shown after the phone.
  QLabel* labels[] = {ui_->company_name, ui_->tax_line,  ui_->year_line,
                      ui_->phone_line,   ui_->inventory, ui_->signatory_line};
  std::copy(std::begin(labels), std::end(labels), panel_);
  links_[0] = ui_->update_link;
  links_[1] = ui_->gst_link;
  links_[2] = ui_->new_link;
  on_click(links_[0], [this] { update_check(); });
  form::link(links_[1], names::gstupdt);
  on_click(links_[2], [this] { new_in_vol(); });
  pages_ = ui_->pages;
  platform::lay_out(*this, *ui_, first_page());
  platform::lay_out(*this, *ui_, reports_page());
  platform::lay_out(*this, *ui_, sheller_page());
  connect(pages_, &QTabWidget::currentChanged, this, [this](int i) { set_cancel(exit_of(i)); });
  pages_->setCurrentIndex(0);
  // Choosing page 0 emits no currentChanged when it is already the current page, so the Exit
  // button for Esc is also set directly.
  set_cancel(exit_of(0));
  load();
  init();
}

// The bound actions capture this, so they are released before the object goes away.
invoice::~invoice() { release_keys(); }

QPushButton* invoice::exit_of(int page) const {
  switch (page) {
    case 0:
      return ui_->billing_exit;
    case 1:
      return ui_->reports_exit;
    case 2:
      return ui_->sheller_exit;
  }
  return nullptr;
}

// Must run before init(), which relies on these defaults: allowsale and allowpur stay "Y" when the
// user has no row in sysinfo.ini.
void invoice::load() {
  runtime::context& c = ctx();
  ses().close_all();
  c.output.prefixinv.clear();
  c.billing.allowsale = "Y";
  c.billing.allowpur = "Y";
  c.billing.fstload = true;
  c.billing.maininv = true;
  c.billing.seek_near = false;
  write_rename_batch(ses().program_folder());

  // When the column has just been added, every row holds "Y", so the user's value is known without
  // a lookup. Otherwise it comes from the user's own row, and a user without a row also gets "Y".
  if (data::add_column(ses(), "sysinfo.ini", {"org_savepr", 'C', 1}, table::value("Y"),
                       data::fill::every_row)) {
    c.user.org_savepr = "Y";
  } else {
    table::area& u = ses().use("sysinfo.ini", "sysinfo");
    c.user.org_savepr = find_own_row(u, c.user.user_name) ? u.get("org_savepr").text() : "Y";
    ses().close("sysinfo");
  }
  table::area& company = ses().use("company");
  if (company.column("org_msmeno") < 0) c.company.org_msmeno.clear();
  ses().close("company");
  work::fill_search_keys(ses(), "actmst", "am_ptynew", "am_name");
  work::fill_search_keys(ses(), "items", "desc_new", "item_desc");
}

void invoice::init() {
  runtime::context& c = ctx();
  if (auto pic = base::find_file(ses().program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));
  ses().set_exact(true);
  if (prog().forms().has(names::modiinv)) prog().forms().open(names::modiinv, this);

  table::area& u = ses().use("sysinfo.ini", "sysinfo");
  if (find_own_row(u, c.user.user_name)) {
    c.billing.allowsale = u.get("inv_salrep").text();
    c.billing.allowpur = u.get("inv_purrep").text();
  }
  if (u.column("org_stkad") < 0) c.user.org_stkad = "Y";
  ses().close("sysinfo");

  table::area& stamp = data::open(ses(), "stamp");
  stamp.go_top();
  // This flag decides the tax line and hides the GST link, the new-in-volume link and the GST
  // module button.
  bool foreign = data::setting(ses(), "stamp", "dubai") == "Y";
  // The cases are tried in order, and the line stays empty when none fits. Without a GSTIN, a year
  // starting 1 April 2017 lies before 31 March 2018 and shows the Tin, while one starting 1 April
  // 2018 shows nothing.
  std::string tax_line;
  if (foreign)
    tax_line = "TRN : " + trimmed(c.company.org_tin);
  else if (!trimmed(c.company.org_gstin).empty())
    tax_line = "GSTIN : " + trimmed(c.company.org_gstin);
  else if (!c.year.org_fdt.empty() && c.year.org_fdt < base::date(2018, 3, 31))
    tax_line = "Tin   : " + trimmed(c.company.org_tin);
  links_[1]->setVisible(!foreign);
  links_[2]->setVisible(!foreign);

  const std::string path = QDir::currentPath().toStdString();
  setWindowTitle(platform::shown("Vemo+ Softwares  [" + trimmed(c.company.org_name) + "] [" +
                                     trimmed(c.year.org_fy) + "]" + std::string(20, ' ') + "Path: ",
                                 platform::program_codepage()) +
                 platform::shown_path(path + "\\" + trimmed(c.company.org_code) + "\\" +
                                      c.year.org_fy.substr(0, 4)));

  // Records the running mark in the table, where update_check() later reads it for the comparison
  // with the published one.
  if (stamp.column("inv_updt") >= 0 && !stamp.eof())
    stamp.replace("inv_updt", table::value(version_mark));
  links_[0]->setText(QString("Inv. ") + version_mark +
                     " Click Here To Check New Update or Press Ctrl+U");

  table::area& ps = data::open(ses(), "printset");
  ps.go_top();
  if (!ps.eof()) {
    // Steps over the first row before the loop, so that row is kept and the ones after it are
    // deleted.
    ps.skip();
    while (!ps.eof()) {
      ps.delete_row();
      ps.skip();
    }
  }
  bool stock = trimmed(c.company.org_stk) == "Y";
  for (auto* b : {ui_->stkin, ui_->stkupdt, ui_->stkrep, ui_->stksum, ui_->stksum1})
    b->setVisible(stock);
  panel_[4]->setVisible(stock);
  panel_[4]->setText(stock ? "BILLING MODULE WITH INVENTORY" : "");
  ses().close("printset");

  const base::codepage cp = platform::program_codepage();
  panel_[0]->setText(platform::shown(trimmed(c.company.org_name), cp));
  panel_[1]->setText(platform::shown(tax_line, cp));
  panel_[2]->setText(platform::shown("Year  : " + trimmed(c.year.org_fy), cp));
  panel_[3]->setText(platform::shown(
      "Phone: " + trimmed(c.company.org_ph1) + " " + trimmed(c.company.org_ph2), cp));
  panel_[5]->setText(platform::shown(
      "Auth.  : " + trimmed(c.company.org_auth) + " (" + trimmed(c.company.org_status) + ")", cp));

  // The table was closed after the clean-up above, so it is opened again and put on the remaining
  // row before the settings are read.
  data::open(ses(), "printset").go_top();
  if (data::setting(ses(), "printset", "prnstyle") == "ES") ui_->vatbill->setText("&A. ESTIMATE ");
  ui_->gstform->setVisible(!foreign && !trimmed(c.company.org_gstin).empty());
  ui_->roform->setVisible(data::setting(ses(), "printset", "roform") == "Y");

  data::open(ses(), "setup").go_top();
  if (data::setting(ses(), "setup", "sheller") != "Y") {
    // The page is disabled and its caption blanked, but it is not removed, so the page numbers
    // used by exit_of() still hold.
    pages_->set_page_enabled(2, false);
    pages_->set_caption(2, "");
  }
  pages_->set_page_enabled(1, runtime::granted(c.billing.allowsale));
  bind_keys();
}

bool invoice::covered() const {
  // A window opened over the menu (directly or from one opened over it) and still
  // shown works on the session's tables.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isVisible()) continue;
    // Following the parents upward also finds a window opened from another window of this menu,
    // not just a direct child.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (p == this) return true;
  }
  return false;
}

void invoice::activate() {
  // The keys were released when the menu lost the focus, so they are bound again here too, but the
  // tables stay open for the child window.
  if (covered()) {
    bind_keys();
    return;
  }
  ses().close_all();
  // load() sets maininv, and the first activation that is not covered clears it. The window is
  // thus maximized once, and a size the user chooses later is kept.
  if (ctx().billing.maininv) {
    setWindowState(windowState() | Qt::WindowMaximized);
    ctx().billing.maininv = false;
  }
  bind_keys();
}

void invoice::deactivate() { release_keys(); }

void invoice::bind_keys() {
  // The registry is asked when the key is pressed, not when it is bound, so the key does nothing
  // for a form that is not registered.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_U), [this] {
    if (prog().forms().has(names::invupdt)) prog().forms().open(names::invupdt, this);
  });
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_M), [this] {
    if (prog().forms().has(names::misnum)) prog().forms().open(names::misnum, this);
  });
  // The link to the GST setup generator: every letter of the menu is taken.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_G), [this] {
    // Goes through the link itself, so the key does nothing while init() has hidden the link.
    if (links_[1]->isVisible() && links_[1]->isEnabled()) links_[1]->click();
  });
  keys_bound_ = true;
}

void invoice::release_keys() {
  release(QKeyCombination(Qt::ControlModifier, Qt::Key_U));
  release(QKeyCombination(Qt::ControlModifier, Qt::Key_M));
  release(QKeyCombination(Qt::ControlModifier, Qt::Key_G));
  keys_bound_ = false;
}

bool invoice::event(QEvent* e) {
  // Once closing_ is set, a late activation can no longer close tables or bind keys for a menu
  // that is going away.
  if (e->type() == QEvent::WindowActivate && !closing_) run([this] { activate(); });
  if (e->type() == QEvent::WindowDeactivate) release_keys();
  return form::event(e);
}

void invoice::exit_menu(bool full) {
  if (full) {
    release_keys();
    ses().close_all();
  }
  // Set before close(), because closing can itself bring window events to event().
  closing_ = true;
  close();
}

void invoice::update_check() {
  table::area& stamp = data::open(ses(), "stamp");
  stamp.go_top();
  std::string running = column_text(stamp, "inv_updt");
  std::filesystem::path folder = ses().program_folder();
  std::error_code ec;
  // The earlier copy is removed first, so that a file found after the download is the new one. An
  // error in removing it goes into ec and does not throw.
  if (auto old = base::find_file(folder, "invupdt.txt")) std::filesystem::remove(*old, ec);
  auto file = folder / "invupdt.txt";
  platform::download(b_.set.update_endpoint + "/softwares/invupdt.txt", file);
  if (!std::filesystem::exists(file)) return;

  table::area& nu = work::cursor(ses(), "newupdt", {{"vol", 'C', 16}});
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    nu.append({{"vol", table::value(base::padr(line, 16))}});
  }
  nu.go_top();
  std::string published = nu.eof() ? std::string() : nu.get("vol").text();
  // The marks are compared for equality only, not for which is newer: "Vol. 2718" against "Vol.
  // 2720" leads to the question, and so would a lower number. Only the first line of the file
  // counts.
  if (trimmed(running) == trimmed(published)) {
    msg().box("Your Invoice Module Upto Date ", "", runtime::buttons::ok);
    return;
  }
  if (msg().box("New Invoice:  " + trimmed(published) + "   Avaliable Want to Download", "",
                runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) == runtime::choice::yes)
    prog().forms().open(names::invupdt, this);
}

void invoice::new_in_vol() {
  table::area& bs = work::cursor(ses(), "bstyle", {{"style", 'C', 15}, {"det", 'C', 120}});
  bs.append(
      {{"style", "2625"},
       {"det", "GST-TDS DEDUCTED ENABLED IN GST PURCHASE (ON METAL SCRAP) w.e.f 10/10/2024"}});
  bs.append({{"style", "2615"}, {"det", "NEW TCS DED IN INVOICE in Column Setup"}});
  bs.append({{"style", "2581"}, {"det", "Minnor Modification "}});
  // Appending leaves the cursor on a later row, so it is put back on the first entry, 2625, before
  // the form opens.
  bs.go_top();
  prog().forms().open(names::newaddi, this);
}

// The start routine.
void start_invoice(platform::program& prog, billing& b) {
  table::session& s = b.sv.session;
  runtime::context& c = prog.ctx();
  // Dates are dd/mm/yyyy with the century everywhere; files are overwritten
  // without asking; tables open shared; a busy lock is retried until it is had.
  s.set_retry({INT_MAX, std::chrono::milliseconds(50)});
  if (prog.forms().has(names::modiinv)) prog.forms().open(names::modiinv);
  // The two arrays run in parallel. Where add_column() reports a new column, the matching company
  // value is cleared, as nothing has been stored for it yet.
  std::string* globals[] = {&c.company.org_pesti, &c.company.org_ferti, &c.company.org_seed};
  const char* names[] = {"org_pesti", "org_ferti", "org_seed"};
  for (int i = 0; i < 3; ++i)
    if (data::add_column(s, "company", {names[i], 'C', 30})) globals[i]->clear();
  // The local array called names does not hide the namespace, because a name before :: is never
  // looked up as a variable.
  prog.forms().open(names::invoice);
}

}  // namespace vemo::startup
