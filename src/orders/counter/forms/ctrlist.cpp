/*
 * Shows the memos of one kind for a period, with totals, on screen and through a print layout.
 * `refresh` does the work: it reads the two date boxes, builds the list, fills the cursor in the
 * list's order and records the row numbers backwards in `shown_`. The grid reads the cursor
 * through `shown_`, while the layout runs over the cursor itself, so one set of rows serves both
 * orders.
 */
#include "orders/counter/forms/ctrlist.h"

#include <QLineEdit>

#include "data/schema/schema.h"
#include "gst/side/forms/documents_forms.h"
#include "orders/counter/memos.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "ui_ctrlist.h"

namespace vemo::orders::counter {

using table::value;

namespace {

// Found by name when the session already has it, so rows of an earlier list may still be there;
// `refresh` empties it first.
table::area& list_cursor(table::session& s) {
  if (table::area* a = s.find("ctrlist")) return *a;
  using C = data::column;
  return s.create_cursor(
      "ctrlist",
      data::layout({C{"sn", 'N', 5}, C{"sr", 'C', 1}, C{"cnum", 'N', 5}, C{"cdate", 'D'},
                    C{"cgrsamt", 'N', 12, 2}, C{"cdiscamt", 'N', 12, 2}, C{"ctxbamt", 'N', 12, 2},
                    C{"ctaxamt", 'N', 12, 2}, C{"cschg", 'N', 12, 2}, C{"cnetamt", 'N', 12, 2}}));
}

QString amount(const base::decimal& d) { return QString::fromStdString(d.str(2)); }

}  // namespace

ctrlist::ctrlist(platform::program& prog, table::session& s, std::string kind, counter_outputs out,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      kind_(std::move(kind)),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::ctrlist>()),
      cur_(list_cursor(s)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  u.heading->setText(kind_ == "B" ? "Counter-II" : "Counter-I");
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // Hands out a reference to the member, so after a reload the grid follows whatever `refresh`
  // last put in `shown_`.
  rows_ = std::make_unique<platform::area_rows>(
      cur_, [this]() -> const std::vector<uint32_t>& { return shown_; });
  u.grid->bind(rows_.get(), {{"SN", "sn", false, 5},
                             {"CTR.", "sr", false, 4},
                             {"Num", "cnum", false, 6},
                             {"Date", "cdate", false, 10},
                             {"Grs.Amount", "cgrsamt", false, 12},
                             {"Disc.Amt.", "cdiscamt", false, 11},
                             {"Taxable", "ctxbamt", false, 12},
                             {"Tax.Amt", "ctaxamt", false, 11},
                             {"Schg.Amt.", "cschg", false, 11},
                             {"Net,Amount", "cnetamt", false, 12}});
  u.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Only leaving the To box rebuilds the list; a new From date takes effect then, or with Refresh
  // or Print List.
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.refresh, [this] { refresh(); });
  on_click(u.printlist, [this] { print_list(); });
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
  refresh();
}

ctrlist::~ctrlist() = default;

// Writes the date it settled on back into the box, so the period on screen is the one the list was
// built for, also when the box was empty.
base::date ctrlist::box_date(QLineEdit* e) {
  const auto typed = platform::typed_date(e);
  const base::date d =
      list_date(typed.value_or(base::date()), base::date::today(), ctx().year.org_end);
  e->setText(QString::fromStdString(d.dmy()));
  return d;
}

void ctrlist::refresh() {
  auto& u = *ui_;
  dt1_ = box_date(u.from);
  dt2_ = box_date(u.to);
  list_ = build_list(memo_table(s_), kind_, dt1_, dt2_);
  cur_.zap();
  shown_.clear();
  for (const list_row& r : list_.rows)
    cur_.append({{"sn", value(static_cast<long long>(r.sn))},
                 {"sr", value(r.sr)},
                 {"cnum", value(static_cast<long long>(r.cnum))},
                 {"cdate", value(r.cdate)},
                 {"cgrsamt", value(r.cgrsamt)},
                 {"cdiscamt", value(r.cdiscamt)},
                 {"ctxbamt", value(r.ctxbamt)},
                 {"ctaxamt", value(r.ctaxamt)},
                 {"cschg", value(r.cschg)},
                 {"cnetamt", value(r.cnetamt)}});
  // Three rows give 3, 2, 1. Row numbers start at 1, so the unsigned counter stops at 0 without
  // wrapping, and an empty cursor gives no pass.
  for (uint32_t r = cur_.reccount(); r >= 1; --r) shown_.push_back(r);
  cur_.go_top();
  rows_->reload();
  const list_row& t = list_.total;
  u.tgrs->setText(amount(t.cgrsamt));
  u.tdisc->setText(amount(t.cdiscamt));
  u.ttxb->setText(amount(t.ctxbamt));
  u.ttax->setText(amount(t.ctaxamt));
  u.tschg->setText(amount(t.cschg));
  u.tnet->setText(amount(t.cnetamt));
  // Only the net amount takes the focus.
  if (rows_->row_total() > 0) u.grid->setCurrentIndex(rows_->index(0, 9));
}

bool ctrlist::to_left() {
  refresh();
  return true;
}

// The first refresh makes the print follow dates just typed and sets `dt1_` and `dt2_` for the
// layout; the second rebuilds the cursor and grid after the layout has run over the rows.
void ctrlist::print_list() {
  refresh();
  if (out_.preview) {
    const gst::side::layout_values v = {{"DT1", value(dt1_)}, {"DT2", value(dt2_)}};
    out_.preview(gst::side::run_layout(ctx(), "ctrlist", "", cur_, v), "Couner Sale List");
  }
  refresh();
}

}  // namespace vemo::orders::counter
