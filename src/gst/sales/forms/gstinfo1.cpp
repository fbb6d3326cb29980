/*
 * Shows the totals step of a sale bill as a modal form: it totals the rows of tmpbill, adds
 * charges, taxes, TCS, despatch and hundi details, and hands the result to opt_.store or to the
 * posting form. The working figures live in t_. Three tables made in bind_fields() tie widgets to
 * members of t_ and to columns, and they drive loading, showing and gathering. A field handler
 * first calls take_fields(), then changes t_, then calls show_figures(). Much of the code reads
 * the row a table's cursor stands on, so invsetup must stay on the bill's sale type, actmst on its
 * party and the documents table on the stored bill.
 */
#include "gst/sales/forms/gstinfo1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/names.h"
#include "gst/sales/forms/farmar.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "setup/gstupdt.h"
#include "setup/names.h"
#include "ui_gstinfo1.h"

namespace vemo::gst {

namespace {

using base::decimal;
using table::value;

// A value of another kind reads as empty text, so a caller can pass the empty value that stored()
// returns without testing it first. number() and day() follow the same rule with zero and an empty
// date.
std::string trimmed(const value& v) {
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const value& v) { return v.type() == value::kind::number ? v.number() : decimal(); }
base::date day(const value& v) { return v.type() == value::kind::date ? v.day() : base::date(); }

std::string header_text(const sale_bill& b, const char* column) {
  auto it = b.header.find(column);
  return it == b.header.end() ? std::string() : trimmed(it->second);
}

// Covers both a table that lacks the column and a cursor past the last row. Callers therefore
// cannot tell a missing column from a blank one, and treat both as not set.
std::string column_text(const table::area& a, const char* column) {
  return a.column(column) < 0 || a.eof() ? std::string() : trimmed(a.get(column));
}
decimal column_number(const table::area& a, const char* column) {
  return a.column(column) < 0 || a.eof() ? decimal() : number(a.get(column));
}

// What a document without the bill's extras never carries.
void clear_extras(sale_totals& t) {
  t.extcess = t.nccdper = t.nccdamt = t.schamt = t.upiamt = decimal();
  t.dutydraw = t.rodtep = t.rosctl = decimal();
  t.schac.clear(), t.schnm.clear(), t.upiac.clear(), t.upinm.clear(), t.upinarr.clear();
  t.port.clear(), t.shipno.clear(), t.agmref.clear(), t.note2.clear();
  t.shipdt = t.agmdt = base::date();
}

// The party's bill in view with the highest number for which `wanted` holds.
template <class F>
bool latest_bill_of(table::area& bm, const std::string& party, F wanted) {
  // Starting at -1 lets a bill numbered 0 qualify, and the strict comparison keeps the first of
  // equal numbers: of 7, 12 and 12 the first 12 scanned wins. Record 0 stands for no match. On
  // success the cursor is left on the bill found, so callers hold a place_kept around the call.
  long best = -1;
  uint32_t at = 0;
  bm.scan([&](table::area& a) {
    if (column_text(a, "im_ccode") != party || !wanted(a)) return;
    long n = column_number(a, "im_num").to_ll();
    if (n > best) best = n, at = a.recno();
  });
  if (at) bm.go(at);
  return at != 0;
}

}  // namespace

gstinfo1::gstinfo1(platform::program& prog, table::session& s, sale_bill& bill, totals_options opt,
                   QWidget* parent)
    : form(prog, parent),
      s_(s),
      bill_(bill),
      opt_(std::move(opt)),
      ui_(std::make_unique<Ui::gstinfo1>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  if (opt_.title) setWindowTitle(opt_.title);
  if (opt_.export_title) ui_->grp_export->setTitle(opt_.export_title);
  // stored() looks the table up with find() and does not open it, so it has to be opened here,
  // before open_bill() reads the stored bill. Its code page is also the one used to show and
  // gather the fields' text.
  table::area* bm = data::open_if_exists(s_, opt_.documents);
  cp_ = bm ? platform::codepage_of(*bm) : platform::program_codepage();
  // The order matters: open_bill() walks the field tables and fills the bound fields, so both must
  // exist by then.
  bind_fields();
  open_bill();

  auto& u = *ui_;
  on_click(u.print_save, [this] { print_save(); });
  on_click(u.save_only, [this] { save_only(); });
  on_click(u.exit_without_save, [this] { exit_without_save(); });
  on_click(u.back_to_invoice, [this] { back_to_invoice(); });
  set_cancel(u.exit_without_save);
  on_click(u.calculator, [this] { calculator(); });
  on_click(u.farmer, [this] { farmer(); });
  link(u.add_transporter, names::tptmast);
  bind(Qt::Key_F2, [this] { set_up_account(); });
  // The entry form's F3 presses Save Only here.
  bind(Qt::Key_F3, [this] {
    if (ui_->save_only->isEnabled()) save_only();
  });
}

gstinfo1::~gstinfo1() { give_back_ctrl_c(); }

// Builds the three tables that the rest of the form loops over. A new field needs an entry here
// with its widget, its member of sale_totals and its column; loading, showing and gathering then
// follow without further code. The column is also the key of the row exchanged with the fields, so
// it must be unique across all three tables.
void gstinfo1::bind_fields() {
  auto& u = *ui_;
  using T = sale_totals;
  // Each figure under the billmst column the posting stores it in; `false`: a
  // figure computed here, not read back from a stored bill.
  numbers_ = {{u.grsamt, &T::grsamt, "im_grs_amt", 2, false},
              {u.disc1amt, &T::disc1amt, "im_dis1amt", 2, false},
              {u.txbamt, &T::txbamt, "im_txb_amt", 2, false},
              {u.sgst, &T::sgst, "im_sgstamt", 2, false},
              {u.cgst, &T::cgst, "im_cgstamt", 2, false},
              {u.igst, &T::igst, "im_igstamt", 2, false},
              {u.agst, &T::agst, "im_agstamt", 2, false},
              {u.extcess, &T::extcess, "ext_cess", 2, false},
              {u.packamt, &T::packamt, "im_packing", 2},
              {u.pkrt, &T::pkrt, "pk_gstrt", 2},
              {u.pkgst, &T::pkgst, "pk_gsttax", 2},
              {u.postamt, &T::postamt, "im_postage", 2},
              {u.focamt, &T::focamt, "im_frtamt", 2},
              {u.frtrt, &T::frtrt, "frt_gstrt", 2},
              {u.frtgst, &T::frtgst, "frt_gsttax", 2},
              {u.tcsrt, &T::tcsrt, "im_tcsrt", 3, false},
              {u.tcsamt, &T::tcsamt, "im_tcsamt", 2, false},
              {u.nccdper, &T::nccdper, "im_nccdrt", 2, false},
              {u.nccdamt, &T::nccdamt, "im_nccd", 2, false},
              {u.roff, &T::roff, "im_ro", 2, false},
              {u.netamt, &T::netamt, "im_net_amt", 2, false},
              {u.schamt, &T::schamt, "im_schamt", 2, false},
              {u.agtadj, &T::agtadj, "im_agtadj", 2},
              {u.text4, &T::text4, "im_grs_exp", 2, false},
              {u.text5, &T::text5, "im_frt_exp", 2},
              {u.text7, &T::text7, "im_expins", 2},
              {u.text6, &T::text6, "im_net_exp", 2, false},
              {u.wgt, &T::wgt, "im_wgt", 3},
              {u.grswgt, &T::grswgt, "im_grswgt", 3},
              {u.cases, &T::cases, "im_no_case", 0},
              {u.bag, &T::bag, "im_no_bags", 0},
              {u.loose, &T::loose, "im_loose", 0},
              {u.ctrn, &T::ctrn, "im_ctrn", 0},
              {u.caswgt, &T::caswgt, "im_caswgt", 3, false},
              {u.bagwgt, &T::bagwgt, "im_bagwgt", 3, false},
              {u.ctnwgt, &T::ctnwgt, "im_ctnwgt", 3, false},
              {u.loswgt, &T::loswgt, "im_loswgt", 3, false},
              {u.advrecd, &T::advrecd, "advance", 2},
              {u.upiamt, &T::upiamt, "im_upiamt", 2},
              {u.dutydraw, &T::dutydraw, "duty_draw", 2},
              {u.rodtep, &T::rodtep, "rodtep", 2},
              {u.rosctl, &T::rosctl, "rosctl", 2},
              {u.frt, &T::frt, "im_frtpay", 2},
              {u.hndnum, &T::hndnum, "im_hundi", 0, false}};
  // The entries marked false are not filled by load_stored(): open_bill() reads the claim and
  // hundi texts itself, and just when their settings are on.
  texts_ = {{u.tpt, &T::tpt, "im_tpt"},
            {u.tptgst, &T::tptgst, "im_tptgst"},
            {u.grno, &T::grno, "im_grno"},
            {u.ordno, &T::ordno, "im_order"},
            {u.pkgs, &T::pkgs, "im_pkgs"},
            {u.veh, &T::veh, "im_vehicle"},
            {u.driver, &T::driver, "im_driver"},
            {u.pmark, &T::pmark, "im_pmark"},
            {u.bookto, &T::bookto, "im_dspatch"},
            {u.supcd, &T::supcd, "im_supcd"},
            {u.supnm, &T::supnm, "im_supnm"},
            {u.note, &T::note, "im_note"},
            {u.note2, &T::note2, "im_note2"},
            {u.narr, &T::narr, "im_narr"},
            {u.upiac, &T::upiac, "im_upiac"},
            {u.upinm, &T::upinm, "upinm", false},  // not stored
            {u.upinarr, &T::upinarr, "im_upinarr"},
            {u.port, &T::port, "im_portcd"},
            {u.shipno, &T::shipno, "im_shipno"},
            {u.agmref, &T::agmref, "im_agmref"},
            {u.schac, &T::schac, "im_schac", false},
            {u.schnm, &T::schnm, "im_schnm", false},
            {u.hndyn, &T::hndyn, "im_hndyn", false},
            {u.bank1, &T::bank1, "im_bank1", false},
            {u.bank2, &T::bank2, "im_bank2", false},
            {u.bank3, &T::bank3, "im_bank3", false}};
  dates_ = {{u.grdt, &T::grdt, "im_grdt"},
            {u.orddt, &T::orddt, "im_orddt"},
            {u.shipdt, &T::shipdt, "im_shipdt"},
            {u.agmdt, &T::agmdt, "im_agmdt"}};
  // The fields are bound to a row of the figures by those columns; numbers are
  // no wider than the posting's columns.
  using k = platform::field_kind;
  std::vector<platform::binding> b;
  for (auto& f : numbers_) b.push_back({f.edit, f.column, k::number});
  // The grno field is bound as plain text, while the other text fields are bound as upper case.
  for (auto& f : texts_) b.push_back({f.edit, f.column, f.edit == u.grno ? k::text : k::upper});
  for (auto& f : dates_) b.push_back({f.edit, f.column, k::date});
  fields_ = platform::binder(std::move(b));
  // Fields with three decimals get a width of 10, the others 12.
  for (auto& f : numbers_)
    platform::entry_of(f.edit)->set_width(f.decimals == 3 ? 10 : 12, f.decimals);
  u.hndyn->setMaxLength(1);

  // The comma expression does the work and then accepts the value. Handlers that can refuse, such
  // as the charge rates and the hundi fields, return their own result instead.
  field(u.packamt, {.valid = [this](Qt::Key) { return recalculate(), true; }});
  field(u.postamt, {.valid = [this](Qt::Key) { return recalculate(), true; }});
  field(u.focamt, {.valid = [this](Qt::Key) { return recalculate(), true; }});
  field(u.pkrt, {.valid = [this](Qt::Key) { return charge_rate_left(true); }});
  field(u.frtrt, {.valid = [this](Qt::Key) { return charge_rate_left(false); }});
  field(u.tcsrt, {.valid = [this](Qt::Key) { return tcs_rate_left(), true; }});
  field(u.nccdper, {.valid = [this](Qt::Key) { return nccd_left(), true; }});
  field(u.text5, {.valid = [this](Qt::Key) { return export_left(), true; }});
  field(u.text7, {.valid = [this](Qt::Key) { return export_left(), true; }});
  // A "+" brings up the transporter list on Return or Enter alone; leaving the field with another
  // key accepts the text as it stands.
  field(u.tpt, {.valid = [this](Qt::Key k) {
          if (k == Qt::Key_Return || k == Qt::Key_Enter) transporter_entered();
          return true;
        }});
  field(u.veh, {.valid = [this](Qt::Key) { return vehicle_left(), true; }});
  field(u.schac, {.valid = [this](Qt::Key) { return claim_left(), true; }});
  field(u.supcd, {.valid = [this](Qt::Key) { return account_left(true), true; }});
  field(u.upiac, {.valid = [this](Qt::Key) { return account_left(false), true; }});
  // Escape skips this check, so a user who wants to leave the form is not held by the demand for Y
  // or N.
  field(u.hndyn, {.valid = [this](Qt::Key) { return hundi_left(); }, .skip_valid_on_escape = true});
  field(u.hndnum, {.valid = [this](Qt::Key) { return hundi_number_left(); }});
}

// A new bill (addmod 1) has no stored row, so everything reads as empty and loaded figures start
// at zero or blank. Otherwise the value comes from the current row of the documents table, which
// is why code that scans that table must put its cursor back.
table::value gstinfo1::stored(const char* column) const {
  if (bill_.addmod == 1) return {};
  table::area* bm = s_.find(opt_.documents);
  if (!bm || bm->eof() || bm->column(column) < 0) return {};
  return bm->get(column);
}

std::string gstinfo1::text_setting(const char* column) const {
  return data::setting(s_, "printset", column);
}

// Reads from the row open_bill() located in invsetup, not by a search of its own. Code that moves
// that cursor has to locate the bill's type again, as set_up_account() does.
std::string gstinfo1::sale_type(const char* column) const {
  table::area* inv = s_.find("invsetup");
  return inv ? column_text(*inv, column) : std::string();
}

// The steps build on each other: the sale type row feeds the rules, the rules feed the line
// totals, stored values then overwrite the figures marked as loaded, and TCS and net are worked
// out from the sum of these. Moving a step up makes it work on figures that are not there yet.
void gstinfo1::open_bill() {
  auto& u = *ui_;
  // A.1: the farmer lines of the stored bill; the entry form's Ctrl+C.
  t_ = sale_totals();
  t_.farm1 = base::rtrim(trimmed(stored("im_farm1")));
  t_.farm2 = base::rtrim(trimmed(stored("im_farm2")));
  t_.farm3 = base::rtrim(trimmed(stored("im_farm3")));
  const QKeyCombination ctrl_c(Qt::ControlModifier, Qt::Key_C);
  // The handler is fetched before the key is released, because give_back_ctrl_c() needs it to bind
  // the key again when the form closes.
  ctrl_c_ = prog().keys().find(ctrl_c);
  prog().keys().release(ctrl_c);
  const bool kostel = setting("kostel");
  u.farmer->setVisible(kostel);

  // A.2: the sale type row.
  const std::string sltype = header_text(bill_, "IM_SLTYPE");
  // The cursor is meant to stay on this row, since sale_type() reads from it for as long as the
  // form is open.
  if (table::area* inv = data::open_if_exists(s_, "invsetup"))
    inv->locate([&](const table::area& a) { return column_text(a, "sl_code") == sltype; });

  rules_.ticket = setting("ticket");
  rules_.tcs = setting("tcs");
  rules_.tcs_on_whole = text_setting("tcstxb") == "W";
  rules_.dis_clm = setting("dis_clm");
  rules_.pavrun = setting("pavrun");
  rules_.round_tax = sale_type("round_tax") == "Y";
  rules_.round_inv = sale_type("round_inv") == "Y";
  rules_.rev_chg = sale_type("rev_chg") == "Y";
  rules_.outside = sale_type("sc") == "O";
  rules_.outside_igst = sale_type("igst_yn") == "Y";
  // Comes after the settings are read so that it overrides them: a document without the bill's
  // extras has these four rules off whatever the settings say.
  if (!opt_.bill_extras) {
    rules_.ticket = rules_.dis_clm = rules_.pavrun = rules_.rev_chg = false;
    rules_.whole_charge_gst = true;
  }
  rules_.comm_sgst = bill_.comm_sgst;
  rules_.comm_cgst = bill_.comm_cgst;
  tamvel_ = setting("tamvel");
  hundi_ = setting("hundi");

  // A.3 to A.9: the lines and their totals.
  table::area& lines = s_.select("tmpbill");
  // Empty rows go first, so that total_lines() works on the rows that remain.
  drop_empty_lines(lines);
  total_lines(lines, rules_, t_);
  lines.go_top();

  if (!opt_.bill_extras) t_.extcess = t_.nccdamt = decimal();
  // Must follow total_lines(): it replaces the figures typed on the earlier bill, such as packing
  // and freight, and leaves the computed ones, such as the taxes, as just totalled.
  load_stored();
  table::area* inv = s_.find("invsetup");
  const decimal nccd_rt = inv && opt_.bill_extras ? column_number(*inv, "nccd_rt") : decimal();
  // The stored rate wins and the sale type's rate fills in for a zero. With 0 stored and 1.5 on
  // the sale type, the bill opens at 1.5; with 2 stored it stays at 2. The TCS rate below is
  // different: it is taken from the sale type even for a stored bill.
  if (t_.nccdper.is_zero()) t_.nccdper = nccd_rt;
  t_.tcsrt = rules_.tcs && inv ? column_number(*inv, "tcs_per") : decimal();

  // A.10: TCS, then the net.
  tcs_by_rate(rules_, t_);
  net_amount(rules_, t_);
  export_net(t_);

  // A.12: a new bill's despatch.
  if (bill_.addmod == 1) {
    t_.grno.clear();
    t_.grdt = base::date();
  }
  // Runs after load_stored() because it fills in the transporter and destination according to what
  // is already there. It also leaves actmst on the party, which credit_limit() depends on.
  defaults_for_party();

  // A.14: hundi; A.15: the scheme claim.
  if (hundi_) {
    t_.hndyn = trimmed(stored("im_hndyn"));
    // hundi_left() accepts Y or N and nothing else, so a blank answer has to become N before the
    // field is shown.
    if (t_.hndyn.empty()) t_.hndyn = "N";
    t_.hndnum = number(stored("im_hundi"));
    t_.bank1 = trimmed(stored("im_bank1"));
    t_.bank2 = trimmed(stored("im_bank2"));
    t_.bank3 = trimmed(stored("im_bank3"));
  } else {
    t_.hndyn.clear();
    t_.hndnum = decimal();
    t_.bank1.clear(), t_.bank2.clear(), t_.bank3.clear();
  }
  if (rules_.dis_clm) {
    t_.schac = trimmed(stored("im_schac"));
    t_.schnm = trimmed(stored("im_schnm"));
  } else {
    t_.schamt = decimal();
    t_.schac = std::string(4, ' ');
    t_.schnm = std::string(60, ' ');
  }
  t_.sform = sale_type("sl_form");

  // credit_limit() may clear this flag, so it has to be set before that call, and the buttons are
  // switched after it. Without a store of its own the form can save only if the posting form is
  // present.
  saves_enabled_ = opt_.store ? true : prog().forms().has(names::gstpost1);
  apply_labels();
  show_figures();
  // A.16: the credit limit of a new bill.
  if (bill_.addmod == 1 && opt_.bill_extras) credit_limit();
  u.print_save->setEnabled(saves_enabled_);
  u.save_only->setEnabled(saves_enabled_);
}

void gstinfo1::load_stored() {
  for (auto& f : numbers_)
    if (f.loaded) t_.*f.member = number(stored(f.column));
  // Trims on the right alone, so blanks at the start of a stored text are kept, unlike the values
  // read through trimmed().
  for (auto& f : texts_)
    if (f.loaded)
      t_.*f.member = base::rtrim(
          stored(f.column).type() == value::kind::text ? stored(f.column).text() : std::string());
  for (auto& f : dates_) t_.*f.member = day(stored(f.column));
  // The rate is marked as not loaded in the field table, yet open_bill() needs the stored value
  // before it falls back to the sale type's rate, so it is read here by name.
  t_.nccdper = number(stored("im_nccdrt"));
  t_.upinm.clear();
  // Clearing after the loops drops whatever they read from these columns.
  if (!opt_.bill_extras) clear_extras(t_);
  if (tamvel_) {
    t_.caswgt = number(stored("im_caswgt"));
    t_.bagwgt = number(stored("im_bagwgt"));
    t_.ctnwgt = number(stored("im_ctnwgt"));
    t_.loswgt = number(stored("im_loswgt"));
  }
}

// Leaves actmst on the party's row when it is found. A party missing from actmst gets no defaults
// at all.
void gstinfo1::defaults_for_party() {
  const std::string party = header_text(bill_, "IM_CCODE");
  table::area* act = data::open_if_exists(s_, "actmst");
  if (!act ||
      !act->locate([&](const table::area& a) { return column_text(a, "am_code") == party; }))
    return;
  if (!opt_.bill_extras) return document_defaults(*act, party);
  table::area* bm = s_.find("billmst");
  // A new bill without a transporter takes the party's usual one, with the GSTIN from the party's
  // latest bill; failing that, both come from that bill. Party 0001 is left out of this second
  // step, and of the town default below.
  if (bill_.addmod == 1 && base::alltrim(t_.tpt).empty()) {
    const std::string usual = column_text(*act, "am_tran");
    if (!usual.empty()) {
      t_.tpt = usual;
      if (bm) {
        table::place_kept here(*bm);
        if (latest_bill_of(*bm, party, [](const table::area&) { return true; }))
          t_.tptgst = column_text(*bm, "im_tptgst");
      }
    } else if (party != "0001" && bm) {
      table::place_kept here(*bm);
      if (latest_bill_of(*bm, party, [](const table::area&) { return true; })) {
        t_.tpt = column_text(*bm, "im_tpt");
        t_.tptgst = column_text(*bm, "im_tptgst");
      }
    }
  }
  if (party != "0001") {
    // Catches a stored bill whose party was changed in the entry form: with 0012 stored and 0015
    // in the header, the old destination is replaced by the new party's town. A new bill takes the
    // town too; otherwise a destination already present is kept.
    const bool other_party = trimmed(stored("im_ccode")) != party;
    if (base::alltrim(t_.bookto).empty() || bill_.addmod == 1 || other_party)
      t_.bookto = column_text(*act, "am_town");
  }
}

void gstinfo1::document_defaults(table::area& act, const std::string& party) {
  table::area* docs = s_.find(opt_.documents);
  if (bill_.addmod == 1 && base::alltrim(t_.tpt).empty()) {
    const std::string usual = column_text(act, "am_tran");
    if (!usual.empty()) {
      t_.tpt = usual;
    } else if (docs) {
      // The party's latest document of the kind, by its tag.
      table::place_kept here(*docs);
      // The tag is compared as raw text of one character, so an empty kind becomes one blank and
      // matches rows whose tag is blank.
      const std::string kind = base::padr(bill_.kind, 1);
      long best = -1;
      uint32_t at = 0;
      // Padding the party to four characters keeps the prefix exact: "12" becomes "12  " and does
      // not match rows of party "123". The rows may include deleted ones, which are skipped below.
      for (uint32_t r : ledger::rows_with_prefix(*docs, "imccode", base::padr(party, 4))) {
        docs->go(r);
        if (docs->deleted() || docs->get("im_vr").text() != kind) continue;
        const long n = column_number(*docs, "im_num").to_ll();
        if (n > best) best = n, at = r;
      }
      if (at) {
        docs->go(at);
        t_.tpt = column_text(*docs, "im_tpt");
        t_.bookto = column_text(*docs, "im_dspatch");
      }
    }
  }
  // The town is the last resort: a stored destination, or one copied from the party's latest
  // document, stays.
  if (base::alltrim(t_.bookto).empty()) t_.bookto = column_text(act, "am_town");
}

// Sets captions and visibility from the settings and the sale type. A hidden field stays bound and
// is still gathered, so take_fields() has to clear the hidden weights, hundi and extras itself.
void gstinfo1::apply_labels() {
  auto& u = *ui_;
  // The sale type's print captions; a type without one keeps the field's own.
  const std::pair<QLabel*, const char*> captions[] = {
      {u.lbl_packamt, "pck_prn"}, {u.lbl_postamt, "post_prn"}, {u.lbl_focamt, "foc_prn"}};
  for (const auto& [label, column] : captions)
    if (!sale_type(column).empty()) label->setText(platform::shown(sale_type(column), cp_));
  const bool tcs = rules_.tcs, nccd = setting("nccdcalc"), claim = rules_.dis_clm;
  for (QWidget* w : {static_cast<QWidget*>(u.lbl_tcsrt), static_cast<QWidget*>(u.tcsrt),
                     static_cast<QWidget*>(u.tcsamt)})
    w->setVisible(tcs);
  for (QWidget* w : {static_cast<QWidget*>(u.lbl_nccdper), static_cast<QWidget*>(u.nccdper),
                     static_cast<QWidget*>(u.nccdamt)})
    w->setVisible(nccd);
  for (QWidget* w : {static_cast<QWidget*>(u.lbl_schamt), static_cast<QWidget*>(u.schamt),
                     static_cast<QWidget*>(u.lbl_schac), static_cast<QWidget*>(u.schac),
                     static_cast<QWidget*>(u.schnm)})
    w->setVisible(claim);
  u.lbl_agtadj->setVisible(setting("kostel"));
  u.agtadj->setVisible(setting("kostel"));
  for (QWidget* w : {static_cast<QWidget*>(u.lbl_caswgt), static_cast<QWidget*>(u.caswgt),
                     static_cast<QWidget*>(u.lbl_bagwgt), static_cast<QWidget*>(u.bagwgt),
                     static_cast<QWidget*>(u.lbl_ctnwgt), static_cast<QWidget*>(u.ctnwgt),
                     static_cast<QWidget*>(u.lbl_loswgt), static_cast<QWidget*>(u.loswgt)})
    w->setVisible(tamvel_);
  u.grp_export->setVisible(sale_type("inv_vr") == "O");
  u.grp_shipping->setVisible(sale_type("sc") == "O" && opt_.bill_extras);
  // Has to follow the loops above, which may have just shown some of these fields because of a
  // setting.
  if (!opt_.bill_extras)
    for (QWidget* w : std::initializer_list<QWidget*>{
             u.lbl_nccdper, u.nccdper, u.nccdamt, u.lbl_schamt, u.schamt, u.lbl_schac, u.schac,
             u.schnm, u.lbl_extcess, u.extcess, u.lbl_upiamt, u.upiamt, u.lbl_upiac, u.upiac,
             u.upinm, u.lbl_upinarr, u.upinarr, u.lbl_note2, u.note2})
      w->setVisible(false);
  u.grp_hundi->setVisible(hundi_);

  const bool estimate = text_setting("prnstyle") == "ES";
  const bool export_type = sale_type("inv_vr") == "O";
  if (export_type) {
    u.lbl_pmark->setText("Comm.Inv.: ");
    u.lbl_grno->setText("C.B.M.");
  }
  if (setting("footwear")) u.lbl_ordno->setText("FORM No.");
  // Comes last so that its caption for the order number replaces the one set for footwear when
  // both settings apply.
  if (estimate) {
    u.lbl_ordno->setText("Our Bill");
    for (QWidget* w : {static_cast<QWidget*>(u.lbl_grswgt), static_cast<QWidget*>(u.grswgt),
                       static_cast<QWidget*>(u.lbl_bookto), static_cast<QWidget*>(u.bookto),
                       static_cast<QWidget*>(u.lbl_hndyn), static_cast<QWidget*>(u.lbl_bank1),
                       static_cast<QWidget*>(u.lbl_bank2), static_cast<QWidget*>(u.lbl_bank3)})
      w->setVisible(false);
  }
}

void gstinfo1::credit_limit() {
  table::area* act = s_.find("actmst");
  // Checks that the cursor still stands on the bill's party, as defaults_for_party() left it; on
  // another row the limit is not tested.
  if (!act || act->eof() || column_text(*act, "am_code") != header_text(bill_, "IM_CCODE")) return;
  const decimal limit = column_number(*act, "am_crlimit");
  const decimal balance = column_number(*act, "am_clbal") + t_.netamt;
  // A limit of zero means no limit, and a balance equal to the limit passes. With a limit of
  // 50000, a ledger balance of 45000 and a bill of 6000, the balance of 51000 is over and saving
  // is switched off.
  if (limit.is_zero() || balance <= limit) return;
  msg().box("Credit Limit Over of Rs. " + limit.str(2) + "  As Current Lgr.Bal " + balance.str(2) +
                " Including This Bill",
            "", runtime::buttons::ok);
  saves_enabled_ = false;
}

// The figures as a row by column, numbers with their fields' decimals.
table::row gstinfo1::figures_row() const {
  table::row r;
  // Rounds the copy that goes to the fields, while t_ keeps its own precision for further sums.
  for (auto& f : numbers_) r[base::upper(f.column)] = (t_.*f.member).rescale(f.decimals);
  for (auto& f : texts_) r[base::upper(f.column)] = t_.*f.member;
  for (auto& f : dates_) r[base::upper(f.column)] = t_.*f.member;
  return r;
}

void gstinfo1::show_figures() {
  fields_.fill(figures_row(), cp_);
  show_missing_account();
}

// Names one charge at a time, in the order listed. If packing and round-off both lack an account,
// packing is reported first, and round-off comes up once packing has one. A charge of zero needs
// no account.
std::optional<gstinfo1::missing_account> gstinfo1::account_missing() const {
  const struct {
    const decimal& amount;
    const char* column;
    const char* what;
  } charges[] = {{t_.packamt, "packing", "packing"},
                 {t_.postamt, "postage", "postage"},
                 {t_.focamt, "d_code", "freight"},
                 {t_.roff, "r_code", "round-off"}};
  for (const auto& c : charges)
    if (!c.amount.is_zero() && sale_type(c.column).empty())
      return missing_account{c.column, c.what};
  return std::nullopt;
}

void gstinfo1::show_missing_account() {
  // A document that posts nothing needs no account.
  const auto missing = opt_.bill_extras ? account_missing() : std::nullopt;
  ui_->noaccount->setVisible(missing.has_value());
  if (!missing) return;
  const std::string type = header_text(bill_, "IM_SLTYPE");
  ui_->noaccount->setText(QString::fromStdString("No account is set for the " + missing->what +
                                                 " account of the sale type " + type +
                                                 ": the bill cannot be saved. F2 sets it up."));
}

// Takes the fields in first, so that a charge just typed counts when the missing account is looked
// for.
void gstinfo1::set_up_account() {
  take_fields();
  const auto missing = account_missing();
  if (!opt_.bill_extras || !missing) return;
  const std::string type = header_text(bill_, "IM_SLTYPE");
  // Round-off and freight: both accounts on every sale type at once, when the user agrees.
  if ((missing->column == std::string("r_code") || missing->column == std::string("d_code")) &&
      setup::sale_types_without_charge_accounts(s_) > 0 &&
      msg().ask(setup::charge_accounts_question, "", runtime::choice::yes)) {
    const setup::charge_accounts_result r = setup::set_charge_accounts(s_);
    // The cursor may have moved while the accounts were set, and show_figures() reads the bill's
    // sale type from it again.
    if (table::area* inv = s_.find("invsetup"))
      inv->locate([&](const table::area& a) { return column_text(a, "sl_code") == type; });
    msg().box(setup::charge_accounts_done + std::to_string(r.sale_types) + " sale types", "",
              runtime::buttons::ok);
    show_figures();
    return;
  }
  if (!prog().forms().has(setup::names::gstinvset_on)) return;
  prog().forms().open(setup::names::gstinvset_on, this,
                      setup::names::sale_type_field{type, missing->column});
  // The setup leaves the table filtered and elsewhere: the bill's type again.
  if (table::area* inv = s_.find("invsetup"))
    inv->locate([&](const table::area& a) { return column_text(a, "sl_code") == type; });
  show_figures();
}

// Handlers call this before they compute, because show_figures() rewrites the fields from t_ and
// anything typed but not yet taken in would be lost.
void gstinfo1::take_fields() {
  table::row r;
  fields_.gather(r, cp_);
  // A read-only field shows a figure computed here, rounded: it is not read back.
  for (auto& f : numbers_)
    if (!f.edit->isReadOnly()) t_.*f.member = r[base::upper(f.column)].number();
  for (auto& f : texts_)
    if (!f.edit->isReadOnly()) t_.*f.member = r[base::upper(f.column)].text();
  for (auto& f : dates_) t_.*f.member = r[base::upper(f.column)].day();
  // Hidden fields are gathered like the others, so figures of a feature that is switched off are
  // cleared here before they can reach the bill.
  if (!tamvel_) t_.caswgt = t_.bagwgt = t_.ctnwgt = t_.loswgt = decimal();
  if (!hundi_) {
    t_.hndyn.clear();
    t_.hndnum = decimal();
    t_.bank1.clear(), t_.bank2.clear(), t_.bank3.clear();
  }
  if (!opt_.bill_extras) clear_extras(t_);
}

sale_totals gstinfo1::figures() {
  take_fields();
  return t_;
}

void gstinfo1::recalculate() {
  take_fields();
  net_amount(rules_, t_);
  show_figures();
}

// The rate is tested before any tax is worked out. A refused rate returns false, with neither the
// tax nor the net computed again; an accepted one updates the charge's GST first, and the net
// after it.
bool gstinfo1::charge_rate_left(bool packing) {
  take_fields();
  const decimal rate = packing ? t_.pkrt : t_.frtrt;
  if (!charge_rate_allowed(rate)) {
    msg().box(charge_rate_message, "", runtime::buttons::ok);
    return false;
  }
  if (packing)
    t_.pkgst = charge_gst(rules_, t_, t_.packamt, rate);
  else
    t_.frtgst = charge_gst(rules_, t_, t_.focamt, rate);
  net_amount(rules_, t_);
  show_figures();
  return true;
}

void gstinfo1::tcs_rate_left() {
  take_fields();
  tcs_by_rate(rules_, t_);
  net_amount(rules_, t_);
  show_figures();
}

// Works the TCS out through tcs_with_charges(), not through tcs_by_rate() as a changed TCS rate
// does. The net comes last so that it sees the new TCS.
void gstinfo1::nccd_left() {
  take_fields();
  tcs_with_charges(rules_, t_);
  net_amount(rules_, t_);
  show_figures();
}

// Updates the export figures alone; the bill's net is not worked out again.
void gstinfo1::export_left() {
  take_fields();
  export_net(t_);
  show_figures();
}

// A lone "+" asks for the list, and any other text is kept as a transporter typed by hand.
void gstinfo1::transporter_entered() {
  take_fields();
  if (base::alltrim(t_.tpt) != "+") return;
  table::area* tm = data::open_if_exists(s_, "tpt_mast");
  if (!tm) return;
  struct transporter {
    std::string name, gstin;
  };
  std::vector<transporter> rows;
  tm->scan([&](table::area& a) {
    if (!column_text(a, "tpt_name").empty())
      rows.push_back({column_text(a, "tpt_name"), column_text(a, "tpt_gstin")});
  });
  // Sorting comes before the choices are built, so the position chosen in the list is also the
  // position in rows. The stable sort keeps transporters of the same name in table order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& l, const auto& r) { return l.name < r.name; });
  if (rows.empty()) {
    // A document's "+" finds no transporter: transport and GSTIN stay empty.
    if (!opt_.bill_extras) {
      t_.tpt.clear();
      t_.tptgst.clear();
      show_figures();
    }
    return;
  }
  std::vector<platform::choice> choices;
  for (auto& r : rows)
    choices.push_back({platform::shown(base::padr(r.name, 40) + "  " + r.gstin, *tm)});
  platform::choice_list list(prog(), "Transport Name ", choices, 0, this);
  auto taken = list.choose();
  if (!taken) return;
  t_.tpt = rows[*taken].name;
  t_.tptgst = rows[*taken].gstin;
  show_figures();
}

void gstinfo1::vehicle_left() {
  take_fields();
  if (base::alltrim(t_.veh) != "+") return;
  std::vector<std::string> numbers;
  table::area* src = s_.find("vehmst");
  // Vehicle numbers come from the bills only when vehmst is not open.
  if (!src) src = s_.find("billmst");
  if (src && src->column("im_vehicle") >= 0) {
    table::place_kept here(*src);
    src->scan([&](table::area& a) {
      std::string v = column_text(a, "im_vehicle");
      // Many bills can carry the same vehicle, so a number is listed once, in the order first met.
      if (!v.empty() && std::find(numbers.begin(), numbers.end(), v) == numbers.end())
        numbers.push_back(v);
    });
  }
  if (numbers.empty()) return;
  std::vector<platform::choice> choices;
  for (auto& n : numbers) choices.push_back({platform::shown(n, cp_)});
  platform::choice_list list(prog(), "Vehcile List ", choices, 0, this);
  if (auto taken = list.choose()) {
    t_.veh = numbers[*taken];
    show_figures();
  }
}

// Blank text drops the claim's name. Any other text brings up the agent list; the typed text
// itself is not looked up.
void gstinfo1::claim_left() {
  take_fields();
  if (base::alltrim(t_.schac).empty()) {
    t_.schnm.clear();
    show_figures();
    return;
  }
  table::area* ag = data::open_if_exists(s_, "agtmst");
  if (!ag) return;
  struct agent {
    std::string name, account;
  };
  std::vector<agent> rows;
  {
    table::place_kept here(*ag);
    ag->scan([&](table::area& a) {
      // An agent without a posting account is left out, since the account is what goes into the
      // claim's code.
      if (!column_text(a, "agt_acpost").empty())
        rows.push_back({column_text(a, "agt_name"), column_text(a, "agt_acpost")});
    });
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& l, const auto& r) { return l.name < r.name; });
  if (rows.empty()) return;
  std::vector<platform::choice> choices;
  for (auto& r : rows)
    choices.push_back({platform::shown(base::padl(r.name, 50) + " |  " + r.account, *ag)});
  platform::choice_list list(prog(), "Agent Master", choices, 0, this);
  if (auto taken = list.choose()) {
    t_.schac = rows[*taken].account;
    t_.schnm = rows[*taken].name;
  }
  show_figures();
}

