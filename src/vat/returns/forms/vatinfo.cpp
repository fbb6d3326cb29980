/*
 * Edits one quarter's row of vat15 through a binder that pairs each box with a column. The
 * constructor settles the quarter and the row number, then fills the boxes; save gathers them and
 * hands row and quarter to store_quarter_info. The caller must leave vat15 on the wanted row, or
 * at its end for a new one, because a valid quarter is not looked up again here.
 */
#include "vat/returns/forms/vatinfo.h"

#include "data/open.h"
#include "platform/forms/table_text.h"
#include "ui_vatinfo.h"
#include "vat/returns/info.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

vatinfo::vatinfo(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatinfo>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  using k = platform::field_kind;
  std::vector<platform::binding> b = {
      {u.pr_itc, "pr_itc", k::number},   {u.itc_bf, "itc_bf", k::number},
      {u.otx_bf, "otx_bf", k::number},   {u.pnotvat, "pnotvat", k::number},
      {u.notvat, "notvat", k::number},   {u.notpur, "notpur", k::number},
      {u.vat_rfund, "vat_rfund", k::number}};
  // These lists run in parallel: position i in each belongs to payment_lines()[i]. Reordering one
  // alone would store a box under another payment's column.
  const std::vector<QLineEdit*> number = {u.chall_no1, u.chall_no2, u.chqno,
                                          u.chall_no3, u.chall_no4, u.chqno1,
                                          u.chall_no5, u.chall_no6, u.chqno2};
  const std::vector<QLineEdit*> dated = {u.date1, u.date2, u.chqdt,  u.date3, u.date4,
                                         u.chqdt1, u.date5, u.date6, u.chqdt2};
  const std::vector<QLineEdit*> bank = {u.bank1, u.bank2, u.chqbnk,  u.bank3, u.bank4,
                                        u.chqbnk1, u.bank5, u.bank6, u.chqbnk2};
  // Every third line is a cheque, which has no branch box; the null keeps the positions aligned
  // and is skipped when binding.
  const std::vector<QLineEdit*> branch = {u.br_code1, u.br_code2, nullptr, u.br_code3, u.br_code4,
                                          nullptr,    u.br_code5, u.br_code6, nullptr};
  const std::vector<QLineEdit*> amount = {u.amount1, u.amount2, u.chqrs,  u.amount3, u.amount4,
                                          u.chqrs1, u.amount5, u.amount6, u.chqrs2};
  const auto& lines = payment_lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    b.push_back({number[i], lines[i].number, k::text});
    b.push_back({dated[i], lines[i].date, k::date});
    b.push_back({bank[i], lines[i].bank, k::upper});
    if (branch[i]) b.push_back({branch[i], lines[i].branch, k::upper});
    b.push_back({amount[i], lines[i].amount, k::number});
  }
  b.push_back({u.rno1, "rno1", k::text});
  b.push_back({u.rno1dt, "rno1dt", k::date});
  b.push_back({u.rno2, "rno2", k::text});
  b.push_back({u.rno2dt, "rno2dt", k::date});
  b.push_back({u.rno3, "rno3", k::text});
  b.push_back({u.rno3dt, "rno3dt", k::date});
  boxes_ = platform::binder(std::move(b));

  table::area& vat15 = data::open(s_, "vat15");
  const int asked = ctx().vat.cqtr;
  quarter_ = asked >= 1 && asked <= 4 ? asked : 1;
  // An asked quarter of 0 becomes 1, and the current row cannot be relied on, so it is searched
  // for. An asked 2 keeps the row the opener chose.
  if (asked != quarter_) find_quarter(vat15, quarter_);
  row_ = vat15.eof() ? 0 : vat15.recno();
  boxes_.fill(vat15);
  boxes_.enable(platform::adding);
  u.heading->setText(u.heading->text() + QString::number(quarter_));

  on_click(u.save, [this] { save(); });
  set_cancel(u.save);
  u.pr_itc->setFocus();
}

vatinfo::~vatinfo() = default;

void vatinfo::save() {
  table::area& vat15 = data::open(s_, "vat15");
  table::row values;
  boxes_.gather(values, platform::codepage_of(vat15));
  table::changes c;
  for (const auto& [col, v] : values) c.emplace_back(col, v);
  // The returned row number replaces a 0, so the form then refers to the stored row. Closing comes
  // last, so an exception while storing skips it.
  row_ = store_quarter_info(s_, row_, quarter_, c);
  close();
}

}  // namespace vemo::vat
