/*
 * Builds the six sub-menus from tables of sections, in which a button is paired with a target form
 * and, for many, a preparation that closes the session's tables and opens those the target works
 * on. The constructor picks the table by the menu's name, and build() sets up the matching .ui
 * class and lays the buttons out. Preparations are stored when the menu is built but meant for the
 * click, so they hold references to session and context, which must outlive the form. A target
 * finds its tables through the session and not as arguments, so a changed list here changes what
 * the target can see.
 */
#include "startup/accounting/forms/submenus.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "base/paths.h"
#include "data/open.h"
#include "platform/forms/table_text.h"
#include "startup/accounting/prepare.h"
#include "startup/names.h"
#include "ui_submenu_dataentry.h"
#include "ui_submenu_final.h"
#include "ui_submenu_master.h"
#include "ui_submenu_misc.h"
#include "ui_submenu_report.h"
#include "ui_submenu_tax.h"

namespace vemo::startup {

namespace {

using prep = std::function<void()>;

// "close" and the tables opened shared in the order given.
prep tables(table::session& s, std::initializer_list<const char*> names) {
  // The names are copied, because the array behind an initializer_list ends with the call that
  // made it, while the returned function runs at a later click.
  std::vector<std::string> list(names.begin(), names.end());
  return [&s, list] {
    s.close_all();
    data::open_all(s, list);
  };
}

// A button b_<target> of the menu's .ui file that opens its target.
template <class Ui>
platform::menu_entry<Ui> b(platform::member_of<Ui, QAbstractButton> button, platform::target to,
                           prep p = {}) {
  // The second slot stays empty for these menus. Without p the entry carries an empty function, so
  // the table asks for no change to the open tables.
  return {std::move(button), {}, std::move(to), std::move(p)};
}
// A button that does nothing.
template <class Ui>
platform::menu_entry<Ui> inert(platform::member_of<Ui, QAbstractButton> button) {
  // Fills the first slot only, so the button has its place in the layout but neither target nor
  // preparation.
  return {std::move(button)};
}

using master_menu = std::vector<platform::menu_section<Ui::submenu_master>>;

// tables() hands back no areas. Entries that need one afterwards, for a row position, an order or
// a filter, therefore spell out close_all and use() themselves.
master_menu master(table::session& s) {
  using U = Ui::submenu_master;
  return {{&U::heading_1,
           "MASTER",
           {b<U>(&U::b_actadm, names::actadm,
                 [&s] {
                   s.close_all();
                   on_last(s.use("actmst"));
                   on_last(s.use("vou_trn"));
                 }),
            b<U>(&U::b_group, names::group, tables(s, {"grp_mst"})),
            b<U>(&U::b_items, names::items,
                 [&s] {
                   s.close_all();
                   on_last(s.use("items"));
                   s.use("grp_mst");
                 }),
            b<U>(&U::b_op_bal, names::op_bal,
                 [&s] {
                   s.close_all();
                   on_last(s.use("actmst"));
                 }),
            b<U>(&U::b_narr, names::narr), inert<U>(&U::b_sticker)}},
          {&U::heading_2,
           "SETUP",
           {b<U>(&U::b_vatsetup, names::vatsetup, tables(s, {"actmst", "vatsetup"})),
            b<U>(&U::b_setup, names::setup, tables(s, {"actmst", "setup", "stamp"})),
            b<U>(&U::b_tradset, names::tradset,
                 [&s] {
                   s.close_all();
                   s.use("actmst");
                   on_first(s.use("td_setup", {}, true));
                 }),
            b<U>(&U::b_lgrsetup, names::lgrsetup,
                 [&s] {
                   s.close_all();
                   on_first(s.use("lgr_type"));
                 }),
            b<U>(&U::b_sertax, names::sertax,
                 [&s] {
                   s.close_all();
                   s.use("actmst");
                   on_first(s.use("ser_tax"));
                 }),
            b<U>(&U::b_tptmast, names::tptmast,
                 [&s] {
                   s.close_all();
                   // The form expects these three columns, so they are ensured before the table is
                   // opened for work. The close_all after it drops any area this step has left
                   // open, and the last use() starts from a clean session.
                   ensure_columns(
                       s, "tpt_mast",
                       {{"tpt_pan", 'C', 12}, {"tpt_place", 'C', 50}, {"tpt_prop", 'C', 35}});
                   s.close_all();
                   s.use("tpt_mast");
                 }),
            b<U>(&U::b_gpmast, names::gpmast, tables(s, {"gp_mast"})),
            b<U>(&U::b_gstsetup, names::gstsetup, [&s] {
              s.close_all();
              s.use("actmst");
              s.use("com_dty");
              table::area& v = s.use("vatsetup");
              // The column number is looked up once and copied into the filter, which runs per row
              // and so avoids a search by name each time. The area must have been opened before,
              // since the number belongs to its structure.
              int col = v.column("vatgst1");
              v.set_filter([col](const table::area& a) {
                // Keeps the rows whose vatgst1 is exactly "G". The test for a negative number
                // comes first, so a table without the column gives an empty list and no read
                // outside the row.
                return col >= 0 && a.get(size_t(col)).text() == "G";
              });
              // Setting a filter need not move the record pointer, which may stand on a row now
              // hidden; this goes to the first row that passes.
              v.go_top();
            })}}};
}

using dataentry_menu = std::vector<platform::menu_section<Ui::submenu_dataentry>>;

dataentry_menu dataentry(table::session& s) {
  using U = Ui::submenu_dataentry;
  // Combines the opening of the tables with the work table for the given kind. The order is fixed:
  // open() begins with close_all, so a work table made before it could be closed again.
  auto quick_entry = [&s](quick kind, std::initializer_list<const char*> names) {
    // Called here and not inside the lambda, because the initializer_list is valid only during
    // this call. The lambda keeps its own copy of the result.
    prep open = tables(s, names);
    return [&s, open, kind] {
      open();
      create_qctmp(s, kind);
    };
  };
  // Both note buttons open the same form and differ in the argument: b_cdnote_d passes "D",
  // b_cdnote_c passes "C". A change to the tables opened here affects both.
  auto note = [&s](platform::member_of<U, QAbstractButton> button, const char* kind) {
    // The kind is turned into a std::string in the target, so it does not depend on the pointer
    // that was passed in.
    return b<U>(std::move(button), {names::cdnote, std::string(kind)}, [&s] {
      s.close_all();
      s.use("actmst");
      s.use("vou_trn");
      on_last(s.use("cd_note"));
      s.use("vou_mst");
    });
  };

  return {{&U::heading_1,
           "DATA ENTRY",
           {b<U>(&U::b_voucher, {names::voucher, {}}, tables(s, {"actmst"})),
            b<U>(&U::b_qccash, names::qccash,
                 quick_entry(quick::cash, {"vou_trn", "vou_mst", "actmst", "stdnar"})),
            b<U>(&U::b_qcfind, names::qcfind, tables(s, {"actmst", "vou_trn", "setup"})),
            b<U>(&U::b_qcslpr, names::qcslpr,
                 quick_entry(quick::sale_purchase,
                             {"vou_trn", "vou_mst", "actmst", "stdnar", "vatsetup", "setup"})),
            inert<U>(&U::b_receipts), note(&U::b_cdnote_d, "D"), note(&U::b_cdnote_c, "C"),
            b<U>(&U::b_bclosed, names::bclosed,
                 tables(s, {"actmst", "vou_trn", "vou_mst", "bsheet", "setup", "stamp"})),
            b<U>(&U::b_qcjrnl, names::qcjrnl,
                 quick_entry(quick::journal, {"vou_trn", "vou_mst", "actmst", "stdnar"}))}}};
}

using report_menu = std::vector<platform::menu_section<Ui::submenu_report>>;

// Entries without a table list, such as act_stat and stock, get no preparation, so the areas stay
// as the previous step left them. sl_reg and pb_reg have the same five tables in the same order; a
// change for one probably concerns the other.
report_menu report(table::session& s) {
  using U = Ui::submenu_report;
  return {
      {&U::heading_1,
       "REPORTS",
       {b<U>(&U::b_act_stat, names::act_stat), b<U>(&U::b_cb, names::cb),
        b<U>(&U::b_ledger, names::ledger, tables(s, {"actmst", "vou_trn", "setup", "lgr_type"})),
        b<U>(&U::b_cashrpt, names::cashrpt), b<U>(&U::b_chqreg, names::chqreg),
        b<U>(&U::b_sumbal, names::sumbal, tables(s, {"vou_trn", "actmst"})),
        b<U>(&U::b_sl_reg, names::sl_reg,
             tables(s, {"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst"})),
        b<U>(&U::b_pb_reg, names::pb_reg,
             tables(s, {"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst"})),
        b<U>(&U::b_stock, names::stock)}}};
}

// Shared by the cformr and cformp buttons. The orders are set on the areas as they are opened, so
// the targets can search actmst by act_code and vatsetup by ac_code at once.
prep form_entry(table::session& s) {
  return [&s] {
    s.close_all();
    data::set_order(s.use("actmst"), "act_code");
    data::set_order(s.use("vou_trn"), "vtdtypno");
    // The same table a second time under the name tmptrn. The two areas have separate record
    // pointers, so moving in one keeps the place in the other; the order set above applies to the
    // first only.
    s.use("vou_trn", "tmptrn");
    data::set_order(s.use("vatsetup"), "ac_code");
  };
}

using misc_menu = std::vector<platform::menu_section<Ui::submenu_misc>>;

// Tables are opened in the order written, and the lists differ in it: payrec and payable take
// vou_trn before actmst, inttlgr takes actmst first. Keep the order when editing a list.
misc_menu misc(table::session& s) {
  using U = Ui::submenu_misc;
  return {{&U::heading_1,
           "MISC. REPORTS",
           {b<U>(&U::b_recon, names::recon,
                 [&s] {
                   s.close_all();
                   s.use("actmst");
                   s.use("vou_trn");
                   s.use("vou_mst");
                   // Second area on vou_trn, under the name tmptrn, with a record pointer of its
                   // own; without the separate name the two could not be told apart.
                   s.use("vou_trn", "tmptrn");
                 }),
            b<U>(&U::b_inttchart, names::inttchart,
                 tables(s, {"setup", "lock", "vou_mst", "actmst", "vou_trn"}))}},
          {&U::heading_2,
           "REMINDERS",
           {b<U>(&U::b_cformr, names::cformr, form_entry(s)),
            b<U>(&U::b_formrem, names::formrem, tables(s, {"actmst", "vou_trn", "vatsetup"})),
            b<U>(&U::b_formpend, names::formpend, tables(s, {"actmst", "vou_trn", "vatsetup"})),
            b<U>(&U::b_cformp, names::cformp, form_entry(s)),
            b<U>(&U::b_formpur, names::formpur, tables(s, {"actmst", "vou_trn", "vatsetup"}))}},
          {&U::heading_3,
           "COMPARISION ",
           {b<U>(&U::b_inttlgr, names::inttlgr, tables(s, {"actmst", "vou_trn"}))}},
          {&U::heading_4,
           "Misc",
           {b<U>(&U::b_payrec, names::payrec, tables(s, {"vou_trn", "actmst"})),
            b<U>(&U::b_payable, names::payable, tables(s, {"vou_trn", "actmst"}))}}};
}

using tax_menu = std::vector<platform::menu_section<Ui::submenu_tax>>;

// Takes the context as well, for itdepchl. It is held by reference and org_path is read at the
// click, so the path is that of the year then in use and not of the time the menu was built.
tax_menu tax(table::session& s, runtime::context& c) {
  using U = Ui::submenu_tax;
  // Shared by vatbwise, vatpwise, salebal and purbal. Each entry gets its own copy of the
  // function, list included, so the local variable may end with this call.
  prep five = tables(s, {"actmst", "setup", "vatsetup", "vou_trn", "stamp"});
  return {
      {&U::heading_1,
       "VAT REPORTS",
       {b<U>(&U::b_vattax, names::vattax,
             tables(s, {"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"})),
        b<U>(&U::b_vatbwise, names::vatbwise, five),
        b<U>(&U::b_tptsale, names::tptsale,
             tables(s, {"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"})),
        b<U>(&U::b_tptpur, names::tptpur,
             tables(s, {"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"})),
        b<U>(&U::b_vatabs, names::vatabs,
             tables(s, {"vou_trn", "vatsetup", "setup", "actmst", "vat15"})),
        b<U>(&U::b_vat16, names::vat16,
             tables(s, {"vatsetup", "actmst", "vou_trn", "setup", "vat15", "challan"})),
        b<U>(&U::b_vat20, names::vat20,
             tables(s, {"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "vat20"})),
        b<U>(&U::b_vatchl, names::vatchl, tables(s, {"setup", "challan"})),
        b<U>(&U::b_vatpwise, names::vatpwise, five), b<U>(&U::b_salebal, names::salebal, five),
        b<U>(&U::b_purbal, names::purbal, five),
        b<U>(&U::b_vat21, names::vat21,
             tables(s, {"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "stamp"}))}},
      {&U::heading_2,
       "TDS REPORT",
       {b<U>(&U::b_tdslist, names::tdslist,
             [&s] {
               s.close_all();
               s.use("vou_trn");
               // actmst is opened here for lookups by act_code, while vou_trn above keeps its rows
               // without an order set. A plain tables() list could not express that difference.
               data::set_order(s.use("actmst"), "act_code");
             }),
        b<U>(&U::b_tdsfeed, names::tdsfeed, tables(s, {"actmst", "vou_trn"})),
        b<U>(&U::b_form16a, names::form16a,
             [&s] {
               s.close_all();
               // setup must have the four columns QTR1NO to QTR4NO, 15 characters each, before
               // form16a opens. As for tpt_mast, the step stands between two close_all calls, so
               // the tables are opened for work only once the structure is settled.
               ensure_columns(s, "setup",
                              {{"QTR1NO", 'C', 15},
                               {"QTR2NO", 'C', 15},
                               {"QTR3NO", 'C', 15},
                               {"QTR4NO", 'C', 15}});
               s.close_all();
               data::open_all(s, {"actmst", "vou_trn", "setup"});
             }),
        inert<U>(&U::b_tdschallan)}},
      {&U::heading_3,
       "Other Tax",
       {b<U>(&U::b_tptrep, names::tptrep, tables(s, {"tpt_mast", "actmst", "vou_trn", "setup"})),
        b<U>(&U::b_servtax, names::servtax),
        b<U>(&U::b_serrep, names::serrep, tables(s, {"vou_trn", "actmst", "ser_tax"})),
        inert<U>(&U::b_serchallan),
        b<U>(&U::b_itdepchl, names::itdepchl, [&s, &c] { prepare_it_dep(s, c.year.org_path); })}}};
}

using final_list = std::vector<platform::menu_section<Ui::submenu_final>>;

// trading and bsheet open the same four tables, and multrad adds td_setup ahead of bsheet. The
// entries without a list, drcr and fin_dep, leave the session's tables untouched.
final_list final_menu(table::session& s) {
  using U = Ui::submenu_final;
  return {
      {&U::heading_1,
       "FINAL",
       {b<U>(&U::b_zoom, names::zoom,
             [&s] {
               s.close_all();
               data::open_all(s, {"actmst", "vou_trn"});
               // The two work steps follow the opening, as close_all at the start would undo what
               // they set up in the session. The ledger is made before the zoom.
               create_ledger(s);
               create_zoom(s);
             }),
        b<U>(&U::b_trading, names::trading, tables(s, {"actmst", "setup", "vou_trn", "bsheet"})),
        b<U>(&U::b_multrad, names::multrad,
             tables(s, {"actmst", "setup", "vou_trn", "td_setup", "bsheet"})),
        b<U>(&U::b_tradmon, names::tradmon, tables(s, {"vou_trn", "bsheet", "actmst"})),
        inert<U>(&U::b_income), b<U>(&U::b_drcr, names::drcr), b<U>(&U::b_fin_dep, names::fin_dep),
        b<U>(&U::b_bsheet, names::bsheet, tables(s, {"actmst", "setup", "vou_trn", "bsheet"}))}}};
}

}  // namespace

// The list is made at the first call and lives to the end of the program, so callers may keep the
// reference. The registration loops over it to add a form per name; a new sub-menu needs an entry
// here and a branch in the constructor. Main menu targets such as util, logoff and invoice are
// absent because they are not built by this class.
const std::vector<std::string>& submenu_names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    for (const auto& n :
         {names::master, names::dataentry, names::report, names::misc, names::tax, names::final})
      out.emplace_back(n.text);
    return out;
  }();
  return list;
}

// The names differ from each other, so for a name from submenu_names() exactly one of the
// comparisons holds and one build() runs. fade_ is set for the master menu alone; the others
// appear at full opacity.
submenu::submenu(platform::program& prog, services& sv, const std::string& name)
    : form(prog), sv_(sv), name_(name), fade_(name == names::master.text) {
  table::session& s = sv_.session;
  if (name == names::master.text) build<Ui::submenu_master>(master(s));
  if (name == names::dataentry.text) build<Ui::submenu_dataentry>(dataentry(s));
  if (name == names::report.text) build<Ui::submenu_report>(report(s));
  if (name == names::misc.text) build<Ui::submenu_misc>(misc(s));
  // The one menu that needs the context too, for the path of the year.
  if (name == names::tax.text) build<Ui::submenu_tax>(tax(s, ctx()));
  if (name == names::final.text) build<Ui::submenu_final>(final_menu(s));
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::Window);
  setWindowTitle(
      platform::shown(accounting_title(ctx(), "VEMO+ SOFTWARE", 61), platform::program_codepage()));
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));
}

template <class Ui>
void submenu::build(const std::vector<platform::menu_section<Ui>>& sections) {
  // The struct may be local: setupUi makes the widgets children of the form, so they outlive it,
  // and the pointers kept below stay valid as long as the form has them.
  Ui ui;
  ui.setupUi(this);
  platform::menu_layout laid = platform::lay_out(*this, ui, sections);
  buttons_ = std::move(laid.buttons);
  headings_ = std::move(laid.headings);
  exit_ = ui.b_exit;
  // The exit button is not part of the sections, so it is added by hand. This must come after the
  // move above, which replaces the whole list.
  buttons_.push_back(exit_);
  on_click(exit_, [this] { close(); });
  // Esc then does the same as the exit button and closes the menu.
  set_cancel(exit_);
}

// Reads the labels themselves, so the answer is the text on display, in the order the layout
// returned the labels.
QStringList submenu::headings() const {
  QStringList out;
  for (auto* l : headings_) out << l->text();
  return out;
}

// Qt calls this on each show, so a master menu that is hidden and shown again fades in anew.
void submenu::showEvent(QShowEvent* e) {
  form::showEvent(e);
  if (!fade_) return;
  // Fade-in: opacity from 15 in steps of 30 up to 255, 10 ms apart.
  opacity_ = 15;
  // Set before the timer starts, so the window begins at 15/255, about 6 percent, and does not
  // flash up at full opacity first.
  setWindowOpacity(opacity_ / 255.0);
  // As a child of the form the timer is deleted with it, so a menu destroyed in the middle of the
  // fade leaves no timer behind.
  auto* t = new QTimer(this);
  connect(t, &QTimer::timeout, this, [this, t] {
    // From 15 the values run 45, 75 and so on and reach 255 at the eighth tick, after about 80 ms.
    // The cap has an effect only if start or step is changed so that they no longer meet 255
    // exactly.
    opacity_ = std::min(opacity_ + 30, 255);
    setWindowOpacity(opacity_ / 255.0);
    // The timer is the sender of the signal being handled, so it is deleted later from the event
    // loop and not on the spot; its deletion also ends the ticks.
    if (opacity_ >= 255) t->deleteLater();
  });
  t->start(10);
}

}  // namespace vemo::startup
