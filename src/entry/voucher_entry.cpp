/*
 * Carries a voucher through viewing, adding and modifying. The view loads a stored voucher into
 * shown_, shown_rows_ and the line state st_; add starts st_ afresh, while modify goes on from the
 * loaded lines and keeps the loaded rows as old_. The account, narration and amount methods then
 * work on the current line and sum the totals again as they go. Saving collects the companion rows
 * from the cursors the dialogs left, posts them with the lines and returns to the view.
 */
#include "entry/voucher_entry.h"

#include "ledger/locks.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "data/open.h"
#include "entry/linedlg.h"
#include "runtime/rights.h"

namespace vemo::entry {
namespace {

using base::alltrim;
using base::rtrim;
using table::value;

std::string shown_name(const table::area& act) {
  std::string n = rtrim(act.get("am_name").text());
  const std::string town = rtrim(act.get("am_town").text());
  if (!town.empty()) n += " [" + town + "]";
  return n;
}

std::string padded(std::string_view t) {
  std::string c = alltrim(t);
  if (c.size() < 4) c.insert(0, 4 - c.size(), '0');
  return c;
}

// A stock row by the columns mr_trn has, without the voucher's key.
// A row of `from` as the columns of `to` it holds, the voucher's key left out
// (the posting writes it).
table::changes companion_row(table::area& from, const table::area& to,
                             const std::set<std::string>& key) {
  table::changes row;
  for (const auto& f : from.layout().fields())
    if (to.column(f.name) >= 0 && !key.count(base::upper(f.name)))
      row.push_back({f.name, from.get(f.name)});
  return row;
}

table::changes stock_row(table::area& from, const table::area& mr) {
  return companion_row(from, mr, {"MRT_DATE", "MRT_NUM", "MRT_TYPE", "MRT_ATYPE"});
}

}  // namespace

// Contra is stored as a journal: "." gives "JV" and "C" gives "CV", while a two-letter type passes
// through. A contra opened again therefore cannot be told from a journal by its type.
std::string stored_type(std::string_view t) {
  std::string s = base::upper(alltrim(t));
  if (s == ".") return "JV";
  if (s.size() == 1) s += "V";
  return s;
}

voucher_entry::voucher_entry(table::session& s, runtime::context& ctx, runtime::messages& m,
                             base::date today)
    : s_(s),
      ctx_(ctx),
      m_(m),
      today_(today),
      p_(s, ctx),
      lk_(table_lookups(s, ctx.company.org_cc)) {}

bool voucher_entry::period_locked(table::session& s, std::string_view type, base::date d) {
  return ledger::period_locked(s, type, d);
}

bool voucher_entry::book_closing_exists(table::session& s) {
  table::area& v = data::open(s, "vou_trn");
  if (v.column("vou_sptag") < 0) return false;
  for (v.go_top(); !v.eof(); v.skip())
    if (rtrim(v.get("vou_sptag").text()) == "AT" && v.get("vou_no").number().sign() > 0)
      return true;
  return false;
}

buttons voucher_entry::enabled() const {
  buttons b;
  if (mode_ == mode::view) {
    b.add = runtime::granted(ctx_.user.org_new);
    b.modify = runtime::granted(ctx_.user.org_mod) && !shown_.type.empty();
    b.del = runtime::granted(ctx_.user.org_del) && !shown_.type.empty();
    b.browse = true;
  } else {
    b.save = b.cancel = true;
  }
  return b;
}

// Record 0 stands for no voucher: the view is emptied and its type left blank, which modify,
// remove, next and prior test before acting.
void voucher_entry::move_to(uint32_t recno) {
  table::area& vm = data::open(s_, "vou_mst");
  if (recno == 0) {
    shown_ = {};
    shown_rows_ = {};
    day_ = ctx_.year.org_tdt;
    number_ = 0;
    st_ = state{};
    return;
  }
  vm.go(recno);
  shown_ = {vm.get("vm_date").day(), rtrim(vm.get("vm_type").text()),
            std::stoll(vm.get("vm_no").number().str(0))};
  day_ = shown_.day;
  number_ = shown_.no;
  scan();
}

// Rebuilds st_ from the stored legs. Legs on the cash account make no line of their own, so the
// legs A, cash, B, cash of a cash voucher become two lines, each holding the columns of its cash
// leg in cash_kept.
void voucher_entry::scan() {
  const std::string cash = rtrim(ctx_.company.org_cc);
  st_ = state{};
  shown_rows_ = p_.load(shown_);
  table::area& trn = data::open(s_, "vou_trn");
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  auto it = shown_rows_.rows.find("vou_trn");
  if (it == shown_rows_.rows.end()) return;
  // In a cash voucher each line's leg is followed by its cash leg.
  const bool cash_voucher = shown_.type == "CV";
  // Set after a line is added, so a cash leg is tied to the line just before it and lines.back()
  // is reached only when such a line exists.
  bool cash_leg_next = false;
  for (const auto& [rec, bytes] : it->second) {
    trn.go(rec);
    const std::string code = rtrim(trn.get("vou_acode").text());
    st_.vouabc = rtrim(trn.get("vou_abc").text());
    st_.voubno = rtrim(trn.get("vou_bno").text());
    if (code == cash) {
      if (cash_leg_next) st_.lines.back().cash_kept = stored_columns(trn);
      cash_leg_next = false;
      continue;
    }
    line l;
    l.kept = stored_columns(trn);
    l.acode = code;
    l.desc = rtrim(trn.get("vou_desc").text());
    (rtrim(trn.get("vou_dc").text()) == "C" ? l.cr : l.dr) = trn.get("vou_amt").number();
    l.scode = rtrim(trn.get("vou_scode").text());
    l.supp = rtrim(trn.get("vou_supp").text());
    load_columns(l, trn);
    if (trn.column("vou_bdt") >= 0) st_.voubdt = trn.get("vou_bdt").day();
    if (trn.column("vou_itcdt") >= 0) st_.itcdt = trn.get("vou_itcdt").day();
    if (trn.column("vou_itcyn") >= 0) st_.itcyn = rtrim(trn.get("vou_itcyn").text());
    if (act.seek(value(code))) {
      l.aname = shown_name(act);
      l.town = rtrim(act.get("am_town").text());
    }
    if (rtrim(trn.get("vou_tct").text()) == "C") {
      // The supplier, when there is one, wins over the customer.
      for (const std::string& party : {l.scode, l.supp}) {
        if (party.empty() || !act.seek(value(party))) continue;
        st_.cpty = base::alltrim(act.get("am_name").text()) + "," +
                   base::alltrim(act.get("am_town").text()) + ", TIN " +
                   base::alltrim(act.get("am_tin").text());
      }
    }
    st_.lines.push_back(std::move(l));
    cash_leg_next = cash_voucher;
  }
  st_.sum();
}

// Without a key the highest undeleted record is shown, whatever the order in force; r ends at 0
// when there is none, and move_to then clears the view.
void voucher_entry::show(std::optional<ledger::voucher_key> k) {
  mode_ = mode::view;
  table::area& vm = data::open(s_, "vou_mst");
  if (!k) {
    uint32_t r = vm.reccount();
    for (; r > 0; --r) {
      vm.go(r);
      if (!vm.deleted()) break;
    }
    move_to(r);
    return;
  }
  k->type = stored_type(k->type);
  p_.ensure_header(*k);
  data::set_order(vm, "vmdtypno");
  move_to(vm.seek(value(k->text())) ? vm.recno() : 0);
}

// show takes its key by value, so shown_ may be passed although move_to overwrites it.
void voucher_entry::view_again() {
  if (shown_.type.empty())
    show();
  else
    show(shown_);
}

void voucher_entry::top() {
  table::area& vm = data::open(s_, "vou_mst");
  data::set_order(vm, "vmdtypno");
  vm.go_top();
  if (!vm.eof()) move_to(vm.recno());
}

void voucher_entry::last() {
  table::area& vm = data::open(s_, "vou_mst");
  data::set_order(vm, "vmdtypno");
  vm.go_bottom();
  if (!vm.eof()) move_to(vm.recno());
}

// Other methods move vou_mst, so the shown voucher is sought again before stepping. At the end of
// the table the view stays as it is.
void voucher_entry::next() {
  table::area& vm = data::open(s_, "vou_mst");
  data::set_order(vm, "vmdtypno");
  if (shown_.type.empty() || !vm.seek(value(shown_.text()))) return;
  vm.skip();
  if (!vm.eof()) move_to(vm.recno());
}

void voucher_entry::prior() {
  table::area& vm = data::open(s_, "vou_mst");
  data::set_order(vm, "vmdtypno");
  if (shown_.type.empty() || !vm.seek(value(shown_.text()))) return;
  vm.skip(-1);
  if (!vm.bof()) move_to(vm.recno());
}

bool voucher_entry::add() {
  if (book_closing_exists(s_)) {
    m_.alert(book_closed1, book_closed2);
    return false;
  }
  const std::string last_nar = [&] {
    table::area& t = data::open(s_, "vou_trn");
    for (uint32_t r = t.reccount(); r > 0; --r) {
      t.go(r);
      if (!t.deleted()) return rtrim(t.get("vou_desc").text());
    }
    return std::string();
  }();
  table::area& vm = data::open(s_, "vou_mst");
  base::date offer = ctx_.year.org_fdt;
  for (uint32_t r = vm.reccount(); r > 0; --r) {
    vm.go(r);
    if (!vm.deleted()) {
      offer = vm.get("vm_date").day();
      break;
    }
  }
  // shown_ is left alone, so a cancelled add comes back to the voucher seen before.
  st_ = state{};
  st_.oldnar = last_nar;
  st_.lines.push_back(line{});
  mode_ = mode::adding;
  // With old_ empty the save gets no earlier voucher to replace; the number stays 0 until
  // accept_date proposes one.
  old_.reset();
  day_ = offer;
  number_ = 0;
  return true;
}

bool voucher_entry::modify() {
  if (shown_.type.empty()) return false;
  if (period_locked(s_, shown_.type, shown_.day)) {
    m_.box(locked_period, "", runtime::buttons::ok);
    return false;
  }
  // The rows as they were when shown: the save refuses when they changed since.
  old_ = shown_rows_;
  st_.stock.clear();
  if (auto it = old_->rows.find("mr_trn"); it != old_->rows.end()) {
    table::area& mr = data::open(s_, "mr_trn");
    for (const auto& [rec, bytes] : it->second) {
      mr.go(rec);
      st_.stock.push_back(stock_row(mr, mr));
    }
  }
  // The stored inclusive bills and commodity split stay unless their dialogs
  // are opened again.
  st_.bills.clear();
  st_.commodities.clear();
  const std::pair<const char*, std::set<std::string>> kept[] = {
      {"vou_inv", {"VOU_IDATE", "VOU_ITYPE", "VOU_INO"}},
      {"com_trn", {"COM_VDT", "COM_TYPE", "COM_VNO"}}};
  for (const auto& [table_name, key] : kept) {
    auto it = old_->rows.find(table_name);
    if (it == old_->rows.end()) continue;
    table::area& t = data::open(s_, table_name);
    for (const auto& [rec, bytes] : it->second) {
      t.go(rec);
      (std::string(table_name) == "vou_inv" ? st_.bills : st_.commodities)
          .push_back(companion_row(t, t, key));
    }
  }
  st_.btnclick = 2;
  st_.addtax = false;
  st_.vat_class = false;
  // Blank marks a type not typed over, which save fills from the stored key.
  st_.typ = ' ';
  mode_ = mode::modifying;
  return true;
}

bool voucher_entry::remove() {
  if (shown_.type.empty()) return false;
  if (period_locked(s_, shown_.type, shown_.day)) {
    m_.box(locked_period, "", runtime::buttons::ok);
    return false;
  }
  if (!m_.ask(sure_delete)) return false;
  table::area& vm = data::open(s_, "vou_mst");
  data::set_order(vm, "vmdtypno");
  // The voucher before this one is found while its header still exists, as the seek needs it. When
  // there is none, the new first voucher is shown, or an empty view.
  uint32_t before = 0;
  if (vm.seek(value(shown_.text()))) {
    vm.skip(-1);
    if (!vm.bof()) before = vm.recno();
  }
  p_.remove(shown_rows_);
  if (before == 0) {
    vm.go_top();
    before = vm.eof() ? 0 : vm.recno();
  }
  mode_ = mode::view;
  move_to(before);
  return true;
}

// Summing first counts amounts typed since the last sum. With the totals at 0 nothing is asked,
// and the return to the view reloads the stored voucher, which drops what was typed.
bool voucher_entry::cancel() {
  st_.sum();
  if (!(st_.ttdr + st_.ttcr).is_zero() && !m_.ask("Are Sure to Exit")) return false;
  view_again();
  return true;
}

bool voucher_entry::accept_date(base::date d) {
  // A date after today brings a warning and can still be accepted; one outside the year, or empty,
  // is refused and blanks day_.
  if (d > today_) m_.alert(after_today, "");
  if (d.empty() || d < ctx_.year.org_fdt || d > ctx_.year.org_end) {
    m_.alert(out_of_year, "");
    day_ = base::date();
    return false;
  }
  day_ = d;
  // Going back to the voucher's own date while modifying restores its own number; another date
  // gets a proposed one.
  if (mode_ == mode::modifying && old_ && d == old_->key.day)
    number_ = old_->key.no;
  else
    number_ = p_.propose(d);
  return true;
}

bool voucher_entry::accept_type(std::string_view letter) {
  const std::string t = base::upper(alltrim(letter));
  if (t != "C" && t != "J" && t != ".") {
    m_.alert(wrong_type, "");
    return false;
  }
  // The lock is tested here rather than with the date because it depends on the stored type too;
  // "." is tested as "JV".
  if (period_locked(s_, stored_type(t), day_)) {
    m_.alert(locked_period, "");
    return false;
  }
  if (st_.lines.empty()) st_.lines.push_back(line{});
  st_.typ = t[0];
  st_.cur = 0;
  return true;
}

// Tries the short name first, then the code, then leaves the choice to the pick list. "+" returns
// at once with the result as constructed. When the result is refused, take_account has already
// shown the alert.
account_found voucher_entry::account(std::string_view text) {
  account_found f;
  const std::string t = base::upper(alltrim(text));
  if (t == "+") return f;
  table::area& act = data::open(s_, "actmst");
  if (!t.empty()) {
    data::set_order(act, "short");
    // The hit is compared in full: "AB" must equal the trimmed first four characters of am_bank,
    // so an account with "ABCD" does not answer to it. Codes 0000 and 0001 are passed over here
    // and go on to the search by code.
    if (act.seek(value(t.substr(0, 4))) &&
        rtrim(act.get("am_bank").text().substr(0, 4)) == t.substr(0, 4)) {
      const std::string c = rtrim(act.get("am_code").text());
      if (c != "0000" && c != "0001") {
        f.what = take_account(act.recno()) ? account_found::taken : account_found::refused;
        f.recno = act.recno();
        return f;
      }
    }
    data::set_order(act, "act_code");
    if (act.seek(value(padded(t)))) {
      f.recno = act.recno();
      if (rtrim(act.get("am_code").text()) == rtrim(ctx_.company.org_cc)) {
        f.what = account_found::cash;
        return f;
      }
      f.what = take_account(act.recno()) ? account_found::taken : account_found::refused;
      return f;
    }
  }
  f.what = account_found::pick;
  f.list_text = t;
  // "R-D" asks for names starting with R in towns starting with D, and ".RAM" for names containing
  // RAM.
  if (t.size() >= 3 && t[1] == '-')
    f.restriction = '-';
  else if (!t.empty() && t[0] == '.')
    f.restriction = '.';
  return f;
}

// The letters are copied into the predicate, so it does not depend on f afterwards. After the dot
// up to three characters count, and case matters: account has put the text in upper case.
std::function<bool(const table::area&)> pick_restriction(const account_found& f) {
  const std::string& t = f.list_text;
  if (f.restriction == '-' && t.size() >= 3) {
    const char name = t[0], town = t[2];
    return [name, town](const table::area& a) {
      const std::string n = base::ltrim(a.get("am_name").text());
      const std::string w = base::ltrim(a.get("am_town").text());
      return !n.empty() && n[0] == name && !w.empty() && w[0] == town;
    };
  }
  if (f.restriction == '.') {
    const std::string part = base::alltrim(t.substr(1, 3));
    return [part](const table::area& a) {
      return a.get("am_name").text().find(part) != std::string::npos;
    };
  }
  return {};
}

bool voucher_entry::take_account(uint32_t recno) {
  table::area& act = data::open(s_, "actmst");
  act.go(recno);
  const std::string nature = rtrim(act.get("am_type").text());
  if (nature == "NONE" || nature == "1002") {
    m_.alert(not_accepted, "");
    return false;
  }
  line& l = st_.current();
  l.acode = rtrim(act.get("am_code").text());
  l.aname = shown_name(act);
  l.town = rtrim(act.get("am_town").text());
  l.cl_bal = act.get("am_clbal").number();
  st_.sum();
  // A contra line without a figure gets the balancing one: with 500 debited and 200 credited so
  // far, cr becomes 300. This needs the fresh sum just above.
  if (st_.typ == '.' && l.dr.is_zero() && l.cr.is_zero()) {
    if (!st_.ttdr.is_zero()) {
      l.desc = st_.oldnar;
      l.cr = st_.ttdr - st_.ttcr;
    } else if (!st_.ttcr.is_zero()) {
      l.desc = st_.oldnar;
      l.dr = st_.ttcr - st_.ttdr;
    }
  }
  if (st_.vat_class && (nature == "1004" || nature == "0602")) {
    const std::string tin = alltrim(act.get("am_tin").text());
    if (tin.empty()) m_.alert(vat_no_tin1, vat_no_tin2);
    if (tin.size() >= 5 && tin[4] == '9') m_.alert(vat_tot, "");
    if (!tin.empty() && tin.size() != 11) m_.alert(vat_bad_tin1, vat_bad_tin2);
    if (!tin.empty() && tin.substr(0, 2) != alltrim(ctx_.company.org_tin).substr(0, 2))
      m_.alert(vat_bad_tin1, vat_bad_tin2);
  }
  if (st_.autovch && st_.cur > 0) autoent(st_, lk_);
  return true;
}

// False comes back when neither this line nor an earlier one supplies a text. dup_ is cleared
// first, so that a text left by another line is not taken for this one's.
bool voucher_entry::narration_left() {
  dup_.clear();
  line& l = st_.current();
  if (rtrim(l.acode).empty()) return true;
  if (auto n = serial_narration(l.desc, st_.oldnar, st_.typ)) l.desc = *n;
  const std::string typed = alltrim(l.desc);
  // The narration of the account's latest stored line, for ".".
  std::string latest = ".";
  if (typed == ".") {
    table::area& t = data::open(s_, "vou_trn");
    base::date best;
    // Rows of equal date replace one another, so the last one walked wins.
    for (t.go_top(); !t.eof(); t.skip())
      if (rtrim(t.get("vou_acode").text()) == rtrim(l.acode) && !(t.get("vou_date").day() < best)) {
        best = t.get("vou_date").day();
        latest = rtrim(t.get("vou_desc").text());
      }
  }
  st_.sum();
  chknar(st_, m_, latest);
  if (const std::optional<tax_row> r = lk_.tax(l.acode))
    if (r->group_code == "STX" || r->group_code == "PST") st_.vat_class = true;
  const std::string now = alltrim(l.desc);
  if (!now.empty() && now[0] == '.' && now != ".") {
    // A standard narration; with no code matching the text stays. No further rules.
    if (auto n = std_narration(s_, now)) l.desc = n->substr(0, 72);
    st_.oldnar = l.desc;
    return true;
  }
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  const std::string nature = act.seek(value(l.acode)) ? rtrim(act.get("am_type").text()) : "";
  // Held back before the shortcut rewrites the narration, because for a cheque dup_ takes the
  // first six characters typed and not the whole new text.
  const std::string typed_text = alltrim(l.desc);
  l.desc = number_shortcut(l.desc, st_.typ, nature);
  if (l.desc.starts_with("CM NO. ") || l.desc.starts_with("BILL NO. "))
    dup_ = l.desc;
  else if (l.desc.starts_with("CH. NO. "))
    dup_ = alltrim(typed_text.substr(0, 6));
  if (rtrim(l.desc).empty()) l.desc = st_.oldnar;
  if (rtrim(l.desc).empty()) {
    m_.alert(enter_narration, "");
    return false;
  }
  st_.oldnar = l.desc;
  return true;
}

// Returns true in one case: the entry balanced and save wrote the voucher. A refusal and a move to
// the next line both give false.
bool voucher_entry::amount_left(bool debit) {
  line& l = st_.current();
  if (!rtrim(l.acode).empty() && rtrim(l.desc).empty()) {
    m_.alert(enter_narration, "");
    return false;
  }
  if (debit) st_.oldnar = l.desc;
  if (st_.cur == 0) st_.autoamt = l.dr + l.cr;
  if (debit && !l.dr.is_zero()) l.cr = decimal();
  if (!debit && !l.cr.is_zero()) l.dr = decimal();
  const bool amount = !(debit ? l.dr : l.cr).is_zero();
  // Cash above 20000.00 on an account of the two natures below brings a message and the entry goes
  // on; exactly 20000.00 brings none.
  if (st_.typ == 'C' && (debit ? l.dr : l.cr) > decimal::parse("20000.00")) {
    table::area& act = data::open(s_, "actmst");
    data::set_order(act, "act_code");
    const std::string nature = act.seek(value(l.acode)) ? rtrim(act.get("am_type").text()) : "";
    if (nature == "0602" || nature == "1004")
      m_.box(debit ? over_cash_dr : over_cash_cr, "", runtime::buttons::ok, runtime::icon::stop);
  }
  // The tax calls work on st_ as a whole. The index is kept so that the tests below still mean the
  // line just left, and that line is read by index because growth of the vector would leave l
  // dangling.
  const std::size_t at = st_.cur;
  if (amount) {
    st_.chk_tax = false;
    chkvat(st_, lk_);
    if (!debit) chksttax(st_, lk_);
  }
  st_.sum();
  // A journal or contra goes straight to save once it balances on its last line, as with 500
  // debited on the first line and 500 credited on the second.
  const bool journal = st_.typ == 'J' || st_.typ == '.';
  const bool was_last = st_.cur == st_.lines.size() - 1 && st_.cur == at;
  if (st_.lines.at(at).has_amount() && journal && st_.ttdr == st_.ttcr && was_last)
    return save().what == saved::written;
  // On to the next line, a blank one appended after the last.
  if (st_.cur + 1 >= st_.lines.size()) st_.lines.push_back(line{});
  st_.cur += 1;
  return false;
}

// Later lines replace the party found by earlier ones, and within a line the supplier wins over
// the customer. Lines without a figure or a tax row are passed over.
std::string voucher_entry::stock_party() {
  if (st_.typ != 'J') return {};
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  std::string party;
  for (const line& l : st_.lines) {
    if (!l.has_amount() || !lk_.tax(l.acode)) continue;
    const std::string nature = act.seek(value(l.acode)) ? rtrim(act.get("am_type").text()) : "";
    if (nature == "0602" || nature == "1002") {
      party = rtrim(l.acode);
      continue;
    }
    if (!rtrim(l.scode).empty()) party = rtrim(l.scode);
    if (!rtrim(l.supp).empty()) party = rtrim(l.supp);
  }
  return party;
}

// Opening balance plus debits less credits over all of vou_trn, whatever the date: 1000 opening,
// 300 D and 200 C give 1100. Lines typed but not yet saved are not in it.
decimal voucher_entry::cash_in_hand() {
  const std::string cash = rtrim(ctx_.company.org_cc);
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  decimal c = act.seek(value(cash)) ? act.get("am_obal").number() : decimal();
  table::area& t = data::open(s_, "vou_trn");
  for (t.go_top(); !t.eof(); t.skip())
    if (rtrim(t.get("vou_acode").text()) == cash)
      c += rtrim(t.get("vou_dc").text()) == "D" ? t.get("vou_amt").number()
                                                : -t.get("vou_amt").number();
  return c;
}

// A cursor already open is handed back as it is, which keeps what was typed in it; it is filled
// from st_.bills just once, when it is created during a modify.
table::area& voucher_entry::incl_cursor() {
  if (table::area* in = s_.find("incl")) return *in;
  table::area& in = create_incl(s_);
  if (mode_ != mode::modifying) return in;
  for (const table::changes& row : st_.bills) {
    in.append_blank();
    for (const auto& [col, v] : row) {
      const std::string c = base::upper(col);
      if (c == "VOU_BN")
        in.replace("vou_bn", value(v.number().str(0)));
      else if (c == "VOU_RATE" || c == "VOU_IAMT")
        in.replace(col, v);
    }
  }
  in.go_top();
  return in;
}

// Filled under the same rule as incl_cursor. The rate and the td columns are looked up after the
// copy, so a match there replaces what the stored row gave.
table::area& voucher_entry::comm_cursor() {
  if (table::area* c = s_.find("tmpcomm1")) return *c;
  table::area& c = create_tmpcomm1(s_);
  if (mode_ != mode::modifying) return c;
  table::area* dty = data::open_if_exists(s_, "com_dty");
  for (const table::changes& row : st_.commodities) {
    c.append_blank();
    for (const auto& [col, v] : row)
      if (c.column(col) >= 0) c.replace(col, v);
    if (const auto r = lk_.tax(rtrim(c.get("com_slcd").text())))
      c.replace("tax_rt", value(r->vat_rate));
    const std::string code = rtrim(c.get("com_cmcd").text());
    if (dty && !code.empty())
      for (dty->go_top(); !dty->eof(); dty->skip())
        if (rtrim(dty->get("cm_code").text()) == code) {
          c.replace("td_cd", value(rtrim(dty->get("td_code").text())));
          c.replace("td_name", value(rtrim(dty->get("td_name").text())));
          break;
        }
  }
  c.go_top();
  return c;
}

// Adds up the split by sale account and compares it with debits plus credits of the lines on that
// account. Split rows of 600 and 400 against a line of 900 raise an alert. Each differing account
// raises its own, and the first of them is returned. With the cursor not open nothing is compared.
std::string voucher_entry::split_differs() {
  table::area* c = s_.find("tmpcomm1");
  if (!c) return {};
  std::vector<std::pair<std::string, decimal>> split;  // account, split total
  for (c->go_top(); !c->eof(); c->skip()) {
    const decimal amt = c->get("sale_amt").number();
    if (amt.is_zero()) continue;
    const std::string code = rtrim(c->get("com_slcd").text());
    auto it = std::find_if(split.begin(), split.end(), [&](auto& e) { return e.first == code; });
    if (it == split.end())
      split.push_back({code, amt});
    else
      it->second += amt;
  }
  std::string first;
  for (const auto& [code, total] : split) {
    decimal lines;
    for (const line& l : st_.lines)
      if (rtrim(l.acode) == code) lines += l.dr + l.cr;
    if (lines == total) continue;
    m_.alert(comm_not_equal, "");
    if (first.empty()) first = code;
  }
  return first;
}

// A sale account gives SL when credited and SR when debited, another tax account PR and PV. The
// last line that qualifies decides, for the party and the tag separately.
std::pair<std::string, std::string> voucher_entry::split_party_tag() {
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  std::string party, tag;
  for (const line& l : st_.lines) {
    if (!l.has_amount()) continue;
    const bool credit = l.dr.sign() <= 0;
    if (const std::optional<tax_row> r = lk_.tax(l.acode)) {
      const bool sale = !r->type.empty() && (r->type[0] == 'S' || r->type[0] == 's');
      tag = sale ? (credit ? "SL" : "SR") : (credit ? "PR" : "PV");
      if (st_.typ == 'C') party = rtrim(r->sale() ? l.scode : l.supp);
    }
    if (st_.typ == 'J' || st_.typ == '.') {
      const std::string nature =
          act.seek(value(rtrim(l.acode))) ? rtrim(act.get("am_type").text()) : "";
      if (nature == "0602" || nature == "1004") party = rtrim(l.acode);
    }
  }
  return {party, tag};
}

// The refusals come before anything is written and leave the mode and old_ as they were, so the
// entry can be corrected and saved again.
save_result voucher_entry::save() {
  // A modify whose type field was not typed over keeps the stored type.
  if (st_.typ == ' ' && old_ && !old_->key.type.empty()) st_.typ = old_->key.type[0];
  if (const std::string why = refusal(st_); !why.empty()) {
    m_.alert(why, "");
    return {saved::refused, {}, false};
  }
  if (const std::string code = split_differs(); !code.empty()) {
    // The first line on the differing account becomes current before the commodity dialog opens.
    // The save still ends as refused, even when the dialog mends the split.
    for (std::size_t i = 0; i < st_.lines.size(); ++i)
      if (rtrim(st_.lines[i].acode) == code) {
        st_.cur = i;
        break;
      }
    if (dialogs_.commodity) dialogs_.commodity();
    return {saved::refused, {}, false};
  }
  // Must come before the cursors are read, as rows the dialog leaves in itmtmp are picked up just
  // below.
  if (dialogs_.stock) dialogs_.stock();
  // The stock rows the line dialogs left in itmtmp; without it a modify keeps
  // the stored ones.
  const std::string first_desc = st_.lines.empty() ? std::string() : st_.lines[0].desc;
  if (table::area* it = s_.find("itmtmp")) {
    table::area& mr = data::open(s_, "mr_trn");
    st_.stock.clear();
    // The column mrt_qty tells two layouts of itmtmp apart: without it the rows are converted by
    // movements, with it they are copied column by column.
    if (it->column("mrt_qty") < 0) {  // the stock dialog's rows
      st_.stock = movements(*it, mr, first_desc, stock_party());
    } else {
      for (it->go_top(); !it->eof(); it->skip()) st_.stock.push_back(stock_row(*it, mr));
    }
  }
  // A cursor that was not opened leaves st_ untouched, so the bills and split loaded by modify
  // stay in place.
  if (table::area* in = s_.find("incl")) st_.bills = inclusive_rows(*in);
  if (table::area* c = s_.find("tmpcomm1"))
    st_.commodities = commodity_rows(*c, data::open(s_, "com_trn"), first_desc);
  if (!st_.commodities.empty()) {
    const auto [party, tag] = split_party_tag();
    const table::area& com = data::open(s_, "com_trn");
    for (table::changes& row : st_.commodities) {
      // An old party and tag are removed first, whatever the case of their names, so that a row
      // does not carry either column twice.
      std::erase_if(row, [](const auto& e) {
        const std::string c = base::upper(e.first);
        return c == "COM_PTYCD" || c == "COM_SPTAG";
      });
      if (com.column("com_ptycd") >= 0) row.push_back({"com_ptycd", value(party)});
      if (com.column("com_sptag") >= 0) row.push_back({"com_sptag", value(tag)});
    }
  }
  keep_columns(st_, data::open(s_, "vou_trn"));
  const save_result r =
      entry::save(p_, m_, st_, day_, number_, old_ ? &*old_ : nullptr, ctx_.company.org_cc);
  if (r.what == saved::refused) return r;
  m_.notice(record_saved);
  // old_ is dropped only past the refusal, since another try needs it. A written voucher is then
  // shown by its key; otherwise the last undeleted record is shown.
  old_.reset();
  if (r.what == saved::written)
    show(r.key);
  else
    show();
  return r;
}

}  // namespace vemo::entry
