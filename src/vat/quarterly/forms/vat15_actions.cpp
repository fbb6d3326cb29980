// The return's actions: Enter on a page's line (the detail behind it) and the
// buttons beside the quarter selector.
#include <QKeyEvent>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "masters/actinfo.h"
#include "setup/names.h"
#include "startup/names.h"
#include "ui_vat15.h"
#include "vat/names.h"
#include "vat/quarterly/annexures.h"
#include "vat/quarterly/drill.h"
#include "vat/quarterly/forms/vat15.h"
#include "vat/quarterly/forms/vat15stk.h"
#include "vat/quarterly/forms/vattrf.h"
#include "vat/quarterly/goods.h"
#include "vat/quarterly/vatchln.h"
#include "vat/returns/lock.h"
#include "vat/returns/quarter.h"

namespace vemo::vat::quarterly {

namespace {

// Enter on a grid of the return goes to its drill; the grid keeps other keys.
class enter_filter : public QObject {
 public:
  enter_filter(QObject* parent, std::function<void()> enter)
      : QObject(parent), enter_(std::move(enter)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        k->modifiers() & ~Qt::KeypadModifier)
      return false;
    enter_();
    return true;
  }

 private:
  std::function<void()> enter_;
};

}  // namespace

void vat15::wire_actions() {
  auto& u = *ui_;
  // The deposit form's columns are there before Get Data writes the quarter's row
  // (while another user holds the table they come at a later opening).
  try {
    ensure_challan_columns(s_);
  } catch (const std::exception&) {
  }
  for (int p = 0; p < 7; ++p)
    for (size_t g = 0; g < grids_[size_t(p)].size(); ++g)
      grids_[size_t(p)][g]->installEventFilter(
          new enter_filter(grids_[size_t(p)][g], [this, p, g] { run([&] { drill(p, int(g)); }); }));
  for (QLineEdit* box : {u.goods1, u.goods2})
    field(box, {.valid = [this, box](Qt::Key) { return goods_left(box); },
                .skip_valid_on_escape = true});
  on_click(u.challan, [this] { challan(); });
  on_click(u.lock_return, [this] { lock_return(); });
  on_click(u.post_voucher, [this] { post_voucher(); });
  on_click(u.set_print, [this] { complete_set_print(); });
  on_click(u.worksheet7, [this] { worksheet7(); });
}

void vat15::drill(int page, int grid) {
  if (page < 0 || page > 6 || grid < 0 || size_t(grid) >= grids_[size_t(page)].size()) return;
  const QModelIndex at = grids_[size_t(page)][size_t(grid)]->currentIndex();
  if (!at.isValid()) return;
  const size_t row = size_t(at.row());
  const return_record& r = record_;
  runtime::context& c = ctx();
  auto accounts = [&](const account_drill& d) {
    account_list(s_, c, msg(), d, r.quarter ? r.quarter : quarter_, r.from, r.to);
    // A statement opened from the list covers the return's period.
    c.doc.fdt = r.from;
    c.doc.tdt = r.to;
    if (prog().forms().has(startup::names::detshow))
      prog().forms().open(startup::names::detshow, this);
  };
  auto voucher = [&](const state_line& l) {
    if (l.vno == 0 || !prog().forms().has(startup::names::voucher)) return;
    prog().forms().open(startup::names::voucher, this, {l.vno, l.vdt, base::rtrim(l.vtype)});
  };
  if ((page == 0 || page == 1) && grid == 0) {
    const std::vector<form_line>& lines = page == 0 ? r.form15 : r.formcst;
    if (row >= lines.size()) return;
    const std::string tag = lines[row].sptag;
    if (kind_of_tag(tag) == drill_kind::quarter_info) {
      table::area& vat15t = data::open(s_, "vat15");
      if (!find_quarter(vat15t, quarter_)) return;
      if (prog().forms().has(startup::names::vatinfo))
        prog().forms().open(startup::names::vatinfo, this);
    } else if (auto d = tag_drill(tag)) {
      accounts(*d);
    }
  } else if (page == 0 || page == 1) {
    const std::vector<rate_line>& ws = page == 1 ? r.cstws : grid == 1 ? r.vat23ws : r.vat24ws;
    if (row >= ws.size()) return;
    accounts(worksheet_drill(page == 1 ? 2 : grid - 1, ws[row].tax));
  } else if (page == 2 || page == 3) {
    const std::vector<size_t>& shown = shown_[size_t(page - 2)];
    if (row >= shown.size()) return;
    const party_line& l = (page == 2 ? r.vat23 : r.vat24)[shown[row]];
    party_bills(s_, page == 2 ? r.comtrn23 : r.comtrn24, l.pcode, r.from, r.to, page == 2);
    // actmst unfiltered, in code order, on the party's account.
    table::area& act = data::open(s_, "actmst");
    act.clear_filter();
    data::set_order(act, "act_code");
    act.seek(table::value(base::rtrim(l.pcode)));
    if (prog().forms().has(names::vatdet))
      prog().forms().open(names::vatdet, this, base::rtrim(l.pname));
  } else if (page == 4 || page == 5) {
    const std::vector<size_t>& shown = shown_[size_t(page - 2)];
    if (row >= shown.size()) return;
    voucher((page == 4 ? r.vat18 : r.vat19)[shown[row]]);
  } else if (row < r.vat19gds.size()) {
    voucher(r.vat19gds[row]);
  }
}

bool vat15::goods_left(QLineEdit* box) {
  const std::string typed = box->text().toStdString();
  if (known_commodity(s_, typed)) return true;
  table::area* list = masters::commodity_cursor(s_);
  if (!list) return true;
  list->go_top();
  if (prog().forms().has(setup::names::commlst))
    prog().forms().open(setup::names::commlst, this, base::alltrim(typed));
  if (table::area* t = s_.find("tmpcomm"); t && !t->eof())
    box->setText(QString::fromStdString(base::alltrim(t->text("comm_name"))));
  return true;
}

void vat15::challan() {
  clear_extra_heads(s_);
  if (prog().forms().has(startup::names::vatchln))
    prog().forms().open(startup::names::vatchln, this);
}

void vat15::lock_return() { vat::lock_return(s_, msg(), period{record_.from, record_.to}); }

void vat15::post_voucher() {
  tmptrf_ = transfer_list(s_, record_.from, record_.to);
  vattrf f(prog(), s_, tmptrf_, record_.to, this);
  f.launch();
}

void vat15::complete_set_print() {
  runtime::context& c = ctx();
  const int kept = c.vat.btnval;
  c.vat.btnval = 88;
  print_answer a;
  {
    vatprn dialog(prog(), 88, this);
    dialog.exec();
    a = dialog.answer();
  }
  if (a.perview != "X") {
    static const std::vector<size_t> none;
    for (int p = 0; p <= 5; ++p) {
      print_page(s_, c, record_, p, p >= 2 ? shown_[size_t(p - 2)] : none, a, out_);
      if (p >= 2) shown_[size_t(p - 2)] = shown_lines(record_, p - 2);
    }
    for (int p = 2; p <= 5; ++p)
      for (platform::grid* g : grids_[size_t(p)]) g->rows()->refresh();
  }
  c.vat.btnval = kept;
  c.vat.psf = 1;
}

void vat15::worksheet7() {
  {
    vat15stk sheet(prog(), s_, vatstk_, quarter_, this);
    sheet.set_outputs(out_);
    sheet.launch();
  }
  get_data();
}

}  // namespace vemo::vat::quarterly
