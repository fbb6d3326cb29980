// The form's construction, the showing of a bill, view mode and its commands,
// Add, Modfy, Save, Cancel and the row commands. The header fields are in
// billing_header.cpp.
#include "vat/bills/forms/billing.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <span>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/names.h"
#include "gst/sales/bills.h"
#include "gst/sales/detail_caption.h"
#include "ledger/locks.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_billing.h"
#include "vat/bills/forms/bill_lines.h"
#include "vat/bills/savecheck.h"
#include "vat/names.h"
#include "vat/salereturns/header.h"
#include "vat/salereturns/sale_return.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

// init opens each of these if it exists. The "billdata" entry is only a placeholder: the name in
// docs_.lines is opened in its place, so a return opens its own line table.
const char* const own_tables[] = {"pt_it_rt", "printset", "agtmst",   "actmst",   "items",
                                  "grp_mst",  "vou_trn",  "vou_mst",  "mr_trn",   "stamp",
                                  "setup",    "vatsetup", "invsetup", "tpt_mast", "billdata"};

// A row is found by comparing the whole kind text; r, g and b become the window and grid
// background.
struct kind_look {
  const char* kind;
  const char* title;
  int r, g, b;
};
const kind_look looks[] = {{"V", "V A T  -  I N V O I C E", 164, 208, 232},
                           {"R", "R E T A I L  -  I N V O I C E", 174, 255, 174},
                           {"C", "RETAIL COUNTER CASH SALE", 221, 151, 251},
                           {"E", "E X P O R T  -  I N V O I C E", 255, 196, 136},
                           {"S", "S E R V I C E -  I N V O I C E", 235, 148, 148}};
// "S" is a service invoice in the table above and a VAT sale return here, so init must choose the
// table by returns() before it looks for the kind.
const kind_look return_looks[] = {{"S", "VAT - SALE RETURN", 255, 221, 170},
                                  {"L", "RETAIL - SALE RETURN", 221, 238, 255}};

QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

decimal number_in(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// dow() counts from 1 for Sunday, hence the minus one: 1 gives "Sun", 7 gives "Sat". The empty
// date is answered first, before an index is made from it.
QString weekday(base::date d) { return d.empty() ? QString() : weekdays[d.dow() - 1]; }

// A column that is absent or holds another type reads as empty text, so callers may ask before any
// bill has been loaded. The text comes back with its padding; callers trim it.
std::string header_text(const gst::sale_bill& b, const char* col) {
  auto it = b.header.find(col);
  return it == b.header.end() || it->second.type() != value::kind::text ? std::string()
                                                                         : it->second.text();
}

// The same rule for numbers: an absent or differently typed column counts as zero, which lets the
// tax and surcharge be added without a test.
decimal header_number(const gst::sale_bill& b, const char* col) {
  auto it = b.header.find(col);
  return it == b.header.end() || it->second.type() != value::kind::number ? decimal()
                                                                           : it->second.number();
}

base::date header_date(const gst::sale_bill& b, const char* col) {
  auto it = b.header.find(col);
  return it == b.header.end() || it->second.type() != value::kind::date ? base::date()
                                                                         : it->second.day();
}

}  // namespace

// The order of the body matters. The kind, series and docs_ must be set before the bills are
// restricted, and line_cells_ must exist before init, which calls its panels and binds the grid to
// it.
billing::billing(platform::program& prog, table::session& s, const std::string& kind, int showdet,
                 long num, QStringList calc, QWidget* parent, bill_doc doc)
    : form(prog, parent),
      s_(s),
      doc_(doc),
      ui_(std::make_unique<Ui::billing>()),
      calculator_(std::move(calc)),
      start_([this](const QStringList& cmd) { platform::start_program(msg(), cmd); }),
      today_([] { return base::date::today(); }) {
  ui_->setupUi(this);
  setModal(true);
  // Without a close button on the frame the form is left through Exit, whose accept() ends in
  // done(), where the keys, the filter and the comparison setting are put back.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  // First activation: maximised when the caller asks.
  set_maximised(ctx().billing.fstload);
  // The flag serves one opening only; done() sets it again when this form closes.
  ctx().billing.fstload = false;

  // Load: exact comparison while the form is open, the form state, the cursors.
  exact_before_ = s_.exact();
  // The caller's setting, kept in exact_before_, is put back by done() and again by the
  // destructor.
  s_.set_exact(true);
  bill_.sale.kind = kind;
  bill_.sale.series = returns() ? std::string() : ctx().doc.invsr;
  bill_.sale.savebtn = "N";
  bill_.sale.showdet = showdet;
  gst::blank_declared(bill_.sale);
  docs_ = returns() ? return_docs() : vat_docs(printset("mul_sr") == "Y");
  s_.create_cursor("lastrate", data::layout({{"date", 'D', 8},
                                             {"desc", 'C', 15},
                                             {"qty", 'N', 12, 2},
                                             {"rate", 'N', 12, 2},
                                             {"detail", 'C', 40},
                                             {"odisc", 'N', 5, 2}}));
  s_.create_cursor("lastpur", data::layout({{"date", 'D', 8},
                                            {"desc", 'C', 50},
                                            {"qty", 'N', 12, 2},
                                            {"rate", 'N', 12, 2},
                                            {"mrp", 'N', 10, 2},
                                            {"tdrt", 'N', 5, 2},
                                            {"cdrt", 'N', 5, 2}}));
  gst::restrict_bills(s_, kind, bill_.sale.series, docs_);
  // A plain owning pointer: the destructor deletes it by hand, because it has to go before the
  // widgets in ui_.
  line_cells_ = new bill_lines(*this, s_);
  wire();
  if (returns()) wire_returns();
  // Runs last, as it needs everything above. A num of 0 shows the bill the header table already
  // stands on; any other number is looked up.
  init(kind, showdet, num);
}

billing::~billing() {
  // The callback captures this form and reads its grid, so it is cut before anything is torn down.
  if (rows_) rows_->stored = nullptr;
  delete line_cells_;  // before the grid it watches
  // The grid's callbacks test this pointer, so after the delete it must read as null and not as a
  // dead address.
  line_cells_ = nullptr;
  s_.set_exact(exact_before_);
}