// Serves two pairs of fields, the ship-to party and the UPI account. The references choose the
// pair, so the rest writes to the right members of t_ without asking again.
void gstinfo1::account_left(bool ship_to) {
  take_fields();
  std::string& code = ship_to ? t_.supcd : t_.upiac;
  std::string& name = ship_to ? t_.supnm : t_.upinm;
  const std::string typed = base::alltrim(code);
  if (typed.empty()) {
    name.clear();
    show_figures();
    return;
  }
  table::area* act = data::open_if_exists(s_, "actmst");
  if (!act) return;
  table::place_kept on_party(*act);  // the posting finds the party where the opening left it
  if (!act->locate([&](const table::area& a) { return column_text(a, "am_code") == typed; })) {
    // The nearest name, then the pick list on the text.
    uint32_t nearest = 0;
    // Finds the smallest name that is not below the typed text, as a starting point for the pick
    // list. Typing RAM among RAJ, RAMESH and RAVI lands on RAMESH. Without the pick list form this
    // nearest name is taken as the answer.
    std::string best;
    act->scan([&](table::area& a) {
      std::string n = column_text(a, "am_name");
      if (n >= typed && (nearest == 0 || n < best)) nearest = a.recno(), best = n;
    });
    if (nearest) act->go(nearest);
    if (prog().forms().has(common::names::actlst))
      prog().forms().open(common::names::actlst, this, typed);
  }
  // The answer is whatever row the cursor ended on: the exact code, the nearest name or the row
  // chosen in the list. Past the last row, code and name stay as they were.
  if (!act->eof()) {
    code = column_text(*act, "am_code");
    name = column_text(*act, "am_name");
  }
  show_figures();
}

