/*
 * Keeps a credit or debit note as two linked records: its row in cd_note and a "JV" voucher whose
 * lines carry the note's kind and number. Reading starts from the cd_note row and collects the
 * counter lines through the voucher tag. Writing builds the voucher and a keyed_rows set
 * describing the cd_note change, and hands both to ledger::postings in one call. Callers run
 * note_refusal before save_note, which makes none of those checks itself. Printing works from the
 * cursor tmpcd, which fill_tmpcd must have filled before note_report runs.
 */
#include "entry/cdnote.h"

#include <stdexcept>

#include "base/failure.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "entry/quick.h"
#include "entry/voucher_entry.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"

namespace vemo::entry {

using base::decimal;
using table::value;

namespace {

std::string kind_text(char kind) { return std::string(1, kind); }

// cd_type+STR(cd_num,5), the key of cdtynum and of the kind's voucher line tag.
std::string note_key(char kind, long long num) {
  // The number is right-aligned in five places, so the text order of the keys is the number order:
  // kind C with number 12 gives "C   12", which sorts before "C  100".
  return kind_text(kind) + base::padl(std::to_string(num), 5);
}

const char* line_tag(char kind) { return kind == 'C' ? "voutycdc" : "voutycdd"; }

table::area& notes(table::session& s) {
  if (table::area* a = s.find("cd_note")) return *a;
  return ledger::open_table(s, "cd_note", table::disk());
}

// The amount is summed from the lines each time, so the row and the party line of the voucher come
// from the same total.
table::changes note_row(const cd_note_doc& n) {
  return {{"cd_type", value(kind_text(n.kind))},
          {"cd_num", value(n.num)},
          {"cd_date", n.date},
          {"pcode", value(n.party)},
          {"cd_amt", value(n.total())},
          {"cd_desc", value(cd_desc(n.kind, n.num))}};
}

// Gives 0 when the kind has no notes, which makes the first number 1. The scan moves the current
// row of `cd`.
long long highest_number(table::area& cd, char kind) {
  long long best = 0;
  for (uint32_t r : ledger::rows_with_prefix(cd, "cdtynum", kind_text(kind))) {
    cd.go(r);
    best = std::max(best, cd.get("cd_num").number().to_ll());
  }
  return best;
}

// The old note's voucher, found through its lines.
ledger::stored_voucher old_voucher(ledger::postings& p, table::session& s, const cd_note_doc& n) {
  table::area& vou = ledger::open_table(s, "vou_trn", table::disk());
  // The first tagged line is enough: it carries the date, type and number that identify the whole
  // voucher, so the loop returns in its first pass.
  for (uint32_t r : ledger::rows_with_prefix(vou, line_tag(n.kind), note_key(n.kind, n.num))) {
    vou.go(r);
    return p.load({vou.get("vou_date").day(), base::rtrim(vou.get("vou_type").text()),
                   vou.get("vou_no").number().to_ll()});
  }
  // With no line found, the result has only a key with number 0, and save_note tells the cases
  // apart by exists().
  ledger::stored_voucher none;
  none.key = {n.date, "JV", 0};
  return none;
}

// Describes the cd_note side of a posting. A note with old number 0 adds a row, a note with an old
// number replaces that row, and a null note with an old number only removes it.
ledger::keyed_rows note_rows(const cd_note_doc* n, char kind, long long old_num) {
  ledger::keyed_rows k;
  k.table = "cd_note";
  // The rows to remove are looked up when the posting holds the lock, so their row numbers are
  // current. Kind and number are captured by value because this runs after note_rows has returned.
  k.under_lock = [kind, old_num](table::area& a, ledger::keyed_rows& rows) {
    if (old_num) rows.removes = ledger::rows_with_prefix(a, "cdtynum", note_key(kind, old_num));
  };
  if (n) k.rows.push_back(note_row(*n));
  return k;
}

}  // namespace

decimal cd_note_doc::total() const {
  decimal t;
  for (const cd_line& l : lines) t += l.amt;
  return t;
}

std::string cd_desc(char kind, long long num) {
  return std::string(kind == 'C' ? "CREDIT" : "DEBIT") + " NOTE NO. " + std::to_string(num);
}

long long next_note_number(table::session& s, char kind) {
  return highest_number(notes(s), kind) + 1;
}

std::vector<long long> note_numbers(table::session& s, char kind) {
  table::area& cd = notes(s);
  std::vector<long long> out;
  for (uint32_t r : ledger::rows_with_prefix(cd, "cdtynum", kind_text(kind))) {
    cd.go(r);
    out.push_back(cd.get("cd_num").number().to_ll());
  }
  return out;
}

long long last_written_note(table::session& s, char kind) {
  table::area& cd = notes(s);
  // Goes by physical row from the end and not by number, so the answer can be lower than the
  // highest number. An empty table skips the loop and gives 0.
  for (uint32_t r = cd.reccount(); r >= 1; --r) {
    cd.go(r);
    if (!cd.deleted() && cd.get("cd_type").text() == kind_text(kind))
      return cd.get("cd_num").number().to_ll();
  }
  return 0;
}

std::optional<cd_note_doc> load_note(table::session& s, char kind, long long num) {
  table::area& cd = notes(s);
  const auto found = ledger::rows_with_prefix(cd, "cdtynum", note_key(kind, num));
  if (found.empty()) return std::nullopt;
  cd.go(found.front());
  cd_note_doc n;
  n.kind = kind;
  n.num = num;
  n.date = cd.get("cd_date").day();
  n.party = base::rtrim(cd.get("pcode").text());
  table::area& vou = ledger::open_table(s, "vou_trn", table::disk());
  table::area& act = ledger::open_table(s, "actmst", table::disk());
  for (uint32_t r : ledger::rows_with_prefix(vou, line_tag(kind), note_key(kind, num))) {
    vou.go(r);
    cd_line l;
    l.code = base::rtrim(vou.get("vou_acode").text());
    // The party line is recognised by its account alone. This works because note_refusal allows no
    // counter line with an amount on the party.
    if (l.code == n.party) continue;  // the party line
    l.desc = base::rtrim(vou.get("vou_desc").text());
    l.amt = vou.get("vou_amt").number();
    if (const uint32_t at = ledger::row_of_code(act, "act_code", l.code)) {
      act.go(at);
      l.name = base::rtrim(act.get("am_name").text());
    }
    n.lines.push_back(std::move(l));
  }
  // Leaves cd_note on this note. The print dialog relies on that to tell the note form which note
  // it last showed.
  cd.go(found.front());
  return n;
}

std::string note_refusal(table::session& s, const cd_note_doc& n, const cd_note_doc* old) {
  if (base::alltrim(n.party).empty()) return cd_no_party;
  for (size_t i = 0; i < n.lines.size(); ++i) {
    const cd_line& l = n.lines[i];
    // Rows without an amount are not written, so they may lack an account. Row numbers in the
    // messages count from 1 and include such rows.
    if (l.amt.is_zero()) continue;
    const std::string code = base::alltrim(l.code);
    if (code.empty()) return row_without_account + std::to_string(i + 1);
    if (code == base::alltrim(n.party)) return cd_party_row + std::to_string(i + 1);
  }
  // The old date is checked even when the new total is zero, since that save deletes the old note.
  // The new date matters only when a voucher will be written.
  if (old && voucher_entry::period_locked(s, "JV", old->date)) return locked_period;
  if (!n.total().is_zero() && voucher_entry::period_locked(s, "JV", n.date)) return locked_period;
  return {};
}

// The party stands on the side named by the kind and the counter lines on the other, so the
// voucher balances. A debit note of 100 and 50 gives the party D 150 and two lines C 100 and C 50.
ledger::voucher note_voucher(const cd_note_doc& n) {
  ledger::voucher v;
  v.key = {n.date, "JV", 0};
  v.running_totals = false;  // the balance update of the posting sets the closing balances
  const std::string side = kind_text(n.kind);
  const std::string other = n.kind == 'C' ? "D" : "C";
  auto line = [&](const std::string& code, const decimal& amt, const std::string& dc,
                  const std::string& desc) {
    v.legs.push_back({{"vou_acode", value(code)},
                      {"vou_amt", value(amt)},
                      {"vou_dc", value(dc)},
                      {"vou_desc", value(desc)},
                      {"vou_tct", value("T")},
                      {"vou_cdtype", value(side)},
                      {"vou_cdnum", value(n.num)}});
  };
  line(n.party, n.total(), side, cd_desc(n.kind, n.num));
  for (const cd_line& l : n.lines)
    if (!l.amt.is_zero()) line(l.code, l.amt, other, l.desc);
  return v;
}

long long save_note(ledger::postings& p, table::session& s, cd_note_doc& n,
                    const cd_note_doc* old) {
  // A zero total counts as removing the note, and the caller gets 0 whether or not there was an
  // old one.
  if (n.total().is_zero()) {
    if (old) delete_note(p, s, *old);
    return 0;
  }
  if (old) {
    // A changed note keeps its identity whatever the caller put into these two fields.
    n.kind = old->kind;
    n.num = old->num;
    ledger::voucher v = note_voucher(n);
    ledger::keyed_rows k = note_rows(&n, n.kind, old->num);
    const ledger::stored_voucher was = old_voucher(p, s, *old);
    if (was.exists())
      p.replace(was, v, k);
    else
      p.add(v, k);  // a note row without lines: the row is replaced, a voucher written
    return n.num;
  }
  ledger::voucher v = note_voucher(n);
  ledger::keyed_rows k = note_rows(&n, n.kind, 0);
  // The number is taken again under the append lock: another station may have
  // saved a note of the kind since this one was started.
  k.under_lock = [&n, &v](table::area& a, ledger::keyed_rows& rows) {
    // If this note was started as 8 and another station has since saved an 8, the highest is now 8
    // and this one becomes 9. The caller's `n` is updated too.
    n.num = highest_number(a, n.kind) + 1;
    rows.rows.front() = note_row(n);
    const ledger::voucher fresh = note_voucher(n);
    // The number is also in each leg's tag and in the party line's description, so the legs are
    // rebuilt. The lines have not changed, so both vouchers have the same number of legs.
    for (size_t i = 0; i < v.legs.size(); ++i) v.legs[i] = fresh.legs[i];
  };
  p.add(v, k);
  return n.num;
}

void delete_note(ledger::postings& p, table::session& s, const cd_note_doc& n) {
  ledger::keyed_rows k = note_rows(nullptr, n.kind, n.num);
  p.remove(old_voucher(p, s, n), k);
}

// An existing cursor is emptied and not created again, since the note form holds a reference to it
// for its whole life.
table::area& fill_tmpcd(table::session& s, const std::vector<cd_line>& lines) {
  table::area* c = s.find("tmpcd");
  if (!c) {
    table::structure st;
    st.add("vou_acode", 'C', 4);
    st.add("name", 'C', 35);
    st.add("vou_desc", 'C', 75);
    st.add("vou_amt", 'N', 12, 2);
    c = &s.create_cursor("tmpcd", st);
  }
  c->zap();
  for (const cd_line& l : lines)
    c->append({{"vou_acode", value(l.code)},
               {"name", value(l.name)},
               {"vou_desc", value(l.desc)},
               {"vou_amt", value(l.amt)}});
  c->go_top();
  return *c;
}

platform::report_document note_report(table::session& s, const cd_note_doc& n,
                                      const std::string& org_name,
                                      const std::string& layout_folder) {
  const std::optional<std::string> file = platform::find_layout(layout_folder, "cdntprn");
  if (!file) throw std::runtime_error("Report layout cdntprn is not found in " + layout_folder);
  const platform::report_layout layout = platform::report_layout::load(*file);
  std::string pty, add1, add2, ph, tin;
  table::area& act = ledger::open_table(s, "actmst", table::disk());
  if (const uint32_t at = ledger::row_of_code(act, "act_code", n.party)) {
    act.go(at);
    auto join = [](const std::string& a, const std::string& b) {
      // The outer trim drops the joining blank when either part is empty.
      return base::alltrim(a + " " + b);
    };
    pty = act.text("am_sub") + " " + base::rtrim(act.get("am_name").text());
    add1 = join(act.text("am_add1"), act.text("am_add2"));
    add2 = join(act.text("am_add3"), act.text("am_town"));
    ph = "Phone : " + join(act.text("am_ph_no"), act.text("am_mobile"));
    tin = "TIN: " + act.text("am_tin");
  }
  // The cursor must exist already; here it is neither created nor filled from the note.
  table::area& tmp = *s.find("tmpcd");
  common::amount_in_words words;
  // The printed sum and its words come from the cursor, while cd_amt comes from the note, so both
  // must hold the same lines.
  tmp.scan([&](table::area& a) { words.str_amt += a.get("vou_amt").number(); });
  common::conv(words);
  // The scan has moved the row, and the report is to start from the first one.
  tmp.go_top();
  platform::report_input in;
  in.cursor = &tmp;
  in.variables = {{"pty", value(pty)},
                  {"add1", value(add1)},
                  {"add2", value(add2)},
                  {"ph", value(ph)},
                  {"tin", value(tin)},
                  {"ttamt", value(words.str_amt)},
                  {"rupees", value(words.rupees)},
                  {"cd_type", value(kind_text(n.kind))},
                  {"cd_num", value(n.num)},
                  {"cd_date", value(n.date)},
                  {"pcode", value(n.party)},
                  {"cd_amt", value(n.total())},
                  {"cd_desc", value(cd_desc(n.kind, n.num))},
                  {"org_name", value(base::rtrim(org_name))}};
  return platform::run_report(layout, in);
}

}  // namespace vemo::entry