// Makes the connections that last as long as the form. Keys that differ between view and entry are
// not bound here but in init and begin_entry, which run again at each change of mode.
void billing::wire() {
  auto& u = *ui_;
  for (QLineEdit* e : {u.imvr, u.imsr, u.incl, u.pbal, u.cashbill, u.qty, u.amt, u.qtax, u.sale,
                       u.tax, u.taxrt, u.netamt, u.discamt, u.agtnm, u.tpt, u.grno, u.grdt})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.sltype, u.bc, u.pcode, u.pty, u.add1, u.add2, u.town, u.agtcode})
    platform::upper_as_typed(e);
  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  // The fields Save takes back into the header record, and those that only show
  // a column of the bill; the party, agent and the composed amounts are set by hand.
  using k = platform::field_kind;
  // init fills these from the header record and take_header gathers them back. The incl field is
  // bound for viewing, and take_header writes IM_INCL itself.
  header_ = platform::binder({{u.incl, "im_incl", k::upper, platform::viewing},
                              {u.lst, "im_list", k::number},
                              {u.lstdisc, "im_disc", k::number},
                              {u.comm, "im_agtcom", k::number},
                              {u.colday, "im_payday", k::text}});
  // Filled by init and never gathered, so a value put in one of these editors does not reach the
  // record through this binder.
  shown_ = platform::binder({{u.disc, "im_disc1", k::number, platform::viewing},
                             {u.discamt, "im_dis1amt", k::number, platform::viewing},
                             {u.sale, "im_grs_amt", k::number, platform::viewing},
                             {u.netamt, "im_net_amt", k::number, platform::viewing},
                             {u.tpt, "im_tpt", k::text, platform::viewing},
                             {u.grno, "im_grno", k::text, platform::viewing},
                             {u.grdt, "im_grdt", k::date, platform::viewing}});
  // The fields' checks: the number, date, bill/cash and party code take Esc
  // without a check.
  auto check = [this](QLineEdit* e, std::function<bool(Qt::Key)> fn, bool esc_free) {
    // In view mode (addmod 0) the check answers true without calling the handler; only during
    // entry can a handler refuse the field.
    field(e, {.valid =
                  [this, fn](Qt::Key by) {
                    return bill_.sale.addmod == 0 || fn(by);
                  },
              .skip_valid_on_escape = esc_free});
  };
  check(u.num, [this](Qt::Key by) { return num_left(by); }, true);
  check(u.dt, [this](Qt::Key by) { return dt_left(by); }, true);
  check(u.sltype, [this](Qt::Key) { return sltype_left(); }, false);
  check(u.bc, [this](Qt::Key by) { return bc_left(by); }, true);
  check(u.pcode, [this](Qt::Key by) { return pcode_left(by); }, true);
  check(u.pty, [this](Qt::Key) { return pty_left(); }, false);
  check(u.lst, [this](Qt::Key) { return lst_left(); }, false);
  check(u.lstdisc, [this](Qt::Key) { return lstdisc_left(); }, false);
  check(u.agtcode, [this](Qt::Key) { return agtcode_left(); }, false);
  check(u.colday, [this](Qt::Key by) { return colday_left(by); }, false);
  // Entered from the header by the keys: the Code cell of the first line.
  field(u.grid, {.when = [this] {
                   // Only a grid with no current cell is sent to its first Code cell. When a cell
                   // is already current the user comes back to it.
                   if (bill_.sale.addmod != 0 && !ui_->grid->currentIndex().isValid())
                     focus_code(0);
                   return true;
                 }});

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnprint, [this] { print_bill(); });
  on_click(u.btnlist, [this] { list_bills(); });
  on_click(u.btnfind, [this] { find_bill_form(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnpack, [this] { packing_list(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel_entry(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on_click(u.calc, [this] { calculator(); });
  // Showing the bill again with number 0 keeps the record the header table stands on when the form
  // returns.
  on_click(u.btnhundi, [this] {
    open_if_registered(gst::names::hundiltr.text);
    init(bill_.sale.kind, bill_.sale.showdet, 0);
  });
  link(u.colsetup, std::string(gst::names::billset.text));
  link(u.itemledger, std::string(gst::names::itemstat.text));
  // The WhatsApp picture: the print form with WhatsApp ticked and its Screen pressed.
  on_click(u.whatsapp, [this] {
    // The several-taxes print form is used when mul_tax is "Y", except for export bills.
    // set_view_buttons makes the same choice when it enables this button, so the two must change
    // together.
    const bool multi = printset("mul_tax") == "Y" && bill_.sale.kind != "E";
    const std::string_view n = multi ? names::print2.text : names::print1.text;
    if (bill_.sale.addmod != 0 || !prog().forms().has(n)) return;
    ctx().output.sendwhat = bill_.sale.sendwhat = true;
    // Alt+S is queued before the print form opens, so that the form finds it waiting. Queued after
    // the open call it would come only when that form had closed.
    prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    open_if_registered(n);
    // Both flags are cleared once the form returns, or the next ordinary print would still carry
    // the WhatsApp mark.
    ctx().output.sendwhat = bill_.sale.sendwhat = false;
    init(bill_.sale.kind, bill_.sale.showdet, 0);
  });
  side_actions();
  set_cancel(u.btncancel, true);
}

// Trimmed because the callers compare with whole strings such as "Y" or "ES", which a padded value
// would not equal.
std::string billing::printset(const char* col) const {
  return base::alltrim(data::setting(s_, "printset", col));
}

// May move printset to its first record when it stands at the end. A table that is not open or has
// no records gives an empty row, which the column set-up then receives.
table::row billing::printset_row() const {
  area* ps = s_.find("printset");
  if (!ps) return {};
  if (ps->eof()) ps->go_top();
  return ps->eof() ? table::row{} : ps->scatter();
}

// Turns editor text into the form stored in the header table, using that table's code page, or the
// program's when the table is not open. take_header and save read their text fields through it.
std::string billing::typed(const QLineEdit* e) const {
  area* bm = s_.find(docs_.header);
  return platform::stored(e->text(),
                          bm ? platform::codepage_of(*bm) : platform::program_codepage());
}

header_env billing::env() {
  header_env e{s_, ctx(), msg(), bill_.sale, today_(), docs_};
  return e;
}

grid_facts billing::facts() const {
  return {bill_.sale.kind, base::alltrim(header_text(bill_.sale, "IM_CURR"))};
}

// A name that is not registered is passed over silently, so a key or button may be tied to a form
// that this installation does not have.
void billing::open_if_registered(std::string_view name) {
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

// The target is copied into the handler, since the view passed in need not outlive this call.
void billing::bind_name(QKeyCombination key, std::string_view target) {
  keys_[key.toCombined()] = std::string(target);
  bind(key, [this, t = std::string(target)] {
    open_if_registered(t);
    // Only delinv is followed by a new showing. init drops the form to view mode and empties the
    // lines, so the look-up keys that are also bound during entry, F7, F8 and F9, must not run it.
    if (t == names::delinv.text) init(bill_.sale.kind, bill_.sale.showdet, 0);
  });
}

// Each binding is recorded in keys_ together with the binding itself. done() releases the keys it
// finds there, so a key bound without a record would not be released by it.
void billing::set_key(QKeyCombination key, std::string target, std::function<void()> what) {
  keys_[key.toCombined()] = std::move(target);
  bind(key, std::move(what));
}

// init calls this for its whole list of keys, whether or not each is bound at that moment.
void billing::free_key(QKeyCombination key) {
  keys_.erase(key.toCombined());
  release(key);
}

std::string billing::key_target(QKeyCombination key) const {
  auto it = keys_.find(key.toCombined());
  return it == keys_.end() ? std::string() : it->second;
}

// Taken from the loaded header record, not from the number editor. It is 0 when the record has no
// number, which init reads as "stay where the table stands".
long billing::shown_number() const {
  return static_cast<long>(base::round(header_number(bill_.sale, "IM_NUM"), 0).to_ll());
}

// The single way back to view mode: browsing, dialogs, Cancel and a finished Save all end here. It
// sets addmod to 0 and empties tmpbill, so calling it during entry discards the lines typed so
// far.
void billing::init(const std::string& kind, int showdet, long num) {
  auto& u = *ui_;
  // Releases what the entry mode or a grid cell may have bound, such as F3 for Save, so that it
  // cannot act while a bill is only being viewed. F9 is bound again below.
  for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F8, Qt::Key_F10,
                    Qt::Key_Equal})
    free_key(k);
  bill_.sale.sendwhat = false;
  bill_.sale.kind = kind;
  bill_.sale.showdet = showdet;
  bill_.sale.addmod = 0;
  // The shared context gets its own copy of the kind and detail switch beside the one in bill_, so
  // both must be set together.
  ctx().doc.vr = kind;
  ctx().doc.showdet = showdet;

  // The kind's title and colour; the estimate style retitles all but S.
  const kind_look* look = nullptr;
  for (const kind_look& l :
       returns() ? std::span<const kind_look>(return_looks) : std::span<const kind_look>(looks))
    if (kind == l.kind) look = &l;
  QString title = look ? look->title : "";
  QColor back = look ? QColor(look->r, look->g, look->b) : QColor();
  // For example, kind V with prnstyle "ES" is titled "ESTIMATE & ORDER" on 174, 255, 174, the
  // retail colour. Kind C takes the title but keeps 221, 151, 251, and kind S keeps both its own
  // title and colour.
  if (!returns() && printset("prnstyle") == "ES" && kind != "S") {
    title = "ESTIMATE & ORDER";
    if (kind != "C") back = QColor(174, 255, 174);
  }
  u.title->setText(title);
  QPalette pal;
  // A kind found in neither table leaves the colour invalid, and the default palette then stays.
  if (back.isValid()) pal.setColor(QPalette::Window, back);
  setPalette(pal);
  setAutoFillBackground(true);
  u.grid->setPalette(pal);

  // The tables, each opened when not open.
  for (const char* t : own_tables)
    data::open_if_exists(s_, std::string_view(t) == "billdata" ? docs_.lines : t);
  if (printset("chl_pick") == "Y")
    for (const char* t : {"chlmst", "chldata"}) data::open_if_exists(s_, t);
  area& bm = data::open(s_, docs_.header);

  // What the switches show.
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblcashbill, u.lblcashamt, u.cashbill,
                                                    u.chlimport, u.lblstock})
    w->hide();
  if (line_cells_) line_cells_->show_panels(false, false);
  u.sendsms->setVisible(base::alltrim(data::setting(s_, "setup", "sendsms")) == "Y");
  u.ironsteel->show();
  // Only an explicit "N" hides Modfy; a blank setting shows it. The SMS and hundi switches work
  // the other way and need a "Y".
  u.btnmod->setVisible(base::alltrim(ctx().user.org_inmod) != "N");
  u.btnhundi->setVisible(printset("hundi") == "Y");

  // The lines of the last bill or of an abandoned entry go here. They are read again further down
  // only if the detail switch is on and a bill is found.
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    tmp->zap();
  }

  // The view's keys.
  bind(Qt::Key_F5, [this] {
    if (prog().forms().has(gst::names::chgvr)) prog().forms().open(gst::names::chgvr, this);
  });
  keys_[QKeyCombination(Qt::Key_F5).toCombined()] = std::string(gst::names::chgvr.text);
  bind_name(Qt::Key_F7, gst::names::bactstat.text);
  bind_name(Qt::Key_F9, gst::names::itemstat.text);
  bind_name(Qt::Key_F11, gst::names::amtrec.text);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_D), names::delinv.text);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_R), gst::names::retinv.text);
  if (returns()) return_keys();
  bill_.sale.delchoice = 1;
  for (QWidget* w : std::initializer_list<QWidget*>{u.filldesp, u.form8f, u.detail}) w->show();
  u.itemledger->setVisible(!returns() && base::alltrim(ctx().company.org_stk) == "Y");

  // The bill asked for, within the kind and series.
  gst::restrict_bills(s_, kind, bill_.sale.series, docs_);
  // An empty series becomes one blank, so that it can be compared with the padded text of the
  // im_sr field.
  const std::string sr = base::padr(bill_.sale.series, 1);
  // Puts the table after its last record, the position that stands for "no bill". An empty table
  // is at its end after go_bottom, so it is not skipped again.
  auto past_end = [&bm] {
    bm.go_bottom();
    if (!bm.eof()) bm.skip();
  };
  // A number that is not found shows an empty form and does not fall back to whichever bill the
  // table stood on.
  if (num != 0) {
    if (const uint32_t at = gst::find_bill(s_, kind, bill_.sale.series, num, docs_))
      bm.go(at);
    else
      past_end();
  } else if (!bm.eof() && (bm.get("im_vr").text() != base::padr(kind, 1) ||
                           (docs_.by_series && bm.get("im_sr").text() != sr))) {
    // The table stood on a bill of another kind, or of another series where documents are kept by
    // series, and that bill must not appear under this title.
    past_end();
  }

  // Must follow the positioning above and come before the fills below, which read the header
  // record in bill_.sale.
  const gst::bill_view v = gst::show_bill(s_, ctx(), bill_.sale, docs_);
  ctx().doc.num = v.num;
  header_.fill(bill_.sale.header, platform::codepage_of(bm));
  shown_.fill(bill_.sale.header, platform::codepage_of(bm));
  show_party(v);
  u.imvr->setText(QString::fromStdString(kind));
  u.imsr->setText(QString::fromStdString(bill_.sale.series));
  u.imsr->setVisible(docs_.by_series);
  u.num->setText(v.found ? QString::number(v.num) : QString());
  const base::date dt = header_date(bill_.sale, "IM_DATE");
  u.dt->setText(dt.empty() ? QString() : QString::fromStdString(dt.dmy()));
  u.day->setText(weekday(dt));
  u.sltype->setText(platform::shown(v.sltype, bm));
  // View mode shows a word, and anything but "B" reads CASH-MEMO. add and modify put the single
  // letter back in this field, because take_header stores its text as IM_BC.
  u.bc->setText(base::alltrim(header_text(bill_.sale, "IM_BC")) == "B" ? "BILL" : "CASH-MEMO");
  // Tax and surcharge are shown as one figure: 100 of tax with 10 of surcharge shows 110.
  u.tax->setText(amount(header_number(bill_.sale, "IM_TAXAMT") +
                        header_number(bill_.sale, "SCHG_AMT")));
  const decimal rate = header_number(bill_.sale, "IM_TAX"), sur = header_number(bill_.sale, "SCHG_PER");
  u.taxrt->setText(v.found ? QString::fromStdString(rate_text(rate, sur)) : QString());
  u.agtcode->setText(v.agtcode.empty() ? QString(4, ' ') : platform::shown(v.agtcode, bm));
  u.agtnm->setText(v.agtnm.empty() ? QString(35, ' ') : platform::shown(v.agtnm, bm));
  // enable_header(false, false) does not switch off these three agent fields, so a return from
  // entry has to do it here.
  for (QWidget* w : std::initializer_list<QWidget*>{u.agtcode, u.agtnm, u.comm}) w->setEnabled(false);
  // The sale type: invsetup stands on it for the print and calculation forms.
  u.slname->setText(platform::shown(base::alltrim(v.sl_name), bm));
  u.slname->show();
  u.btnpack->setVisible(v.pack_list);
  u.detail->setText(gst::detail_caption(showdet));

  // The lines and their totals, the grid read-only.
  if (area* tmp = s_.find("tmpbill")) {
    // With the detail switch off, or without a bill, tmpbill stays empty and the totals under the
    // grid come out as zero.
    if (showdet == 1 && v.found) gst::read_lines(s_, bill_.sale, docs_);
    rows_ = std::make_unique<gst::lines_model>(*tmp);
    rows_->allow_edits(msg());
    // Passes on the column's position number and not its place on the screen; bill_positions
    // translates one into the other. The test on c covers a grid with no current cell, where the
    // column is -1.
    rows_->stored = [this](int row, const QString&) {
      const int c = ui_->grid->currentIndex().column();
      if (cell_stored && c >= 0 && c < bill_columns) cell_stored(bill_positions[size_t(c)], row);
    };
  }
  show_totals();
  // The columns are decided before bind_grid, which reads their captions, fields and enabled state
  // from grid_.
  show_columns(grid_, printset_row(), facts());
  bind_grid();
  u.grid->setEnabled(false);

  set_view_buttons(true);
  enable_header(false, false);
  const bool agent = !returns() && printset("agent") == "Y";
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblagent, u.agtcode, u.agtnm, u.lblcomm, u.comm})
    w->setVisible(agent);
  const bool day = !returns() && printset("agt_day") == "Y";
  u.lblcolday->setVisible(day);
  u.colday->setVisible(day);

  // A book-closing journal stops Add, Modfy and Ctrl+D at every showing.
  book_closed_ = !returns() && gst::book_closed(s_);
  // This has to stay below set_view_buttons(true), which would otherwise enable Add and Modfy
  // again, and below the binding of Ctrl+D, which it takes back.
  if (book_closed_) {
    msg().alert("It Seen You Have Post Book Closed Entry",
                "First Delete Book Closed Entry Then Add New Voucher");
    u.btnadd->setEnabled(false);
    u.btnmod->setEnabled(false);
    free_key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  }
  if (returns()) shape_for_returns();
  s_.select(docs_.header);
}

