/*
 * Builds the stock sub-menu from a table of entries: a button, its caption, the form it opens and,
 * where needed, a step that prepares the tables or an action in place of a form.
 */
#include "stock/reports/forms/stock.h"

#include "base/text.h"
#include "data/cursors.h"
#include "data/open.h"
#include "platform/forms/menu_builder.h"
#include "stock/names.h"
#include "ui_stock.h"

namespace vemo::stock::reports {

// The session is not stored in the form; the first entry captures it by reference, so it must
// outlive the menu.
stock_menu::stock_menu(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::stock>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  const auto& c = ctx();
  setWindowTitle(QString::fromStdString("Vemo+ [" + base::alltrim(c.company.org_name) + "] [" +
                                        base::alltrim(c.year.org_fy) + "]"));
  using U = Ui::stock;
  platform::lay_out(*this, *ui_,
                    std::vector<platform::menu_entry<U>>{
                        {&U::b_list, "STOCK &LIST", names::stkrep,
                         [&s] {
                           // The order matters: `close_all` would also close the tables and the
                           // stk made below, so it comes first.
                           s.close_all();
                           data::open_all(s, {"actmst", "items", "mr_trn", "grp_mst"});
                           data::create_stk_list(s);
                         }},
                        {&U::b_partysale, "PARTY &SALE LIST", names::report},
                        {&U::b_itemsale, "&ITEM WISE SALE", names::tax},
                        {&U::b_ledger, "STOCK LEDGER", names::dataentry},
                        {&U::b_partypur, "&PARTY PURCHASE LIST", names::misc},
                        {&U::b_reports, "S&TOCK REPORTS", names::stock},
                        {&U::b_update, "STOCK &UPDATE", {}, {}, [] {}},
                        {&U::b_exit, "&EXIT", {}, {}, [this] { close(); }}});
  // Esc then acts as the exit button, whose action closes the form.
  set_cancel(ui_->b_exit);
}

stock_menu::~stock_menu() = default;

}  // namespace vemo::stock::reports