bool gstinfo1::hundi_left() {
  take_fields();
  const std::string answer = base::alltrim(t_.hndyn);
  if (answer != "Y" && answer != "N") {
    msg().box("Hundi Through Y or N", "", runtime::buttons::ok);
    return false;
  }
  // An answer of N wipes the number and banks. An answer of Y fills them in just when the number
  // is still zero, so coming back to the field does not renumber the hundi.
  if (answer == "N") {
    t_.hndnum = decimal();
    t_.bank1.clear(), t_.bank2.clear(), t_.bank3.clear();
  } else if (t_.hndnum.is_zero()) {
    if (table::area* bm = s_.find("billmst")) {
      table::place_kept here(*bm);
      // Starts at zero, so the first hundi gets number 1; with 41 as the highest on the bills, the
      // next is 42. The numbering runs across all parties, while the banks come from this party's
      // latest bill that has a hundi.
      decimal highest;
      bm->scan([&](table::area& a) { highest = std::max(highest, column_number(a, "im_hundi")); });
      t_.hndnum = highest + 1;
      if (latest_bill_of(*bm, header_text(bill_, "IM_CCODE"), [](const table::area& a) {
            return column_number(a, "im_hundi") > decimal();
          })) {
        t_.bank1 = column_text(*bm, "im_bank1");
        t_.bank2 = column_text(*bm, "im_bank2");
        t_.bank3 = column_text(*bm, "im_bank3");
      }
    }
  }
  show_figures();
  return true;
}