void billing::show_party(const gst::bill_view& v) {
  auto& u = *ui_;
  area& bm = *s_.find(docs_.header);
  // The party is a cash sale when its code equals the company's org_cc. The test for a blank code
  // keeps a bill without a party from matching a company that has no cash code.
  const bool cash = v.found && base::alltrim(v.pcode) == base::alltrim(ctx().company.org_cc) &&
                    !base::alltrim(v.pcode).empty();
  u.pcode->setText(platform::shown(v.found ? header_text(bill_.sale, "IM_CCODE") : "", bm));
  u.pty->setText(platform::shown(v.pty, bm));
  u.add1->setText(platform::shown(v.add1, bm));
  u.add2->setText(platform::shown(v.add2, bm));
  if (cash) {
    u.town->setText(platform::shown(v.town, bm));
    u.tin->setText(QString(11, ' '));
  } else {
    // The master's town and state, each trimmed, one blank between.
    area* act = s_.find("actmst");
    // The account master is read on the record it stands on now, so nothing may move actmst
    // between show_bill and this call.
    const bool on_party = act && !act->eof() && !v.pty.empty();
    u.town->setText(on_party ? platform::shown(base::alltrim(act->text("am_town")) + " " +
                                                   base::alltrim(act->text("am_state")),
                                               *act)
                             : QString());
    u.tin->setText(platform::shown(v.tin, bm));
  }
  u.pbal->clear();
}

