/*
 * Serves two reports from one form: the purchase list, or the sale order report when orders_ is
 * set. The flag decides which tables are opened, how items are chosen and which report function
 * builds the list. Picks leave their codes in the shared report variables; run() checks and stores
 * the period there, then either builds the purchase request itself or hands over to run_orders(),
 * which reads the same variables. Both paths end by sending the finished table to the ticked
 * outputs.
 */
#include "salesreports/sale/forms/itmplist.h"

#include "base/text.h"
#include "common/forms/search1.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "salesreports/analysis/ordrep.h"
#include "salesreports/frame/forms/option_part.h"
#include "ui_itmplist.h"

namespace vemo::salesreports::sale {

using frame::checks;

itmplist_form::itmplist_form(platform::program& prog, table::session& s, output::report_outputs out,
                             bool orders, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::itmplist>()),
      orders_(orders) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The box is added in code to the layout both modes share. It is created in both and hidden for
  // purchases, so the tab order and add_tax() need no null test.
  add_tax_ = new QCheckBox("Add Tax ", this);
  u.grid_layout->addWidget(add_tax_, 6, 0, 1, 2);
  add_tax_->setVisible(orders_);
  setTabOrder(u.kind1, add_tax_);
  setTabOrder(add_tax_, u.pdf);
  s_.close_all();
  ctx().report = runtime::report_vars{};
  if (orders_) {
    setWindowTitle("Order Report List");
    for (const char* t : {"agtmst", "actmst", "items", "grp_mst", "sodata", "somst", "printset"})
      data::open_if_exists(s_, t);
  } else {
    for (const char* t : {"agtmst", "actmst", "items", "grp_mst", "purdata", "purmst"})
      data::open_if_exists(s_, t);
    // The purchase mode prepares its list table here, once for the life of the form; the order
    // mode makes no such call.
    create_itmplist(s_);
  }
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  // The starting order differs by mode: alphabetical for orders, top first for purchases.
  for (QRadioButton* b : {u.grp1, u.item1, u.pty1, u.agt1, orders_ ? u.alpha : u.top, u.kind1})
    b->setChecked(true);
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v2, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to,
        {.valid = [this](Qt::Key) { return frame::to_left(*this, checks::v2, ui_->from, ui_->to); },
         .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { pick_group(); });
  // Returning to all groups clears the code and name as well as the label, so no earlier pick
  // stays in the shared variables.
  on_click(u.grp1, [this] {
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
    ui_->grpname->clear();
  });
  on_click(u.item2, [this] { pick_item(); });
  on_click(u.item1, [this] {
    ctx().report.itemcd.clear();
    ctx().report.itemnm.clear();
    ui_->itemname->clear();
  });
  on_click(u.pty2, [this] {
    const auto p = frame::pick_party(*this, s_);
    ctx().report.ptycd = p ? p->code : std::string();
    ctx().report.ptynm = p ? p->name : std::string();
    ui_->ptyname->setText(platform::shown(ctx().report.ptynm, data::open(s_, "actmst")));
  });
  on_click(u.pty1, [this] {
    ctx().report.ptycd.clear();
    ctx().report.ptynm.clear();
    ui_->ptyname->clear();
  });
  on_click(u.agt2, [this] {
    const auto p = frame::pick_agent(*this, s_);
    ctx().report.agtcd = p ? p->code : std::string();
    ctx().report.agtnm = p ? p->name : std::string();
    ui_->agtname->setText(platform::shown(ctx().report.agtnm, data::open(s_, "agtmst")));
  });
  on_click(u.agt1, [this] {
    ctx().report.agtcd.clear();
    ctx().report.agtnm.clear();
    ui_->agtname->clear();
  });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itmplist_form::~itmplist_form() = default;

// The choice is read from the row grp_mst is left on, not from a value returned by the list form.
// Going to the top first means that, where that form is not registered, the first group in name
// order is taken; an empty table gives an empty code and name.
void itmplist_form::pick_group() {
  table::area& g = data::open(s_, "grp_mst");
  data::set_order(g, "group_name");
  g.go_top();
  if (prog().forms().has(common::names::grplst))
    prog().forms().open(common::names::grplst, this, common::search_args{"group_name", ""});
  runtime::report_vars& v = ctx().report;
  v.grpcd = g.eof() ? std::string() : base::alltrim(g.text("group_code"));
  v.grpnm = g.eof() ? std::string() : base::alltrim(g.text("group_name"));
  ui_->grpname->setText(platform::shown(v.grpnm, g));
}

// Orders let the user mark several items, and the row left current afterwards supplies the name
// shown. Purchases choose one item through the list form, and its code is what filters the report.
void itmplist_form::pick_item() {
  if (orders_) {
    frame::mark_items(*this, s_, "Select Item With Press    ALT+T ", true);
    table::area& it = data::open(s_, "items");
    runtime::report_vars& v = ctx().report;
    v.itemcd = it.eof() ? std::string() : base::alltrim(it.text("item_code"));
    v.itemnm = it.eof() ? std::string() : base::alltrim(it.text("item_desc"));
    ui_->itemname->setText(platform::shown(v.itemnm, it));
    return;
  }
  table::area& it = data::open(s_, "items");
  data::set_order(it, "item_desc");
  // Gives a defined row to read back if the item list form is not registered: the first by
  // description, or end of file for an empty table.
  it.go_top();
  if (prog().forms().has(common::names::itemlst))
    prog().forms().open(common::names::itemlst, this, std::string());
  // Removes any filter left on items before the current row is read, so later reads of the table
  // are not narrowed by it.
  it.clear_filter();
  runtime::report_vars& v = ctx().report;
  v.itemcd = it.eof() ? std::string() : base::alltrim(it.text("item_code"));
  v.itemnm = it.eof() ? std::string() : base::alltrim(it.text("item_desc"));
  ui_->itemname->setText(platform::shown(v.itemnm, it));
}

void itmplist_form::run() {
  auto& u = *ui_;
  // Both dates are tested again because Escape leaves a field without its check, and the
  // dereferences below need valid dates.
  if (!frame::from_left(*this, checks::v2, u.from) ||
      !frame::to_left(*this, checks::v2, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  // The branch comes after the period is stored, since run_orders() takes its dates from the
  // report variables.
  if (orders_) {
    run_orders();
    return;
  }
  itmplist_request r;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  // Item grouping is the fallback when neither the group nor the party button is on.
  r.by = u.kind2->isChecked()   ? purchase_grouping::group
         : u.kind3->isChecked() ? purchase_grouping::party
                                : purchase_grouping::item;
  // Passes a stored code on only while its selective button is checked; an empty string stands for
  // no restriction.
  auto chosen = [](QRadioButton* selective, const std::string& code) {
    return selective->isChecked() ? code : std::string();
  };
  r.grpcd = chosen(u.grp2, v.grpcd);
  r.itemcd = chosen(u.item2, v.itemcd);
  r.ptycd = chosen(u.pty2, v.ptycd);
  r.agtcd = chosen(u.agt2, v.agtcd);
  r.top_first = u.top->isChecked();
  // The pointer is declared outside the block so that the wait message ends before output starts,
  // while the table stays reachable for send_ticked.
  table::area* list = nullptr;
  {
    runtime::wait_scope wait(msg(), "Please Wait.... ");
    list = &itmplist_report(
        s_, r, [this](const std::string& name) { msg().wait("Please Wait.... " + name); });
  }
  frame::send_ticked(
      *this, u.pdf, u.xls, *list, out_,
      {"itmplist", "itmplist.pdf", "itmplist.xls", "Item Wise Purchase List", "itmplist"});
}

// Expects run() to have checked and stored the period already; it tests no dates itself.
void itmplist_form::run_orders() {
  auto& u = *ui_;
  const runtime::report_vars& v = ctx().report;
  analysis::ordrep_request r;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  r.by = u.kind2->isChecked()   ? analysis::order_grouping::group
         : u.kind3->isChecked() ? analysis::order_grouping::party
                                : analysis::order_grouping::item;
  r.grpcd = u.grp2->isChecked() ? v.grpcd : std::string();
  // Items are passed as a flag and not as a code: the choice lies in the marks made by mark_items,
  // so v.itemcd is not used here.
  r.item_marks = u.item2->isChecked();
  r.ptycd = u.pty2->isChecked() ? v.ptycd : std::string();
  r.agtcd = u.agt2->isChecked() ? v.agtcd : std::string();
  r.top_first = u.top->isChecked();
  r.add_tax = add_tax_->isChecked();
  table::area* list = nullptr;
  {
    // The wait scope covers just the building of the report, and the callback replaces its text
    // with each name reported.
    runtime::wait_scope wait(msg(), "Please Wait.... ");
    list = &analysis::order_report(
        s_, r, [this](const std::string& name) { msg().wait("Please Wait.... " + name); });
  }
  frame::send_ticked(*this, u.pdf, u.xls, *list, out_,
                     {"ordrep", "ordrep.pdf", "ordrep.xls", "Order Report List"});
}

}  // namespace vemo::salesreports::sale
