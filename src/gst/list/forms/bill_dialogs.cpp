/*
 * Runs the small dialogs that cancel, renumber or delete sale bills, pick a series, work out
 * change or choose an output. The constructors fill the boxes from the stored bill or the program
 * context and connect the handlers; the handlers check what was typed and pass it to the bill
 * functions, which do the writing. Checks tied to a field run when it is left, and some of them
 * switch the action button on or off. Results go back through accept or reject and through ctx(),
 * where the caller reads the new number, series or output choice. A dialog on a stored bill may
 * refuse while it is being built, so refused() has to be read before it is shown.
 */
#include "gst/list/forms/bill_dialogs.h"

#include "gst/sales/gstpost1.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/gstpost1.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_amtrec.h"
#include "ui_caninv.h"
#include "ui_chgnum.h"
#include "ui_delmul.h"
#include "ui_prnpdf.h"
#include "ui_series.h"

namespace vemo::gst {

namespace {

// A missing column or one of another kind reads as empty text, so an empty header row needs no
// separate handling by the callers.
std::string row_text(const table::row& h, const char* c) {
  auto it = h.find(c);
  return it == h.end() || it->second.type() != table::value::kind::text ? std::string()
                                                                        : it->second.text();
}

// As row_text(), with 0 for a column that is missing or not a number.
long row_number(const table::row& h, const char* c) {
  auto it = h.find(c);
  if (it == h.end() || it->second.type() != table::value::kind::number) return 0;
  return std::stol(base::round(it->second.number(), 0).str(0));
}

// An empty or unreadable box counts as 0, which the callers treat as an ordinary value.
long typed_number(const QLineEdit* e) {
  return platform::field_entry::number_of(e->text()).value_or(base::decimal()).to_ll();
}

void number_box(QLineEdit* e) {
  // The box is the validator's parent, so Qt deletes them together.
  e->setValidator(new platform::field_entry(platform::field_kind::number, e));
}

}  // namespace

stored_bill_dialog::stored_bill_dialog(platform::program& prog, table::session& s, post_fn post,
                                       ledger::shown_row shown, QWidget* parent)
    : form(prog, parent), s_(s), post_(std::move(post)), shown_(std::move(shown)) {}

table::row stored_bill_dialog::stored_header() {
  table::area& bm = data::open(s_, "billmst");
  // Taken at opening only when the caller gave none. The caller's row is older, so keeping it lets
  // the posting notice a change made since the caller read the bill.
  if (!shown_) shown_ = shown_bill(s_, bm, "billdata");
  // Past the end the row is empty, and the dialogs then show blank text and number 0.
  return bm.eof() ? table::row{} : bm.scatter();
}

// --- caninv

caninv::caninv(platform::program& prog, table::session& s, post_fn post, ledger::shown_row shown,
               QWidget* parent)
    : stored_bill_dialog(prog, s, std::move(post), std::move(shown), parent),
      ui_(std::make_unique<Ui::caninv>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_cancel(u.btnclose);
  platform::upper_as_typed(u.want);
  platform::upper_as_typed(u.reason);
  table::area& bm = data::open(s_, "billmst");
  const table::row h = stored_header();
  const std::string vr = base::alltrim(row_text(h, "IM_VR"));
  // Kind "G", series "A" and number 12 show as "GA 12"; a blank series gives "G 12". Kind "M"
  // shows its stored prefix text instead.
  u.invno->setText(
      platform::shown(vr == "M" ? base::alltrim(row_text(h, "IM_PREFIX"))
                                : base::alltrim(vr + base::alltrim(row_text(h, "IM_SR")) + " " +
                                                std::to_string(row_number(h, "IM_NUM"))),
                      bm));
  // The date box is left alone when the row has no date value, as with an empty header.
  auto d = h.find("IM_DATE");
  if (d != h.end() && d->second.type() == table::value::kind::date)
    u.dated->setText(QString::fromStdString(d->second.day().dmy()));
  on_click(u.btnclose, [this] { reject(); });
  on_click(u.btncancel, [this] { cancel_invoice(); });
  // Escape skips the check, so the dialog can be left without a valid answer.
  field(u.want,
        {.valid = [this](Qt::Key k) { return want_left(k); }, .skip_valid_on_escape = true});
  field(u.reason,
        {.valid = [this](Qt::Key k) { return reason_left(k); }, .skip_valid_on_escape = true});
  // A constructor has no result to return, so the refusal is kept in refused_. The return also
  // passes over the lock check, which no longer matters.
  if (base::alltrim(row_text(h, "IM_CANCEL")) == "Y") {
    msg().box(already_cancelled, "", runtime::buttons::ok);
    refused_ = true;
    return;
  }
  // A bill in a locked period does not set refused_: the dialog still opens, but its reason box
  // takes no input.
  if (d != h.end() && d->second.type() == table::value::kind::date &&
      in_sale_lock(s_, d->second.day())) {
    msg().alert(data_locked, "");
    u.reason->setEnabled(false);
  }
}

caninv::~caninv() = default;

bool caninv::want_left(Qt::Key) {
  const QString w = ui_->want->text().trimmed().toUpper();
  // Returning false keeps the user in the box until it holds Y or N, in either case and with
  // blanks around it ignored.
  if (w != "Y" && w != "N") {
    msg().box("Want to CANCEL  Y o N", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool caninv::reason_left(Qt::Key) {
  auto& u = *ui_;
  // N needs no reason, so this test comes before the one for an empty reason; otherwise the user
  // could not leave the box after answering N.
  if (u.want->text().trimmed().toUpper() == "N") {
    u.btncancel->setEnabled(false);
    return true;
  }
  if (u.reason->text().trimmed().isEmpty()) {
    msg().box("Enter Reason for Cancel Invoice", "", runtime::buttons::ok);
    return false;
  }
  // Reached only with a reason that is not blank and an answer other than N.
  u.btncancel->setEnabled(true);
  return true;
}

void caninv::cancel_invoice() {
  // The text is converted to the code page of `billmst`, the table the reason is meant for.
  const std::string reason =
      platform::stored(ui_->reason->text().trimmed().toUpper(), data::open(s_, "billmst"));
  // A refusal of the posting is told; the dialog closes either way.
  run([&] { cancel_bill(s_, ctx(), msg(), reason, post_, shown_); });
  accept();
}

// --- chgnum

chgnum::chgnum(platform::program& prog, table::session& s, post_fn post, ledger::shown_row shown,
               QWidget* parent)
    : stored_bill_dialog(prog, s, std::move(post), std::move(shown), parent),
      ui_(std::make_unique<Ui::chgnum>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_cancel(u.btnexit);
  number_box(u.newnum);
  table::area& bm = data::open(s_, "billmst");
  const table::row h = stored_header();
  kind_ = base::alltrim(row_text(h, "IM_VR"));
  // A missing series is kept as one blank, not as empty text, so later lookups get a one-character
  // series.
  series_ = row_text(h, "IM_SR").empty() ? " " : row_text(h, "IM_SR");
  // Kind, series and old number are kept from the opening: change() names the bill by them, not by
  // the row `billmst` is on at that time.
  old_ = row_number(h, "IM_NUM");
  u.vr->setText(platform::shown(kind_, bm));
  u.sr->setText(platform::shown(series_, bm));
  u.oldnum->setText(QString::number(old_));
  // 0 stands for no number typed yet; newnum_left() keeps the change button off for it.
  u.newnum->setText("0");
  on_click(u.btnexit, [this] { reject(); });
  on_click(u.btnchange, [this] { change(); });
  field(u.newnum,
        {.valid = [this](Qt::Key k) { return newnum_left(k); }, .skip_valid_on_escape = true});
  // An empty header gives no message and no refusal, since there is no bill to judge.
  if (const std::string why = renumber_refusal(h); !h.empty() && !why.empty()) {
    msg().box(why, "", runtime::buttons::ok);
    refused_ = true;
  }
}

chgnum::~chgnum() = default;

// Returns true in every case, so the user can always leave the box. What holds back a bad number
// is the disabled button.
bool chgnum::newnum_left(Qt::Key) {
  const long n = typed_number(ui_->newnum);
  if (n == 0) {
    ui_->btnchange->setEnabled(false);
    return true;
  }
  // This tells the user early that the number is in use. The change itself is still decided by
  // renumber_bill().
  if (number_taken(s_, kind_, series_, n)) {
    msg().box(number_exists, "", runtime::buttons::ok);
    ui_->btnchange->setEnabled(false);
    return true;
  }
  ui_->btnchange->setEnabled(true);
  return true;
}

// There are three outcomes: a failure is told by run() and rejects the dialog, a false result
// leaves it open for another number, and success accepts it.
void chgnum::change() {
  const long n = typed_number(ui_->newnum);
  bool renumbered = false;
  // A refusal of the posting is told and closes the dialog.
  if (!run([&] {
        renumbered = renumber_bill(s_, ctx(), msg(), kind_, series_, old_, n, post_, shown_);
      })) {
    reject();
  } else if (renumbered) {
    // The context moves to the new number, so the caller goes on with the renumbered bill.
    ctx().doc.num = n;
    accept();
  }
}

// --- series

series::series(platform::program& prog, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::series>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.sr);
  u.sr->setText(platform::shown(base::alltrim(ctx().doc.invsr), platform::program_codepage()));
  // The dialog has one box, and leaving it is what closes the dialog. Escape is handled inside the
  // check, which is why skip_valid_on_escape is not set: the check must run to reject.
  field(u.sr, {.valid = [this](Qt::Key k) {
          if (k == Qt::Key_Escape) {
            reject();
            return true;
          }
          const std::string typed = base::alltrim(
              platform::stored(ui_->sr->text().toUpper(), platform::program_codepage()));
          if (typed.empty()) msg().box("Enter Series", "", runtime::buttons::ok);
          // Only the first character is kept: "ab" gives "A". Empty input shows the message, then
          // is accepted as the blank series.
          ctx().doc.invsr = typed.empty() ? " " : typed.substr(0, 1);
          accept();
          return true;
        }});
}

series::~series() = default;

// --- amtrec

amtrec::amtrec(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::amtrec>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_cancel(u.btnclose);
  number_box(u.cash);
  table::area& bm = data::open(s, "billmst");
  // Without a current bill or without the column, the amount stays 0 and the dialog still opens.
  if (!bm.eof() && bm.column("im_net_amt") >= 0) bill_ = bm.get("im_net_amt").number();
  u.billamt->setText(QString::fromStdString(bill_.rescale(2).str()));
  u.balance->setText(QString::fromStdString(bill_.rescale(2).str()));
  // The balance follows each change of the text, so there is no button to work it out.
  on(u.cash, &QLineEdit::textChanged, [this](const QString&) { cash_changed(); });
  on_click(u.btnclose, [this] { reject(); });
}

amtrec::~amtrec() = default;

void amtrec::cash_changed() {
  auto& u = *ui_;
  // Text that is not a number, an empty box included, counts as no cash.
  const base::decimal cash =
      platform::field_entry::number_of(u.cash->text()).value_or(base::decimal());
  // A bill of 500 with 600 in cash gives -100.00, captioned as a refund in red; with 400 it gives
  // 100.00, a balance in green.
  const base::decimal bal = bill_ - cash;
  u.balance->setText(QString::fromStdString(bal.rescale(2).str()));
  // This is a copy of the label's palette, so the new colour shows only once it is set back at the
  // end.
  QPalette pal = u.lblbalance->palette();
  if (bal > base::decimal()) {
    u.lblbalance->setText("BALANCE");
    pal.setColor(QPalette::Window, Qt::green);
  } else if (bal < base::decimal()) {
    u.lblbalance->setText("REFUND AMOUNT");
    pal.setColor(QPalette::Window, Qt::red);
  } else {
    pal.setColor(QPalette::Window, Qt::green);
  }
  u.lblbalance->setPalette(pal);
}

// --- prnpdf

prnpdf::prnpdf(platform::program& prog, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::prnpdf>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const std::pair<QPushButton*, const char*> choices[] = {
      {u.screen, "S"}, {u.pdf, "D"}, {u.print, "P"}, {u.close, "C"}};
  // The code is copied into each handler as a string, because the loop's variables are gone when a
  // button is clicked.
  for (const auto& [b, code] : choices)
    on_click(b, [this, c = std::string(code)] {
      // All four buttons accept, the close button too, so the caller has to read `psf` and treat
      // "C" as nothing to print.
      ctx().output.psf = c;
      accept();
    });
  set_cancel(u.close);
}

prnpdf::~prnpdf() = default;

// --- delmul

delmul::delmul(platform::program& prog, table::session& s, post_fn post,
               std::function<void()> rebuild, QWidget* parent)
    : delmul(prog, s,
             range_fn([&s, &prog, post = std::move(post)](long from, long to) {
               // The kind and series are read from the context when the run starts, not when the
               // dialog opens. The session and program are held by reference and must outlive the
               // dialog. Naming range_fn around the lambda selects the other constructor.
               return delete_range(s, prog.ctx(), prog.msg(), prog.ctx().doc.vr,
                                   prog.ctx().doc.invsr, from, to, post);
             }),
             std::move(rebuild), parent) {}

delmul::delmul(platform::program& prog, table::session& s, range_fn range,
               std::function<void()> rebuild, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::delmul>()),
      range_(std::move(range)),
      rebuild_(std::move(rebuild)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  set_cancel(u.btnexit);
  number_box(u.from);
  number_box(u.to);
  u.vr->setText(platform::shown(ctx().doc.vr, platform::program_codepage()));
  // Both ends start at the current bill, so an unchanged range covers that one bill.
  u.from->setText(QString::number(ctx().doc.num));
  u.to->setText(QString::number(ctx().doc.num));
  field(u.to, {.valid = [this](Qt::Key k) { return to_left(k); }, .skip_valid_on_escape = true});
  on_click(u.btndelete, [this] { delete_bills(); });
  on_click(u.btnexit, [this] { reject(); });
}

delmul::~delmul() = default;

bool delmul::to_left(Qt::Key) {
  // Equal ends are allowed and mean a single bill.
  if (typed_number(ui_->to) < typed_number(ui_->from)) {
    msg().box("Invalid Invoice Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void delmul::delete_bills() {
  const long from = typed_number(ui_->from), to = typed_number(ui_->to);
  // Checked again because `from` can be changed after `to` was left, and that box has no check of
  // its own.
  if (to < from) {
    msg().box("Invalid Invoice Range", "", runtime::buttons::ok);
    return;
  }
  const range_outcome r = range_(from, to);
  // When `asked` is false the list is not rebuilt, and the dialog stays open for another range.
  if (!r.asked) return;
  // The list shows what is left, also after a run that stopped.
  if (rebuild_) rebuild_();
  // After a run that stopped, the dialog stays open with the typed range still in its boxes.
  if (!r.stopped) accept();
}

}  // namespace vemo::gst