void billing::show_totals() {
  auto& u = *ui_;
  decimal qty, amt, tax;
  if (area* tmp = s_.find("tmpbill")) {
    // The scan moves the record pointer, and the line cells work on the current line, so the
    // position is noted and put back. 0 means the table was at its end and there is no line to
    // return to.
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan([&](area& l) {
      qty += l.get("id_qty").number();
      amt += l.get("id_amt").number();
      tax += l.get("id_taxamt").number();
    });
    if (here) tmp->go(here);
  }
  // The quantity is kept unrounded and only the display is rounded, after the sum. Three lines of
  // 1.333 would make 3.999 and show 4.00, where rounding each line first would give 3.99.
  bill_.ttqty = qty;
  u.qty->setText(amount(qty));
  u.amt->setText(amount(amt));
  u.qtax->setText(amount(tax));
}

// Runs again at every change of mode, because a column can be edited only when it is enabled in
// grid_ and addmod is not 0. Both must be settled before the call.
void billing::bind_grid() {
  if (!rows_) return;
  area* ps = s_.find("printset");
  const base::codepage cp = ps ? platform::codepage_of(*ps) : platform::program_codepage();
  std::vector<platform::grid_column> cols;
  for (int n : bill_positions) {
    const bill_column& c = grid_.column(n);
    cols.push_back({platform::shown(c.header, cp), QString::fromStdString(c.field),
                    c.enabled && bill_.sale.addmod != 0});
    // The handler keeps n, the column's position number, which is what bill_lines::leave expects
    // whatever order the columns are shown in.
    if (cols.back().editable)
      cols.back().valid = [this, n](int row, const QString& text, Qt::Key by) {
        return !line_cells_ || line_cells_->leave(n, row, text, by);
      };
    // Size/Detail and Tax% are processed when left by Escape as well.
    cols.back().valid_on_escape = n == 4 || n == 5;
  }
  rows_->set_entry(bill_.sale.addmod != 0);
  ui_->grid->bind(rows_.get(), std::move(cols));
  // The connection belongs to one selection model. It is dropped and made again after each bind,
  // so that a move between cells is reported once and from the model now in use.
  QObject::disconnect(cell_moved_);
  cell_moved_ = connect(ui_->grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                        [this](const QModelIndex& at, const QModelIndex& from) {
                          // An invalid index becomes 0, the value cell_entered takes for "no
                          // column".
                          auto number = [](const QModelIndex& i) {
                            return i.isValid() && size_t(i.column()) < bill_positions.size()
                                       ? bill_positions[size_t(i.column())]
                                       : 0;
                          };
                          if (line_cells_ && bill_.sale.addmod != 0 && at.isValid())
                            run([&] { line_cells_->cell_entered(number(at), number(from)); });
                        });
}

