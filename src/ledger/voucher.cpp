#include "ledger/voucher.h"

#include <limits>
#include <set>

#include "base/text.h"
#include "ledger/journal.h"
#include "ledger/rows.h"
#include "ledger/totals.h"

namespace vemo::ledger {

namespace {

using base::decimal;
using table::area;
using table::value;

// A table holding rows of a voucher, and how its rows carry the voucher's key.
struct companion {
  const char* table;
  const char* date_col;
  const char* type_col;
  const char* no_col;
  const char* tag;      // the tag that finds a voucher's rows
  bool no_before_type;  // the tag's key is date, number, type (mrtdtnotp)
  std::string journal_key() const {
    return std::string("DTOS(") + date_col + ")+" + type_col + "+STR(" + no_col + ",6)";
  }
  std::string tag_key(const voucher_key& k) const {
    if (!no_before_type) return k.text();
    return k.day.ymd() + base::padl(std::to_string(k.no), 6) + base::padr(k.type, 2);
  }
};

const companion header{"vou_mst", "vm_date", "vm_type", "vm_no", "vmdtypno", false};
const companion legs{"vou_trn", "vou_date", "vou_type", "vou_no", "vtdtypno", false};
const companion bills{"vou_inv", "vou_idate", "vou_itype", "vou_ino", "vindtypno", false};
const companion stock{"mr_trn", "mrt_date", "mrt_type", "mrt_num", "mrtdtnotp", true};
const companion split{"com_trn", "com_vdt", "com_type", "com_vno", "comdtypno", false};
const companion* const all[] = {&header, &legs, &bills, &stock, &split};

const std::vector<table::changes>& rows_for(const voucher& v, const companion& c) {
  static const std::vector<table::changes> one_header(1);
  static const std::vector<table::changes> none;
  if (&c == &header) return v.legs.empty() ? none : one_header;
  if (&c == &legs) return v.legs;
  if (&c == &bills) return v.bills;
  if (&c == &stock) return v.stock;
  return v.commodities;
}

void set(table::changes& row, const std::string& col, const value& x) {
  for (auto& [name, val] : row)
    if (table::same_name(name, col)) {
      val = x;
      return;
    }
  row.emplace_back(col, x);
}

bool has(const table::changes& row, std::string_view col) {
  for (const auto& c : row)
    if (table::same_name(c.first, col)) return true;
  return false;
}

value get(const table::changes& row, std::string_view col) {
  for (const auto& [name, val] : row)
    if (table::same_name(name, col)) return val;
  return {};
}

std::string text_of(const table::changes& row, std::string_view col) {
  value x = get(row, col);
  return x.type() == value::kind::text ? base::rtrim(x.text()) : std::string();
}

decimal number_of(const table::changes& row, std::string_view col) {
  value x = get(row, col);
  return x.type() == value::kind::number ? x.number() : decimal();
}

// Holds vou_trn's append lock for a whole posting.
struct posting_hold {
  area& a;
  explicit posting_hold(area& vou) : a(vou) { a.lock_header(); }
  ~posting_hold() { a.data().unlock_header(); }
  posting_hold(const posting_hold&) = delete;
  posting_hold& operator=(const posting_hold&) = delete;
};

// The keyed rows' table under its append lock, with their removes and rows planned.
struct keyed_hold {
  area* a = nullptr;
  keyed_hold() = default;
  keyed_hold(const keyed_hold&) = delete;
  keyed_hold& operator=(const keyed_hold&) = delete;
  ~keyed_hold() {
    if (a) a->data().unlock_header();
  }
};

area* plan_keyed(table::session& s, table::filesystem& fs, keyed_rows* k, keyed_hold& hold,
                 journal& j) {
  if (!k) return nullptr;
  area& a = open_table(s, k->table, fs);
  a.lock_header();
  hold.a = &a;
  if (k->under_lock) k->under_lock(a, *k);
  for (uint32_t r : k->removes) j.deletes(k->table, r);
  for (const auto& u : k->updates) j.replaces(a, k->table, u.first);
  if (!k->rows.empty()) j.appends(a, k->table, k->key_expr, k->key);
  return &a;
}

void write_keyed(const keyed_rows* k, area* a, std::vector<area*>& touched) {
  if (!k || !a) return;
  for (uint32_t r : k->removes) {
    a->go(r);
    if (!a->deleted()) a->delete_row();
  }
  for (const auto& row : k->rows) a->append(row);
  for (const auto& [r, row] : k->updates) {
    a->go(r);
    a->replace(row);
  }
  touched.push_back(a);
}

void fill_list(table::session& s, table::area& (*make)(table::session&),
               const std::set<std::string>& codes) {
  table::area& l = make(s);
  for (const auto& c : codes) l.append({{"acode", value(c)}});
  l.go_top();
}

}  // namespace

std::string voucher_key::text() const {
  return day.ymd() + base::padr(type, 2) + base::padl(std::to_string(no), 6);
}

std::string type_of_letter(char letter) {
  if (letter == '.') return "JV";
  return std::string(1, letter) + "V";
}

voucher entry_voucher(char letter, base::date day, const std::vector<entry_line>& lines,
                      const std::string& cash_code) {
  voucher v;
  v.key.day = day;
  v.key.type = type_of_letter(letter);
  const bool cash = v.key.type == "CV";
  for (const entry_line& l : lines) {
    table::changes leg = l.more;
    set(leg, "vou_acode", value(l.acode));
    set(leg, "vou_dc", value(l.dc));
    set(leg, "vou_amt", value(l.amt));
    set(leg, "vou_tct", value(cash ? "C" : "T"));
    v.legs.push_back(leg);
    if (cash && base::rtrim(l.acode) != base::rtrim(cash_code)) {
      set(leg, "vou_acode", value(cash_code));
      set(leg, "vou_dc", value(l.dc == "D" ? "C" : "D"));
      v.legs.push_back(std::move(leg));
    }
  }
  return v;
}

bool stored_voucher::exists() const {
  for (const auto& [t, r] : rows)
    if (!r.empty()) return true;
  return false;
}

postings::postings(table::session& s, const runtime::context& ctx, table::filesystem& fs)
    : s_(s), ctx_(ctx), fs_(fs) {}

long long postings::highest(base::date day) {
  area& vou = open_table(s_, "vou_trn", fs_);
  table::order& o = tag_of(vou, "vtdtypno");
  const uint32_t rows = vou.reccount();
  const std::string k = o.seek_key(value(day.ymd()), false);
  std::string top = k;
  top.resize(static_cast<size_t>(o.key_len()), '\xff');
  const table::tag_store& t = o.entries();
  const int no_col = vou.column("vou_no");
  long long best = 0;
  // The entries of one type run by number, so the last good entry of each type is
  // its highest; from there the walk jumps to the type before.
  auto e = t.before({top, std::numeric_limits<uint32_t>::max()});
  while (e && e->key.compare(0, k.size(), k) == 0) {
    if (e->recno <= rows) {
      vou.go(e->recno);
      if (!vou.deleted()) {
        const long long n = vou.get(static_cast<size_t>(no_col)).number().to_ll();
        if (n != closing_number) {
          best = std::max(best, n);
          e = t.before({e->key.substr(0, k.size() + 2), 0});
          continue;
        }
      }
    }
    e = t.before(*e);
  }
  return best;
}

long long postings::propose(base::date day) {
  const long long n = highest(day) + 1;
  return n == closing_number ? n + 1 : n;  // the closing journal's number is never given
}

stored_voucher postings::load(const voucher_key& k) {
  stored_voucher out;
  out.key = k;
  for (const companion* c : all) {
    area* a = open_table_if_exists(s_, c->table, fs_);
    if (!a) continue;
    auto& rows = out.rows[c->table];
    for_each_with_prefix(*a, c->tag, c->tag_key(k),
                         [&](uint32_t r, const std::string& rec) { rows[r] = rec; });
  }
  return out;
}

void postings::check_unchanged(const stored_voucher& old) {
  if (load(old.key).rows != old.rows) throw base::failure(voucher_changed);
}

bool postings::ensure_header(const voucher_key& k) {
  area& vou = open_table(s_, "vou_trn", fs_);
  area& mst = open_table(s_, "vou_mst", fs_);
  posting_hold hold(vou);
  if (rows_with_prefix(vou, legs.tag, k.text()).empty()) return false;
  if (!rows_with_prefix(mst, header.tag, k.text()).empty()) return false;
  mst.append({{"vm_date", k.day}, {"vm_type", value(k.type)}, {"vm_no", value(k.no)}});
  sync_tables({&mst});
  return true;
}

table::number_taken postings::add(voucher& v, long long proposed) {
  return post(nullptr, &v, proposed);
}

table::number_taken postings::replace(const stored_voucher& old, voucher& v) {
  return post(&old, &v, 0);
}

void postings::remove(const stored_voucher& old) { post(&old, nullptr, 0); }

table::number_taken postings::add(voucher& v, keyed_rows& beside) {
  return post(nullptr, &v, 0, &beside);
}

table::number_taken postings::replace(const stored_voucher& old, voucher& v, keyed_rows& beside) {
  return post(&old, &v, 0, &beside);
}

void postings::remove(const stored_voucher& old, keyed_rows& beside) {
  post(&old, nullptr, 0, &beside);
}

table::number_taken postings::post(const stored_voucher* old, voucher* v, long long proposed,
                                   keyed_rows* beside) {
  area& vou = open_table(s_, "vou_trn", fs_);
  area& mst = open_table(s_, "vou_mst", fs_);
  std::map<const companion*, area*> areas;
  for (const companion* c : all) {
    const bool needed = (v && !rows_for(*v, *c).empty()) ||
                        (old && old->rows.count(c->table) && !old->rows.at(c->table).empty());
    areas[c] = needed ? (c == &legs     ? &vou
                         : c == &header ? &mst
                                        : &open_table(s_, c->table, fs_))
                      : open_table_if_exists(s_, c->table, fs_);
  }
  posting_hold hold(vou);
  if (old) check_unchanged(*old);

  table::number_taken taken;
  if (v) {
    if (old && old->key.day == v->key.day)
      v->key.no = old->key.no;
    else if (v->key.no != closing_number)
      v->key.no = propose(v->key.day);
    taken = {v->key.no, proposed != 0 && proposed != v->key.no};
  }

  journal j(fs_, year_folder(s_), s_.retry());
  journal_plan& p = j.plan();
  keyed_hold beside_hold;
  area* beside_area = plan_keyed(s_, fs_, beside, beside_hold, j);
  if (old) {
    for (const companion* c : all) {
      auto it = old->rows.find(c->table);
      if (it == old->rows.end()) continue;
      area& a = *areas[c];
      for (const auto& [r, bytes] : it->second) {
        j.deletes(c->table, r);
        a.go(r);
        if (c == &legs) p.accounts.insert(base::rtrim(a.get("vou_acode").text()));
        if (c == &stock) p.items.insert(base::rtrim(a.get("mrt_icode").text()));
      }
    }
  }
  std::map<const companion*, std::vector<table::changes>> rows;
  if (v) {
    const base::date today = base::date::today();
    for (const companion* c : all) {
      const auto& src = rows_for(*v, *c);
      if (src.empty()) continue;
      area& a = *areas[c];
      j.appends(a, c->table, c->journal_key(), v->key.text());
      for (table::changes row : src) {
        set(row, c->date_col, v->key.day);
        set(row, c->type_col, value(v->key.type));
        set(row, c->no_col, value(v->key.no));
        if (c == &legs) {
          if (!has(row, "vou_user") && a.column("vou_user") >= 0)
            set(row, "vou_user", value(ctx_.user.user_name));
          if (!has(row, "vou_fdt") && a.column("vou_fdt") >= 0) set(row, "vou_fdt", today);
          p.accounts.insert(text_of(row, "vou_acode"));
        }
        if (c == &stock) {
          set(row, "mrt_atype", value(v->key.type));
          p.items.insert(text_of(row, "mrt_icode"));
        }
        rows[c].push_back(std::move(row));
      }
    }
  }
  const bool keeps_stock = base::alltrim(ctx_.company.org_stk) == "Y";

  try {
    j.begin();
  } catch (const std::exception& e) {
    throw base::failure(std::string(posting_undone) + " " + e.what());
  }
  std::vector<area*> touched;
  try {
    // The old voucher goes first, then the new one is written.
    if (old)
      for (const companion* c : all) {
        auto it = old->rows.find(c->table);
        if (it == old->rows.end()) continue;
        for (const auto& [r, bytes] : it->second) {
          areas[c]->go(r);
          areas[c]->delete_row();
        }
        touched.push_back(areas[c]);
      }
    write_keyed(beside, beside_area, touched);
    for (auto& [c, list] : rows) {
      for (const auto& row : list) areas[c]->append(row);
      touched.push_back(areas[c]);
    }
    // Running totals are only added to (am_tdr and am_tcr with the balance below).
    running_totals added;
    if (v && v->running_totals) {
      for (const auto& row : rows[&legs]) {
        auto& t = added[text_of(row, "vou_acode")];
        (text_of(row, "vou_dc") == "D" ? t.first : t.second) += number_of(row, "vou_amt");
      }
      touched.push_back(&open_table(s_, "actmst", fs_));
      if (!rows[&stock].empty()) {
        if (area* items = open_table_if_exists(s_, "items", fs_)) {
          for (const auto& row : rows[&stock]) {
            const uint32_t at = row_of_code(*items, "item_code", text_of(row, "mrt_icode"));
            if (at == 0) continue;
            items->go(at);
            const char* col = text_of(row, "mrt_io") == "I" ? "item_add" : "item_sale";
            if (items->column(col) < 0) continue;
            items->replace(col, items->get(col).number() + number_of(row, "mrt_qty"));
          }
          touched.push_back(items);
        }
      }
    }
    fill_list(s_, create_tmpac, p.accounts);
    fill_list(s_, create_tmpqac, p.items);
    update_balances(s_, p.accounts, fs_, added);
    if (keeps_stock && !p.items.empty()) update_stock(s_, p.items, fs_);
    touched.push_back(s_.find("actmst"));
    touched.push_back(s_.find("items"));
    sync_tables(touched);
    j.finish();
  } catch (const std::exception& e) {
    try {
      roll_back(s_, p, fs_);
      j.finish();
    } catch (const std::exception&) {
      throw base::failure(std::string(posting_undone_later) + " " + e.what());
    }
    throw base::failure(std::string(posting_undone) + " " + e.what());
  }
  return taken;
}

}  // namespace vemo::ledger