bool gstinfo1::hundi_number_left() {
  take_fields();
  // Checked for a new bill only, because a stored bill would find its own number in the table and
  // be refused. Zero means no number was given.
  if (bill_.addmod != 1 || t_.hndnum <= decimal()) return true;
  table::area* bm = s_.find("billmst");
  if (!bm) return true;
  bool used = false;
  {
    table::place_kept here(*bm);
    bm->scan([&](table::area& a) { used = used || column_number(a, "im_hundi") == t_.hndnum; });
  }
  if (used) {
    msg().box("This Hundi Number Already Exist", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void gstinfo1::print_save() { save(true); }
void gstinfo1::save_only() { save(false); }

// Takes the fields in once more, so that a value in a field not yet left is saved too, and copies
// the figures into the bill before anything receives it.
void gstinfo1::save(bool print) {
  if (!saves_enabled_) return;
  take_fields();
  bill_.totals = t_;
  bill_.header["IM_NET_AMT"] = t_.netamt;
  if (opt_.store) {
    // A store that returns false keeps the form open with its figures, and nothing is printed.
    if (!opt_.store(bill_)) return;
    accept();
    if (print && opt_.print) opt_.print(parentWidget());
    return;
  }
  // Stops a bill of net zero in modes 1 and 2; in other modes it goes on to the posting form, and
  // route() then does nothing for it.
  if (t_.netamt.is_zero() && (bill_.addmod == 1 || bill_.addmod == 2)) {
    msg().box(zero_bill_message, "", runtime::buttons::ok, runtime::icon::stop);
    return;
  }
  // The posting form returns the bill, which replaces the one the caller holds by reference.
  // Closing this form before route() means Ctrl+C is given back and the next forms open over the
  // caller's window.
  bill_ = prog().forms().open(names::gstpost1, this, sale_post{bill_, s_.find("tmpbill")});
  accept();
  route(print);
}

void gstinfo1::route(bool print) {
  // A bill of net 0 is not posted: no e-document or print step works on it.
  if (t_.netamt.is_zero()) return;
  auto& forms = prog().forms();
  QWidget* caller = parentWidget();
  if (bill_.addmod == 1) {
    bool einvoice = false;
    if (setting("irn")) {
      table::area* act = data::open_if_exists(s_, "actmst");
      const std::string party = header_text(bill_, "IM_CCODE");
      // The e-invoice needs the irn setting and a party with a GSTIN. The order of the tests
      // matters: am_gstin is read from the row that locate() has just found.
      einvoice = act && act->locate([&](const table::area& a) {
        return column_text(a, "am_code") == party;
      }) && !column_text(*act, "am_gstin").empty();
    }
    // An e-invoice form takes over and ends the routing, so print is not opened from here.
    // Otherwise a new bill of 50000 or more opens the e-way form and then goes on to printing if
    // asked: 50000 qualifies, 49999.99 does not.
    if (einvoice) {
      if (forms.has(names::einv)) {
        forms.open(names::einv, caller);
        return;
      }
    } else if (t_.netamt >= decimal(50000) && forms.has(names::eway)) {
      forms.open(names::eway, caller);
    }
  }
  if (print && forms.has(names::gprint1)) forms.open(names::gprint1, caller);
}

void gstinfo1::exit_without_save() {
  if (msg().ask("Are You Want to Exit Without Save")) reject();
}

void gstinfo1::back_to_invoice() {
  // Both this and leaving without saving end in reject(); the mark lets the caller see that the
  // user went back to the invoice.
  bill_.savebtn = "N";
  reject();
}

void gstinfo1::farmer() {
  farmar dialog(prog(), {t_.farm1, t_.farm2, t_.farm3, cp_}, this);
  dialog.launch();
}

void gstinfo1::calculator() {
  if (calculator_) calculator_();
}

// Binds the old handler again only if the key is free, so a binding made in the meantime is not
// overwritten. Clearing the saved handler makes a second call do nothing, which matters because
// done() and the destructor both call this.
void gstinfo1::give_back_ctrl_c() {
  const QKeyCombination ctrl_c(Qt::ControlModifier, Qt::Key_C);
  if (ctrl_c_ && !prog().keys().bound(ctrl_c)) prog().keys().bind(ctrl_c, ctrl_c_);
  ctrl_c_ = nullptr;
}

// Accepting and rejecting the dialog both pass through here, so the key is back with its earlier
// owner before the form closes.
void gstinfo1::done(int r) {
  give_back_ctrl_c();
  form::done(r);
}

}  // namespace vemo::gst