// The browsing buttons and the entry buttons are opposites, so one flag drives both. Buttons that
// open a form need that form to be registered as well.
void billing::set_view_buttons(bool view) {
  auto& u = *ui_;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           u.btnadd, u.btnmod, u.btnnext, u.btnprior, u.btnfirst, u.btnlast, u.btnexit, u.btnpack})
    b->setEnabled(view);
  auto named = [this, view](QAbstractButton* b, std::string_view n) {
    b->setEnabled(view && prog().forms().has(n));
  };
  const bool multi = printset("mul_tax") == "Y" && bill_.sale.kind != "E";
  named(u.btnprint, print_name());
  named(u.whatsapp, multi ? names::print2.text : names::print1.text);
  named(u.btnfind, find_name().text);
  named(u.btnhundi, gst::names::hundiltr.text);
  u.btnlist->setEnabled(view && (returns() || base::alltrim(ctx().billing.allowsale) == "Y") &&
                        prog().forms().has(list_name()));
  // Save goes through the calculation form, so without that form the button stays off even during
  // entry. F3 looks at the same button and is stopped with it.
  const bool calc_form = prog().forms().has(calc_name());
  u.btnsave->setEnabled(!view && calc_form);
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  // The detail switch works only in view mode, as changing it calls init and would drop an entry.
  u.detail->setEnabled(view);
}

void billing::enable_header(bool adding, bool modifying) {
  auto& u = *ui_;
  const bool entry = adding || modifying;
  // Everything is closed first and the fields of the mode are opened afterwards, so nothing stays
  // open from the mode before. The party's name and address stay closed here; add opens them for a
  // counter sale.
  for (QLineEdit* e : {u.num, u.dt, u.sltype, u.bc, u.lst, u.lstdisc, u.pcode, u.pty, u.add1,
                       u.add2, u.town, u.tin, u.pbal, u.colday, u.disc})
    e->setEnabled(false);
  if (!entry) return;
  // The bill number can be typed only in Add; a bill being modified keeps its number.
  u.num->setEnabled(adding);
  for (QLineEdit* e : {u.dt, u.sltype, u.bc, u.lst, u.lstdisc, u.pcode, u.colday}) e->setEnabled(true);
  u.agtcode->setEnabled(true);
  u.comm->setEnabled(true);
  u.agtnm->setEnabled(false);
}

void billing::next() {
  area& bm = gst::restrict_bills(s_, bill_.sale.kind, bill_.sale.series, docs_);
  // From the "no bill" position the step leads to the last bill. Stepping past the last one also
  // returns to it, so pressing Next at the end shows the same bill again.
  if (bm.eof()) {
    bm.go_bottom();
  } else {
    bm.skip(1);
    if (bm.eof()) bm.go_bottom();
  }
  init(bill_.sale.kind, bill_.sale.showdet, 0);
}

void billing::prior() {
  area& bm = gst::restrict_bills(s_, bill_.sale.kind, bill_.sale.series, docs_);
  if (bm.eof()) {
    bm.go_bottom();
  } else {
    bm.skip(-1);
    // Stepping back from the first bill runs off the start, and the first bill is then shown
    // again.
    if (bm.bof()) bm.go_top();
  }
  init(bill_.sale.kind, bill_.sale.showdet, 0);
}

void billing::first() {
  gst::restrict_bills(s_, bill_.sale.kind, bill_.sale.series, docs_).go_top();
  init(bill_.sale.kind, bill_.sale.showdet, 0);
}

void billing::last() {
  gst::restrict_bills(s_, bill_.sale.kind, bill_.sale.series, docs_).go_bottom();
  init(bill_.sale.kind, bill_.sale.showdet, 0);
}

void billing::toggle_detail() {
  if (bill_.sale.addmod != 0) return;
  const int det = bill_.sale.showdet == 1 ? 0 : 1;
  // The number is passed so that the same bill is looked up and shown again with its lines added
  // or removed.
  init(bill_.sale.kind, det, shown_number());
}

void billing::calculator() { start_(calculator_); }

void billing::print_bill() {
  open_if_registered(print_name());
  init(bill_.sale.kind, bill_.sale.showdet, 0);
}

void billing::list_bills() {
  bill_.sale.lastnum = shown_number();
  if (!prog().forms().has(list_name())) return;
  // The list stands on the bill shown and leaves the chosen one.
  ctx().doc.num = bill_.sale.lastnum;
  prog().forms().open(list_name(), this);
  // The list leaves its choice in the shared context, so the number is read from there and not
  // from lastnum.
  init(bill_.sale.kind, bill_.sale.showdet, ctx().doc.num);
  if (ui_->btnmod->isVisible() && ui_->btnmod->isEnabled()) ui_->btnmod->setFocus();
}

void billing::find_bill_form() {
  if (!prog().forms().has(find_name())) return;
  prog().forms().open(find_name(), this);
  // The find form leaves the header table on the bill it found. At the end of the table the number
  // is 0, and init then stays there and shows no bill.
  area& bm = s_.select(docs_.header);
  const long num =
      bm.eof() ? 0 : static_cast<long>(base::round(bm.get("im_num").number(), 0).to_ll());
  init(bill_.sale.kind, bill_.sale.showdet, num);
  if (ui_->btnmod->isVisible() && ui_->btnmod->isEnabled()) ui_->btnmod->setFocus();
}

void billing::packing_list() {
  if (bill_.sale.addmod != 0) return;
  if (bill_.sale.kind == "E") {
    if (shown_number() != 0) open_if_registered(gst::names::exppack.text);
  } else if (prog().forms().has(gst::names::packlist)) {
    // Every line of the bill, whatever the detail switch, for the layout.
    if (shown_number() != 0) gst::read_lines(s_, bill_.sale, docs_);
    // Reading all the lines changes the sums, and ttqty with them, so they are worked out again
    // before the packing form opens.
    show_totals();
    prog().forms().open(gst::names::packlist, this);
  }
  // Brings back the view the detail switch asks for, which empties the lines again when it is off.
  init(bill_.sale.kind, bill_.sale.showdet, shown_number());
}

void billing::exit_form() { accept(); }

void billing::done(int r) {
  // The key is copied out and its entry erased before the release; erase gives the next position,
  // so the loop never steps from a removed entry.
  for (auto it = keys_.begin(); it != keys_.end();) {
    const QKeyCombination k = QKeyCombination::fromCombined(it->first);
    it = keys_.erase(it);
    release(k);
  }
  ctx().billing.fstload = true;
  // Takes off the limit to one kind and series, so the next user of the header table sees all its
  // bills.
  if (area* bm = s_.find(docs_.header)) bm->clear_filter();
  s_.set_exact(exact_before_);
  form::done(r);
}

// --- the entry modes -------------------------------------------------------

void billing::begin_entry(int addmod) {
  auto& u = *ui_;
  // 1 is Add and 2 is Modify. It is set before the calls below because bind_grid reads it to
  // decide which cells can be edited.
  bill_.sale.addmod = addmod;
  ctx().doc.addmod = addmod;
  bill_.sale.savebtn = "N";
  set_view_buttons(false);
  enable_header(addmod == 1, addmod == 2);
  u.grid->setEnabled(true);
  entry_columns(grid_, printset_row(), facts(), addmod == 1);
  bind_grid();
  // Goes through the button rather than calling save(), so F3 does nothing whenever Save is
  // disabled.
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  keys_[QKeyCombination(Qt::Key_F3).toCombined()] = "F3 Save";
  if (!returns()) {
    bind_name(Qt::Key_F7, gst::names::bactstat.text);
    bind_name(Qt::Key_F8, gst::names::itmrate.text);
    bind_name(Qt::Key_F9, gst::names::itemstat.text);
  }
  free_key(Qt::Key_F11);
  // F10, Ctrl+C in Add (not on returns) and "=": the line cells' keys.
  line_cells_->entry_keys(addmod == 1 && !returns());
  bill_.oldtpt.clear();
  bill_.oldveh.clear();
  bill_.olddrv.clear();
  bill_.oldrem.clear();
  // Add starts with no party accepted. modify sets this to true after calling begin_entry, and the
  // order matters because it is cleared here.
  party_taken_ = false;
}

void billing::add() {
  auto& u = *ui_;
  if (bill_.sale.addmod != 0) return;
  for (QWidget* w : std::initializer_list<QWidget*>{u.filldesp, u.form8f, u.ironsteel, u.sendsms,
                                                    u.slname})
    w->hide();
  u.detail->hide();
  bill_.sale.consignee = gst::consignee{};
  // Read from the bill still on show, before blank_header empties the record.
  bill_.oldsltype = base::alltrim(header_text(bill_.sale, "IM_SLTYPE"));
  const base::date today = today_();
  // The end of the year is org_end, or org_tdt when org_end is empty; the same date limits the
  // proposed bill date below.
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  if (!returns() && bill_.sale.addent && (today < ctx().year.org_fdt || today > end))
    msg().box(
        "According To System Date You Are Trying to Add New Invoice Not in System Financial "
        "Year",
        "", runtime::buttons::ok, runtime::icon::information);
  // The warning about the system date only informs and does not stop the entry. Clearing the flag
  // keeps it from appearing at each further Add.
  bill_.sale.addent = false;
  const long num = returns() ? proposed_return_number(s_)
                             : gst::next_number(s_, bill_.sale.kind, bill_.sale.series,
                                                printset("inv_ser") != "N", docs_);
  area& bm = data::open(s_, docs_.header);
  gst::blank_header(bm, bill_.sale);
  begin_entry(1);
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.tin, u.sltype, u.pbal, u.tpt,
                       u.grno, u.grdt, u.taxrt, u.incl})
    e->clear();
  u.imvr->setText(QString::fromStdString(bill_.sale.kind));
  u.num->setText(QString::number(num));
  const base::date d = gst::proposed_date(today, end);
  u.dt->setText(QString::fromStdString(d.dmy()));
  u.day->setText(weekday(d));
  // Entry starts with one blank line, so the grid has a Code cell to go to. The model is told to
  // reload because the table was changed beneath it.
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    tmp->zap();
    tmp->append_blank();
    rows_->reload_rows();
  }
  show_totals();
  // Bill/cash: the last bill's letter, C for the counter; a fixed letter locks it.
  const std::string kind = bill_.sale.kind;
  // For example, a retail bill with oldbc "B" and invbc "C" gets "C" and the field is locked; with
  // invbc blank it gets "B" and stays open. A counter sale is "C" whatever the setting, and its
  // field stays open.
  std::string bc = base::alltrim(bill_.sale.oldbc);
  if (kind == "C") bc = "C";
  const std::string fixed = base::upper(printset("invbc"));
  u.bc->setEnabled(true);
  if (kind != "C" && (fixed == "B" || fixed == "C")) {
    bc = fixed;
    u.bc->setEnabled(false);
  }
  if (bc.empty()) bc = kind == "C" ? "C" : "B";
  u.bc->setText(QString::fromStdString(bc));
  // A counter sale starts with a preset party, and the name and address that enable_header closed
  // are opened so that the buyer can be typed in.
  if (kind == "C") {
    u.pcode->setText("0001");
    u.pty->setText("CASH SALE");
    for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town}) e->setEnabled(true);
    u.tin->setEnabled(false);
  }
  for (QLineEdit* e : {u.disc, u.discamt, u.sale, u.tax, u.netamt}) e->setText(amount(decimal()));
  u.lst->setText("0");
  u.lstdisc->setText("0");
  u.comm->setText(amount(decimal()));
  u.agtcode->clear();
  u.agtnm->clear();
  u.colday->clear();
  u.title->setText(kind == "V" ? "ADD NEW VAT INVOICE" : "ADD NEW RETAIL INVOICE");
  // A return takes its own path from here, so the queued Enter below does not run for it.
  if (returns()) {
    start_return(d);
    return;
  }
  // The proposed number is confirmed at once: its checks run and the date follows.
  u.num->setFocus(Qt::OtherFocusReason);
  // The focus is put on the number first, because the queued Enter goes to the field that has it.
  prog().keyboard(Qt::Key_Return);
}

void billing::modify() {
  auto& u = *ui_;
  if (bill_.sale.addmod != 0) return;
  // Tested before anything is hidden or any mode changes, so a refusal leaves the bill on view
  // just as it was.
  if (ledger::period_locked(s_, "SV", header_date(bill_.sale, "IM_DATE"))) {
    msg().alert("This Priod Date is Lock Ask to Administrator");
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.filldesp, u.form8f, u.chlimport,
                                                    u.sendsms, u.ironsteel})
    w->hide();
  area& bm = s_.select(docs_.header);
  // The header is taken afresh from the table's current record, so the entry starts from the
  // stored values.
  if (!bm.eof()) bill_.sale.header = bm.scatter(true);
  bill_.oldsltype = base::alltrim(header_text(bill_.sale, "IM_SLTYPE"));
  gst::consignee_from_header(bill_.sale);
  begin_entry(2);
  party_taken_ = true;
  const std::string bc = base::alltrim(header_text(bill_.sale, "IM_BC"));
  // Replaces the word shown in view mode by the stored letter, since this field's text is saved as
  // it stands.
  u.bc->setText(QString::fromStdString(bc));
  u.sale->setText(amount(header_number(bill_.sale, "IM_TXB_AMT")));
  u.tax->setText(amount(header_number(bill_.sale, "IM_TAXAMT") +
                        header_number(bill_.sale, "SCHG_AMT")));
  u.netamt->setText(amount(header_number(bill_.sale, "IM_NET_AMT")));
  u.lstdisc->setText(QString::fromStdString(header_number(bill_.sale, "IM_DISC").str()));
  u.day->setText(weekday(header_date(bill_.sale, "IM_DATE")));
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    // The lines are read whatever the detail switch says, because Save works from tmpbill and must
    // find the whole bill there. A bill without lines gets one blank line to type in.
    if (!bm.eof()) gst::read_lines(s_, bill_.sale, docs_);
    if (tmp->reccount() == 0) tmp->append_blank();
    tmp->go_top();
    rows_->reload_rows();
  }
  show_totals();
  u.title->setText(returns()                ? QString::fromStdString(return_heading("MODIFY "))
                   : bill_.sale.kind == "V" ? "MODIFY VAT INVOICE"
                                            : "MODIFY RETAIL INVOICE");
  u.dt->setFocus(Qt::OtherFocusReason);
}

void billing::take_header() {
  auto& u = *ui_;
  area& bm = data::open(s_, docs_.header);
  // The bound fields are gathered first and the fields composed by hand are then written over the
  // record.
  header_.gather(bill_.sale.header, platform::codepage_of(bm));
  table::row& h = bill_.sale.header;
  h["IM_VR"] = bill_.sale.kind;
  // A date that cannot be read is stored as the empty date, and a number that cannot be read
  // becomes 0 in the line below.
  h["IM_DATE"] = platform::typed_date(u.dt).value_or(base::date());
  h["IM_NUM"] = decimal(static_cast<long long>(u.num->text().trimmed().toLong()));
  h["IM_CCODE"] = typed(u.pcode);
  h["IM_PTY"] = typed(u.pty);
  h["IM_PTYAD1"] = typed(u.add1);
  h["IM_PTYAD2"] = typed(u.add2);
  h["IM_PTYTOWN"] = typed(u.town);
  h["IM_SLTYPE"] = typed(u.sltype);
  h["IM_PTYTIN"] = typed(u.tin);
  h["IM_INCL"] = typed(u.incl);
  h["IM_BC"] = typed(u.bc);
  h["IM_AGCODE"] = base::alltrim(typed(u.agtcode));
}

void billing::save() {
  auto& u = *ui_;
  if (bill_.sale.addmod == 0) return;
  const auto calc = calc_name();
  // Leaves before any check runs, since the bill can be finished only by the calculation form.
  if (!prog().forms().has(calc)) return;
  save_fields f;
  f.dt = platform::typed_date(u.dt).value_or(base::date());
  f.num = u.num->text().trimmed().toLong();
  f.sltype = typed(u.sltype);
  f.pcode = typed(u.pcode);
  f.bc = typed(u.bc);
  f.multi_tax = printset("mul_tax") == "Y" && bill_.sale.kind != "E";
  area& tmp = data::open(s_, "tmpbill");
  // A return's save makes no checks of its own: its fields checked themselves
  // when left, and its posting refuses what cannot be stored.
  if (auto r = returns() ? std::nullopt : save_checks(s_, ctx(), msg(), f, tmp)) {
    // A failed check names the place to correct. The form stays in entry and take_header has not
    // run, so the header record is still as it was.
    switch (r->focus) {
      case save_focus::date: u.dt->setFocus(); break;
      case save_focus::number: u.num->setFocus(); break;
      case save_focus::sale_type: u.sltype->setFocus(); break;
      case save_focus::party: u.pcode->setFocus(); break;
      case save_focus::line_code:
        // The check reports a line of tmpbill, which row_of turns into a grid row; focus_code
        // ignores a negative row.
        if (rows_) {
          rows_->refresh();
          focus_code(rows_->row_of(r->line));
        }
        break;
      case save_focus::unchanged: break;
    }
    return;
  }
  take_header();
  bill_.sale.savebtn = "Y";
  // The calculation form gets the whole bill and its result replaces bill_, so everything below
  // reads the returned state.
  bill_ = prog().forms().open(calc, this, bill_);
  if (rows_) rows_->reload_rows();
  // "N" on return means the bill was not saved. Entry goes on in the Code cell of the current row,
  // or of the first row when no cell is current.
  if (bill_.sale.savebtn == "N") {
    focus_code(u.grid->currentIndex().isValid() ? u.grid->currentIndex().row() : 0);
    return;
  }
  // The bill just saved is shown with its lines, whatever the detail switch was.
  init(bill_.sale.kind, 1, shown_number());
  if (u.btnadd->isEnabled()) u.btnadd->setFocus();
}

void billing::focus_code(int row) {
  if (!rows_ || row < 0) return;
  // Column 2 is the Code cell; its place on the screen is looked up because the grid shows the
  // columns in the order of bill_positions.
  const auto at = std::find(bill_positions.begin(), bill_positions.end(), 2);
  // A disabled widget cannot take the focus, so the grid is enabled first.
  ui_->grid->setEnabled(true);
  ui_->grid->setFocus(Qt::OtherFocusReason);
  ui_->grid->setCurrentIndex(rows_->index(row, static_cast<int>(at - bill_positions.begin())));
}

void billing::cancel_entry() {
  if (bill_.sale.addmod == 0) return;
  if (!msg().ask("Sure to Exit ")) return;
  // After Cancel the last bill of the kind and series is shown, not the one that was on view when
  // entry began.
  gst::restrict_bills(s_, bill_.sale.kind, bill_.sale.series, docs_).go_bottom();
  init(bill_.sale.kind, bill_.sale.showdet, 0);
}

void billing::delete_row() {
  auto& u = *ui_;
  if (bill_.sale.addmod == 0 || !rows_) return;
  if (msg().ask("Are You Sure to Delete row ")) {
    const int row = u.grid->currentIndex().isValid() ? u.grid->currentIndex().row() : 0;
    // With no current cell the row is 0, which may not exist in an empty grid; the test covers
    // that case.
    if (row < rows_->row_total()) rows_->delete_line(row);
    show_totals();
    // The header amounts follow the new totals at once. With lines of 1000.00 and tax of 50.00
    // left, the net shows 1050.00. Other figures of the bill wait for the calculation form.
    u.sale->setText(u.amt->text());
    u.tax->setText(u.qtax->text());
    u.netamt->setText(amount(number_in(u.amt) + number_in(u.qtax)));
    if (rows_->row_total() > 0)
      u.grid->setCurrentIndex(rows_->index(rows_->row_total() - 1, 1));
  }
  u.grid->setFocus(Qt::OtherFocusReason);
}

void billing::insert_row() {
  auto& u = *ui_;
  if (bill_.sale.addmod == 0 || !rows_) return;
  const int row = u.grid->currentIndex().isValid() ? u.grid->currentIndex().row() : 0;
  // With no lines there is no row to insert at, so one is appended. Either way the new line's row
  // comes back and its Code cell gets the focus.
  const int at = rows_->row_total() == 0 ? rows_->append_line() : rows_->insert_line(row);
  focus_code(at);
}

}  // namespace vemo::vat
